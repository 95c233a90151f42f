/*
 * Implements the standard input controls: label, push button, check box, radio button, group box,
 * edit and combo box. Each publishes its settable properties and events through a metaclass built
 * on the first Meta() call, with enum properties named by the string tables here. Input arrives
 * through MouseDown, KeyDown, KeyPress and AcceleratorPressed and is routed into UserClick,
 * Toggle, SetChecked or Select, so user input and code share one state path. Several setters defer
 * work while Loading() is true, and Loaded finishes it once all properties have been read.
 */
#include "StdCtrls.h"

#include "Form.h"

#include <algorithm>

namespace vcl {

// Names the TAlignment values for the Alignment properties of label, check box and radio button.
const char* const AlignmentNames[3] = {"taLeftJustify", "taRightJustify", "taCenter"};

namespace {
const char* const CheckBoxStateNames[3] = {"cbUnchecked", "cbChecked", "cbGrayed"};
const char* const ComboStyleNames[5] = {"csDropDown", "csSimple", "csDropDownList",
                                        "csOwnerDrawFixed", "csOwnerDrawVariable"};
} // namespace

// --- TLabel ----------------------------------------------------------------------------------

const TMetaClass& TLabel::Meta() {
    static const TMetaClass meta = TMetaClass::Of<TLabel>("TLabel", TGraphicControl::Meta())
                                       .Property("Alignment", &TLabel::SetAlignment, AlignmentNames)
                                       .Property("AutoSize", &TLabel::SetAutoSize)
                                       .Property("Transparent", &TLabel::SetTransparent)
                                       .Property("WordWrap", &TLabel::SetWordWrap)
                                       .Property("ShowAccelChar", &TLabel::SetShowAccelChar);
    return meta;
}

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // AdjustSize may replace this size once AutoSize is on.
    SetBounds(0, 0, 65, 13);
}

void TLabel::SetAlignment(TAlignment value) {
    SetLook(FAlignment, value);
}

void TLabel::SetAutoSize(bool value) {
    FAutoSize = value;
    AdjustSize();
}

void TLabel::SetTransparent(bool value) {
    SetLook(FTransparent, value);
}

void TLabel::SetWordWrap(bool value) {
    FWordWrap = value;
    AdjustSize();
    Invalidate();
}

void TLabel::SetShowAccelChar(bool value) {
    FShowAccelChar = value;
    AdjustSize();
    Invalidate();
}

std::string TLabel::DisplayText() const {
    // With ShowAccelChar off, the caption is shown as is, ampersands included.
    if (!FShowAccelChar)
        return Caption();
    std::string text;
    const std::string& caption = Caption();
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // An ampersand before another character is dropped: "&File" shows File and "&&Save" shows
        // &Save. A lone trailing ampersand stays.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i; // "&x" shows x, "&&" one ampersand
        text += caption[i];
    }
    return text;
}

void TLabel::SetCaption(const std::string& value) {
    TGraphicControl::SetCaption(value);
    AdjustSize();
}

void TLabel::Changed() {
    AdjustSize();
    TGraphicControl::Changed();
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    // AdjustSize does nothing while loading, so the size is settled here once caption, font and
    // flags are all read.
    AdjustSize();
}

// Auto-size keeps the edge the text is aligned to: the left edge, the right edge or the centre.
void TLabel::AdjustSize() {
    // A wrapped label keeps the width it was given, and nothing is resized while loading or
    // destroying.
    if (!FAutoSize || FWordWrap || Loading() || Destroying())
        return;
    TPoint extent = TextExtent(Font(), DisplayText());
    int left = Left();
    // Right-justified, Left 10, Width 65 and text 40 wide give left 35, which keeps the right edge
    // at 75; centred text gives 10 + 25 / 2 = 22.
    if (FAlignment == TAlignment::taRightJustify)
        left = Left() + Width() - extent.X;
    else if (FAlignment == TAlignment::taCenter)
        left = Left() + (Width() - extent.X) / 2;
    SetBounds(left, Top(), extent.X, extent.Y);
}

// --- TButton ---------------------------------------------------------------------------------

const TMetaClass& TButton::Meta() {
    static const TMetaClass meta = TMetaClass::Of<TButton>("TButton", TWinControl::Meta())
                                       .Property("Default", &TButton::SetDefault)
                                       .Property("Cancel", &TButton::SetCancel)
                                       .Property("ModalResult", &TButton::SetModalResult);
    return meta;
}

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::SetDefault(bool value) {
    SetLook(FDefault, value);
}

// The form's ModalResult is set before OnClick runs.
void TButton::Click() {
    // The result goes to the form only when ModalResult is not mrNone, events are enabled and a
    // parent form exists.
    if (FModalResult != mrNone && EventsEnabled())
        if (TForm* form = ParentForm())
            form->SetModalResult(FModalResult);
    TWinControl::Click();
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Only the left button shows the pressed look, and MouseUp clears it only when it was set
    // here.
    if (Button == TMouseButton::mbLeft) {
        FPressed = true;
        Invalidate();
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == TMouseButton::mbLeft && FPressed) {
        FPressed = false;
        Invalidate();
    }
    TWinControl::MouseUp(Button, Shift, X, Y);
}

bool TButton::AcceleratorPressed() {
    // The accelerator clicks the button at once without moving focus, and the key always counts as
    // handled.
    UserClick();
    return true;
}

void TButton::KeyDown(win::WORD& Key, TShiftState Shift) {
    // The base handler runs first and may change Key through the reference, so the space test sees
    // its result.
    TWinControl::KeyDown(Key, Shift);
    if (Key == VK_SPACE)
        UserClick();
}

// --- TCheckBox -------------------------------------------------------------------------------

const TMetaClass& TCheckBox::Meta() {
    static const TMetaClass meta =
        TMetaClass::Of<TCheckBox>("TCheckBox", TWinControl::Meta())
            .Property("Checked", &TCheckBox::SetChecked)
            .Property("State", &TCheckBox::SetState, CheckBoxStateNames)
            .Property("AllowGrayed", &TCheckBox::SetAllowGrayed)
            .Property("Alignment", &TCheckBox::SetAlignment, AlignmentNames);
    return meta;
}

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TCheckBox::SetChecked(bool value) {
    // Both values go through SetState, so clearing Checked on a grayed box makes it unchecked.
    SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

void TCheckBox::SetState(TCheckBoxState value) {
    // Setting the current state again does nothing; any real change repaints and runs Click,
    // whether it came from code or from the user.
    if (value == FState)
        return;
    FState = value;
    Invalidate();
    Click();
}

void TCheckBox::SetAlignment(TAlignment value) {
    SetLook(FAlignment, value);
}

void TCheckBox::Toggle() {
    // The cycle is unchecked to checked, checked to grayed when AllowGrayed is set (otherwise to
    // unchecked), and grayed to unchecked.
    switch (FState) {
    case TCheckBoxState::cbUnchecked:
        SetState(TCheckBoxState::cbChecked);
        break;
    case TCheckBoxState::cbChecked:
        SetState(FAllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked);
        break;
    case TCheckBoxState::cbGrayed:
        SetState(TCheckBoxState::cbUnchecked);
        break;
    }
}

void TCheckBox::UserClick() {
    Toggle();
}

bool TCheckBox::AcceleratorPressed() {
    // Focus may be refused, or a focus handler may destroy the control, so it toggles only if it
    // is still alive and focused; the key counts as handled either way.
    SetFocus();
    if (IsLiveControl(this) && Focused())
        UserClick();
    return true;
}

void TCheckBox::KeyDown(win::WORD& Key, TShiftState Shift) {
    TWinControl::KeyDown(Key, Shift);
    if (Key == VK_SPACE)
        UserClick();
}

// --- TRadioButton ----------------------------------------------------------------------------

const TMetaClass& TRadioButton::Meta() {
    static const TMetaClass meta =
        TMetaClass::Of<TRadioButton>("TRadioButton", TWinControl::Meta())
            .Property("Checked", &TRadioButton::SetChecked)
            .Property("Alignment", &TRadioButton::SetAlignment, AlignmentNames);
    return meta;
}

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 113, 17);
    SetTabStop(true);
}

// Becoming checked unchecks the radio buttons among the siblings (silently) and runs OnClick;
// becoming unchecked runs nothing.
void TRadioButton::SetChecked(bool value) {
    if (value == FChecked)
        return;
    FChecked = value;
    Invalidate();
    if (!value)
        return;
    if (TWinControl* parent = Parent())
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
                sibling && sibling != this)
                sibling->SetChecked(false);
    Click();
}

void TRadioButton::SetAlignment(TAlignment value) {
    SetLook(FAlignment, value);
}

void TRadioButton::UserClick() {
    SetChecked(true);
}

bool TRadioButton::AcceleratorPressed() {
    SetFocus();
    if (IsLiveControl(this) && Focused())
        UserClick();
    return true;
}

void TRadioButton::KeyDown(win::WORD& Key, TShiftState Shift) {
    TWinControl::KeyDown(Key, Shift);
    if (Key == VK_SPACE)
        UserClick();
}

// --- TGroupBox -------------------------------------------------------------------------------

const TMetaClass& TGroupBox::Meta() {
    static const TMetaClass meta = TMetaClass::Of<TGroupBox>("TGroupBox", TCustomControl::Meta());
    return meta;
}

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 185, 105);
}

// The caption runs through the top line of the frame.
TRect TGroupBox::AlignArea() const {
    int top = TextExtent(Font(), "0").Y;
    TRect r = ClientRect();
    // The top is inset by the height of "0" in the font and the other sides by 2; max keeps the
    // rectangle from inverting. A 185 x 105 client with 13-pixel text gives 2,13 to 183,103.
    return {r.Left + 2, r.Top + top, std::max(r.Left + 2, r.Right - 2),
            std::max(r.Top + top, r.Bottom - 2)};
}

// --- TEdit -----------------------------------------------------------------------------------

const TMetaClass& TEdit::Meta() {
    static const TMetaClass meta = TMetaClass::Of<TEdit>("TEdit", TWinControl::Meta())
                                       .Property("Text", &TEdit::SetText)
                                       .Property("MaxLength", &TEdit::SetMaxLength)
                                       .Property("ReadOnly", &TEdit::SetReadOnly)
                                       .Event("OnChange", &TEdit::OnChange);
    return meta;
}

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    SetTabStop(true);
}

void TEdit::SetCaption(const std::string& value) {
    // An unchanged value returns early, so OnChange fires only on a real change.
    if (value == Caption())
        return;
    TWinControl::SetCaption(value);
    Change();
}

void TEdit::Change() {
    if (OnChange && EventsEnabled())
        OnChange(this);
}

void TEdit::KeyPress(char& Key) {
    TWinControl::KeyPress(Key);
    // The base handler may have cleared Key, and a read-only edit takes no typing.
    if (Key == 0 || FReadOnly)
        return;
    std::string text = Text();
    // Backspace removes the last byte. Bytes from 32 up, including those above 127, are appended
    // unless MaxLength is reached, where 0 means no limit. Other control characters are ignored.
    if (Key == '\b') {
        if (text.empty())
            return;
        text.pop_back();
    } else if (static_cast<unsigned char>(Key) >= 32) {
        if (FMaxLength > 0 && static_cast<int>(text.size()) >= FMaxLength)
            return;
        text += Key;
    } else {
        return;
    }
    // Only typed changes set FModified.
    FModified = true;
    SetText(text);
}

// --- TComboBox -------------------------------------------------------------------------------

const TMetaClass& TComboBox::Meta() {
    // Items and Items.Strings both load the list. ItemHeight is converted and discarded, so form
    // files may carry it without it being stored.
    static const TMetaClass meta =
        TMetaClass::Of<TComboBox>("TComboBox", TWinControl::Meta())
            .Property("Items", &TComboBox::SetItems)
            .Property("Items.Strings", &TComboBox::SetItems)
            .Property("ItemIndex", &TComboBox::SetItemIndex)
            .Property("Text", &TComboBox::SetText)
            .Property("Style", &TComboBox::SetStyle, ComboStyleNames)
            .Property("DropDownCount", &TComboBox::SetDropDownCount)
            .Property("Sorted", &TComboBox::SetSorted)
            .Property("ItemHeight", [](TObject&, const TValue& v) { (void)ValueToInt(v); })
            .Event("OnChange", &TComboBox::OnChange);
    return meta;
}

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 145, 21);
    SetColor(clWindow);
    SetTabStop(true);
}

void TComboBox::SetItems(const std::vector<std::string>& value) {
    FItems = value;
    if (FSorted)
        Sort();
    // The index is not checked while loading, because ItemIndex may be read before Items; Loaded
    // checks it instead.
    if (!Loading() && FItemIndex >= static_cast<int>(FItems.size()))
        SetItemIndex(-1);
    Invalidate();
}

void TComboBox::AddItem(const std::string& item) {
    FItems.push_back(item);
    // Sort re-finds the chosen item's text, so the selection follows it to its new place.
    if (FSorted)
        Sort();
}

void TComboBox::ClearItems() {
    FItems.clear();
    SetItemIndex(-1);
}

// From code: no OnChange. While loading the items may come later, so the index is checked in
// Loaded.
void TComboBox::SetItemIndex(int value) {
    if (Loading()) {
        FItemIndex = value;
        return;
    }
    // Any index outside -1..count-1 becomes -1: with 3 items, 5 selects nothing and clears the
    // text.
    if (value < -1 || value >= static_cast<int>(FItems.size()))
        value = -1;
    FItemIndex = value;
    FText = value >= 0 ? FItems[value] : std::string();
    Invalidate();
}

std::string TComboBox::Text() const {
    return FText;
}

void TComboBox::SetText(const std::string& value) {
    if (FStyle == TComboBoxStyle::csDropDownList && !Loading()) {
        // A drop-down list shows only items, so text matching an item exactly selects it and any
        // other text selects nothing and clears the text. Other styles keep free text and leave
        // the index as it was.
        auto it = std::find(FItems.begin(), FItems.end(), value);
        SetItemIndex(it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin()));
        return;
    }
    FText = value;
    Invalidate();
}

void TComboBox::SetStyle(TComboBoxStyle value) {
    SetLook(FStyle, value);
}

void TComboBox::SetSorted(bool value) {
    FSorted = value;
    if (value)
        Sort();
}

void TComboBox::Sort() {
    // The chosen item's text is remembered so the index can follow it through the sort; with
    // duplicates, the first equal item is selected afterwards.
    std::string chosen = FItemIndex >= 0 && FItemIndex < static_cast<int>(FItems.size())
                             ? FItems[FItemIndex]
                             : std::string();
    std::stable_sort(FItems.begin(), FItems.end(), TNameLess{});
    // While loading, the index stays as read, for Loaded to check.
    if (!chosen.empty() && !Loading())
        FItemIndex =
            static_cast<int>(std::find(FItems.begin(), FItems.end(), chosen) - FItems.begin());
}

void TComboBox::Select(int index) {
    // This is the user path: after the index is set, OnChange runs when events are enabled.
    SetItemIndex(index);
    if (OnChange && EventsEnabled())
        OnChange(this);
}

void TComboBox::KeyDown(win::WORD& Key, TShiftState Shift) {
    TWinControl::KeyDown(Key, Shift);
    int count = static_cast<int>(FItems.size());
    // Up and Down move one item without wrapping; with nothing selected, Down picks the first item
    // and Up does nothing.
    if (Key == VK_DOWN && FItemIndex + 1 < count)
        Select(FItemIndex + 1);
    else if (Key == VK_UP && FItemIndex > 0)
        Select(FItemIndex - 1);
}

void TComboBox::Loaded() {
    TWinControl::Loaded();
    // An index read during loading is applied again now that the items are known, and becomes -1
    // when out of range. A negative value is set to -1 directly, leaving the text alone.
    if (FItemIndex >= 0)
        SetItemIndex(FItemIndex);
    else
        FItemIndex = -1;
}

} // namespace vcl

/*
 * Implements a page control that holds tab sheets and shows one of them at a time, plus a track
 * bar and a progress bar. A sheet becomes a page by being parented to a page control. SetParent
 * takes it out of any old page control and InsertPage appends it, while RemovePage and both
 * destructors keep the sheet's back pointer and the control's page list in step. The active page
 * is the only sheet made visible. During a form-file read, the ActivePage name or TabIndex is
 * stored and then resolved in Loaded. The track bar and progress bar setters keep values as read
 * while loading and clamp Position into Min..Max afterwards.
 */
#include "ComCtrls.h"

#include <algorithm>

namespace vcl {

namespace {
// Identifiers accepted for the enum properties in form files, listed in the same order as the
// enumerators they stand for.
const char* const OrientationNames[2] = {"trHorizontal", "trVertical"};
const char* const TickMarkNames[3] = {"tmBottomRight", "tmTopLeft", "tmBoth"};
const char* const TickStyleNames[3] = {"tsNone", "tsAuto", "tsManual"};

// The thumb is centred on the position's pixel by subtracting ThumbLength / 2 = 5, so it covers 5
// pixels before that pixel and 5 after it.
constexpr int ThumbLength = 11;  // along the channel
constexpr int ThumbBreadth = 21; // across it
// The channel ends stand 8 pixels in from each end, so a 150-wide horizontal bar has a channel
// from x 8 to 142, which is 134 pixels long.
constexpr int ChannelInset = 8;
} // namespace

// --- TTabSheet -------------------------------------------------------------------------------

const TMetaClass& TTabSheet::Meta() {
    // A function-local static, so the meta class is built once, on the first call, with
    // TWinControl's properties as its base.
    static const TMetaClass meta =
        TMetaClass::Of<TTabSheet>("TTabSheet", TWinControl::Meta())
            .Property("TabVisible", &TTabSheet::SetTabVisible)
            // The page control is the sheet's parent in a form file; the name adds nothing.
            .Property("PageControl", [](TObject&, const TValue&) {});
    return meta;
}

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
    // A new sheet starts hidden; only SetActivePage shows it, through the same qualified base
    // call.
    TWinControl::SetVisible(false);
    // The sheet fills the page control's AlignArea, which lies below the tab row.
    SetAlign(TAlign::alClient);
}

TTabSheet::~TTabSheet() {
    // Takes the sheet out of the page list so the control keeps no pointer to it. If it was the
    // active page, RemovePage shows the first remaining page.
    if (FPageControl)
        FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* value) {
    // Membership follows the parent: the page list changes only through SetParent.
    SetParent(value);
}

void TTabSheet::SetParent(TWinControl* value) {
    // Without this check, setting the same parent would remove the sheet and append it again,
    // moving its tab to the end.
    if (value == Parent())
        return;
    // Leaves the old page control first, so that control's list and active page are updated before
    // the base class moves the window.
    if (FPageControl)
        FPageControl->RemovePage(this);
    TWinControl::SetParent(value);
    // Only a TPageControl parent makes the sheet a page. Any other parent leaves FPageControl
    // null, so PageIndex returns -1.
    if (auto* pages = dynamic_cast<TPageControl*>(value))
        pages->InsertPage(this);
}

int TTabSheet::PageIndex() const {
    if (!FPageControl)
        return -1;
    auto& pages = FPageControl->FPages;
    // InsertPage and RemovePage keep the back pointer in step with the list, so a sheet that has a
    // page control is always found in its list.
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetTabVisible(bool value) {
    FTabVisible = value;
    // TabRect lays out only visible tabs, so this change shifts every tab after this one; hence
    // the whole control repaints.
    if (FPageControl)
        FPageControl->Invalidate();
}

void TTabSheet::SetCaption(const std::string& value) {
    TWinControl::SetCaption(value);
    // With TabWidth 0 the caption sets the tab's width, so the tabs after this one can move.
    if (FPageControl)
        FPageControl->Invalidate();
}

// --- TPageControl ----------------------------------------------------------------------------

const TMetaClass& TPageControl::Meta() {
    static const TMetaClass meta =
        TMetaClass::Of<TPageControl>("TPageControl", TWinControl::Meta())
            .Property("ActivePage",
                      [](TObject& obj, const TValue& v) {
                          // ActivePage is written as a bare identifier. Only the name is stored
                          // here because the sheet may not have been read yet; Loaded resolves it.
                          if (v.Kind != TValue::TKind::Ident)
                              throw EConvertError("expected the name of a tab sheet");
                          dynamic_cast<TPageControl&>(obj).ActivePageNamed(v.Str);
                      })
            .Property("TabIndex", &TPageControl::SetActivePageIndex)
            .Property("TabWidth", &TPageControl::SetTabWidth)
            .Property("HotTrack", &TPageControl::SetHotTrack)
            .Event("OnChange", &TPageControl::OnChange)
            .Event("OnChanging", &TPageControl::OnChanging);
    return meta;
}

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

// Sheets usually belong to the form and outlive their page control.
TPageControl::~TPageControl() {
    // Clears each sheet's back pointer so that a sheet destroyed later does not call RemovePage on
    // this freed control.
    for (TTabSheet* page : FPages)
        page->FPageControl = nullptr;
}

void TPageControl::InsertPage(TTabSheet* page) {
    FPages.push_back(page);
    page->FPageControl = this;
    // At run time the first page inserted becomes active. While loading, Loaded chooses the page
    // from the stored name or index instead.
    if (!FActivePage && !Loading())
        SetActivePage(page);
    Invalidate();
}

void TPageControl::RemovePage(TTabSheet* page) {
    // The erase-remove idiom drops the page wherever it stands; a page not in the list leaves the
    // list unchanged.
    FPages.erase(std::remove(FPages.begin(), FPages.end(), page), FPages.end());
    page->FPageControl = nullptr;
    if (FActivePage == page) {
        FActivePage = nullptr;
        // When the active page goes, the first remaining page becomes active, except while the
        // page control itself is being destroyed.
        if (!FPages.empty() && !Destroying())
            SetActivePage(FPages.front());
    }
    Invalidate();
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // A sheet that belongs to another page control, or to none, is ignored without error. A
    // nullptr page hides the active page and shows none.
    if (page && page->FPageControl != this)
        return;
    if (page == FActivePage)
        return;
    TTabSheet* old = FActivePage;
    FActivePage = page;
    if (page)
        page->TWinControl::SetVisible(true);
    if (old)
        old->TWinControl::SetVisible(false);
    Invalidate();
}

TTabSheet* TPageControl::Pages(int index) const {
    // Pages(3) on a control with three pages throws EListError with "List index out of bounds
    // (3)".
    if (index < 0 || index >= PageCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FPages[index];
}

int TPageControl::ActivePageIndex() const {
    return FActivePage ? FActivePage->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index) {
    // While loading, TabIndex is stored unchecked because the sheets may come later in the file.
    // It also clears an ActivePage name read earlier, so whichever of the two properties is read
    // last wins.
    if (Loading()) {
        FActivePageName.clear();
        FActivePageIndex = index;
        return;
    }
    // -1 is allowed and shows no page; with 3 pages, index 3 or -2 throws.
    if (index < -1 || index >= PageCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    SetActivePage(index >= 0 ? FPages[index] : nullptr);
}

bool TPageControl::SelectPage(int index) {
    // A hidden tab cannot be selected; false tells the caller that the page did not change.
    if (index < 0 || index >= PageCount() || !FPages[index]->TabVisible())
        return false;
    // Selecting the page that is already active succeeds without running either event.
    if (FPages[index] == FActivePage)
        return true;
    bool allow = true;
    // OnChanging receives allow by reference and can set it to false to keep the current page.
    if (OnChanging && EventsEnabled())
        OnChanging(this, allow);
    if (!allow)
        return false;
    SetActivePage(FPages[index]);
    if (OnChange && EventsEnabled())
        OnChange(this);
    return true;
}

void TPageControl::ActivePageNamed(const std::string& name) {
    // Called from the ActivePage reader; resetting the index makes Loaded resolve the name only.
    FActivePageName = name;
    FActivePageIndex = -1;
}

TRect TPageControl::AlignArea() const {
    // Pages fill the client area inset by 4 pixels on each side, below the 20-pixel tab row. A
    // client rect {0,0,289,193} gives {4,24,285,189}. The max calls keep right and bottom from
    // falling below left and top in a small control.
    TRect r = ClientRect();
    return {r.Left + 4, r.Top + TabHeight + 4, std::max(r.Left + 4, r.Right - 4),
            std::max(r.Top + TabHeight + 4, r.Bottom - 4)};
}

// Tabs run left to right from x 2, each TabWidth wide or as wide as its caption plus 12 pixels.
TRect TPageControl::TabRect(int index) const {
    int x = 2;
    for (int i = 0; i < PageCount(); ++i) {
        if (!FPages[i]->TabVisible())
            continue;
        // Hidden tabs take no space. Captions 30 and 50 pixels wide give tabs spanning x 2 to 44
        // and x 44 to 106.
        int width = FTabWidth > 0 ? FTabWidth : TextExtent(Font(), FPages[i]->Caption()).X + 12;
        if (i == index)
            return {x, 2, x + width, TabHeight + 2};
        x += width;
    }
    // An empty rect is returned for a hidden tab or for an index outside the pages.
    return {};
}

// A press on a tab changes pages once the focus came here: a control whose OnExit kept the
// focus (an invalid entry) keeps its page shown too.
void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TWinControl::MouseDown(Button, Shift, X, Y);
    // Only the left button selects a tab. Without a parent form the focus check is skipped.
    if (Button != TMouseButton::mbLeft || (ParentForm() && !Focused()))
        return;
    // The first visible tab that contains the point is selected, through SelectPage, so OnChanging
    // may refuse the change.
    for (int i = 0; i < PageCount(); ++i)
        if (FPages[i]->TabVisible() && TabRect(i).Contains({X, Y})) {
            SelectPage(i);
            return;
        }
}

void TPageControl::MouseMove(TShiftState Shift, int X, int Y) {
    TWinControl::MouseMove(Shift, X, Y);
    if (!FHotTrack)
        return;
    // The loop stops at the first visible tab under the point; hot stays -1 when the mouse is over
    // no tab.
    int hot = -1;
    for (int i = 0; i < PageCount() && hot < 0; ++i)
        if (FPages[i]->TabVisible() && TabRect(i).Contains({X, Y}))
            hot = i;
    SetLook(FHotTab, hot);
}

void TPageControl::MouseLeave() {
    // Leaving the control always clears the hot tab, whether or not HotTrack is on.
    SetLook(FHotTab, -1);
}

void TPageControl::Loaded() {
    // The base Loaded runs first and clears csLoading.
    TWinControl::Loaded();
    TTabSheet* page = nullptr;
    // A name takes precedence over an index. The name is looked up among the owner's components
    // without regard to case and must be a sheet of this control; otherwise EFormFileError is
    // thrown.
    if (!FActivePageName.empty()) {
        auto* named =
            dynamic_cast<TTabSheet*>(Owner() ? Owner()->FindComponent(FActivePageName) : nullptr);
        if (!named || named->FPageControl != this)
            throw EFormFileError("ActivePage names no page of " + Name() + ": " + FActivePageName);
        page = named;
    } else if (FActivePageIndex >= 0 && FActivePageIndex < PageCount()) {
        page = FPages[FActivePageIndex];
    } else if (!FPages.empty()) {
        page = FPages.front();
    }
    // Both stored values are consumed here, so a later SetActivePageIndex or ActivePage read
    // starts fresh.
    FActivePageName.clear();
    FActivePageIndex = -1;
    SetActivePage(page);
}

// --- TTrackBar -------------------------------------------------------------------------------

const TMetaClass& TTrackBar::Meta() {
    static const TMetaClass meta =
        TMetaClass::Of<TTrackBar>("TTrackBar", TWinControl::Meta())
            .Property("Min", &TTrackBar::SetMin)
            .Property("Max", &TTrackBar::SetMax)
            .Property("Position", &TTrackBar::SetPosition)
            .Property("PageSize", &TTrackBar::SetPageSize)
            .Property("LineSize", &TTrackBar::SetLineSize)
            .Property("Frequency", &TTrackBar::SetFrequency)
            .Property("Orientation", &TTrackBar::SetOrientation, OrientationNames)
            .Property("TickMarks", &TTrackBar::SetTickMarks, TickMarkNames)
            .Property("TickStyle", &TTrackBar::SetTickStyle, TickStyleNames)
            .Event("OnChange", &TTrackBar::OnChange);
    return meta;
}

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
}

// While a form file is read the range may come after the position: values are kept as read
// and brought into range in Loaded.
void TTrackBar::SetMin(int value) {
    FMin = value;
    if (Loading())
        return;
    // Raising Min past Max drags Max up with it. With Max 10, setting Min to 20 gives Min 20 and
    // Max 20, and SetPosition moves Position to 20 and runs OnChange.
    FMax = std::max(FMax, FMin);
    SetPosition(FPosition);
    Invalidate();
}

void TTrackBar::SetMax(int value) {
    FMax = value;
    if (Loading())
        return;
    // Lowering Max below Min pulls Min down to the same value.
    FMin = std::min(FMin, FMax);
    SetPosition(FPosition);
    Invalidate();
}

void TTrackBar::SetPosition(int value) {
    if (Loading()) {
        FPosition = value;
        return;
    }
    // std::clamp requires lo <= hi, hence the max(FMin, FMax) upper bound. With a range of 0..10,
    // a value of 15 becomes 10.
    value = std::clamp(value, FMin, std::max(FMin, FMax));
    // When the clamped value equals the current position, nothing repaints and OnChange does not
    // run.
    if (value == FPosition)
        return;
    FPosition = value;
    Invalidate();
    Change();
}

void TTrackBar::SetFrequency(int value) {
    SetLook(FFrequency, value);
}

void TTrackBar::SetOrientation(TTrackBarOrientation value) {
    SetLook(FOrientation, value);
}

void TTrackBar::SetTickMarks(TTickMark value) {
    SetLook(FTickMarks, value);
}

void TTrackBar::SetTickStyle(TTickStyle value) {
    SetLook(FTickStyle, value);
}

void TTrackBar::Change() {
    if (OnChange && EventsEnabled())
        OnChange(this);
}

TRect TTrackBar::ChannelRect() const {
    if (FOrientation == TTrackBarOrientation::trHorizontal)
        return {ChannelInset, 8, std::max(ChannelInset, Width() - ChannelInset), 12};
    return {8, ChannelInset, 12, std::max(ChannelInset, Height() - ChannelInset)};
}

TRect TTrackBar::ThumbRect() const {
    TRect channel = ChannelRect();
    // A zero range becomes 1 so the division below cannot be by zero; the thumb then sits at the
    // channel start.
    int range = std::max(1, FMax - FMin);
    bool horizontal = FOrientation == TTrackBarOrientation::trHorizontal;
    int length = horizontal ? channel.Width() : channel.Height();
    // Position 5 in 0..10 on the 134-pixel channel gives 5*134/10 = 67, so the thumb spans x 70 to
    // 81.
    int offset = (FPosition - FMin) * length / range;
    if (horizontal) {
        int x = channel.Left + offset - ThumbLength / 2;
        return {x, 0, x + ThumbLength, ThumbBreadth};
    }
    int y = channel.Top + offset - ThumbLength / 2;
    return {0, y, ThumbBreadth, y + ThumbLength};
}

int TTrackBar::PositionAt(int x, int y) const {
    TRect channel = ChannelRect();
    bool horizontal = FOrientation == TTrackBarOrientation::trHorizontal;
    int length = std::max(1, horizontal ? channel.Width() : channel.Height());
    int offset = horizontal ? x - channel.Left : y - channel.Top;
    int range = FMax - FMin;
    // Maps a pixel back to the nearest position, rounding half away from zero. x 75 gives offset
    // 67, and (67*10 + 67) / 134 = 5. The result is not clamped here; SetPosition clamps it.
    return FMin + (offset * range + (offset >= 0 ? length / 2 : -length / 2)) / length;
}

void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TWinControl::MouseDown(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft)
        return;
    // A press on the thumb starts a drag, which MouseMove follows until the left button comes up.
    if (ThumbRect().Contains({X, Y})) {
        FDragging = true;
        return;
    }
    // A press elsewhere moves the position towards the pressed point by at most PageSize. From 0
    // with PageSize 2, a press at position 7 moves to 2.
    int target = PositionAt(X, Y);
    if (target < FPosition)
        SetPosition(std::max(target, FPosition - FPageSize));
    else if (target > FPosition)
        SetPosition(std::min(target, FPosition + FPageSize));
}

void TTrackBar::MouseMove(TShiftState Shift, int X, int Y) {
    TWinControl::MouseMove(Shift, X, Y);
    // Every move during a drag sets the position, and SetPosition keeps it within range.
    if (FDragging)
        SetPosition(PositionAt(X, Y));
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TWinControl::MouseUp(Button, Shift, X, Y);
    if (Button == TMouseButton::mbLeft && FDragging) {
        FDragging = false;
        // The release point sets the final position of the drag.
        SetPosition(PositionAt(X, Y));
    }
}

void TTrackBar::KeyDown(win::WORD& Key, TShiftState Shift) {
    TWinControl::KeyDown(Key, Shift);
    // Left and Up subtract LineSize, Right and Down add it; SetPosition's clamp stops the position
    // at the ends.
    if (Key == VK_LEFT || Key == VK_UP)
        SetPosition(FPosition - FLineSize);
    else if (Key == VK_RIGHT || Key == VK_DOWN)
        SetPosition(FPosition + FLineSize);
}

void TTrackBar::Loaded() {
    TWinControl::Loaded();
    // The fields are set directly, so bringing the read values into range runs no OnChange.
    FMax = std::max(FMax, FMin);
    FPosition = std::clamp(FPosition, FMin, FMax);
}

// --- TProgressBar ----------------------------------------------------------------------------

const TMetaClass& TProgressBar::Meta() {
    static const TMetaClass meta = TMetaClass::Of<TProgressBar>("TProgressBar", TWinControl::Meta())
                                       .Property("Min", &TProgressBar::SetMin)
                                       .Property("Max", &TProgressBar::SetMax)
                                       .Property("Position", &TProgressBar::SetPosition)
                                       .Property("Step", &TProgressBar::SetStep);
    return meta;
}

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 150, 16);
}

void TProgressBar::SetMin(int value) {
    FMin = value;
    // Min and Max are not adjusted to each other here. With Min above Max, SetPosition's bound
    // max(FMin, FMax) equals Min, so Position becomes Min.
    if (!Loading())
        SetPosition(FPosition);
    Invalidate();
}

void TProgressBar::SetMax(int value) {
    FMax = value;
    if (!Loading())
        SetPosition(FPosition);
    Invalidate();
}

void TProgressBar::SetPosition(int value) {
    // While loading, the value is stored unclamped; Loaded clamps it once every property has been
    // read.
    if (!Loading())
        value = std::clamp(value, FMin, std::max(FMin, FMax));
    if (value == FPosition)
        return;
    FPosition = value;
    Invalidate();
}

void TProgressBar::Loaded() {
    TWinControl::Loaded();
    // Uses the same clamp as SetPosition, so Min above Max leaves Position equal to Min.
    FPosition = std::clamp(FPosition, FMin, std::max(FMin, FMax));
}

} // namespace vcl

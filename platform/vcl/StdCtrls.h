// The standard controls: label, buttons, check box, radio button, group box, edit, combo box.
#pragma once

#include "WinControl.h"

#include <string>
#include <vector>

namespace vcl {

extern const char* const AlignmentNames[3];

// Static text. With AutoSize the label takes the size of its text; Transparent lets the
// parent show through.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

    // Whether '&' marks an accelerator ("&&" shows one ampersand).
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    // The caption as shown (accelerator marks removed).
    std::string DisplayText() const;

    void SetCaption(const std::string& value) override;
    void Paint(paint::TCanvas& Canvas) override;
    bool Opaque() const override { return !FTransparent; }

protected:
    void Loaded() override;
    void Changed() override;
    void AdjustSize();

private:
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FAutoSize = true;
    bool FTransparent = false;
    bool FWordWrap = false;
    bool FShowAccelChar = true;
};

// A push button. Clicking it sets its form's ModalResult to its own when that is not mrNone.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }
    bool FocusOnClick() const override { return true; }

    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    // The state while the mouse holds it down (for drawing).
    bool Pressed() const { return FPressed; }

    void Click() override;
    // Clicks the button; the focus stays where it is.
    bool AcceleratorPressed() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    void Paint(paint::TCanvas& Canvas) override;

private:
    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
    bool FPressed = false;
};

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// A check box. Setting Checked (or State) to a new value runs OnClick, as a user's click does.
class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }
    bool FocusOnClick() const override { return true; }

    bool Checked() const { return FState == TCheckBoxState::cbChecked; }
    virtual void SetChecked(bool value);
    TCheckBoxState State() const { return FState; }
    virtual void SetState(TCheckBoxState value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    // A user's click toggles the box (through SetState, which runs OnClick).
    void Toggle();
    void UserClick() override;
    // Takes the focus and toggles.
    bool AcceleratorPressed() override;
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    void Paint(paint::TCanvas& Canvas) override;
    bool Opaque() const override { return true; }

private:
    TCheckBoxState FState = TCheckBoxState::cbUnchecked;
    bool FAllowGrayed = false;
    TAlignment FAlignment = TAlignment::taRightJustify;
};

// A radio button: checking it unchecks the radio buttons among its siblings and runs OnClick;
// unchecking runs nothing; a click on a checked one does nothing.
class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }
    bool FocusOnClick() const override { return true; }

    bool Checked() const { return FChecked; }
    virtual void SetChecked(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    // A user's click checks the button; on a checked one it does nothing.
    void UserClick() override;
    // Takes the focus and checks the button.
    bool AcceleratorPressed() override;
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    void Paint(paint::TCanvas& Canvas) override;
    bool Opaque() const override { return true; }

private:
    bool FChecked = false;
    TAlignment FAlignment = TAlignment::taRightJustify;
};

// A frame with a caption around a group of controls.
class TGroupBox : public TCustomControl {
public:
    explicit TGroupBox(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }
    void Paint(paint::TCanvas& Canvas) override;
    bool Opaque() const override { return true; }

protected:
    TRect AlignArea() const override;
};

// A one-line text field. Text is the caption; every change of it runs OnChange, from code too.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }
    bool FocusOnClick() const override { return true; }
    bool WantsCharacters() const override { return true; }

    const std::string& Text() const { return Caption(); }
    void SetText(const std::string& value) { SetCaption(value); }
    void SetCaption(const std::string& value) override;
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value) { FMaxLength = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    // Set when the user changed the text; code may clear it.
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }

    // Typed characters: printable ones are appended (within MaxLength), backspace removes the
    // last one.
    void KeyPress(char& Key) override;
    void Paint(paint::TCanvas& Canvas) override;

    TNotifyEvent OnChange;

protected:
    virtual void Change();

private:
    int FMaxLength = 0;
    bool FReadOnly = false;
    bool FModified = false;
};

enum class TComboBoxStyle {
    csDropDown,
    csSimple,
    csDropDownList,
    csOwnerDrawFixed,
    csOwnerDrawVariable
};

// A combo box. ItemIndex set from code runs no OnChange; a user's choice (Select) does.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }
    bool FocusOnClick() const override { return true; }
    bool WantsCharacters() const override { return true; }

    const std::vector<std::string>& Items() const { return FItems; }
    void SetItems(const std::vector<std::string>& value);
    void AddItem(const std::string& item);
    void ClearItems();
    // -1: nothing chosen. An index out of range chooses nothing.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    // The chosen item's text (for a drop-down list), or the typed text.
    std::string Text() const;
    void SetText(const std::string& value);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = value; }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);

    // The user chooses an item: ItemIndex changes and OnChange runs.
    void Select(int index);
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    void Paint(paint::TCanvas& Canvas) override;

    TNotifyEvent OnChange;

protected:
    void Loaded() override;

private:
    void Sort();

    std::vector<std::string> FItems;
    int FItemIndex = -1;
    std::string FText;
    TComboBoxStyle FStyle = TComboBoxStyle::csDropDown;
    int FDropDownCount = 8;
    bool FSorted = false;
};

} // namespace vcl

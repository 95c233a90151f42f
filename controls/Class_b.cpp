/*
 * Builds the class descriptions of the two-language controls and registers them by name. It also
 * gives the speed button its OnDown event, which fires only on an up-to-down change and, for a
 * user's click, only after the base click has run OnClick.
 */
#include "controls/Class_b.h"

namespace controls {

using vcl::TMetaClass;

const TMetaClass& TExtLabel::Meta() {
    static const TMetaClass meta = MetaOf<TExtLabel>("TExtLabel");
    return meta;
}

const TMetaClass& TExtButton::Meta() {
    static const TMetaClass meta = MetaOf<TExtButton>("TExtButton");
    return meta;
}

const TMetaClass& TExtCheckBox::Meta() {
    static const TMetaClass meta = MetaOf<TExtCheckBox>("TExtCheckBox");
    return meta;
}

const TMetaClass& TExtRadioButton::Meta() {
    static const TMetaClass meta = MetaOf<TExtRadioButton>("TExtRadioButton");
    return meta;
}

const TMetaClass& TExtGroupBox::Meta() {
    static const TMetaClass meta = MetaOf<TExtGroupBox>("TExtGroupBox");
    return meta;
}

const TMetaClass& TExtSpeedButton::Meta() {
    static const TMetaClass meta = MetaOf<TExtSpeedButton>("TExtSpeedButton")
                                       .Event("OnDown", &TExtSpeedButton::OnDown)
                                       .Property("HintEnglish", &TExtSpeedButton::SetHintEnglish)
                                       .Property("HintGerman", &TExtSpeedButton::SetHintGerman)
                                       .Property("Down", &TExtSpeedButton::SetDown);
    return meta;
}

void TExtSpeedButton::SetHintGerman(const std::string& value) {
    FHintGerman = value;
    SetHint(value);
}

void TExtSpeedButton::SetDown(bool value) {
    // Read before the base call so that DownChanged can tell an up-to-down change from a repeated
    // press.
    bool wasDown = Down();
    TSpeedButton::SetDown(value);
    // Inside UserClick the report is left to UserClick, which makes it after OnClick.
    if (!FInClick)
        DownChanged(wasDown);
}

// The user's click on the released button: the base presses it (releasing the others of its
// group) and runs OnClick; OnDown follows.
void TExtSpeedButton::UserClick() {
    bool wasDown = Down();
    FInClick = true;
    try {
        TSpeedButton::UserClick();
    } catch (...) {
        // Cleared before rethrowing, or every later SetDown from the program would stay silent.
        FInClick = false;
        throw;
    }
    FInClick = false;
    DownChanged(wasDown);
}

void TExtSpeedButton::DownChanged(bool wasDown) {
    // For a user clicking a released button, wasDown is false and the base sets Down, so OnDown
    // fires once.
    if (Down() && !wasDown && OnDown && EventsEnabled())
        OnDown(this);
}

void RegisterClassBClasses() {
    vcl::RegisterClass(TExtLabel::Meta());
    vcl::RegisterClass(TExtButton::Meta());
    vcl::RegisterClass(TExtCheckBox::Meta());
    vcl::RegisterClass(TExtRadioButton::Meta());
    vcl::RegisterClass(TExtGroupBox::Meta());
    vcl::RegisterClass(TExtSpeedButton::Meta());
}

} // namespace controls

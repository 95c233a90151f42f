/*
 * Reads and writes a window's state in one ini section through TStateSection. Its integer reads
 * accept only whole decimal or 0x-hexadecimal values and otherwise fall back to the window's
 * present value. LoadFormState and SaveFormState walk the form's components, keep those that
 * TakesPart accepts, and hand each one to RestoreComponent or SaveComponent, which choose the row
 * by dynamic_cast in a fixed order. With placement, the size and place are restored within the
 * screen and written back as Top, Left, Width, Height and Hints. SaveFormStateOnClose wraps the
 * save so that repeated ini write errors are reported once.
 */
#include "FormState.h"

#include "controls/Class_b.h"
#include "controls/Slider.h"
#include "language/FormTexts.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormHost.h"
#include "platform/vcl/IniFiles.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace {

// Decimal with an optional sign, or hexadecimal with the prefix 0x; false for anything else.
bool ParseInteger(const std::string& text, int& value) {
    std::string_view digits = text;
    bool negative = false;
    // One leading sign is taken off; a second sign after it is refused below, since from_chars
    // would otherwise accept a '-' on the digits, so "--5" gives false.
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    int base = 10;
    // The prefix needs at least one digit after it: "0x" alone stays base 10 and fails on the x.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty() || digits.front() == '-' || digits.front() == '+')
        return false;
    long long magnitude = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    // Trailing text fails the whole value: "12abc" gives false, not 12.
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    const long long result = negative ? -magnitude : magnitude;
    // Hexadecimal values name the bit pattern of a 32-bit word (0xFFFFFFFF is -1).
    if (base == 16 && !negative && result <= 0xFFFFFFFFLL) {
        value = static_cast<int>(static_cast<unsigned>(result));
        return true;
    }
    // Decimal values keep the int range: "2147483648" fails and "-2147483648" is accepted.
    if (result < INT32_MIN || result > INT32_MAX)
        return false;
    value = static_cast<int>(result);
    return true;
}

// One section of the ini file, read with the window's present values as defaults.
class TStateSection {
public:
    TStateSection(const std::string& fileName, std::string section)
        : FIni(fileName), FSection(std::move(section)) {}

    int ReadInteger(const std::string& key, int defaultValue) const {
        int value = defaultValue;
        // An empty or malformed entry keeps defaultValue, and a missing key reads as empty.
        if (!ParseInteger(FIni.ReadString(FSection, key, ""), value))
            return defaultValue;
        return value;
    }
    bool ReadBool(const std::string& key, bool defaultValue) const {
        // Any nonzero integer reads as true, so "2" or "-1" restore a checked box, while "yes"
        // keeps the default.
        return ReadInteger(key, defaultValue ? 1 : 0) != 0;
    }
    std::string ReadString(const std::string& key, const std::string& defaultValue) const {
        return FIni.ReadString(FSection, key, defaultValue);
    }
    void WriteInteger(const std::string& key, int value) {
        FIni.WriteInteger(FSection, key, value);
    }
    void WriteBool(const std::string& key, bool value) { WriteInteger(key, value ? 1 : 0); }
    void WriteString(const std::string& key, const std::string& value) {
        FIni.WriteString(FSection, key, value);
    }

private:
    vcl::TIniFile FIni;
    std::string FSection;
};

bool TakesPart(const vcl::TComponent& component, int tagMask) {
    // Every bit of tagMask must be set in Tag. Example: tagMask 3 takes Tag 7 (7 & 3 = 3) and
    // leaves Tag 5 (5 & 3 = 1); tagMask 0 takes every named component.
    return !component.Name().empty() && (component.Tag() & tagMask) == tagMask;
}

void SelectPage(vcl::TPageControl& pages, int index) {
    // An index outside the pages raises instead of being ignored.
    if (index < 0 || index >= pages.PageCount())
        throw vcl::Exception("List index out of bounds (" + std::to_string(index) + ")");
    pages.SetActivePage(pages.Pages(index));
}

// The fader is a panel in this class library; it is tested first so that it keeps its own row.
void RestoreComponent(vcl::TComponent& component, const TStateSection& state) {
    const std::string& key = component.Name();
    if (auto* box = dynamic_cast<vcl::TCheckBox*>(&component)) {
        box->SetChecked(state.ReadBool(key, box->Checked()));
    } else if (auto* fader = dynamic_cast<controls::TSlider*>(&component)) {
        fader->SetPosition(state.ReadInteger(key, fader->Position()));
    } else if (auto* panel = dynamic_cast<vcl::TPanel*>(&component)) {
        panel->SetVisible(state.ReadBool(key, panel->Visible()));
    } else if (auto* edit = dynamic_cast<vcl::TEdit*>(&component)) {
        edit->SetText(state.ReadString(key, edit->Text()));
    } else if (auto* pages = dynamic_cast<vcl::TPageControl*>(&component)) {
        // The present page is not the default here: a missing key selects page 0, so a page
        // control without pages raises.
        SelectPage(*pages, state.ReadInteger(key, 0));
    } else if (auto* button = dynamic_cast<vcl::TSpeedButton*>(&component)) {
        // The click handler is called by hand after SetDown, with the button as sender, so the
        // restored state takes effect through it.
        button->SetDown(state.ReadBool(key, button->Down()));
        if (button->OnClick)
            button->OnClick(button);
    } else if (auto* combo = dynamic_cast<vcl::TComboBox*>(&component)) {
        combo->SetItemIndex(state.ReadInteger(key, combo->ItemIndex()));
    }
}

void SaveComponent(const vcl::TComponent& component, TStateSection& state) {
    const std::string& key = component.Name();
    if (auto* box = dynamic_cast<const vcl::TCheckBox*>(&component)) {
        state.WriteBool(key, box->Checked());
    } else if (auto* fader = dynamic_cast<const controls::TSlider*>(&component)) {
        state.WriteInteger(key, fader->Position());
    } else if (auto* panel = dynamic_cast<const vcl::TPanel*>(&component)) {
        state.WriteBool(key, panel->Visible());
    } else if (auto* pages = dynamic_cast<const vcl::TPageControl*>(&component)) {
        // With no active page the index is below zero, and vcl::Abort is called before anything is
        // written for this key.
        const int index = pages->ActivePageIndex();
        if (index < 0)
            vcl::Abort();
        state.WriteInteger(key, index);
    } else if (auto* button = dynamic_cast<const vcl::TSpeedButton*>(&component)) {
        state.WriteBool(key, button->Down());
    } else if (auto* edit = dynamic_cast<const vcl::TEdit*>(&component)) {
        state.WriteString(key, edit->Text());
    } else if (auto* combo = dynamic_cast<const vcl::TComboBox*>(&component)) {
        state.WriteInteger(key, combo->ItemIndex());
    }
}

// The saved place and size, kept within the screen: a window never comes back out of reach,
// however large or small the numbers in the file are. The size is set first, so that the
// window's own limits have applied when the place is chosen.
void RestorePlacement(vcl::TForm& form, const TStateSection& state) {
    // Example with a screen from (0, 0) to (1920, 1080): a Width of 5000 becomes 1920, after which
    // a Left of 3000 becomes max(min(3000, 0), 0) = 0; a Width of -50 becomes 0.
    const vcl::TRect screen = vcl::FormHost().ScreenRect();
    // Top and Left are read before the size changes, with the present place as their defaults.
    const int top = state.ReadInteger("Top", form.Top());
    const int left = state.ReadInteger("Left", form.Left());
    form.SetWidth(std::clamp(state.ReadInteger("Width", form.Width()), 0, screen.Width()));
    form.SetHeight(std::clamp(state.ReadInteger("Height", form.Height()), 0, screen.Height()));
    form.SetLeft(std::max(std::min(left, screen.Right - form.Width()), screen.Left));
    form.SetTop(std::max(std::min(top, screen.Bottom - form.Height()), screen.Top));
}

} // namespace

void LoadFormState(vcl::TForm* form, const std::string& fileName, const std::string& sectionSuffix,
                   bool withPlacement, int tagMask) {
    // The section name is the form's design caption plus the suffix.
    const TStateSection state(fileName, language::DesignCaption(*form) + sectionSuffix);
    // The count is read again each round: a restored check box may create components.
    for (int i = 0; i < form->ComponentCount(); ++i) {
        vcl::TComponent* component = form->Components(i);
        if (TakesPart(*component, tagMask))
            RestoreComponent(*component, state);
        // Messages are processed after every component, whether or not it took part.
        vcl::Application().ProcessMessages();
    }
    // Without placement, Hints is left alone as well.
    if (!withPlacement)
        return;
    RestorePlacement(*form, state);
    form->SetShowHint(state.ReadBool("Hints", form->ShowHint()));
}

void SaveFormState(vcl::TForm* form, const std::string& fileName, const std::string& sectionSuffix,
                   bool withPlacement, int tagMask) {
    TStateSection state(fileName, language::DesignCaption(*form) + sectionSuffix);
    for (int i = 0; i < form->ComponentCount(); ++i) {
        const vcl::TComponent* component = form->Components(i);
        if (TakesPart(*component, tagMask))
            SaveComponent(*component, state);
    }
    if (!withPlacement)
        return;
    state.WriteInteger("Top", form->Top());
    state.WriteInteger("Left", form->Left());
    state.WriteInteger("Width", form->Width());
    state.WriteInteger("Height", form->Height());
    state.WriteBool("Hints", form->ShowHint());
}

void SaveFormStateOnClose(vcl::TForm* form, const std::string& fileName,
                          const std::string& sectionSuffix, bool withPlacement, int tagMask) {
    // Shared by every window and every file name: one refusal keeps the next silent until some
    // save succeeds.
    static bool refusalShown = false;
    try {
        SaveFormState(form, fileName, sectionSuffix, withPlacement, tagMask);
        refusalShown = false;
    } catch (const vcl::EIniFileException&) {
        if (!refusalShown)
            vcl::Application().HandleException(form);
        refusalShown = true;
    }
}

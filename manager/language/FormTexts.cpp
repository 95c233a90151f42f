#include "FormTexts.h"

#include "Language.h"

#include "controls/Class_b.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

#include <map>
#include <vector>

namespace language {

namespace {

struct TControlTexts {
    std::string Caption;
    std::string Hint;
    std::vector<std::string> Items;
};

// The design texts of a window, owned by it (so it goes with it) and without a name (so the
// window's state in the ini file never sees it). Controls are found by name.
class TDesignTexts : public vcl::TComponent {
public:
    explicit TDesignTexts(vcl::TForm& form) : vcl::TComponent(&form), Caption(form.Caption()) {
        for (int i = 0; i < form.ComponentCount(); ++i) {
            const vcl::TComponent* component = form.Components(i);
            if (auto* control = dynamic_cast<const vcl::TControl*>(component);
                control && !control->Name().empty())
                Controls[control->Name()] = Record(*control);
        }
    }

    std::string Caption;
    std::map<std::string, TControlTexts> Controls;

private:
    static TControlTexts Record(const vcl::TControl& control) {
        TControlTexts texts{control.Caption(), control.Hint(), {}};
        if (auto* box = dynamic_cast<const vcl::TComboBox*>(&control))
            texts.Items = box->Items();
        return texts;
    }
};

TDesignTexts* FindDesignTexts(const vcl::TForm& form) {
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* texts = dynamic_cast<TDesignTexts*>(form.Components(i)))
            return texts;
    return nullptr;
}

// English shows a given English text; every other case looks the German text up.
std::string Shown(const std::string& german, const std::string& english) {
    return IsEnglish() && !english.empty() ? english : Text(german);
}

void SetCaption(vcl::TControl& control, const std::string& caption) {
    if (control.Caption() != caption)
        control.SetCaption(caption);
}

void Localize(vcl::TControl& control, const TControlTexts& design) {
    // An edit's caption is what the user typed; a combo box shows its chosen item.
    if (!dynamic_cast<vcl::TEdit*>(&control) && !dynamic_cast<vcl::TComboBox*>(&control)) {
        const auto* bilingual = dynamic_cast<const controls::TBilingualCaptions*>(&control);
        SetCaption(control, Shown(design.Caption, bilingual ? bilingual->CaptionEnglish() : ""));
    }
    const auto* button = dynamic_cast<const controls::TExtSpeedButton*>(&control);
    control.SetHint(Shown(design.Hint, button ? button->HintEnglish() : ""));
    if (auto* box = dynamic_cast<vcl::TComboBox*>(&control)) {
        std::vector<std::string> items;
        for (const std::string& item : design.Items)
            items.push_back(Text(item));
        if (items != box->Items())
            box->SetItems(items);
    }
}

} // namespace

void LocalizeForm(vcl::TForm& form) {
    TDesignTexts* design = FindDesignTexts(form);
    if (!design) {
        if (IsGerman())
            return;
        design = new TDesignTexts(form);
    }
    const std::string caption = Text(design->Caption);
    if (form.Caption() != caption)
        form.SetCaption(caption);
    for (int i = 0; i < form.ComponentCount(); ++i) {
        auto* control = dynamic_cast<vcl::TControl*>(form.Components(i));
        if (!control || control->Name().empty())
            continue;
        const auto texts = design->Controls.find(control->Name());
        if (texts != design->Controls.end())
            Localize(*control, texts->second);
    }
}

std::string DesignCaption(const vcl::TForm& form) {
    const TDesignTexts* design = FindDesignTexts(form);
    return design ? design->Caption : form.Caption();
}

} // namespace language

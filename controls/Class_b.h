// The two-language controls: the standard label, button, check box, radio button, group box
// and speed button, each carrying its caption in German and in English. Loading shows the German
// caption; a window shown in English shows the English one where it is given (the manager's
// language module does that for the whole window after loading).
#pragma once

#include "platform/vcl/Buttons.h"
#include "platform/vcl/StdCtrls.h"

#include <string>

namespace controls {

// The two stored captions, readable without knowing which control carries them.
class TBilingualCaptions {
public:
    virtual ~TBilingualCaptions() = default;
    const std::string& CaptionEnglish() const { return FCaptionEnglish; }
    const std::string& CaptionGerman() const { return FCaptionGerman; }

protected:
    std::string FCaptionEnglish;
    std::string FCaptionGerman;
};

// Adds the two stored captions to a standard control. Writing CaptionGerman shows it;
// writing the inherited Caption changes what is shown and leaves both stored texts alone.
template <class TBase> class TBilingual : public TBase, public TBilingualCaptions {
public:
    using TBase::TBase;

    void SetCaptionEnglish(const std::string& value) { FCaptionEnglish = value; }
    void SetCaptionGerman(const std::string& value) {
        FCaptionGerman = value;
        this->SetCaption(value);
    }

    // The class description of a descendant C: creatable, with both captions by name. Form
    // files list Caption, then CaptionEnglish, then CaptionGerman, so the German text wins.
    template <class C> static vcl::TMetaClass MetaOf(std::string name) {
        return vcl::TMetaClass::Of<C>(std::move(name), TBase::Meta())
            .Property("CaptionEnglish", &TBilingual::SetCaptionEnglish)
            .Property("CaptionGerman", &TBilingual::SetCaptionGerman);
    }
};

class TExtLabel : public TBilingual<vcl::TLabel> {
public:
    using TBilingual::TBilingual;
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }
};

class TExtButton : public TBilingual<vcl::TButton> {
public:
    using TBilingual::TBilingual;
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }
};

class TExtCheckBox : public TBilingual<vcl::TCheckBox> {
public:
    using TBilingual::TBilingual;
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }
};

class TExtRadioButton : public TBilingual<vcl::TRadioButton> {
public:
    using TBilingual::TBilingual;
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }
};

class TExtGroupBox : public TBilingual<vcl::TGroupBox> {
public:
    using TBilingual::TBilingual;
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }
};

// A speed button that also carries two hints and tells, through OnDown, each time it goes
// from up to down, whether the program or the user (then after OnClick) pressed it.
class TExtSpeedButton : public TBilingual<vcl::TSpeedButton> {
public:
    using TBilingual::TBilingual;
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    const std::string& HintEnglish() const { return FHintEnglish; }
    void SetHintEnglish(const std::string& value) { FHintEnglish = value; }
    const std::string& HintGerman() const { return FHintGerman; }
    // Stores the text and makes it the control's hint.
    void SetHintGerman(const std::string& value);

    void SetDown(bool value) override;
    void UserClick() override;

    vcl::TNotifyEvent OnDown;

private:
    void DownChanged(bool wasDown);

    std::string FHintEnglish;
    std::string FHintGerman;
    // The base click presses the button through SetDown; OnDown waits until after OnClick.
    bool FInClick = false;
};

// Makes the unit's classes known to the form file reader by class name.
void RegisterClassBClasses();

} // namespace controls

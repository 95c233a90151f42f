// The digital output window: for every card, what the stereo digital output plays (the
// application, or the card's analog output, analog input or digital input passed through), its
// format (S/PDIF or AES/EBU) and two level meters that show the signal of the chosen source.
#pragma once

#include "SourceWindow.h"

#include "model/MixerRules.h"

class TfrmDigOut final : public TSourceWindow {
public:
    explicit TfrmDigOut(vcl::TComponent* AOwner);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }
    static const TSectionClassInfo ClassInfo;

    controls::TExtRadioButton* btnAnaOut = nullptr;
    vcl::TPanel* pnFormat = nullptr;
    controls::TExtLabel* lbFormat = nullptr;
    controls::TExtRadioButton* btnCons = nullptr;
    controls::TExtRadioButton* btnProf = nullptr;

    // Receives a card's DigitalFormatFlags.
    driverlink::SharedBuffer16 FormatBuffer;

    void btnFormatClick(vcl::TObject* Sender);

protected:
    const TSectionClassInfo& SectionClass() const override { return ClassInfo; }
    std::optional<TSourceDevice> SourceDevice(std::uint8_t source) const override;
    std::uint8_t LastSource() const override { return model::DigitalOutSource::Last; }
    void Switch(int card, std::uint8_t source) override;
    bool IsRouteButton(const vcl::TControl& radio) const override;

    void PrepareColumns() override;
    bool AllocWindowBuffers() override;
    void FreeWindowBuffers() override;
    bool ReadDriverState() override;

private:
    // Reads each card's format flags and checks its S/PDIF or AES/EBU button.
    void ReadFormats();

    // Each card's format flags as last read or sent: a format click changes only bit 0x10 of
    // its own card's flags.
    std::array<driverlink::DigitalFormatFlags, driverlink::MaxCards> FFormatFlags{};
};

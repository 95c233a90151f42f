// The analog output window: for every card, what the stereo analog output plays (the
// application, the digital output signal, the analog input, the digital input or two chosen ADAT
// input channels) and two level meters that show the signal of that source. The window meters
// each card on the handles of its source and follows a source changed elsewhere every second.
#pragma once

#include "SourceWindow.h"

#include "model/MixerRules.h"

class TfrmAnalogOut final : public TSourceWindow {
public:
    explicit TfrmAnalogOut(vcl::TComponent* AOwner);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }
    static const TSectionClassInfo ClassInfo;

    controls::TExtRadioButton* btnDigOut = nullptr;
    controls::TExtGroupBox* ExtGroupBox1 = nullptr;
    controls::TExtRadioButton* btnAdatInp = nullptr;

    void btnAdatChnDown(vcl::TObject* Sender);

protected:
    const TSectionClassInfo& SectionClass() const override { return ClassInfo; }
    std::optional<TSourceDevice> SourceDevice(std::uint8_t source) const override;
    std::uint8_t LastSource() const override { return model::AnalogOutSource::Last; }
    void Switch(int card, std::uint8_t source) override;

    void PrepareColumns() override;
    void TagColumnControl(vcl::TControl*& copy) override;
    bool ReadDriverState() override;
    void OpenRouteHandles(int card) override;
    bool CanShow(int card) const override;
    void ReadCardPeaks(int card) override;

private:
    // Puts each card's ADAT channel buttons down by bytes 1 and 2 of its block.
    void ShowAdatChannels();
    void SendSource(int card, win::DWORD block);
    // The mixer control window's digital and ADAT boxes follow the source a switch chose.
    void UpdateMixerBoxes(std::uint8_t source) const;
    // Opens the waveIn handle of the ADAT pair that holds `channel` into RouteHandles[index];
    // false when it cannot be opened.
    bool OpenAdatHandle(int card, std::size_t index, std::uint8_t channel);

    // Set while show puts the channel buttons down: that is no user's choice.
    bool FReadingState = false;
};

// The analog output window: for every card, what the stereo analog output plays (the
// application, the digital output signal, the analog input, the digital input or two chosen ADAT
// input channels) and two level meters that show the signal of that source. The window meters
// each card on the handles of its source and follows a source changed elsewhere every second.
#pragma once

#include "SectionWindow.h"

#include "controls/Class_b.h"
#include "driverlink/CardDiscovery.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ScrollBox.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timer.h"

#include <array>
#include <cstdint>

class TfrmAnalogOut final : public TSectionWindow {
public:
    explicit TfrmAnalogOut(vcl::TComponent* AOwner);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }
    static const TSectionClassInfo ClassInfo;

    // The playback sources (byte 0 of a card's OutputSourceSettings).
    static constexpr std::uint8_t SourceProgram = 0;
    static constexpr std::uint8_t SourceDigitalOutput = 1;
    static constexpr std::uint8_t SourceAnalogInput = 2;
    static constexpr std::uint8_t SourceDigitalInput = 3;
    static constexpr std::uint8_t SourceAdatInput = 4;

    vcl::TPanel* pnGround = nullptr;
    vcl::TScrollBox* ScrollBox = nullptr;
    vcl::TPanel* pnHeader = nullptr;
    controls::TExtLabel* lbLabel = nullptr;
    vcl::TPanel* pnPlaybackSel = nullptr;
    vcl::TPanel* pnRouteParent = nullptr;
    controls::TExtLabel* lbPlayback = nullptr;
    controls::TExtRadioButton* btnProgram = nullptr;
    controls::TExtRadioButton* btnDigOut = nullptr;
    controls::TExtRadioButton* btnAnaInp = nullptr;
    controls::TExtRadioButton* btnDigInp = nullptr;
    controls::TExtGroupBox* ExtGroupBox1 = nullptr;
    controls::TExtRadioButton* btnAdatInp = nullptr;
    vcl::TBevel* bvLine = nullptr;
    vcl::TPanel* pnLevel = nullptr;
    vcl::TPanel* Panel10 = nullptr;
    controls::TLevelMeter* PlayLvMeter1 = nullptr;
    controls::TLevelMeter* PlayLvMeter2 = nullptr;
    vcl::TPanel* pnChecks = nullptr;
    controls::TExtCheckBox* chkPlaybackSel = nullptr;
    controls::TExtCheckBox* chkPeakMeter = nullptr;
    vcl::TTimer* SecTimer = nullptr;

    // Each card's OutputSourceSettings, allocated at show.
    std::array<driverlink::SharedBuffer16, driverlink::MaxCards> MonitorBlock{};
    // The handles of each card's playback source at 2c and 2c + 1 (nullptr: not open); waveOut
    // for the digital output, waveIn for the inputs.
    std::array<win::HANDLE, 2 * driverlink::MaxCards> RouteHandles{};
    // Per card the source radio button a failed switch returns to.
    std::array<controls::TExtRadioButton*, driverlink::MaxCards> FallbackRouteButton{};

    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void FormDestroy(vcl::TObject* Sender);
    void chkPeakMeterClick(vcl::TObject* Sender);
    void chkPlaybackSelClick(vcl::TObject* Sender);
    void btnRouteClick(vcl::TObject* Sender);
    void btnRouteExit(vcl::TObject* Sender);
    void btnAdatChnDown(vcl::TObject* Sender);
    void SecTimerTimer(vcl::TObject* Sender);

    void StartMetering() override;
    void StopMetering() override;
    void ReadPeaks(vcl::TMessage& Message) override;

protected:
    const TSectionClassInfo& SectionClass() const override { return ClassInfo; }
    vcl::TPanel* GroupPanel() const override { return pnGround; }
    vcl::TPanel* HeaderPanel() const override { return pnHeader; }
    vcl::TPanel* CheckPanel() const override { return pnChecks; }
    vcl::TControl* MeterSection() const override { return pnLevel; }

    void PrepareColumns() override;
    void ReplicateColumn() override;
    void CollectMeters() override;
    void FreeWindowBuffers() override;
    bool ReadDriverState() override;

private:
    void TagColumnControl(vcl::TControl*& copy);
    bool ReadPlaybackState();
    // Checks the card's source radio button of `source` (which runs the switch) and unchecks
    // the others; a checked one becomes the card's fall-back.
    void ShowSource(int card, std::uint8_t source);
    // The card's checked source radio button, or nullptr.
    controls::TExtRadioButton* CheckedSource(int card) const;
    template <class F> void ForEachSourceButton(int card, F&& f) const;
    void Switch(int card, std::uint8_t source);
    void SendSource(int card, win::DWORD block);
    void RestoreRoute(int card);
    // The mixer control window's digital and ADAT boxes follow the source a switch chose.
    void UpdateMixerBoxes(std::uint8_t source) const;
    void OpenRouteHandles(int card);
    void CloseRouteHandles(int card);
    // Opens the waveIn handle of the ADAT pair that holds `channel` into RouteHandles[index].
    void OpenAdatHandle(int card, std::size_t index, std::uint8_t channel);
    void StartCardMetering(int card);
    void StopCardMetering(int card);
    void MeterStarted(bool started);
    void PollPlaybackSource();

    std::uint8_t Source(int card) const;
    std::uint8_t& BlockByte(int card, std::size_t offset);
    bool HasBlock(int card) const;
    // Set while show puts the channel buttons down: that is no user's choice.
    bool FReadingState = false;
    // Set while a refused switch returns to the card's fall-back.
    bool FRestoring = false;
};

// What the analog and digital output windows share: an output per card that plays a chosen
// source (radio buttons whose Tag is the source), the control handles of that source's device,
// meters that show the source's signal, and a one-second poll that follows a source changed
// elsewhere. The sources live in byte 0 of each card's OutputSourceSettings block.
#pragma once

#include "SectionWindow.h"

#include "controls/Class_b.h"
#include "driverlink/CardDiscovery.h"
#include "driverlink/DriverMessages.h"
#include "model/MixerRules.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ScrollBox.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"

#include <array>
#include <cstdint>
#include <optional>

class TSourceWindow : public TSectionWindow {
public:
    explicit TSourceWindow(vcl::TComponent* AOwner);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    // The source both outputs have: the application's playback, metered on ControlHandles.
    static constexpr std::uint8_t SourceProgram = model::AnalogOutSource::Application;
    static_assert(SourceProgram == model::DigitalOutSource::Application);

    vcl::TPanel* pnGround = nullptr;
    vcl::TScrollBox* ScrollBox = nullptr;
    vcl::TPanel* pnHeader = nullptr;
    controls::TExtLabel* lbLabel = nullptr;
    vcl::TPanel* pnPlaybackSel = nullptr;
    vcl::TPanel* pnRouteParent = nullptr;
    controls::TExtLabel* lbPlayback = nullptr;
    controls::TExtRadioButton* btnProgram = nullptr;
    controls::TExtRadioButton* btnAnaInp = nullptr;
    controls::TExtRadioButton* btnDigInp = nullptr;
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
    // The handles of each card's source at 2c and 2c + 1 (nullptr: not open).
    std::array<win::HANDLE, 2 * driverlink::MaxCards> RouteHandles{};
    // Per card the source radio button a failed switch returns to.
    std::array<controls::TExtRadioButton*, driverlink::MaxCards> FallbackRouteButton{};

    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void FormDestroy(vcl::TObject* Sender);
    void chkPeakMeterClick(vcl::TObject* Sender);
    void chkPlaybackSelClick(vcl::TObject* Sender);
    void btnRouteClick(vcl::TObject* Sender);
    void btnRouteExit(vcl::TObject* Sender);
    void SecTimerTimer(vcl::TObject* Sender);

    void StartMetering() override;
    void StopMetering() override;
    void ReadPeaks(vcl::TMessage& Message) override;

protected:
    // The device whose control handles carry a source (nothing for the application's playback
    // and for values the output does not know).
    struct TSourceDevice {
        int Kind;    // driverlink::DeviceKindAnalog, ...Digital or ...Adat
        bool Output; // waveOut handles (OUTMSG_ metering) instead of waveIn
    };
    virtual std::optional<TSourceDevice> SourceDevice(std::uint8_t source) const = 0;
    // The highest source value the output knows.
    virtual std::uint8_t LastSource() const = 0;
    // Changes card's source; may raise (the silent abort returns to the fall-back).
    virtual void Switch(int card, std::uint8_t source) = 0;
    // Whether the window has buttons for the settings in the card's block.
    virtual bool CanShow(int card) const;
    // Whether a radio button of the window chooses a source (others choose something else).
    virtual bool IsRouteButton(const vcl::TControl& /*radio*/) const { return true; }

    vcl::TPanel* GroupPanel() const override { return pnGround; }
    vcl::TPanel* HeaderPanel() const override { return pnHeader; }
    vcl::TPanel* CheckPanel() const override { return pnChecks; }
    vcl::TControl* MeterSection() const override { return pnLevel; }

    // The meter and playback sections and the header are replicated for each further card.
    void ReplicateColumn() override;
    // Column callback: card c's meters carry the Tags 2c and 2c + 1, a column's panels its card
    // (its radio buttons find their card through their parent); the section's separator is
    // dropped, so that it stays one line across the widened panel.
    virtual void TagColumnControl(vcl::TControl*& copy);
    // Meters by Tag: Meters[2c] and Meters[2c + 1] show card c's left and right channel.
    void CollectMeters() override;
    void FreeWindowBuffers() override;

    // Allocates the blocks and reads the sources into them; false when a block cannot be had.
    bool ReadSourceBlocks();
    // Checks each card's source radio button (which runs the switch with the driver's own
    // source) and starts the poll.
    void ShowSources();
    // Checks the card's radio button of `source` (which runs the switch) and unchecks the other
    // route buttons; a checked one becomes the card's fall-back.
    void ShowSource(int card, std::uint8_t source);
    void ShowNoSource(int card);
    // A switch ended by the silent abort: one the user chose returns to the card's fall-back;
    // one that follows the driver keeps the driver's source and meters what is open of it.
    void SwitchFailed(int card);
    void RestoreRoute(int card);
    // Opens and closes the handles of the source in byte 0 of the card's block.
    virtual void OpenRouteHandles(int card);
    void CloseRouteHandles(int card);
    void StartCardMetering(int card);
    void StopCardMetering(int card);
    // After a METER_START: a refused one ends metering of the whole window, timers included.
    void MeterStarted(bool started);
    // The peaks of one card's source to its meters.
    virtual void ReadCardPeaks(int card);

    std::uint8_t Source(int card) const;
    // The card's block as last read or changed.
    driverlink::OutputSourceSettings Block(int card) const;
    // The card's block with another source, as the dword SET_MONITOR takes.
    win::DWORD BlockWithSource(int card, std::uint8_t source) const;
    std::uint8_t& BlockByte(int card, std::size_t offset);
    bool HasBlock(int card) const;
    static std::size_t At(int card) { return static_cast<std::size_t>(card); }
    // Set while a refused switch returns to the card's fall-back.
    bool FRestoring = false;
    // Set while the poll follows a source set elsewhere: the switch tells the driver nothing.
    bool FFollowing = false;

private:
    controls::TExtRadioButton* CheckedSource(int card) const;
    template <class F> void ForEachSourceButton(int card, F&& f) const;
    void PollPlaybackSource();
};

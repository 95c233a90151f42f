// The simulated cards on a real audio server: one JACK client, `Vexlor`, with 48 ports per
// installed card, running each card's signal path (SignalPath.h) as the state file says.
//
// Ports of card N: cN-in-* (the physical inputs, JACK inputs), cN-out-* (the physical outputs,
// JACK outputs), cN-rec-* (what the recording devices deliver, JACK outputs) and cN-play-*
// (what applications play, JACK inputs), each with the channels analog-L/R, digital-L/R and
// adat-1 to adat-8.
//
// The real-time thread runs Process and nothing else of the engine: it reads the cards' plans
// through a lock-free handover, which the control thread (Follow) fills from the state file and
// the ports' connections, and publishes its peaks through the engine link.
#pragma once

#include "CardState.h"
#include "EngineLink.h"
#include "Handover.h"
#include "Knobs.h"
#include "SignalPath.h"

#include <jack/jack.h>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace simcard {

using TCardPlans = std::array<TCardPlan, MaxCards>;

// The name of a card's port: side "in", "out", "rec" or "play"; channel 0 to 11.
std::string PortName(int card, const char* side, int channel);

class TEngine {
public:
    // Claims the engine link of the Windows directory, connects to the server and registers
    // the ports. nullptr and `error` (one line) when that fails. With `ownCallback` false the
    // caller registers a process callback that calls Process (before Activate).
    static std::unique_ptr<TEngine> Open(std::string& error, bool ownCallback = true);
    ~TEngine();
    TEngine(const TEngine&) = delete;
    TEngine& operator=(const TEngine&) = delete;

    bool Activate(std::string& error);
    // Takes up the state file and the connections; from the control thread.
    void Follow();
    // One period of audio; from the real-time thread.
    void Process(jack_nframes_t frames);

    bool ServerGone() const { return FServerGone.load(); }
    jack_client_t* Client() const { return FClient; }
    int Cards() const { return FCards; }

private:
    struct TPorts {
        std::array<jack_port_t*, CardChannels> In{}, Out{}, Rec{}, Play{};
    };

    TEngine(TEngineLink link, int cards) : FLink(std::move(link)), FCards(cards) {}
    bool RegisterPorts(std::string& error);
    void PublishTick();

    TEngineLink FLink;
    int FCards;
    TSimKnobs FKnobs;
    std::optional<TStateCache> FState;
    jack_client_t* FClient = nullptr;
    std::array<TPorts, MaxCards> FPorts{};
    THandover<TCardPlans> FPlans{TCardPlans{}};
    std::optional<TCardPlans> FLastPlans; // the control thread's last handed over
    std::atomic<bool> FServerGone{false};
    std::atomic<std::uint32_t> FTickFrames{480};
    // The real-time thread's own.
    std::array<TCardPeaks, MaxCards> FPeaks{};
    std::uint32_t FFramesInTick = 0;
    TTickPeaks FTick{};
};

} // namespace simcard

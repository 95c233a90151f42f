// The signal path of one simulated card, as the engine runs it on real audio.
//
// A card has twelve channels on each of its four sides: its physical inputs and outputs, what
// its recording devices deliver to applications and what applications play to it; each side in
// the order analog L/R, digital L/R, ADAT 1 to 8. The card's state becomes a plan (TCardPlan)
// outside the real-time thread; RunCard carries a period of audio through it: the analog input
// through its gains, the digital input while locked, each output from its source, and input
// monitoring added to the output it is routed to. Paths at unity copy samples unchanged.
#pragma once

#include "CardState.h"
#include "EngineLink.h"

#include <array>
#include <cstdint>

namespace simcard {

// Channel numbers within a side.
constexpr int ChanAnalog = 0;
constexpr int ChanDigital = 2;
constexpr int ChanAdat = 4;

// Where an output channel takes its signal from.
struct TSource {
    enum TKind : std::uint8_t { Silence, Recorded, Played, Output };
    TKind Kind = Silence;
    std::uint8_t Channel = 0;
    friend bool operator==(const TSource&, const TSource&) = default;
};

struct TCardPlan {
    std::array<float, 2> Gain{1.0f, 1.0f};
    std::array<bool, 2> UnityGain{true, true};
    bool DigitalLocked = false;
    // The sources of the analog and digital output channels (ADAT outputs carry ADAT playback).
    std::array<TSource, 4> OutputSource{};
    bool DigitalOutputFirst = false; // the analog output takes the digital one as source
    // The output channel (ChanAnalog or ChanDigital) each input's monitoring adds into, -1 none.
    int AnalogMonitorInto = -1;
    int DigitalMonitorInto = -1;
    friend bool operator==(const TCardPlan&, const TCardPlan&) = default;
};

// What decides a card's plan besides its state.
struct TPlanInputs {
    bool DigitalLocked = false;
    bool AnalogRecording = false;  // an application records from the analog input
    bool DigitalRecording = false; // ... from the digital input
};

TCardPlan MakeCardPlan(const TCardState& state, const TPlanInputs& inputs);

// One period's buffers of a card, CardChannels on each side.
struct TCardBuffers {
    std::array<const float*, CardChannels> In{};
    std::array<const float*, CardChannels> Play{};
    std::array<float*, CardChannels> Out{};
    std::array<float*, CardChannels> Rec{};
};

// Absolute peaks per side (0 inputs as recorded, 1 outputs), gathered across periods.
using TCardPeaks = std::array<std::array<float, CardChannels>, 2>;

// Carries `frames` samples of every channel through the plan and raises `peaks` to the
// period's highest levels. For the real-time thread: no lock, no allocation, no system call.
void RunCard(const TCardPlan& plan, const TCardBuffers& buffers, std::uint32_t frames,
             TCardPeaks& peaks);

// A peak as the meters count it: 0 to FullScale.
std::int32_t MeterLevel(float peak);

} // namespace simcard

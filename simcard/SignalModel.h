// The signals of the simulated cards.
//
// Every input channel carries a synthetic signal whose level is a deterministic function of
// time: some channels loud (reaching full scale now and then), some quiet, some silent, each
// card's slightly lower and shifted in time. A simulated application plays on the analog outputs
// and on the first ADAT output pair. Outputs carry what their source routes to them; the analog
// input gain scales the analog input; the digital input is silent without lock.
#pragma once

#include "CardState.h"

#include <array>
#include <cstdint>

namespace simcard {

struct TCardSignals {
    int Card;
    const TCardState& State;
    bool DigitalLocked;
};

// Level (0 to 32767) of one channel (0 first, 1 second) of a device at time `ms`.
std::int32_t ChannelLevel(const TCardSignals& card, bool output, int slot, int channel,
                          std::uint64_t ms);

// The highest levels of the device's two channels at the 10 ms sampling ticks in
// (fromMs, toMs]; zeros when no tick lies in between.
std::array<std::int32_t, 2> PeakPair(const TCardSignals& card, bool output, int slot,
                                     std::uint64_t fromMs, std::uint64_t toMs);

constexpr std::uint64_t SampleTickMs = 10;

} // namespace simcard

// The signals of the simulated cards.
//
// Every input channel carries a synthetic signal whose level is a deterministic function of
// time: some channels loud (reaching full scale now and then), some quiet, some silent, each
// card's slightly lower and shifted in time. A simulated application plays on the analog outputs
// and on the first ADAT output pair. Outputs carry what their source routes to them; the analog
// input gain scales the analog input; the digital input is silent without lock.
#pragma once

#include "CardState.h"
#include "Knobs.h"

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

// The factor of an analog input gain word: the word is a fader position times 256; position
// 192 is 0 dB, one position 0.5 dB.
double GainFactor(std::uint16_t word);

// The rate at the card's digital input: set from outside, or else by the knobs (0: no signal).
std::uint32_t DigitalInputRate(const TSimKnobs& knobs, int card, const TCardState& state);
// Whether the digital input has lock: a signal on the connector the input chooses.
bool DigitalInputLocked(const TSimKnobs& knobs, int card, const TCardState& state);

} // namespace simcard

/*
 * Computes the synthetic levels the simulated cards show on their meters as pure functions of card
 * state and time. A TSignal table gives each input channel's level. Outputs follow the card's
 * routing records, recursing through OutputLevel with a depth bound. ChannelLevel turns one level
 * into a meter count, and PeakPair takes the highest count at the 10 ms ticks between two reads.
 */
#include "SignalModel.h"

#include "Bytes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace simcard {

namespace {

// A level that swells and fades between Base * (1 - Depth) and Base, once per period.
struct TSignal {
    double Base;
    // Fraction of Base lost at the trough: 0.4 makes the level swing between 0.6 * Base and Base.
    double Depth;
    double PeriodMs;
};

constexpr TSignal Silent{0, 0, 1};
constexpr TSignal AnalogIn[2] = {{1.05, 0.4, 2300}, {0.08, 0.5, 1700}};
constexpr TSignal DigitalIn[2] = {{0.5, 0.3, 3100}, {0.45, 0.3, 2900}};
// Indexed by 2 * (slot - 2) + channel, so slot 2 uses entries 0 and 1 and slot 5 uses entries 6
// and 7.
constexpr TSignal AdatIn[8] = {
    {0.95, 0.3, 1900}, {0.3, 0.4, 2700}, {0.05, 0.5, 3300}, Silent,
    {0.7, 0.3, 2100},  Silent,           {0.15, 0.4, 3700}, {0.5, 0.3, 2500}};
constexpr TSignal ApplicationAnalog[2] = {{0.6, 0.5, 1300}, {0.55, 0.5, 1500}};
constexpr TSignal ApplicationAdat[2] = {{0.4, 0.4, 2000}, {0.4, 0.4, 2200}};

// Routing between the two outputs can form a loop; a loop carries nothing.
constexpr int MaxRouteDepth = 2;

// Each card number shifts the signal by 577 ms and lowers it by 10 per cent. For example,
// AnalogIn[0] swings from 0.63 to 1.05 on card 0, and from 0.567 to 0.945 on card 1.
double Evaluate(const TSignal& signal, int card, double ms) {
    if (signal.Base == 0)
        return 0;
    double phase = 2 * std::numbers::pi * (ms + 577.0 * card) / signal.PeriodMs;
    double swell = 1 - signal.Depth + signal.Depth * (0.5 + 0.5 * std::sin(phase));
    return signal.Base * (1 - 0.1 * card) * swell;
}

double InputLevel(const TCardSignals& card, int slot, int channel, double ms) {
    const TCardState& state = card.State;
    switch (slot) {
    case 0:
        return Evaluate(AnalogIn[channel], card.Card, ms) * GainFactor(state.Gain(channel));
    case 1:
        return card.DigitalLocked ? Evaluate(DigitalIn[channel], card.Card, ms) : 0;
    default:
        return Evaluate(AdatIn[2 * (slot - 2) + channel], card.Card, ms);
    }
}

// Declared ahead because each output's level calls back into it when the other output is its
// source.
double OutputLevel(const TCardSignals& card, int slot, int channel, double ms, int depth);

// For ADAT input, the left and right entries each pick one of eight ADAT channels, and 8 or more
// gives silence. For example, entry 5 reads slot 2 + 5 / 2 = 4, channel 1.
double AnalogOutputLevel(const TCardSignals& card, int channel, double ms, int depth) {
    const TRecord4& source = card.State.AnalogOutputSource;
    switch (source[SrcPlayback]) {
    case AnaSrcApplication:
        return Evaluate(ApplicationAnalog[channel], card.Card, ms);
    case AnaSrcDigitalOutput:
        return OutputLevel(card, 1, channel, ms, depth + 1);
    case AnaSrcAnalogInput:
        return InputLevel(card, 0, channel, ms);
    case AnaSrcDigitalInput:
        return InputLevel(card, 1, channel, ms);
    case AnaSrcAdatInput: {
        int adat = source[channel == 0 ? SrcAdatLeft : SrcAdatRight];
        return adat < 8 ? InputLevel(card, 2 + adat / 2, adat % 2, ms) : 0;
    }
    default:
        return 0;
    }
}

double DigitalOutputLevel(const TCardSignals& card, int channel, double ms, int depth) {
    switch (card.State.DigitalOutputSource[SrcPlayback]) {
    case DigSrcApplication:
        return 0; // the simulated application plays nothing here
    case DigSrcAnalogOutput:
        return OutputLevel(card, 0, channel, ms, depth + 1);
    case DigSrcAnalogInput:
        return InputLevel(card, 0, channel, ms);
    case DigSrcDigitalInput:
        return InputLevel(card, 1, channel, ms);
    default:
        return 0;
    }
}

// Each hop between outputs adds one to depth. An analog output fed by a digital output that is fed
// back by the analog output reaches depth 3 and returns 0, while a single hop still carries
// signal.
double OutputLevel(const TCardSignals& card, int slot, int channel, double ms, int depth) {
    if (depth > MaxRouteDepth)
        return 0;
    switch (slot) {
    case 0:
        return AnalogOutputLevel(card, channel, ms, depth);
    case 1:
        return DigitalOutputLevel(card, channel, ms, depth);
    default:
        return slot == 2 ? Evaluate(ApplicationAdat[channel], card.Card, ms) : 0;
    }
}

} // namespace

// Word 192 * 256 gives 0 dB, a factor of 1; word 0 gives -96 dB, about 0.000016.
double GainFactor(std::uint16_t word) {
    double decibel = (word / 256.0 - 192.0) * 0.5;
    return std::pow(10.0, decibel / 20.0);
}

std::uint32_t DigitalInputRate(const TSimKnobs& knobs, int card, const TCardState& state) {
    return state.InputRate != NotSetFromOutside ? GetU32(state.InputRate, 0)
                                                : knobs.DigitalRate[card];
}

// Lock needs a nonzero rate, and either connector 0 or a connector equal to the input-select entry
// of the digital input monitor.
bool DigitalInputLocked(const TSimKnobs& knobs, int card, const TCardState& state) {
    int connector = state.InputConnector != NotSetFromOutside
                        ? static_cast<int>(GetU32(state.InputConnector, 0))
                        : knobs.DigitalConnector[card];
    return DigitalInputRate(knobs, card, state) != 0 &&
           (connector == 0 || connector == state.DigitalInputMonitor[MonInputSelect]);
}

std::int32_t ChannelLevel(const TCardSignals& card, bool output, int slot, int channel,
                          std::uint64_t ms) {
    double t = static_cast<double>(ms);
    double level =
        output ? OutputLevel(card, slot, channel, t, 0) : InputLevel(card, slot, channel, t);
    // Levels are clamped to [0, 1] first, so a crest above 1.0 reads as full scale; 0.5 rounds to
    // 16384 of 32767.
    return static_cast<std::int32_t>(std::lround(std::clamp(level, 0.0, 1.0) * FullScale));
}

std::array<std::int32_t, 2> PeakPair(const TCardSignals& card, bool output, int slot,
                                     std::uint64_t fromMs, std::uint64_t toMs) {
    // A long gap is judged by its last 20 seconds: longer than every signal's period.
    constexpr std::uint64_t MaxTicks = 2000;
    // For example, fromMs 1005 and toMs 1032 give ticks 101 to 103, which are sampled at 1010,
    // 1020 and 1030 ms.
    std::uint64_t last = toMs / SampleTickMs;
    std::uint64_t first =
        std::max(fromMs / SampleTickMs + 1, last >= MaxTicks ? last - MaxTicks : 0);
    std::array<std::int32_t, 2> peaks{0, 0};
    for (std::uint64_t tick = first; tick <= last && toMs > fromMs; ++tick)
        for (int channel = 0; channel < 2; ++channel)
            peaks[channel] = std::max(
                peaks[channel], ChannelLevel(card, output, slot, channel, tick * SampleTickMs));
    return peaks;
}

} // namespace simcard

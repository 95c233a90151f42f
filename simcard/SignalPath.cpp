#include "SignalPath.h"

#include "SignalModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace simcard {

namespace {

constexpr std::uint16_t UnityGainWord = 0xC000;

TSource Recorded(int channel) {
    return {TSource::Recorded, static_cast<std::uint8_t>(channel)};
}
TSource Played(int channel) {
    return {TSource::Played, static_cast<std::uint8_t>(channel)};
}
TSource FromOutput(int channel) {
    return {TSource::Output, static_cast<std::uint8_t>(channel)};
}

// The sources of the analog output's two channels.
std::array<TSource, 2> AnalogSources(const TRecord4& source) {
    switch (source[SrcPlayback]) {
    case AnaSrcApplication:
        return {Played(ChanAnalog), Played(ChanAnalog + 1)};
    case AnaSrcDigitalOutput:
        return {FromOutput(ChanDigital), FromOutput(ChanDigital + 1)};
    case AnaSrcAnalogInput:
        return {Recorded(ChanAnalog), Recorded(ChanAnalog + 1)};
    case AnaSrcDigitalInput:
        return {Recorded(ChanDigital), Recorded(ChanDigital + 1)};
    case AnaSrcAdatInput: {
        std::array<TSource, 2> sources{};
        for (int channel = 0; channel < 2; ++channel) {
            int adat = source[channel == 0 ? SrcAdatLeft : SrcAdatRight];
            if (adat < 8)
                sources[channel] = Recorded(ChanAdat + adat);
        }
        return sources;
    }
    default:
        return {};
    }
}

std::array<TSource, 2> DigitalSources(const TRecord4& source) {
    switch (source[SrcPlayback]) {
    case DigSrcApplication:
        return {Played(ChanDigital), Played(ChanDigital + 1)};
    case DigSrcAnalogOutput:
        return {FromOutput(ChanAnalog), FromOutput(ChanAnalog + 1)};
    case DigSrcAnalogInput:
        return {Recorded(ChanAnalog), Recorded(ChanAnalog + 1)};
    case DigSrcDigitalInput:
        return {Recorded(ChanDigital), Recorded(ChanDigital + 1)};
    default:
        return {};
    }
}

// The output channel an input's monitoring adds into while it is active, or -1.
int MonitorInto(const TRecord4& monitor, bool recording) {
    const bool active = recording && (monitor[MonWhen] == 1 || monitor[MonWhen] == 2);
    if (!active)
        return -1;
    return monitor[MonRoute] == 1 ? ChanAnalog : monitor[MonRoute] == 2 ? ChanDigital : -1;
}

void Gained(const float* in, float* out, std::uint32_t frames, float gain, bool unity) {
    if (unity)
        std::memcpy(out, in, frames * sizeof(float));
    else
        for (std::uint32_t i = 0; i < frames; ++i)
            out[i] = in[i] * gain;
}

void Fill(float* out, const float* from, std::uint32_t frames) {
    if (from == nullptr)
        std::memset(out, 0, frames * sizeof(float));
    else if (from != out)
        std::memcpy(out, from, frames * sizeof(float));
}

void AddInto(float* out, const float* in, std::uint32_t frames) {
    for (std::uint32_t i = 0; i < frames; ++i)
        out[i] += in[i];
}

float Peak(const float* samples, std::uint32_t frames) {
    float peak = 0;
    for (std::uint32_t i = 0; i < frames; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

const float* SourceSamples(const TSource& source, const TCardBuffers& buffers) {
    switch (source.Kind) {
    case TSource::Recorded:
        return buffers.Rec[source.Channel];
    case TSource::Played:
        return buffers.Play[source.Channel];
    case TSource::Output:
        return buffers.Out[source.Channel];
    default:
        return nullptr;
    }
}

// One output (analog or digital: its first channel) from its source, with the monitoring that
// goes into it.
void RunOutput(const TCardPlan& plan, const TCardBuffers& buffers, int first,
               std::uint32_t frames) {
    const int index = first == ChanAnalog ? 0 : 2;
    for (int channel = 0; channel < 2; ++channel) {
        float* out = buffers.Out[first + channel];
        Fill(out, SourceSamples(plan.OutputSource[index + channel], buffers), frames);
        if (plan.AnalogMonitorInto == first)
            AddInto(out, buffers.Rec[ChanAnalog + channel], frames);
        if (plan.DigitalMonitorInto == first)
            AddInto(out, buffers.Rec[ChanDigital + channel], frames);
    }
}

} // namespace

TCardPlan MakeCardPlan(const TCardState& state, const TPlanInputs& inputs) {
    TCardPlan plan;
    for (int channel = 0; channel < 2; ++channel) {
        const std::uint16_t word = state.Gain(channel);
        plan.UnityGain[channel] = word == UnityGainWord;
        plan.Gain[channel] = static_cast<float>(GainFactor(word));
    }
    plan.DigitalLocked = inputs.DigitalLocked;
    std::array<TSource, 2> analog = AnalogSources(state.AnalogOutputSource);
    std::array<TSource, 2> digital = DigitalSources(state.DigitalOutputSource);
    const bool analogFromDigital = analog[0].Kind == TSource::Output;
    const bool digitalFromAnalog = digital[0].Kind == TSource::Output;
    if (analogFromDigital && digitalFromAnalog)
        analog = digital = {}; // two outputs feeding each other carry nothing
    plan.OutputSource = {analog[0], analog[1], digital[0], digital[1]};
    plan.DigitalOutputFirst = analogFromDigital && !digitalFromAnalog;
    plan.AnalogMonitorInto = MonitorInto(state.AnalogInputMonitor, inputs.AnalogRecording);
    plan.DigitalMonitorInto = MonitorInto(state.DigitalInputMonitor, inputs.DigitalRecording);
    return plan;
}

void RunCard(const TCardPlan& plan, const TCardBuffers& buffers, std::uint32_t frames,
             TCardPeaks& peaks) {
    for (int channel = 0; channel < 2; ++channel) {
        Gained(buffers.In[ChanAnalog + channel], buffers.Rec[ChanAnalog + channel], frames,
               plan.Gain[channel], plan.UnityGain[channel]);
        Fill(buffers.Rec[ChanDigital + channel],
             plan.DigitalLocked ? buffers.In[ChanDigital + channel] : nullptr, frames);
    }
    for (int channel = ChanAdat; channel < CardChannels; ++channel) {
        Fill(buffers.Rec[channel], buffers.In[channel], frames);
        Fill(buffers.Out[channel], buffers.Play[channel], frames);
    }
    RunOutput(plan, buffers, plan.DigitalOutputFirst ? ChanDigital : ChanAnalog, frames);
    RunOutput(plan, buffers, plan.DigitalOutputFirst ? ChanAnalog : ChanDigital, frames);
    for (int channel = 0; channel < CardChannels; ++channel) {
        peaks[0][channel] = std::max(peaks[0][channel], Peak(buffers.Rec[channel], frames));
        peaks[1][channel] = std::max(peaks[1][channel], Peak(buffers.Out[channel], frames));
    }
}

std::int32_t MeterLevel(float peak) {
    const float level = std::min(peak, 1.0f) * static_cast<float>(FullScale);
    return static_cast<std::int32_t>(level + 0.5f);
}

} // namespace simcard

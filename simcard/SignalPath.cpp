/*
 * Carries one card's audio for a period through a plan built from its state, and gathers peaks
 * along the way. MakeCardPlan turns the routing, monitor and gain records into sources and flags
 * outside the real-time thread. RunCard fills the recorded side from the inputs, then the ADAT
 * outputs from playback, and last the analog and digital outputs, which read the recorded buffers
 * and possibly each other. Every write goes through Stream, which returns the highest absolute
 * sample, so peaks need no extra pass.
 */
#include "SignalPath.h"

#include "SignalModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace simcard {

namespace {

// 192 * 256 is the gain word GainFactor maps to 0 dB, so a channel with this word is copied rather
// than scaled.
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
    // A left or right entry of 8 or more leaves that channel as Silence.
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
    // Monitoring counts only while an application records from that input and the when entry is 1
    // or 2. The route entry then picks 1 for the analog output, 2 for the digital one, and
    // anything else for none.
    const bool active = recording && (monitor[MonWhen] == 1 || monitor[MonWhen] == 2);
    if (!active)
        return -1;
    return monitor[MonRoute] == 1 ? ChanAnalog : monitor[MonRoute] == 2 ? ChanDigital : -1;
}

// Writes op(in, out) into `out`, four samples at a time, and returns the highest absolute value
// written: the meters see every channel of every period, and taking their peaks while the
// samples pass costs little beside carrying the audio.
using TFour = float __attribute__((vector_size(16)));
using TFourBits = std::uint32_t __attribute__((vector_size(16)));

// Handles eight frames per round in two four-lane vectors, then the rest one by one; 13 frames run
// 0 to 7 as vectors and 8 to 12 singly. memcpy lets buffers have any alignment. op receives both
// vectors and floats, so it must work on both.
template <typename TOp>
float Stream(float* out, const float* in, std::uint32_t frames, const TOp& op) {
    // Clearing the sign bit gives each lane's absolute value without a branch.
    constexpr TFourBits NoSign = {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF};
    // Starting at 0 is right because absolute values are never negative.
    TFour highest[2]{};
    std::uint32_t i = 0;
    for (; i + 8 <= frames; i += 8)
        for (int lane = 0; lane < 2; ++lane) {
            TFour from, to;
            std::memcpy(&from, in + i + 4 * lane, sizeof from);
            std::memcpy(&to, out + i + 4 * lane, sizeof to);
            to = op(from, to);
            std::memcpy(out + i + 4 * lane, &to, sizeof to);
            const TFour level = reinterpret_cast<TFour>(reinterpret_cast<TFourBits>(to) & NoSign);
            highest[lane] = level > highest[lane] ? level : highest[lane];
        }
    float peak = 0;
    for (const TFour& lane : highest)
        for (int k = 0; k < 4; ++k)
            peak = std::max(peak, lane[k]);
    for (; i < frames; ++i) {
        out[i] = op(in[i], out[i]);
        peak = std::max(peak, std::fabs(out[i]));
    }
    return peak;
}

// A null input means no signal: the output is zeroed and its peak is 0.
float Copy(float* out, const float* in, std::uint32_t frames) {
    if (in == nullptr) {
        std::memset(out, 0, frames * sizeof(float));
        return 0;
    }
    return Stream(out, in, frames, [](auto from, auto) { return from; });
}

float Scale(float* out, const float* in, std::uint32_t frames, float gain) {
    return Stream(out, in, frames, [gain](auto from, auto) { return from * gain; });
}

float Add(float* out, const float* in, std::uint32_t frames) {
    return Stream(out, in, frames, [](auto from, auto to) { return to + from; });
}

// Silence gives nullptr, which Copy turns into zeroed output.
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
void RunOutput(const TCardPlan& plan, const TCardBuffers& buffers, int first, std::uint32_t frames,
               TCardPeaks& peaks) {
    // OutputSource holds the analog pair at 0 and 1 and the digital pair at 2 and 3, the same
    // numbers as ChanAnalog and ChanDigital.
    const int index = first == ChanAnalog ? 0 : 2;
    for (int channel = 0; channel < 2; ++channel) {
        float* out = buffers.Out[first + channel];
        float peak = Copy(out, SourceSamples(plan.OutputSource[index + channel], buffers), frames);
        // Add rereads the whole summed buffer, so its peak replaces the copy's and still covers
        // the source. When both inputs monitor into this output, the last Add gives the final
        // peak.
        if (plan.AnalogMonitorInto == first)
            peak = Add(out, buffers.Rec[ChanAnalog + channel], frames);
        if (plan.DigitalMonitorInto == first)
            peak = Add(out, buffers.Rec[ChanDigital + channel], frames);
        peaks[1][first + channel] = std::max(peaks[1][first + channel], peak);
    }
}

} // namespace

TCardPlan MakeCardPlan(const TCardState& state, const TPlanInputs& inputs) {
    TCardPlan plan;
    for (int channel = 0; channel < 2; ++channel) {
        const std::uint16_t word = state.Gain(channel);
        // Only an exact match with the unity word, not a factor near 1, takes the copy path.
        plan.UnityGain[channel] = word == UnityGainWord;
        plan.Gain[channel] = static_cast<float>(GainFactor(word));
    }
    plan.DigitalLocked = inputs.DigitalLocked;
    std::array<TSource, 2> analog = AnalogSources(state.AnalogOutputSource);
    std::array<TSource, 2> digital = DigitalSources(state.DigitalOutputSource);
    // Each pair is either all Output or has no Output, so channel 0 decides for both.
    const bool analogFromDigital = analog[0].Kind == TSource::Output;
    const bool digitalFromAnalog = digital[0].Kind == TSource::Output;
    if (analogFromDigital && digitalFromAnalog)
        analog = digital = {}; // two outputs feeding each other carry nothing
    plan.OutputSource = {analog[0], analog[1], digital[0], digital[1]};
    // When the analog output reads the digital one, the digital output must be written first;
    // otherwise the analog output would copy the previous period's samples.
    plan.DigitalOutputFirst = analogFromDigital && !digitalFromAnalog;
    plan.AnalogMonitorInto = MonitorInto(state.AnalogInputMonitor, inputs.AnalogRecording);
    plan.DigitalMonitorInto = MonitorInto(state.DigitalInputMonitor, inputs.DigitalRecording);
    return plan;
}

void RunCard(const TCardPlan& plan, const TCardBuffers& buffers, std::uint32_t frames,
             TCardPeaks& peaks) {
    const auto raise = [](float& peak, float level) { peak = std::max(peak, level); };
    for (int channel = 0; channel < 2; ++channel) {
        float* rec = buffers.Rec[ChanAnalog + channel];
        const float* in = buffers.In[ChanAnalog + channel];
        raise(peaks[0][ChanAnalog + channel], plan.UnityGain[channel]
                                                  ? Copy(rec, in, frames)
                                                  : Scale(rec, in, frames, plan.Gain[channel]));
        // Without lock, the digital recording is zeroed whatever the input buffer holds.
        raise(peaks[0][ChanDigital + channel],
              Copy(buffers.Rec[ChanDigital + channel],
                   plan.DigitalLocked ? buffers.In[ChanDigital + channel] : nullptr, frames));
    }
    for (int channel = ChanAdat; channel < CardChannels; ++channel) {
        raise(peaks[0][channel], Copy(buffers.Rec[channel], buffers.In[channel], frames));
        raise(peaks[1][channel], Copy(buffers.Out[channel], buffers.Play[channel], frames));
    }
    // Inputs are finished before this, so monitoring and Recorded sources see this period's
    // samples.
    RunOutput(plan, buffers, plan.DigitalOutputFirst ? ChanDigital : ChanAnalog, frames, peaks);
    RunOutput(plan, buffers, plan.DigitalOutputFirst ? ChanAnalog : ChanDigital, frames, peaks);
}

// Adding 0.5 before truncation rounds the nonnegative peaks: 0.5 gives 16383.5 + 0.5, which
// becomes 16384. Peaks above 1 read as FullScale.
std::int32_t MeterLevel(float peak) {
    const float level = std::min(peak, 1.0f) * static_cast<float>(FullScale);
    return static_cast<std::int32_t>(level + 0.5f);
}

} // namespace simcard

/*
 * Runs the simulated cards as a JACK client. Open reads the knobs, claims the engine link,
 * connects to the server and registers four groups of ports per card; Activate then starts
 * processing and the link at the server's rate. Follow builds each card's plan from the state file
 * and the current port connections, and publishes the plans only when they change. Process runs
 * each card with the current plans and collects peaks, publishing a meter tick whenever enough
 * frames have passed. FTickFrames is atomic because the sample-rate callback can change it while
 * Process reads it.
 */
#include "Engine.h"

#include "SignalModel.h"

#include "platform/win/paths.h"

#include <algorithm>

namespace simcard {

namespace {

constexpr const char* ChannelNames[CardChannels] = {
    "analog-L", "analog-R", "digital-L", "digital-R", "adat-1", "adat-2",
    "adat-3",   "adat-4",   "adat-5",    "adat-6",    "adat-7", "adat-8"};

// A meter tick lasts 10 ms of audio.
std::uint32_t TickFrames(jack_nframes_t rate) {
    // For example, 48000 Hz gives 480 frames; the floor of 1 keeps rates below 100 from giving a
    // zero-length tick.
    return std::max<std::uint32_t>(1, rate / 100);
}

// libjack reports its own troubles on standard error; the engine says in one line what failed.
void Quiet(const char*) {}

} // namespace

std::string PortName(int card, const char* side, int channel) {
    // For example, card 0, side "rec", channel 4 gives "c1-rec-adat-1".
    return "c" + std::to_string(card + 1) + "-" + side + "-" + ChannelNames[channel];
}

std::unique_ptr<TEngine> TEngine::Open(std::string& error, bool ownCallback) {
    const TSimKnobs knobs = ReadKnobs();
    const int cards = std::min(knobs.CardCount, MaxCards);
    // Open needs a non-empty engine block name and at least one card; the card count is capped at
    // MaxCards.
    if (EngineBlockName().empty() || cards < 1) {
        error = "no simulated card is installed in " + win::WindowsDir();
        return nullptr;
    }
    std::optional<TEngineLink> link = TEngineLink::Claim(error);
    if (!link)
        return nullptr;
    std::unique_ptr<TEngine> engine(new TEngine(std::move(*link), cards));
    engine->FKnobs = knobs;
    engine->FState.emplace(StateFilePath());

    // These are installed before jack_client_open so that messages from the connection attempt are
    // silenced as well.
    jack_set_error_function(Quiet);
    jack_set_info_function(Quiet);
    jack_status_t status{};
    engine->FClient = jack_client_open("Vexlor", JackNoStartServer, &status);
    if (engine->FClient == nullptr) {
        // JackNoStartServer forbids starting a server, so JackServerFailed means none was running.
        error = (status & JackServerFailed) != 0
                    ? "no JACK server is running"
                    : "cannot connect to the JACK server (status " + std::to_string(status) + ")";
        return nullptr;
    }
    jack_client_t* client = engine->FClient;
    TEngine* self = engine.get();
    jack_on_shutdown(
        client, [](void* arg) { static_cast<TEngine*>(arg)->FServerGone.store(true); }, self);
    jack_set_sample_rate_callback(
        client,
        [](jack_nframes_t rate, void* arg) {
            auto* running = static_cast<TEngine*>(arg);
            running->FTickFrames.store(TickFrames(rate));
            // A rate change updates both the tick length and the link.
            running->FLink.SetSampleRate(rate);
            return 0;
        },
        self);
    // Without ownCallback, JACK is not given Process here, so the caller must drive it.
    if (ownCallback)
        jack_set_process_callback(
            client,
            [](jack_nframes_t frames, void* arg) {
                static_cast<TEngine*>(arg)->Process(frames);
                return 0;
            },
            self);
    // On failure the unique_ptr destroys the engine, and its destructor closes the client.
    if (!engine->RegisterPorts(error))
        return nullptr;
    // The plans are there before the first period.
    engine->Follow();
    return engine;
}

TEngine::~TEngine() {
    if (FClient != nullptr)
        jack_client_close(FClient);
}

bool TEngine::RegisterPorts(std::string& error) {
    struct TSide {
        const char* Name;
        unsigned long Flags;
        // A pointer to member selects which of the four port arrays of TPorts a side fills.
        std::array<jack_port_t*, CardChannels> TPorts::*Ports;
    };
    constexpr TSide Sides[] = {{"in", JackPortIsInput, &TPorts::In},
                               {"out", JackPortIsOutput, &TPorts::Out},
                               {"rec", JackPortIsOutput, &TPorts::Rec},
                               {"play", JackPortIsInput, &TPorts::Play}};
    // This registers 4 sides × 12 channels, 48 ports per card, named by PortName.
    for (int card = 0; card < FCards; ++card)
        for (const TSide& side : Sides)
            for (int channel = 0; channel < CardChannels; ++channel) {
                const std::string name = PortName(card, side.Name, channel);
                jack_port_t* port = jack_port_register(FClient, name.c_str(),
                                                       JACK_DEFAULT_AUDIO_TYPE, side.Flags, 0);
                if (port == nullptr) {
                    error = "cannot register the port " + name;
                    return false;
                }
                (FPorts[card].*side.Ports)[channel] = port;
            }
    return true;
}

bool TEngine::Activate(std::string& error) {
    // The tick length is set from the server's rate before activation, so the first period already
    // uses it.
    const jack_nframes_t rate = jack_get_sample_rate(FClient);
    FTickFrames.store(TickFrames(rate));
    if (jack_activate(FClient) != 0) {
        error = "cannot activate the JACK client";
        return false;
    }
    FLink.Start(rate);
    return true;
}

void TEngine::Follow() {
    const TSimState state = FState->Read();
    const auto recording = [](jack_port_t* left, jack_port_t* right) {
        // A pair counts as recording when either of its two ports has a connection.
        return jack_port_connected(left) > 0 || jack_port_connected(right) > 0;
    };
    TCardPlans plans{};
    for (int card = 0; card < FCards; ++card) {
        const TPorts& ports = FPorts[card];
        TPlanInputs inputs;
        inputs.DigitalLocked = DigitalInputLocked(FKnobs, card, state.Cards[card]);
        inputs.AnalogRecording = recording(ports.Rec[ChanAnalog], ports.Rec[ChanAnalog + 1]);
        inputs.DigitalRecording = recording(ports.Rec[ChanDigital], ports.Rec[ChanDigital + 1]);
        plans[card] = MakeCardPlan(state.Cards[card], inputs);
    }
    // The plans are republished only when they differ from the last published set.
    if (FLastPlans != plans) {
        FPlans.Publish(plans);
        FLastPlans = plans;
    }
}

void TEngine::Process(jack_nframes_t frames) {
    const TCardPlans& plans = FPlans.Current();
    for (int card = 0; card < FCards; ++card) {
        const TPorts& ports = FPorts[card];
        TCardBuffers buffers;
        for (int channel = 0; channel < CardChannels; ++channel) {
            const auto buffer = [&](jack_port_t* port) {
                return static_cast<float*>(jack_port_get_buffer(port, frames));
            };
            buffers.In[channel] = buffer(ports.In[channel]);
            buffers.Play[channel] = buffer(ports.Play[channel]);
            buffers.Out[channel] = buffer(ports.Out[channel]);
            buffers.Rec[channel] = buffer(ports.Rec[channel]);
        }
        RunCard(plans[card], buffers, frames, FPeaks[card]);
    }
    // For example, at 48000 Hz with 256-frame periods the count reaches 512 ≥ 480 on the second
    // period; the reset to zero drops the 32-frame overshoot.
    FFramesInTick += frames;
    if (FFramesInTick >= FTickFrames.load(std::memory_order_relaxed))
        PublishTick();
}

void TEngine::PublishTick() {
    for (int card = 0; card < FCards; ++card)
        for (int side = 0; side < 2; ++side)
            for (int channel = 0; channel < CardChannels; ++channel) {
                // Peaks are converted to meter levels for both sides and then cleared, so each
                // tick reflects only its own frames.
                FTick[card][side][channel] = MeterLevel(FPeaks[card][side][channel]);
                FPeaks[card][side][channel] = 0;
            }
    FLink.PublishTick(FTick);
    FFramesInTick = 0;
}

} // namespace simcard

// engine-bench: what the engine costs on a running JACK server, for
// simcard/bench/measure-engine.sh.
//
//   engine-bench compare SECONDS
//
// runs the engine (the installed cards of VEXLOR_WINDOWS) and, beside it on the same server, a
// minimal client that copies as many channels as the engine has ports, from half of its ports to
// the other half. Each period both callbacks are timed; prints the median and mean time per
// period of each and their ratio.
//
//   engine-bench xruns SECONDS
//
// counts the server's xruns over SECONDS and prints them.
#include "Engine.h"

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t MaxPeriods = 1 << 22;

std::uint64_t NowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
           static_cast<std::uint64_t>(now.tv_nsec);
}

// Times of one callback, kept in a block allocated before the server calls it.
struct TTimes {
    std::vector<std::uint32_t> Ns = std::vector<std::uint32_t>(MaxPeriods);
    std::atomic<std::size_t> Count{0};

    void Add(std::uint64_t ns) {
        const std::size_t n = Count.load(std::memory_order_relaxed);
        if (n < Ns.size()) {
            Ns[n] = static_cast<std::uint32_t>(ns);
            Count.store(n + 1, std::memory_order_release);
        }
    }
    // Median and mean in microseconds.
    std::pair<double, double> Figures() {
        std::vector<std::uint32_t> taken(Ns.begin(), Ns.begin() + Count.load());
        if (taken.empty())
            return {0, 0};
        double sum = 0;
        for (std::uint32_t ns : taken)
            sum += ns;
        std::nth_element(taken.begin(), taken.begin() + taken.size() / 2, taken.end());
        return {taken[taken.size() / 2] / 1000.0, sum / taken.size() / 1000.0};
    }
};

struct TCopyClient {
    jack_client_t* Client = nullptr;
    std::vector<jack_port_t*> In, Out;
    TTimes Times;
};

int Compare(int seconds) {
    std::string error;
    std::unique_ptr<simcard::TEngine> engine = simcard::TEngine::Open(error, false);
    if (engine == nullptr) {
        std::fprintf(stderr, "engine-bench: %s\n", error.c_str());
        return 1;
    }
    TTimes engineTimes;
    struct TTimedEngine {
        simcard::TEngine* Engine;
        TTimes* Times;
    } timed{engine.get(), &engineTimes};
    jack_set_process_callback(
        engine->Client(),
        [](jack_nframes_t frames, void* arg) {
            auto* t = static_cast<TTimedEngine*>(arg);
            const std::uint64_t start = NowNs();
            t->Engine->Process(frames);
            t->Times->Add(NowNs() - start);
            return 0;
        },
        &timed);

    TCopyClient copy;
    copy.Client = jack_client_open("engine-bench-copy", JackNoStartServer, nullptr);
    if (copy.Client == nullptr) {
        std::fprintf(stderr, "engine-bench: no JACK server is running\n");
        return 1;
    }
    // As many ports as the engine has: 48 per card, half of them inputs.
    const int channels = engine->Cards() * 4 * simcard::CardChannels / 2;
    for (int i = 0; i < channels; ++i) {
        copy.In.push_back(jack_port_register(copy.Client, ("in" + std::to_string(i)).c_str(),
                                             JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0));
        copy.Out.push_back(jack_port_register(copy.Client, ("out" + std::to_string(i)).c_str(),
                                              JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0));
    }
    jack_set_process_callback(
        copy.Client,
        [](jack_nframes_t frames, void* arg) {
            auto* c = static_cast<TCopyClient*>(arg);
            const std::uint64_t start = NowNs();
            for (std::size_t i = 0; i < c->In.size(); ++i)
                std::copy_n(static_cast<const float*>(jack_port_get_buffer(c->In[i], frames)),
                            frames, static_cast<float*>(jack_port_get_buffer(c->Out[i], frames)));
            c->Times.Add(NowNs() - start);
            return 0;
        },
        &copy);

    if (!engine->Activate(error) || jack_activate(copy.Client) != 0) {
        std::fprintf(stderr, "engine-bench: %s\n",
                     error.empty() ? "cannot activate" : error.c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    jack_deactivate(copy.Client);
    jack_deactivate(engine->Client());
    const auto [engineMedian, engineMean] = engineTimes.Figures();
    const auto [copyMedian, copyMean] = copy.Times.Figures();
    std::printf("periods: %zu of %u frames at %u Hz, %d cards\n", engineTimes.Count.load(),
                jack_get_buffer_size(copy.Client), jack_get_sample_rate(copy.Client),
                engine->Cards());
    std::printf("engine: %.2f us median, %.2f us mean per period\n", engineMedian, engineMean);
    std::printf("copy: %.2f us median, %.2f us mean per period\n", copyMedian, copyMean);
    std::printf("ratio: %.2f median, %.2f mean\n", engineMedian / copyMedian,
                engineMean / copyMean);
    jack_client_close(copy.Client);
    return 0;
}

int Xruns(int seconds) {
    jack_client_t* client = jack_client_open("engine-bench-xruns", JackNoStartServer, nullptr);
    if (client == nullptr) {
        std::fprintf(stderr, "engine-bench: no JACK server is running\n");
        return 1;
    }
    static std::atomic<int> xruns{0};
    jack_set_xrun_callback(
        client,
        [](void*) {
            xruns.fetch_add(1);
            return 0;
        },
        nullptr);
    jack_activate(client);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    std::printf("xruns: %d in %d s at %u frames\n", xruns.load(), seconds,
                jack_get_buffer_size(client));
    jack_client_close(client);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    const int seconds = argc == 3 ? std::atoi(argv[2]) : 0;
    if (seconds > 0 && mode == "compare")
        return Compare(seconds);
    if (seconds > 0 && mode == "xruns")
        return Xruns(seconds);
    std::fprintf(stderr, "usage: engine-bench compare|xruns SECONDS\n");
    return 2;
}

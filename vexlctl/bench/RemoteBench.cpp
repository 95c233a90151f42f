// How long a setting takes from an OSC message to the driver: sends COUNT messages that move a
// gain of card 1 to "vexlctl serve --osc" and times each until the server has applied it. The
// server takes its messages one after the other, and a setting is applied (written and read
// back from the driver) before the next message is looked at; so the answer to an address it
// does not know, sent right after the setting, marks the moment the setting was in place.
//   remote-bench PORT [COUNT]     (default 1000)
// Prints "osc: MEDIAN ms median, P99 ms p99, MAX ms max over COUNT messages", and before it the
// same for the marker alone ("round trip: ..."), the share of the machine and the message path.
#include <lo/lo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool Answered = false;
bool Refused = false;

// /vexlor/error PATH TEXT: the marker's answer, or a refused setting.
int TakeAnswer(const char*, const char* types, lo_arg** argv, int argc, lo_message, void*) {
    if (argc == 2 && types[0] == LO_STRING &&
        std::string(reinterpret_cast<const char*>(argv[0])) == "/vexlor/done") {
        Answered = true;
    } else {
        std::fprintf(stderr, "remote-bench: refused: %s\n",
                     argc == 2 ? reinterpret_cast<const char*>(argv[1]) : "?");
        Refused = true;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: remote-bench PORT [COUNT]\n");
        return 2;
    }
    const int count = argc > 2 ? std::atoi(argv[2]) : 1000;
    lo_server own = lo_server_new(nullptr, nullptr);
    lo_server_add_method(own, "/vexlor/error", nullptr, TakeAnswer, nullptr);
    lo_address server = lo_address_new("127.0.0.1", argv[1]);
    // Each round: the setting (unless only the marker is timed), then the marker; the time
    // until the marker's answer.
    const auto measure = [&](bool withSetting, const char* name) {
        std::vector<double> times;
        for (int i = 0; i < count; ++i) {
            // -20 dB to +20 dB in steps of 0.5 dB: every message changes the gain.
            const float gain = static_cast<float>(i % 81) * 0.5f - 20.0f;
            Answered = false;
            const auto start = std::chrono::steady_clock::now();
            if (withSetting)
                lo_send_from(server, own, LO_TT_IMMEDIATE, "/vexlor/1/ain.gain.left", "f", gain);
            lo_send_from(server, own, LO_TT_IMMEDIATE, "/vexlor/done", "");
            while (!Answered && !Refused)
                if (lo_server_recv_noblock(own, 10000) == 0) {
                    std::fprintf(stderr, "remote-bench: no answer within 10 s\n");
                    return false;
                }
            if (Refused)
                return false;
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        std::sort(times.begin(), times.end());
        const auto at = [&](double share) {
            return times[std::min(
                times.size() - 1,
                static_cast<std::size_t>(share * static_cast<double>(times.size())))];
        };
        std::printf("%s: %.2f ms median, %.2f ms p99, %.2f ms max over %d messages\n", name,
                    at(0.5), at(0.99), times.back(), count);
        return true;
    };
    // The round trip of a message the server answers at once, as the machine's own share.
    if (!measure(false, "round trip") || !measure(true, "osc"))
        return 1;
    lo_address_free(server);
    lo_server_free(own);
    return 0;
}

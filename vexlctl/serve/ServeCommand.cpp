// vexlctl serve: the cards in a browser and over OSC, until SIGINT or SIGTERM.
#include "Commands.h"

#include "CardService.h"
#include "HttpServer.h"
#include "MeterFeed.h"
#include "OscServer.h"
#include "ServeOptions.h"
#include "TokenFile.h"

#include "Meter.h"
#include "platform/win/timers.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <stdexcept>
#include <thread>

namespace vexlctl {

namespace {

using namespace serve;

// The meters of every card, opened while somebody watches.
class TDriverMeters : public TMeterSource {
public:
    explicit TDriverMeters(TDriverCards& cards) : FCards(cards) {}

    void Open() override {
        // All cards or none: the meters opened before a card that fails are closed again.
        FMeters = FCards.Exclusive([] {
            std::vector<std::unique_ptr<TCardMeter>> meters;
            const int count = InstalledCards();
            for (int card = 0; card < count; ++card)
                meters.push_back(std::make_unique<TCardMeter>(card));
            return meters;
        });
    }

    void Read(TMeterReading& reading) override {
        for (auto& meter : FMeters) {
            meter->Read(win::GetTickCount());
            reading.Cards.emplace_back(meter->Card(), meter->Devices());
        }
        reading.Document = MeterDocument(FMeters);
    }

    void Close() override {
        FCards.Exclusive([this] { FMeters.clear(); });
    }

private:
    TDriverCards& FCards;
    std::vector<std::unique_ptr<TCardMeter>> FMeters;
};

// Blocks the signals that end the server in every thread; one thread waits for them.
sigset_t EndingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, signal);
    return signals;
}

} // namespace

int ServeCommand(const TArguments& arguments) {
    const TServeOptions options = ParseServeOptions(arguments);
    if (options.Help) {
        std::fputs(HelpText("serve"), stdout);
        return ExitDone;
    }
    if (!options.NewTokenFile.empty()) {
        WriteTokenFile(options.NewTokenFile, NewToken());
        std::printf("wrote a new token to %s (readable by you only)\n",
                    options.NewTokenFile.c_str());
        return ExitDone;
    }
    THttpSettings http{options.Address, options.HttpPort, ""};
    if (!options.TokenFile.empty())
        http.Token = ReadTokenFile(options.TokenFile);
    // The cards are looked for first: without them there is nothing to serve.
    InstalledCards();

    // Every thread started from here on inherits the blocked signals.
    const sigset_t ending = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    TDriverCards cards;
    TMeterFeed meters(std::make_unique<TDriverMeters>(cards));
    THttpServer server(http, cards, meters);
    const int port = server.Bind();
    const bool v6 = options.Address.find(':') != std::string::npos;
    std::printf("serving the cards on http://%s%s%s:%d/%s\n", v6 ? "[" : "",
                options.Address.c_str(), v6 ? "]" : "", port,
                http.Token.empty() ? "" : " (every request needs the token)");
    std::unique_ptr<TOscServer> osc;
    if (options.OscPort) {
        osc = std::make_unique<TOscServer>(
            TOscSettings{options.Address, *options.OscPort, options.OscAllow}, cards, meters);
        std::printf("taking OSC on UDP port %d\n", osc->Bind());
        osc->Start();
    }
    std::fflush(stdout);

    std::atomic<bool> asked{false};
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&ending, &signal);
        asked = true;
        meters.Stop();
        if (osc)
            osc->Stop();
        server.Stop();
    });
    server.Serve();
    // Serving ended without being asked to (it failed): the waiter is ended by a signal of its
    // own.
    if (!asked)
        pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    if (!asked)
        throw std::runtime_error("the server stopped serving");
    return ExitDone;
}

} // namespace vexlctl

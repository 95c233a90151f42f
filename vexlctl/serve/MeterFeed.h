// One reading of every card's meters ten times a second, shared by everybody who watches: the
// event streams of the HTTP clients and the OSC subscriptions. The meters are opened while
// somebody watches and closed when the last one stops. A watcher waits for the next reading
// without holding anything another watcher or a request needs, so a slow or vanished client
// holds up nobody.
#pragma once

#include "Meter.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vexlctl::serve {

struct TMeterReading {
    std::uint64_t Sequence = 0;
    // The document of "vexlctl meter --once --json"; empty when the meters cannot be read.
    std::string Document;
    // Why the meters cannot be read (the text vexlctl would print), or empty.
    std::string Error;
    // Every card's levels: the card index and its devices.
    std::vector<std::pair<int, std::array<TDeviceLevels, MeteredDevices>>> Cards;
};

// Where the readings come from: opened when the first watcher comes, read every period, closed
// when the last watcher goes.
class TMeterSource {
public:
    virtual ~TMeterSource() = default;
    // Raises an exception whose message says why the meters cannot be opened.
    virtual void Open() = 0;
    // Fills the reading's document and levels.
    virtual void Read(TMeterReading& reading) = 0;
    virtual void Close() = 0;
};

class TMeterFeed {
public:
    static constexpr std::chrono::milliseconds Period{100};

    explicit TMeterFeed(std::unique_ptr<TMeterSource> source);
    ~TMeterFeed();
    TMeterFeed(const TMeterFeed&) = delete;
    TMeterFeed& operator=(const TMeterFeed&) = delete;

    // Ends the feed: every waiting watcher gets nothing from then on.
    void Stop();

    // A watcher: the meters run while one exists.
    class TWatch {
    public:
        explicit TWatch(TMeterFeed& feed);
        ~TWatch();
        TWatch(const TWatch&) = delete;
        TWatch& operator=(const TWatch&) = delete;

        // The newest reading after the last one this watcher got, waiting for it up to `timeout`;
        // nullptr when none came or the feed stopped. Readings a slow watcher missed are skipped.
        std::shared_ptr<const TMeterReading> Next(std::chrono::milliseconds timeout);

    private:
        TMeterFeed& FFeed;
        std::uint64_t FSeen = 0;
    };

    bool Stopped() const;

private:
    void Run();
    void Publish(std::shared_ptr<TMeterReading> reading);

    std::unique_ptr<TMeterSource> FSource;
    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    int FWatchers = 0;
    bool FStop = false;
    std::uint64_t FSequence = 0;
    std::shared_ptr<const TMeterReading> FLatest;
    std::thread FThread;
};

} // namespace vexlctl::serve

/*
 * A single thread (Run) opens the meter source when the first watcher comes, reads it once every
 * Period, publishes each reading under a rising sequence number, and closes it when the watcher
 * count falls to zero. FMutex guards the watcher count, the stop flag, the sequence and the latest
 * reading, and FChanged wakes both the feed thread and the watchers. A watcher only compares the
 * sequence with the last one it took. The destructor stops the feed and joins its thread.
 */
#include "MeterFeed.h"

namespace vexlctl::serve {

TMeterFeed::TMeterFeed(std::unique_ptr<TMeterSource> source)
    : FSource(std::move(source)), FThread([this] { Run(); }) {}

TMeterFeed::~TMeterFeed() {
    Stop();
    FThread.join();
}

void TMeterFeed::Stop() {
    {
        const std::lock_guard lock(FMutex);
        FStop = true;
    }
    FChanged.notify_all();
}

bool TMeterFeed::Stopped() const {
    const std::lock_guard lock(FMutex);
    return FStop;
}

void TMeterFeed::Publish(std::shared_ptr<TMeterReading> reading) {
    {
        const std::lock_guard lock(FMutex);
        // Error readings get a sequence number too, so watchers are woken for them as well.
        reading->Sequence = ++FSequence;
        FLatest = std::move(reading);
    }
    FChanged.notify_all();
}

void TMeterFeed::Run() {
    std::unique_lock lock(FMutex);
    while (true) {
        // The thread sleeps here while nobody watches.
        FChanged.wait(lock, [this] { return FStop || FWatchers > 0; });
        if (FStop)
            break;
        // The source is used outside the lock: watchers come and go meanwhile.
        lock.unlock();
        std::string error;
        try {
            FSource->Open();
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        if (!error.empty()) {
            auto reading = std::make_shared<TMeterReading>();
            reading->Error = error;
            Publish(std::move(reading));
            lock.lock();
            // Tried again a second later while somebody still watches.
            FChanged.wait_for(lock, std::chrono::seconds(1), [this] { return FStop; });
            continue;
        }
        auto next = std::chrono::steady_clock::now() + Period;
        lock.lock();
        while (!FStop && FWatchers > 0) {
            // Wakes at the next tick, or at once when Stop is called or the last watcher leaves.
            FChanged.wait_until(lock, next, [this] { return FStop || FWatchers == 0; });
            if (FStop || FWatchers == 0)
                break;
            lock.unlock();
            auto reading = std::make_shared<TMeterReading>();
            FSource->Read(*reading);
            Publish(std::move(reading));
            next += Period;
            // A reading that came late (a loaded machine) sets the pace anew instead of catching
            // up.
            if (const auto now = std::chrono::steady_clock::now(); next < now)
                next = now + Period;
            lock.lock();
        }
        lock.unlock();
        FSource->Close();
        lock.lock();
    }
}

TMeterFeed::TWatch::TWatch(TMeterFeed& feed) : FFeed(feed) {
    {
        const std::lock_guard lock(FFeed.FMutex);
        ++FFeed.FWatchers;
        // The reading at hand is old: the first one a watcher gets is taken after it came.
        FSeen = FFeed.FSequence;
    }
    FFeed.FChanged.notify_all();
}

TMeterFeed::TWatch::~TWatch() {
    {
        const std::lock_guard lock(FFeed.FMutex);
        --FFeed.FWatchers;
    }
    FFeed.FChanged.notify_all();
}

// Returns nullptr after Stop even when a new reading is waiting. The latest reading is shared, not
// copied.
std::shared_ptr<const TMeterReading> TMeterFeed::TWatch::Next(std::chrono::milliseconds timeout) {
    std::unique_lock lock(FFeed.FMutex);
    if (!FFeed.FChanged.wait_for(lock, timeout,
                                 [this] { return FFeed.FStop || FFeed.FSequence > FSeen; }) ||
        FFeed.FStop)
        return nullptr;
    FSeen = FFeed.FSequence;
    return FFeed.FLatest;
}

} // namespace vexlctl::serve

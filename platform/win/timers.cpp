// The clock, multimedia timers (on a timer thread or on the virtual clock) and window timers.
#include "platform/win/timers.h"
#include "platform/win/internal.h"
#include "platform/win/messages.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

namespace win {
namespace {

using TSteady = std::chrono::steady_clock;

// Longest delay timeSetEvent accepts, as the multimedia timer's capabilities report it.
constexpr UINT MaxTimerDelay = 1000000;

std::uint64_t RealNowMs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(TSteady::now().time_since_epoch())
            .count());
}

// The next tick of a periodic timer counts from this one, so the rate holds; ticks that a busy
// system missed are not made up (late ticks merge, as WM_TIMER does).
std::uint64_t NextDue(std::uint64_t due, UINT period, std::uint64_t now) {
    due += period;
    return due > now ? due : now + period;
}

struct TMMTimer {
    UINT FDelay;
    // How late a tick may come, in ms: the timer's resolution, less than one period. Ticks due
    // within it share one wake-up of the timer thread.
    UINT FSlack;
    bool FPeriodic;
    LPTIMECALLBACK FCallback;
    DWORD_PTR FUser;
    std::uint64_t FDue;
    std::uint64_t FSeq; // creation order breaks ties between timers due at the same time
};

struct TWindowTimer {
    HWND FWnd;
    UINT_PTR FId;
    UINT FElapse;
    std::uint64_t FDue;
    std::uint64_t FSeq;
};

// What fires next on the virtual clock: a multimedia timer (FMMId != 0) or a window timer.
struct TNextTimer {
    std::uint64_t FDue;
    std::uint64_t FSeq;
    UINT FMMId;
    HWND FWnd;
    UINT_PTR FWindowId;
};

class TTimerService {
public:
    // --- clock ---
    std::uint64_t Now() {
        std::lock_guard lock(FLock);
        return NowLocked();
    }

    bool IsVirtual() {
        std::lock_guard lock(FLock);
        return FVirtual;
    }

    void SwitchClock(bool toVirtual, std::uint64_t startMs, bool handMoved = false) {
        std::unique_lock lock(FLock);
        // A callback still running on the timer thread finishes first, so that one timer's
        // callback never runs on two threads at once.
        FCallbackDone.wait(lock, [this] {
            return FRunningId == 0 || FRunningThread == std::this_thread::get_id();
        });
        const std::uint64_t oldNow = NowLocked();
        const std::uint64_t newNow = toVirtual || handMoved ? startMs : RealNowMs();
        auto rebase = [&](std::uint64_t due) { return newNow + (due > oldNow ? due - oldNow : 0); };
        for (auto& [id, t] : FTimers)
            t.FDue = rebase(t.FDue);
        for (TWindowTimer& t : FWindowTimers)
            t.FDue = rebase(t.FDue);
        FVirtual = toVirtual;
        FVirtualNow = startMs;
        FHandMoved = handMoved;
        FHandMovedNow = startMs;
        ReplanLocked();
    }

    // Moves the hand-moved clock and waits until the timer thread has run everything due and
    // waits again.
    void MoveHandMovedClock(std::uint64_t ms) {
        std::unique_lock lock(FLock);
        if (!FHandMoved)
            return;
        FHandMovedNow = std::max(FHandMovedNow, ms);
        ReplanLocked();
        FSettled.wait(lock, [this] { return !FThreadStarted || FSettledPlan == FPlan; });
    }

    // --- multimedia timers ---
    UINT Add(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, bool periodic) {
        std::lock_guard lock(FLock);
        do
            ++FNextId;
        while (FNextId == 0 || FTimers.contains(FNextId));
        const UINT slack = resolution == 0 ? 0 : std::min(resolution, delay) - 1;
        FTimers.emplace(FNextId, TMMTimer{delay, slack, periodic, callback, user,
                                          NowLocked() + delay, FNextSeq++});
        StartThreadLocked();
        ReplanLocked();
        return FNextId;
    }

    bool Kill(UINT id) {
        std::unique_lock lock(FLock);
        const bool existed = FTimers.erase(id) > 0;
        const bool running = FRunningId == id;
        // A callback cannot wait for itself; any other caller waits until it has returned.
        if (running && FRunningThread != std::this_thread::get_id())
            FCallbackDone.wait(lock, [&] { return FRunningId != id; });
        ReplanLocked();
        return existed || running;
    }

    // --- window timers ---
    void SetWindowTimer(HWND hwnd, UINT_PTR id, UINT elapse) {
        std::lock_guard lock(FLock);
        std::erase_if(FWindowTimers, [&](const TWindowTimer& t) { return Is(t, hwnd, id); });
        FWindowTimers.push_back({hwnd, id, elapse, NowLocked() + elapse, FNextSeq++});
    }

    bool KillWindowTimer(HWND hwnd, UINT_PTR id) {
        std::lock_guard lock(FLock);
        return std::erase_if(FWindowTimers, [&](const TWindowTimer& t) { return Is(t, hwnd, id); });
    }

    void KillWindowTimers(HWND hwnd) {
        std::lock_guard lock(FLock);
        std::erase_if(FWindowTimers, [&](const TWindowTimer& t) { return t.FWnd == hwnd; });
    }

    void PostDueWindowTimers() {
        std::vector<std::pair<HWND, UINT_PTR>> due;
        {
            std::lock_guard lock(FLock);
            const std::uint64_t now = NowLocked();
            for (TWindowTimer& t : FWindowTimers)
                if (t.FDue <= now) {
                    Reschedule(t, now);
                    due.emplace_back(t.FWnd, t.FId);
                }
        }
        PostTimerMessages(due);
    }

    std::int64_t MsUntilNext() {
        std::lock_guard lock(FLock);
        auto next = NextLocked(FVirtual);
        if (!next)
            return -1;
        const std::uint64_t now = NowLocked();
        return next->FDue > now ? static_cast<std::int64_t>(next->FDue - now) : 0;
    }

    // --- virtual clock ---
    void Advance(std::uint64_t ms) {
        std::unique_lock lock(FLock);
        if (!FVirtual)
            return;
        const std::uint64_t target = FVirtualNow + ms;
        for (;;) {
            auto next = NextLocked(true);
            if (!next || next->FDue > target)
                break;
            FVirtualNow = std::max(FVirtualNow, next->FDue);
            if (next->FMMId != 0)
                FireLocked(lock, next->FMMId);
            else
                PostWindowTimerLocked(lock, next->FWnd, next->FWindowId);
            lock.unlock();
            ProcessPendingMessages();
            lock.lock();
        }
        FVirtualNow = std::max(FVirtualNow, target);
        lock.unlock();
        ProcessPendingMessages();
    }

private:
    static bool Is(const TWindowTimer& t, HWND hwnd, UINT_PTR id) {
        return t.FWnd == hwnd && t.FId == id;
    }

    static void Reschedule(TWindowTimer& t, std::uint64_t now) {
        t.FDue = NextDue(t.FDue, t.FElapse, now);
    }

    std::uint64_t NowLocked() const { return FVirtual ? FVirtualNow : RealNowLocked(); }

    // The clock the timer thread runs on: the real one, or the hand-moved one of a test.
    std::uint64_t RealNowLocked() const { return FHandMoved ? FHandMovedNow : RealNowMs(); }

    // Whatever the timer thread planned with has changed.
    void ReplanLocked() {
        ++FPlan;
        FChanged.notify_all();
    }

    // The timer thread has done everything up to the latest change and is about to wait.
    void SettleLocked() {
        FSettledPlan = FPlan;
        FSettled.notify_all();
    }

    // The earliest timer by due time, then creation order; multimedia timers only on request
    // (on the real clock the timer thread runs them).
    std::optional<TNextTimer> NextLocked(bool withMultimedia) const {
        std::optional<TNextTimer> next;
        auto consider = [&](const TNextTimer& candidate) {
            if (!next ||
                std::tie(candidate.FDue, candidate.FSeq) < std::tie(next->FDue, next->FSeq))
                next = candidate;
        };
        if (withMultimedia)
            for (const auto& [id, t] : FTimers)
                consider({t.FDue, t.FSeq, id, nullptr, 0});
        for (const TWindowTimer& t : FWindowTimers)
            consider({t.FDue, t.FSeq, 0, t.FWnd, t.FId});
        return next;
    }

    void PostWindowTimerLocked(std::unique_lock<std::mutex>& lock, HWND hwnd, UINT_PTR id) {
        for (TWindowTimer& t : FWindowTimers)
            if (Is(t, hwnd, id))
                Reschedule(t, FVirtualNow);
        lock.unlock();
        detail::PostTimerMessage(hwnd, id);
        lock.lock();
    }

    static void PostTimerMessages(const std::vector<std::pair<HWND, UINT_PTR>>& due) {
        for (const auto& [hwnd, id] : due)
            detail::PostTimerMessage(hwnd, id);
    }

    // Runs the callback of timer `id` without holding the lock; a periodic timer is
    // rescheduled first, so that timeKillEvent from inside the callback stops it for good.
    void FireLocked(std::unique_lock<std::mutex>& lock, UINT id) {
        auto it = FTimers.find(id);
        const TMMTimer timer = it->second;
        if (timer.FPeriodic)
            it->second.FDue = NextDue(timer.FDue, timer.FDelay, NowLocked());
        else
            FTimers.erase(it);
        FRunningId = id;
        FRunningThread = std::this_thread::get_id();
        lock.unlock();
        timer.FCallback(id, 0, timer.FUser, 0, 0);
        lock.lock();
        FRunningId = 0;
        FRunningThread = {};
        FCallbackDone.notify_all();
    }

    void StartThreadLocked() {
        if (FThreadStarted)
            return;
        FThreadStarted = true;
        // Lives as long as the process; the service is never destroyed.
        std::thread([this] { RunTimerThread(); }).detach();
    }

    // Sleeps until the first timer can wait no longer (its due time plus its slack), then runs
    // every timer that is due by then, in order: timers that allow some lateness, as the
    // meters' do, share one wake-up instead of waking the thread and the window each.
    void RunTimerThread() {
        std::unique_lock lock(FLock);
        for (;;) {
            if (FVirtual || FTimers.empty()) {
                SettleLocked();
                FChanged.wait(lock);
                continue;
            }
            const std::uint64_t wake = LatestWakeLocked();
            if (wake > RealNowLocked()) {
                SettleLocked();
                // The hand-moved clock moves only with a change, which wakes the thread.
                if (FHandMoved)
                    FChanged.wait(lock);
                else
                    FChanged.wait_until(lock, TSteady::time_point(std::chrono::milliseconds(wake)));
                continue;
            }
            const std::uint64_t now = RealNowLocked();
            for (auto next = NextMultimediaLocked(); next && next->second <= now && !FVirtual;
                 next = NextMultimediaLocked())
                FireLocked(lock, next->first);
        }
    }

    std::uint64_t LatestWakeLocked() const {
        std::uint64_t wake = std::numeric_limits<std::uint64_t>::max();
        for (const auto& [id, t] : FTimers)
            wake = std::min(wake, t.FDue + t.FSlack);
        return wake;
    }

    std::optional<std::pair<UINT, std::uint64_t>> NextMultimediaLocked() const {
        auto best = FTimers.end();
        for (auto it = FTimers.begin(); it != FTimers.end(); ++it)
            if (best == FTimers.end() || std::tie(it->second.FDue, it->second.FSeq) <
                                             std::tie(best->second.FDue, best->second.FSeq))
                best = it;
        if (best == FTimers.end())
            return std::nullopt;
        return std::pair{best->first, best->second.FDue};
    }

    std::mutex FLock;
    std::condition_variable FChanged;      // the timer thread re-plans
    std::condition_variable FCallbackDone; // a callback has returned
    std::condition_variable FSettled;      // the timer thread waits with the latest plan
    bool FVirtual = false;
    std::uint64_t FVirtualNow = 0;
    bool FHandMoved = false;
    std::uint64_t FHandMovedNow = 0;
    std::uint64_t FPlan = 0;        // changes of timers and clocks so far
    std::uint64_t FSettledPlan = 0; // the change the timer thread last planned with
    std::map<UINT, TMMTimer> FTimers;
    std::vector<TWindowTimer> FWindowTimers;
    UINT FNextId = 0;
    std::uint64_t FNextSeq = 0;
    UINT FRunningId = 0;
    std::thread::id FRunningThread;
    bool FThreadStarted = false;
};

TTimerService& Timers() {
    static TTimerService* service = new TTimerService;
    return *service;
}

} // namespace

namespace detail {

void PostDueWindowTimers() {
    Timers().PostDueWindowTimers();
}

void KillWindowTimers(HWND hwnd) {
    Timers().KillWindowTimers(hwnd);
}

} // namespace detail

void UseRealClock() {
    Timers().SwitchClock(false, 0);
}

void UseVirtualClock(std::uint64_t startMs) {
    Timers().SwitchClock(true, startMs);
}

void UseHandMovedClock(std::uint64_t startMs) {
    Timers().SwitchClock(false, startMs, true);
}

void MoveHandMovedClock(std::uint64_t ms) {
    Timers().MoveHandMovedClock(ms);
}

bool IsVirtualClock() {
    return Timers().IsVirtual();
}

std::uint64_t NowMs() {
    return Timers().Now();
}

void AdvanceVirtualClock(std::uint64_t ms) {
    Timers().Advance(ms);
}

DWORD timeGetTime() {
    return static_cast<DWORD>(NowMs());
}

DWORD GetTickCount() {
    return static_cast<DWORD>(NowMs());
}

void Sleep(DWORD ms) {
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user,
                      UINT flags) {
    if (callback == nullptr || delay == 0 || delay > MaxTimerDelay)
        return 0;
    return Timers().Add(delay, resolution, callback, user, (flags & TIME_PERIODIC) != 0);
}

MMRESULT timeKillEvent(UINT id) {
    return Timers().Kill(id) ? TIMERR_NOERROR : TIMERR_NOCANDO;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse) {
    if (!IsWindow(hwnd) || id == 0 || elapse == 0)
        return 0;
    Timers().SetWindowTimer(hwnd, id, elapse);
    return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    return Timers().KillWindowTimer(hwnd, id) ? TRUE : FALSE;
}

std::int64_t MsUntilNextTimer() {
    return Timers().MsUntilNext();
}

} // namespace win

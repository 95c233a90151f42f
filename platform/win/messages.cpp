// Window handles, the process's message queue and the loop primitives.
#include "platform/win/messages.h"
#include "platform/win/internal.h"
#include "platform/win/timers.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace win {
namespace {

struct TQueuedMessage {
    HWND FWnd;
    UINT FMsg;
    WPARAM FWParam;
    LPARAM FLParam;
};

// A message taken from the queue together with the procedure of its window, so that it can be
// dispatched without holding the lock (the procedure may post, create or destroy windows).
struct TDispatch {
    std::shared_ptr<const WindowProc> FProc;
    TQueuedMessage FMessage;
};

class TMessageQueue {
public:
    HWND Create(WindowProc proc) {
        std::lock_guard lock(FLock);
        // Handles are never reused, so a stale handle can never reach a newer window.
        FNextHandle += 4;
        HWND hwnd = reinterpret_cast<HWND>(FNextHandle);
        FWindows.emplace(hwnd, std::make_shared<const WindowProc>(std::move(proc)));
        return hwnd;
    }

    bool Destroy(HWND hwnd) {
        std::lock_guard lock(FLock);
        if (FWindows.erase(hwnd) == 0)
            return false;
        std::erase_if(FQueue, [hwnd](const TQueuedMessage& m) { return m.FWnd == hwnd; });
        return true;
    }

    bool Exists(HWND hwnd) {
        std::lock_guard lock(FLock);
        return FWindows.contains(hwnd);
    }

    std::shared_ptr<const WindowProc> Proc(HWND hwnd) {
        std::lock_guard lock(FLock);
        auto it = FWindows.find(hwnd);
        return it == FWindows.end() ? nullptr : it->second;
    }

    // Queues the message; with `mergeTimer`, not when the same WM_TIMER is already waiting.
    bool Post(const TQueuedMessage& message, bool mergeTimer) {
        std::lock_guard lock(FLock);
        if (!FWindows.contains(message.FWnd))
            return false;
        if (mergeTimer && IsQueued(message))
            return true;
        FQueue.push_back(message);
        return true;
    }

    std::optional<TDispatch> Take() {
        std::lock_guard lock(FLock);
        while (!FQueue.empty()) {
            TQueuedMessage message = FQueue.front();
            FQueue.pop_front();
            auto it = FWindows.find(message.FWnd);
            if (it != FWindows.end())
                return TDispatch{it->second, message};
        }
        return std::nullopt;
    }

    std::size_t Count() {
        std::lock_guard lock(FLock);
        return FQueue.size();
    }

private:
    bool IsQueued(const TQueuedMessage& message) const {
        for (const TQueuedMessage& m : FQueue)
            if (m.FWnd == message.FWnd && m.FMsg == message.FMsg && m.FWParam == message.FWParam)
                return true;
        return false;
    }

    std::mutex FLock;
    std::unordered_map<HWND, std::shared_ptr<const WindowProc>> FWindows;
    std::deque<TQueuedMessage> FQueue;
    std::uintptr_t FNextHandle = 0x10000;
};

// Blocks on a condition variable; a Wake that comes before the Wait is not lost. Under the
// virtual clock the timeout means virtual time, which does not pass while waiting, so the
// default waiter then waits until woken.
class TDefaultWaiter : public TMessageWaiter {
public:
    void Wait(std::optional<std::chrono::milliseconds> timeout) override {
        std::unique_lock lock(FLock);
        if (timeout && !IsVirtualClock())
            FWoken.wait_for(lock, *timeout, [this] { return FSignalled; });
        else
            FWoken.wait(lock, [this] { return FSignalled; });
        FSignalled = false;
    }

    void Wake() override {
        {
            std::lock_guard lock(FLock);
            FSignalled = true;
        }
        FWoken.notify_one();
    }

private:
    std::mutex FLock;
    std::condition_variable FWoken;
    bool FSignalled = false;
};

// Never destroyed: other threads may still post while the process ends.
TMessageQueue& Queue() {
    static TMessageQueue* queue = new TMessageQueue;
    return *queue;
}

TDefaultWaiter& DefaultWaiter() {
    static TDefaultWaiter* waiter = new TDefaultWaiter;
    return *waiter;
}

std::atomic<TMessageWaiter*> GWaiter{nullptr};

TMessageWaiter& Waiter() {
    TMessageWaiter* waiter = GWaiter.load();
    return waiter ? *waiter : DefaultWaiter();
}

void Dispatch(const TDispatch& d) {
    (*d.FProc)(d.FMessage.FWnd, d.FMessage.FMsg, d.FMessage.FWParam, d.FMessage.FLParam);
}

} // namespace

namespace detail {

bool PostTimerMessage(HWND hwnd, UINT_PTR id) {
    if (!Queue().Post({hwnd, WM_TIMER, id, 0}, true))
        return false;
    Waiter().Wake();
    return true;
}

} // namespace detail

HWND CreateWindowHandle(WindowProc proc) {
    return Queue().Create(std::move(proc));
}

BOOL DestroyWindow(HWND hwnd) {
    if (!Queue().Destroy(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    detail::KillWindowTimers(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return Queue().Exists(hwnd) ? TRUE : FALSE;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!Queue().Post({hwnd, msg, wParam, lParam}, false)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    Waiter().Wake();
    return TRUE;
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto proc = Queue().Proc(hwnd);
    return proc ? (*proc)(hwnd, msg, wParam, lParam) : 0;
}

bool ProcessPendingMessages() {
    detail::PostDueWindowTimers();
    bool handled = false;
    while (auto d = Queue().Take()) {
        Dispatch(*d);
        handled = true;
    }
    return handled;
}

void HandleOneMessage() {
    for (;;) {
        detail::PostDueWindowTimers();
        if (auto d = Queue().Take()) {
            Dispatch(*d);
            return;
        }
        const std::int64_t ms = MsUntilNextTimer();
        Waiter().Wait(ms >= 0 ? std::optional(std::chrono::milliseconds(ms)) : std::nullopt);
    }
}

void SetMessageWaiter(TMessageWaiter* waiter) {
    GWaiter.store(waiter);
}

std::size_t PendingMessageCount() {
    return Queue().Count();
}

} // namespace win

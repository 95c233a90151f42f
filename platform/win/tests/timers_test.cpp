#include "platform/win/messages.h"
#include "platform/win/timers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using namespace win;

namespace {

// What fired, and when on the active clock: (time, timer id, user value).
struct TTick {
    std::uint64_t FTime;
    UINT FId;
    DWORD_PTR FUser;
    bool operator==(const TTick&) const = default;
};

std::mutex GTicksLock;
std::vector<TTick> GTicks;

void RecordTick(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    std::lock_guard lock(GTicksLock);
    GTicks.push_back({NowMs(), id, user});
}

std::vector<TTick> Ticks() {
    std::lock_guard lock(GTicksLock);
    return GTicks;
}

class VirtualClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        GTicks.clear();
        UseVirtualClock(1000);
    }
    void TearDown() override {
        for (UINT id : FTimers)
            timeKillEvent(id);
        for (HWND hwnd : FWindows)
            DestroyWindow(hwnd);
        UseRealClock();
    }

    UINT Start(UINT period, DWORD_PTR user, UINT flags = TIME_PERIODIC) {
        UINT id = timeSetEvent(period, period, RecordTick, user, flags);
        FTimers.push_back(id);
        return id;
    }

    // A window that records (time, message, wParam) of what it handles.
    HWND Window() {
        HWND hwnd = CreateWindowHandle([this](HWND, UINT m, WPARAM w, LPARAM) {
            FHandled.push_back({NowMs(), m, w});
            return 0;
        });
        FWindows.push_back(hwnd);
        return hwnd;
    }

    std::vector<UINT> FTimers;
    std::vector<HWND> FWindows;
    std::vector<std::tuple<std::uint64_t, UINT, WPARAM>> FHandled;
};

TEST_F(VirtualClockTest, PeriodicTimersFireInOrderAndStopWhenKilled) {
    UINT decay = Start(40, 7);
    UINT read = Start(100, 8);
    ASSERT_NE(decay, 0u);
    ASSERT_NE(read, 0u);
    ASSERT_NE(decay, read);

    AdvanceVirtualClock(200);
    EXPECT_EQ(NowMs(), 1200u);
    EXPECT_EQ(Ticks(), (std::vector<TTick>{{1040, decay, 7},
                                           {1080, decay, 7},
                                           {1100, read, 8},
                                           {1120, decay, 7},
                                           {1160, decay, 7},
                                           {1200, decay, 7}, // ties go in creation order
                                           {1200, read, 8}}));

    EXPECT_EQ(timeKillEvent(decay), TIMERR_NOERROR);
    GTicks.clear();
    AdvanceVirtualClock(100);
    EXPECT_EQ(Ticks(), (std::vector<TTick>{{1300, read, 8}}));
    EXPECT_EQ(timeKillEvent(decay), TIMERR_NOCANDO);
}

TEST_F(VirtualClockTest, OneShotTimersFireOnce) {
    UINT once = Start(30, 1, TIME_ONESHOT);
    AdvanceVirtualClock(100);
    EXPECT_EQ(Ticks(), (std::vector<TTick>{{1030, once, 1}}));
    EXPECT_EQ(timeKillEvent(once), TIMERR_NOCANDO);
}

TEST_F(VirtualClockTest, RefusedTimersGetNoId) {
    EXPECT_EQ(timeSetEvent(0, 0, RecordTick, 0, TIME_PERIODIC), 0u);
    EXPECT_EQ(timeSetEvent(10, 10, nullptr, 0, TIME_PERIODIC), 0u);
    EXPECT_EQ(timeKillEvent(12345), TIMERR_NOCANDO);
}

void KillSelf(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    RecordTick(id, 0, user, 0, 0);
    timeKillEvent(id); // must not wait for itself
}

TEST_F(VirtualClockTest, ATimerCanKillItselfFromItsCallback) {
    UINT id = timeSetEvent(10, 10, KillSelf, 3, TIME_PERIODIC);
    AdvanceVirtualClock(50);
    EXPECT_EQ(Ticks(), (std::vector<TTick>{{1010, id, 3}}));
}

// A callback that, like a meter's, only posts a message to its window.
void PostToWindow(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    PostMessageA(reinterpret_cast<HWND>(user), WM_USER + 1, 0, 0);
}

TEST_F(VirtualClockTest, MessagesPostedByTimersAreHandledAtEachStop) {
    HWND hwnd = Window();
    FTimers.push_back(
        timeSetEvent(40, 40, PostToWindow, reinterpret_cast<DWORD_PTR>(hwnd), TIME_PERIODIC));
    ASSERT_EQ(SetTimer(hwnd, 5, 100), 5u);

    AdvanceVirtualClock(120);
    using H = std::tuple<std::uint64_t, UINT, WPARAM>;
    EXPECT_EQ(FHandled, (std::vector<H>{{1040, WM_USER + 1, 0},
                                        {1080, WM_USER + 1, 0},
                                        {1100, WM_TIMER, 5},
                                        {1120, WM_USER + 1, 0}}));
}

TEST_F(VirtualClockTest, WindowTimersRestartStopAndDieWithTheirWindow) {
    HWND hwnd = Window();
    EXPECT_EQ(MsUntilNextTimer(), -1);
    SetTimer(hwnd, 1, 100);
    AdvanceVirtualClock(60);
    EXPECT_EQ(MsUntilNextTimer(), 40);
    SetTimer(hwnd, 1, 100); // setting it again starts the period anew
    EXPECT_EQ(MsUntilNextTimer(), 100);

    UseVirtualClock(5000); // the time to go survives a switch of the clock
    EXPECT_EQ(MsUntilNextTimer(), 100);

    EXPECT_TRUE(KillTimer(hwnd, 1));
    EXPECT_FALSE(KillTimer(hwnd, 1));
    EXPECT_EQ(MsUntilNextTimer(), -1);

    SetTimer(hwnd, 2, 10);
    DestroyWindow(hwnd);
    EXPECT_EQ(MsUntilNextTimer(), -1);
    EXPECT_EQ(SetTimer(hwnd, 3, 10), 0u);
    AdvanceVirtualClock(100);
    EXPECT_TRUE(FHandled.empty());
}

// The timer thread and the window timers on a clock the test moves by hand: what they do at
// each moment, whatever the machine's load.
class HandMovedClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            std::lock_guard lock(GTicksLock);
            GTicks.clear();
        }
        UseHandMovedClock(1000);
    }
    void TearDown() override { UseRealClock(); }
};

TEST_F(HandMovedClockTest, LateWindowTimerTicksMerge) {
    std::vector<WPARAM> ticks;
    HWND hwnd = CreateWindowHandle([&](HWND, UINT m, WPARAM w, LPARAM) {
        if (m == WM_TIMER)
            ticks.push_back(w);
        return 0;
    });
    SetTimer(hwnd, 4, 1);
    MoveHandMovedClock(1030); // thirty periods pass without a loop running
    ProcessPendingMessages();
    EXPECT_EQ(ticks, (std::vector<WPARAM>{4}));
    DestroyWindow(hwnd);
}

TEST(RealClockTest, AWaitingLoopWakesForAWindowTimer) {
    bool ticked = false;
    HWND hwnd = CreateWindowHandle([&](HWND, UINT m, WPARAM, LPARAM) {
        ticked = m == WM_TIMER;
        return 0;
    });
    SetTimer(hwnd, 1, 20);
    HandleOneMessage(); // nothing is posted: only the timer can end the wait
    EXPECT_TRUE(ticked);
    DestroyWindow(hwnd);
}

struct TSlowCallback {
    std::atomic<int> FCalls{0};
    std::atomic<bool> FInside{false};
    std::atomic<bool> FFinished{false};
    std::thread::id FThread;
};

void Slow(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* state = reinterpret_cast<TSlowCallback*>(user);
    if (state->FCalls++ == 0) {
        state->FThread = std::this_thread::get_id();
        state->FInside = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        state->FFinished = true;
    }
}

TEST(RealClockTest, KillingATimerWaitsForItsRunningCallback) {
    TSlowCallback state;
    UINT id = timeSetEvent(1, 1, Slow, reinterpret_cast<DWORD_PTR>(&state), TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    while (!state.FInside)
        Sleep(1);
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    EXPECT_TRUE(state.FFinished);
    const int calls = state.FCalls;
    Sleep(20);
    EXPECT_EQ(state.FCalls, calls);
    EXPECT_NE(state.FThread, std::this_thread::get_id());
}

} // namespace

// Timers whose resolution allows lateness share the timer thread's wake-ups: a tick due a
// little after another one's comes with it, never before its own time, and each timer keeps its
// period.
TEST_F(HandMovedClockTest, TicksWithinTheirResolutionShareOneWakeUp) {
    const UINT first = timeSetEvent(40, 40, RecordTick, 1, TIME_PERIODIC);
    MoveHandMovedClock(1010);
    const UINT second = timeSetEvent(40, 40, RecordTick, 2, TIME_PERIODIC);
    for (std::uint64_t now = 1011; now <= 1400; ++now)
        MoveHandMovedClock(now);
    timeKillEvent(first);
    timeKillEvent(second);

    // First due at 1040, 1080, ...; second at 1050, 1090, ...: both may come 39 ms late, so the
    // second's latest moment (1089) never comes before the first's (1079) wakes the thread.
    std::vector<TTick> expected;
    for (std::uint64_t wake = 1079; wake <= 1400; wake += 40) {
        expected.push_back({wake, first, 1});
        expected.push_back({wake, second, 2});
    }
    EXPECT_EQ(Ticks(), expected);
}

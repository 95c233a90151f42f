/*
 * Tests the window message calls. Posted messages wait in one queue until ProcessPendingMessages
 * or HandleOneMessage hands them to their window procedures in posting order. SendMessageA calls
 * the procedure at once, and a destroyed window loses its queued messages. Posts from other
 * threads wake a waiting loop, and an installed TMessageWaiter is asked to wait for the time until
 * the next timer. Every window's procedure appends each call to FSeen.
 */
#include "platform/win/messages.h"
#include "platform/win/timers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace win;

namespace {

struct TRecord {
    HWND FWnd;
    UINT FMsg;
    WPARAM FWParam;
    LPARAM FLParam;
    // The defaulted comparison lets whole vectors of calls be checked with EXPECT_EQ.
    bool operator==(const TRecord&) const = default;
};

// Windows whose procedures record what reaches them; all destroyed at the end of the test.
class MessagesTest : public ::testing::Test {
protected:
    // Pending messages are handled after the windows are destroyed so that none carries over to
    // the next test. The waiter is reset because a test's waiter lives on its stack.
    void TearDown() override {
        for (HWND hwnd : FWindows)
            DestroyWindow(hwnd);
        ProcessPendingMessages();
        SetMessageWaiter(nullptr);
    }

    // The procedure returns the message plus one, so WM_USER comes back as WM_USER + 1 from
    // SendMessageA. The call is recorded before `extra` runs, so a message that a handler
    // dispatches comes after it in FSeen.
    HWND Window(std::function<void(HWND, UINT)> extra = nullptr) {
        HWND hwnd = CreateWindowHandle([this, extra](HWND h, UINT m, WPARAM w, LPARAM l) {
            FSeen.push_back({h, m, w, l});
            if (extra)
                extra(h, m);
            return static_cast<LRESULT>(m + 1);
        });
        FWindows.push_back(hwnd);
        return hwnd;
    }

    std::vector<HWND> FWindows;
    std::vector<TRecord> FSeen;
};

TEST_F(MessagesTest, PostedMessagesReachTheirWindowsInOrder) {
    HWND a = Window();
    HWND b = Window();
    EXPECT_TRUE(PostMessageA(a, WM_USER + 1, 10, -1));
    EXPECT_TRUE(PostMessageA(b, WM_USER + 2, 20, 2));
    EXPECT_TRUE(PostMessageA(a, WM_USER + 3, 30, 3));
    EXPECT_EQ(PendingMessageCount(), 3u);
    EXPECT_TRUE(FSeen.empty());

    EXPECT_TRUE(ProcessPendingMessages());
    EXPECT_EQ(FSeen,
              (std::vector<TRecord>{
                  {a, WM_USER + 1, 10, -1}, {b, WM_USER + 2, 20, 2}, {a, WM_USER + 3, 30, 3}}));
    // It returns false when there was nothing to handle.
    EXPECT_FALSE(ProcessPendingMessages());
}

TEST_F(MessagesTest, SendMessageCallsTheProcedureAtOnce) {
    HWND a = Window();
    EXPECT_EQ(SendMessageA(a, WM_USER, 1, 2), static_cast<LRESULT>(WM_USER + 1));
    EXPECT_EQ(FSeen, (std::vector<TRecord>{{a, WM_USER, 1, 2}}));
}

TEST_F(MessagesTest, MessagesForADestroyedWindowAreDropped) {
    HWND gone = Window();
    HWND stays = Window();
    PostMessageA(gone, WM_USER, 1, 0);
    PostMessageA(stays, WM_USER, 2, 0);
    EXPECT_TRUE(DestroyWindow(gone));

    EXPECT_FALSE(IsWindow(gone));
    EXPECT_FALSE(PostMessageA(gone, WM_USER, 3, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    // The procedure of a destroyed window is not called, and the result is 0.
    EXPECT_EQ(SendMessageA(gone, WM_USER, 4, 0), 0);
    EXPECT_FALSE(DestroyWindow(gone));
    ProcessPendingMessages();
    EXPECT_EQ(FSeen, (std::vector<TRecord>{{stays, WM_USER, 2, 0}}));
}

TEST_F(MessagesTest, AWindowDestroyedByAHandlerGetsNoMoreOfItsQueuedMessages) {
    HWND a = Window([](HWND h, UINT m) {
        if (m == WM_CLOSE)
            DestroyWindow(h);
    });
    PostMessageA(a, WM_CLOSE, 0, 0);
    PostMessageA(a, WM_USER, 0, 0);
    ProcessPendingMessages();
    EXPECT_EQ(FSeen, (std::vector<TRecord>{{a, WM_CLOSE, 0, 0}}));
}

// The queue starts as [0, 2]. Handling 0 posts 1, giving [2, 1], and the nested loop handles both.
// Then 3 is posted and handled by the outer loop, so the order is 0, 2, 1, 3.
TEST_F(MessagesTest, ANestedLoopHandlesWhatIsPostedMeanwhileInOrder) {
    HWND a = Window([](HWND h, UINT m) {
        if (m == WM_USER) {
            PostMessageA(h, WM_USER + 1, 0, 0);
            ProcessPendingMessages(); // as "handle all pending messages" in a handler
            PostMessageA(h, WM_USER + 3, 0, 0);
        }
    });
    PostMessageA(a, WM_USER, 0, 0);
    PostMessageA(a, WM_USER + 2, 0, 0);
    ProcessPendingMessages();
    std::vector<UINT> order;
    for (const TRecord& r : FSeen)
        order.push_back(r.FMsg - WM_USER);
    EXPECT_EQ(order, (std::vector<UINT>{0, 2, 1, 3}));
}

TEST_F(MessagesTest, PostsFromOtherThreadsWakeAWaitingLoop) {
    HWND a = Window();
    constexpr int Threads = 4;
    // The wParam is the thread and the lParam is the index, so next[] checks each thread's 200
    // messages in order. The pauses let the queue run empty, so HandleOneMessage really waits.
    constexpr int PerThread = 200;
    std::vector<std::thread> posters;
    for (int t = 0; t < Threads; ++t)
        posters.emplace_back([a, t] {
            for (int i = 0; i < PerThread; ++i) {
                PostMessageA(a, WM_USER, static_cast<WPARAM>(t), i);
                if (i % 50 == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    // Each call waits while the queue is empty; every message must arrive, each thread's in order.
    for (int n = 0; n < Threads * PerThread; ++n)
        HandleOneMessage();
    for (std::thread& t : posters)
        t.join();
    std::vector<LPARAM> next(Threads, 0);
    for (const TRecord& r : FSeen)
        EXPECT_EQ(r.FLParam, next[r.FWParam]++);
    EXPECT_EQ(FSeen.size(), static_cast<std::size_t>(Threads * PerThread));
}

// A waiter like a host's: it is asked to wait only while the queue is empty and produces
// the next message itself.
class TScriptedWaiter : public TMessageWaiter {
public:
    explicit TScriptedWaiter(HWND target) : FTarget(target) {}
    // Posts a message itself so that the call that waited has something to handle.
    void Wait(std::optional<std::chrono::milliseconds> timeout) override {
        FTimeouts.push_back(timeout);
        PostMessageA(FTarget, WM_USER + 9, 0, 0);
    }
    void Wake() override { ++FWakes; }

    HWND FTarget;
    std::vector<std::optional<std::chrono::milliseconds>> FTimeouts;
    std::atomic<int> FWakes{0};
};

// The first wait has no timer and gets no timeout. Under the virtual clock the 250 ms timer has
// not advanced, so the second wait gets exactly 250. The third message is already queued, since
// join finishes the post first, so there is no third wait.
TEST_F(MessagesTest, TheInstalledWaiterWaitsWithTheTimeUntilTheNextTimer) {
    HWND a = Window();
    TScriptedWaiter waiter(a);
    SetMessageWaiter(&waiter);
    UseVirtualClock();

    HandleOneMessage();
    SetTimer(a, 1, 250);
    HandleOneMessage();
    std::thread([a] { PostMessageA(a, WM_USER, 0, 0); }).join();
    HandleOneMessage(); // the queued message: no wait
    UseRealClock();

    EXPECT_EQ(waiter.FTimeouts, (std::vector<std::optional<std::chrono::milliseconds>>{
                                    std::nullopt, std::chrono::milliseconds(250)}));
    EXPECT_EQ(waiter.FWakes, 3); // two posts by the waiter, one from the other thread
    EXPECT_EQ(FSeen.back().FMsg, WM_USER);
}

} // namespace

// The SDL host on a real X display without a window manager: a private Xvfb, the sample
// program, and the X tools a user's actions and a screenshot come from. Also a window surface
// alone on such a display: what reaches the screen and what stays in memory. And the host
// in this process, for what a window manager asks of it.
#include "SdlHost.h"
#include "DisplayScale.h"
#include "SdlFormWindow.h"
#include "SdlSurface.h"
#include "XDesktop.h"

#include "platform/vcl/Form.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <signal.h>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testsupport;

TEST(DisplayScale, ComesFromTheVariablesElseTheXResources) {
    struct TCase {
        const char* Vexlor;
        const char* Gdk;
        std::string Resources;
        int Scale;
    };
    const TCase cases[] = {
        {nullptr, nullptr, "", 1},
        {nullptr, nullptr, "Xft.antialias:\t1\nXft.dpi:\t192\n", 2},
        {nullptr, nullptr, "Xft.dpi: 143.9\n", 1},
        {nullptr, nullptr, "Xft.dpi:\t144\n", 2},
        {nullptr, nullptr, "Xft.dpi:\t288\n", 3},
        {nullptr, nullptr, "Xcursor.size: 192\n", 1},
        {nullptr, "2", "Xft.dpi: 96\n", 2},
        {nullptr, "1", "Xft.dpi: 192\n", 2}, // GDK_SCALE=1 says nothing
        {"1", "2", "Xft.dpi: 192\n", 1},
        {"3", nullptr, "", 3},
        {"4", nullptr, "", 1}, // out of range: ignored
        {"2x", "3", "", 3},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(host::ChooseDisplayScale(c.Vexlor, c.Gdk, c.Resources), c.Scale)
            << (c.Vexlor ? c.Vexlor : "-") << " " << (c.Gdk ? c.Gdk : "-") << " " << c.Resources;
}

class SdlHostOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Have("Xvfb") || !Have("xdotool") || !Have("xwininfo") || !Have("import"))
            GTEST_SKIP() << "Xvfb, xdotool, xwininfo or import is missing";
        FXvfb = StartXvfb();
        ASSERT_GT(FXvfb, 0) << "Xvfb did not start";
        FWindows = fs::temp_directory_path() / ("sdlhost-" + std::to_string(getpid()));
        fs::create_directories(FWindows);
        setenv("VEXLOR_WINDOWS", FWindows.c_str(), 1);
        setenv("VEXLOR_HOST", "sdl", 1);
        unsetenv("VEXLOR_SCENARIO");
        // No desktop tray: the host's own notification area.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
        FProgram = Spawn({std::string(VEXLOR_BIN_DIR) + "/vexlor-sample"}, -1, FWindows / "log");
    }

    void TearDown() override {
        if (HasFailure() && fs::exists(FWindows / "log"))
            std::cerr << "DISPLAY " << getenv("DISPLAY") << ", program output:\n"
                      << Shell("cat " + (FWindows / "log").string());
        Stop(FProgram);
        Stop(FXvfb);
        if (!FWindows.empty())
            fs::remove_all(FWindows);
    }

    // The sample's window, opened with a double click on its tray icon.
    std::optional<TGeometry> OpenSampleWindow() {
        const auto tray = WaitFor("Notification area");
        if (!tray)
            return std::nullopt;
        return ActUntil("mousemove " + std::to_string(tray->Left + 14) + " " +
                            std::to_string(tray->Top + 13) +
                            " sleep 0.2 click --repeat 2 --delay 80 1",
                        "Vexlor Beispiel");
    }

    pid_t FXvfb = -1;
    pid_t FProgram = -1;
    fs::path FWindows;
};

TEST_F(SdlHostOnXvfb, TrayDoubleClickTitleDragAndScreenshot) {
    // The notification area sits in the bottom right corner of the screen.
    const auto tray = WaitFor("Notification area");
    ASSERT_TRUE(tray);
    EXPECT_EQ(tray->Left + tray->Width, 1024);
    EXPECT_EQ(tray->Top + tray->Height, 768);

    // A double click on the icon reaches the program, which shows its window at its place:
    // client 233 x 105 in a single frame (3 pixels) under a 19-pixel title bar.
    const auto form = OpenSampleWindow();
    ASSERT_TRUE(form) << "the double click did not reach the program";
    EXPECT_EQ(form->Left, 200);
    EXPECT_EQ(form->Top, 150);
    EXPECT_EQ(form->Width, 233 + 6);
    EXPECT_EQ(form->Height, 105 + 6 + 19);

    // Dragging the title bar by (100, 80) moves the window by as much.
    Shell("xdotool mousemove 300 160 mousedown 1 mousemove 340 190 sleep 0.1 mousemove 400 240 "
          "sleep 0.1 mouseup 1");
    const auto moved = WaitFor("Vexlor Beispiel", [](const TGeometry& g) { return g.Left == 300; });
    ASSERT_TRUE(moved) << "the title bar drag did not move the window";
    EXPECT_EQ(moved->Top, 230);

    const fs::path shot = fs::path(VEXLOR_BIN_DIR) / "sdlhost-root.png";
    fs::remove(shot);
    Shell("import -window root " + shot.string());
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 1000u);
}

// The sample's "Nachricht" button asks a yes/no question in a message box.
TEST_F(SdlHostOnXvfb, MessageBoxIsCentredModalAndAnswersFromTheKeyboard) {
    ASSERT_TRUE(OpenSampleWindow());
    const auto box = ActUntil("mousemove 263 192 click 1", "Vexlor Info"); // "Nachricht"
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->Left + box->Width / 2, 512, 1);
    EXPECT_NEAR(box->Top + box->Height / 2, 384, 1);

    // The box blocks its program's other windows: "Name..." does not open its dialog.
    Shell("xdotool mousemove 373 192 click 1 sleep 0.5");
    EXPECT_FALSE(Viewable("Name"));
    EXPECT_TRUE(Viewable("Vexlor Info"));

    // Enter presses the default button and closes the box; the program goes on.
    Shell("xdotool key Return");
    EXPECT_TRUE(WaitGone("Vexlor Info"));
    EXPECT_TRUE(ActUntil("mousemove 373 192 click 1", "Name"));
}

// Without a task bar, a minimized window waits as its title bar at the bottom left.
TEST_F(SdlHostOnXvfb, MinimizedWindowWaitsAtTheBottomAndRestores) {
    ASSERT_TRUE(OpenSampleWindow());
    const auto iconic = ActUntil("mousemove 408 162 click 1", "Vexlor Beispiel", // minimize
                                 [](const TGeometry& g) { return g.Top > 700; });
    ASSERT_TRUE(iconic);
    EXPECT_EQ(iconic->Left, 0);
    EXPECT_EQ(iconic->Top + iconic->Height, 768);
    const auto restored = ActUntil("mousemove 129 756 click 1", "Vexlor Beispiel", // restore
                                   [](const TGeometry& g) { return g.Top == 150; });
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->Left, 200);
    EXPECT_EQ(restored->Width, 239);
}

// The colours of the screen's top left corner (width x height) and how many pixels have each.
std::map<std::string, int> ScreenColours(int width, int height) {
    std::istringstream in(Shell("import -window root -crop " + std::to_string(width) + "x" +
                                std::to_string(height) +
                                "+0+0 -depth 8 -format %c histogram:info:-"));
    std::map<std::string, int> colours;
    std::string count;
    std::string rgb;
    while (in >> count >> rgb) {
        colours[rgb] = std::stoi(count);
        in.ignore(1000, '\n');
    }
    return colours;
}

// Kilobytes of this process's System V shared memory (the window images) that are resident.
int ResidentImageKb() {
    std::ifstream smaps("/proc/self/smaps");
    int kb = 0;
    bool image = false;
    const std::regex mapping("^[0-9a-f]+-[0-9a-f]+ .*");
    for (std::string line; std::getline(smaps, line);) {
        if (std::regex_match(line, mapping))
            image = line.find("/SYSV") != std::string::npos;
        else if (image && line.rfind("Rss:", 0) == 0)
            kb += std::stoi(line.substr(4));
    }
    return kb;
}

// SDL's video start-up looks for a D-Bus session bus; when there is none (as under Xvfb here),
// libdbus keeps a buffer it never frees. Not ours: the leak checker of the sanitizer build is
// told to pass over it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

class SdlSurfaceOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Have("Xvfb") || !Have("xwininfo") || !Have("import"))
            GTEST_SKIP() << "Xvfb, xwininfo or import is missing";
        FXvfb = StartXvfb();
        ASSERT_GT(FXvfb, 0) << "Xvfb did not start";
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        FWindow = SDL_CreateWindow("surface", 0, 0, Width, Height, SDL_WINDOW_BORDERLESS);
        ASSERT_TRUE(FWindow) << SDL_GetError();
        ASSERT_TRUE(WaitFor("surface"));
    }
    void TearDown() override {
        if (FWindow)
            SDL_DestroyWindow(FWindow);
        SDL_Quit();
        Stop(FXvfb);
    }

    static constexpr int Width = 400;
    static constexpr int Height = 300;
    pid_t FXvfb = -1;
    SDL_Window* FWindow = nullptr;
};

// After a push of the whole window the image's memory goes back to the system; a small repaint
// afterwards shows, and the display keeps everything else.
TEST_F(SdlSurfaceOnXvfb, AWholePushGivesTheImageBackAndTheDisplayKeepsThePixels) {
    host::TSdlSurface surface(FWindow);
    paint::TCanvas all = surface.Canvas();
    all.FillRect({0, 0, Width, Height}, 0xFFFF0000);
    // The painted pages count here only where the image is shared memory (a local display).
    const int painted = ResidentImageKb();
    surface.PresentAll();
    if (painted > 0) {
        EXPECT_GE(painted, Width * Height * 4 / 1024 - 4);
        EXPECT_LT(ResidentImageKb(), 16);
    }

    paint::TCanvas part = surface.Canvas();
    part.FillRect({10, 20, 30, 40}, 0xFF0000FF);
    surface.Present({{10, 20, 30, 40}});
    if (painted > 0) {
        EXPECT_LT(ResidentImageKb(), painted / 4);
    }

    const std::map<std::string, int> colours = ScreenColours(Width, Height);
    EXPECT_EQ(colours, (std::map<std::string, int>{{"(255,0,0)", Width * Height - 400},
                                                   {"(0,0,255)", 400}}));
}

// The host in this process on its own display, installed as a program's host is.
class SdlHostInProcess : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Have("Xvfb") || !Have("xwininfo"))
            GTEST_SKIP() << "Xvfb or xwininfo is missing";
        FXvfb = StartXvfb();
        ASSERT_GT(FXvfb, 0) << "Xvfb did not start";
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        FHost = std::make_unique<host::TSdlHost>();
        win::SetUserHost(FHost.get());
        vcl::SetFormHost(FHost.get());
        win::SetMessageWaiter(FHost.get());
    }
    void TearDown() override {
        while (!vcl::LiveForms().empty())
            vcl::Free(vcl::LiveForms().back());
        win::SetMessageWaiter(nullptr);
        vcl::SetFormHost(nullptr);
        win::SetUserHost(nullptr);
        FHost.reset();
        // SDL stays initialised until the process ends: SDL_Quit would unload the libraries it
        // opened itself, and the leak checker could then no longer tell libdbus's buffer (see
        // the suppression above) from a leak of ours.
        Stop(FXvfb);
    }

    // Queues an SDL event for the window, as the display would deliver it.
    static void Queue(const host::TSdlWindow& window, Uint32 type, Uint8 windowEvent,
                      SDL_Keycode key = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_WINDOWEVENT) {
            e.window.windowID = SDL_GetWindowID(window.Window());
            e.window.event = windowEvent;
        } else {
            e.key.windowID = SDL_GetWindowID(window.Window());
            e.key.keysym.sym = key;
        }
        SDL_PushEvent(&e);
    }

    pid_t FXvfb = -1;
    std::unique_ptr<host::TSdlHost> FHost;
};

// A window manager's close (Alt+F4, a task bar's close) for a window behind a message box is
// not carried out: the box's caller may be one of that window's handlers.
TEST_F(SdlHostInProcess, AWindowBehindAMessageBoxTakesNoCloseRequest) {
    auto* form = new vcl::TForm(nullptr);
    form->SetCaption("Vexlor");
    int closes = 0;
    form->OnClose = [&](vcl::TObject*, vcl::TCloseAction&) { ++closes; };
    form->Show();
    const host::TSdlFormWindow* window = FHost->WindowOf(*form);
    ASSERT_TRUE(window);
    Queue(*window, SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE);
    Queue(*window, SDL_KEYDOWN, 0, SDLK_RETURN); // the box takes the keyboard: OK
    EXPECT_EQ(win::MessageBoxA(form->Handle(), "Kein Adat-Monitoring möglich.", "Fehler",
                               win::MB_OK | win::MB_ICONERROR),
              win::IDOK);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(form->Visible());

    // Without a box the same request closes it.
    Queue(*window, SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE);
    FHost->Wait(0ms);
    EXPECT_EQ(closes, 1);
}

} // namespace

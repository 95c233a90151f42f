// The real vexl95 on a private X display, with what a desktop gives it: an XEmbed system tray
// (trayer) under a window manager (openbox), or a StatusNotifierWatcher on a private session
// bus, or neither. Skipped where these programs are missing.
#include "ManagerFixture.h"
#include "ProgramRun.h"
#include "XDesktop.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testsupport;

// The root window's direct children, as xwininfo lists them.
std::string TopLevelWindows() {
    return Shell("xwininfo -root -children 2>/dev/null");
}

struct TPlace {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::string Parent;
};

// The absolute place and the parent window id of the window with this id or name (xwininfo's
// arguments: "-id ID" or "-name NAME").
std::optional<TPlace> PlaceOf(const std::string& which) {
    const std::string info = Shell("xwininfo " + which + " 2>/dev/null");
    const std::string tree = Shell("xwininfo -children " + which + " 2>/dev/null");
    std::smatch l, t, w, h, p;
    if (!std::regex_search(info, l, std::regex("Absolute upper-left X:\\s+(-?\\d+)")) ||
        !std::regex_search(info, t, std::regex("Absolute upper-left Y:\\s+(-?\\d+)")) ||
        !std::regex_search(info, w, std::regex("Width:\\s+(\\d+)")) ||
        !std::regex_search(info, h, std::regex("Height:\\s+(\\d+)")) ||
        !std::regex_search(tree, p, std::regex("Parent window id:\\s+(0x[0-9a-f]+)")))
        return std::nullopt;
    return TPlace{std::stoi(l[1]), std::stoi(t[1]), std::stoi(w[1]), std::stoi(h[1]), p[1]};
}

std::string RootId() {
    std::smatch m;
    const std::string info = Shell("xwininfo -root 2>/dev/null");
    return std::regex_search(info, m, std::regex("Window id:\\s+(0x[0-9a-f]+)")) ? m[1].str() : "";
}

bool operator==(const TPlace& a, const TPlace& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

// The manager's open pop-up menu: a shown window of the program marked as a pop-up menu, once
// it stands still (a menu just shown may still be moved to its place or sized to its items).
std::optional<TPlace> PopupMenu() {
    std::istringstream ids(Shell("xdotool search --onlyvisible --classname vexl95 2>/dev/null"));
    for (std::string id; ids >> id;) {
        if (Shell("xprop -id " + id + " _NET_WM_WINDOW_TYPE 2>/dev/null").find("POPUP_MENU") ==
            std::string::npos)
            continue;
        std::optional<TPlace> place = PlaceOf("-id " + id);
        for (int look = 0; place && look < 50; ++look) {
            std::this_thread::sleep_for(100ms);
            std::optional<TPlace> again = PlaceOf("-id " + id);
            if (again && *again == *place)
                return place;
            place = again;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

bool Exited(pid_t pid, int& code) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid)
        return false;
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

class ManagerOnDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "xprop", "import"})
            if (!Have(tool))
                GTEST_SKIP() << tool << " is missing";
        FXvfb = StartXvfb();
        ASSERT_GT(FXvfb, 0) << "Xvfb did not start";
        // No session bus unless a test starts its own.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    }

    void TearDown() override {
        if (HasFailure())
            std::cerr << "DISPLAY " << getenv("DISPLAY") << ", manager output:\n"
                      << ReadFile(FSystem.Home() / "output.txt")
                      << ReadFile(FSystem.Home() / "errors.txt");
        if (FManager > 0) {
            kill(FManager, SIGKILL);
            waitpid(FManager, nullptr, 0);
        }
        for (pid_t pid : FHelpers)
            Stop(pid);
        Stop(FXvfb);
    }

    void StartManager(const std::string& scale = "1") {
        FManager = StartBuiltProgram(
            "vexl95", {},
            ProgramEnvironment(FSystem.WindowsDir(), FSystem.Home(),
                               {"VEXLOR_HOST=sdl", std::string("DISPLAY=") + getenv("DISPLAY"),
                                "VEXLOR_SCALE=" + scale, "LSAN_OPTIONS=detect_leaks=0"}),
            FSystem.Home(), FSystem.Home() / "output.txt", FSystem.Home() / "errors.txt");
    }

    // Ends the manager through the last item ("Beenden") of the menu that `openAction` opens:
    // its exit code, or -1. As a user would, it opens the menu again and clicks the item again
    // while the manager runs (on a loaded machine a click can reach the menu before the menu
    // takes input); only the liveness limit ends the attempts.
    int EndThroughMenu(const std::string& openAction) {
        int code = -1;
        bool ended = false;
        const auto exited = [&] { return ended || (ended = Exited(FManager, code)); };
        for (auto end = std::chrono::steady_clock::now() + Liveness;
             !exited() && std::chrono::steady_clock::now() < end;) {
            std::optional<TPlace> menu = PopupMenu();
            if (!menu) {
                Shell(openAction);
                WaitUntil([&] { return (menu = PopupMenu()).has_value() || exited(); }, 5s);
            }
            // What each attempt saw, for a failure's report.
            std::cerr << "menu: "
                      << (menu
                              ? std::to_string(menu->Left) + "," + std::to_string(menu->Top) + " " +
                                    std::to_string(menu->Width) + "x" + std::to_string(menu->Height)
                              : std::string("not shown"))
                      << "\n";
            if (menu && !exited())
                Shell("xdotool mousemove " + std::to_string(menu->Left + menu->Width / 2) + " " +
                      std::to_string(menu->Top + menu->Height - 10) + " sleep 0.2 click 1");
            WaitUntil(exited, 5s);
        }
        if (ended)
            FManager = -1;
        return code;
    }

    // Waits for the manager to end: its exit code, or -1.
    int ManagerExit() {
        int code = -1;
        if (WaitUntil([&] { return Exited(FManager, code); }))
            FManager = -1;
        return code;
    }

    pid_t Helper(const std::vector<std::string>& argv, const fs::path& log = {}) {
        FHelpers.push_back(Spawn(argv, -1, log));
        return FHelpers.back();
    }

    TManagerFixture FSystem;
    pid_t FXvfb = -1;
    pid_t FManager = -1;
    std::vector<pid_t> FHelpers;
};

TEST_F(ManagerOnDesktop, DocksIntoTheXTrayReDocksAfterItsRestartAndEndsFromItsMenu) {
    if (!Have("trayer") || !Have("openbox"))
        GTEST_SKIP() << "trayer or openbox is missing";
    Helper({"openbox"}, FSystem.Home() / "openbox.txt");
    const std::vector<std::string> trayer{
        "trayer",   "--edge", "bottom",        "--align", "right",         "--widthtype", "request",
        "--height", "24",     "--SetDockType", "true",    "--transparent", "false"};
    pid_t tray = Helper(trayer);
    ASSERT_TRUE(WaitUntil([] { return PlaceOf("-name panel").has_value(); }));
    StartManager();

    // The icon is a child of the tray's window; no window of the manager is top-level.
    const std::string root = RootId();
    std::optional<TPlace> icon;
    const auto docked = [&] {
        icon = PlaceOf("-name 'Vexlor tray icon'");
        return icon && icon->Parent != root;
    };
    ASSERT_TRUE(WaitUntil(docked)) << TopLevelWindows();
    EXPECT_EQ(TopLevelWindows().find("Notification area"), std::string::npos);
    EXPECT_EQ(TopLevelWindows().find("Vexlor tray icon"), std::string::npos);

    // The tray ends: the icon shows in the manager's own notification area meanwhile; a new
    // tray takes it back.
    Stop(tray);
    EXPECT_TRUE(WaitUntil([] { return Viewable("Notification area"); }));
    tray = Helper(trayer);
    ASSERT_TRUE(WaitUntil(docked)) << TopLevelWindows();
    EXPECT_TRUE(WaitGone("Notification area"));

    // A double click on the docked icon opens the mixer control window.
    const std::string centre = std::to_string(icon->Left + icon->Width / 2) + " " +
                               std::to_string(icon->Top + icon->Height / 2);
    ASSERT_TRUE(
        ActUntil("mousemove " + centre + " sleep 0.2 click --repeat 2 --delay 80 1", "Vexlor"));

    // A right click offers the menu; "Beenden" ends the program with the window's state saved.
    EXPECT_EQ(EndThroughMenu("xdotool mousemove " + centre + " sleep 0.2 click 3"), 0);
    EXPECT_NE(FSystem.IniText().find("[Vexlor]"), std::string::npos);
}

TEST_F(ManagerOnDesktop, RegistersAStatusNotifierItemWhoseActivateAndMenuWork) {
    if (!Have("dbus-daemon") || !Have("dbus-send"))
        GTEST_SKIP() << "dbus-daemon or dbus-send is missing";
    const fs::path bus = FSystem.Home() / "bus";
    Helper({"dbus-daemon", "--session", "--nofork", "--address=unix:path=" + bus.string()});
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(bus); }));
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus.string()).c_str(), 1);
    const fs::path items = FSystem.Home() / "watcher.txt";
    Helper({testsupport::BinDir() + "/sni-test-watcher"}, items);
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(items).find("ready") != std::string::npos; }));
    StartManager();

    std::string name;
    const std::regex registered(R"(org\.kde\.StatusNotifierItem-\d+-\d+)");
    ASSERT_TRUE(WaitUntil([&] {
        const std::string text = ReadFile(items);
        std::smatch m;
        if (std::regex_search(text, m, registered))
            name = m[0].str();
        return !name.empty();
    })) << ReadFile(items);
    const std::string item =
        "dbus-send --session --print-reply --dest=" + name + " /StatusNotifierItem ";
    EXPECT_NE(Shell(item + "org.freedesktop.DBus.Properties.Get "
                           "string:org.kde.StatusNotifierItem string:ToolTip")
                  .find("Einstellungen für Vexlor"),
              std::string::npos);
    EXPECT_FALSE(WindowGeometry("Notification area"));

    // Activate opens the mixer control window as a double click does.
    EXPECT_FALSE(Viewable("Vexlor"));
    Shell(item + "org.kde.StatusNotifierItem.Activate int32:0 int32:0");
    EXPECT_TRUE(WaitUntil([] { return Viewable("Vexlor"); }));

    // ContextMenu offers the tray menu at the given point.
    EXPECT_EQ(EndThroughMenu(item + "org.kde.StatusNotifierItem.ContextMenu int32:500 int32:400"),
              0);
}

TEST_F(ManagerOnDesktop, WithoutTrayOrWatcherItsOwnAreaIsAUtilityWindowAboveTheOthers) {
    StartManager();
    ASSERT_TRUE(WaitUntil([] { return Viewable("Notification area"); }));
    const std::string props =
        Shell("xprop -name 'Notification area' _NET_WM_WINDOW_TYPE _NET_WM_STATE");
    for (const char* mark : {"_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_STATE_ABOVE",
                             "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
        EXPECT_NE(props.find(mark), std::string::npos) << mark << " in " << props;
}

// At scale 2 every pixel is shown twice as wide and high; the mouse is mapped back.
TEST_F(ManagerOnDesktop, AtScale2TheMixerWindowIsTheScale1OneEnlargedAndClicksHitTheSameControl) {
    std::string shots[3];
    for (const int s : {1, 2}) {
        StartManager(std::to_string(s));
        ASSERT_TRUE(WaitUntil([] { return Viewable("Notification area"); }));
        const auto area = WindowGeometry("Notification area");
        ASSERT_TRUE(area);
        EXPECT_EQ(area->Width, 28 * s);
        const std::string centre = std::to_string(area->Left + area->Width / 2) + " " +
                                   std::to_string(area->Top + area->Height / 2);
        const auto mixer =
            ActUntil("mousemove " + centre + " sleep 0.2 click --repeat 2 --delay 80 1", "Vexlor");
        ASSERT_TRUE(mixer);
        EXPECT_EQ(mixer->Left, 40 * s);
        EXPECT_EQ(mixer->Top, 120 * s);
        EXPECT_EQ(mixer->Width, 176 * s);
        EXPECT_EQ(mixer->Height, 200 * s);
        shots[s] = (FSystem.Home() / ("mixer-" + std::to_string(s) + ".png")).string();
        Shell("sleep 0.5; import -window root -crop " + std::to_string(176 * s) + "x" +
              std::to_string(200 * s) + "+" + std::to_string(40 * s) + "+" +
              std::to_string(120 * s) + " " + shots[s]);
        // "Analog Inputs", 20 and 35 logical pixels into the window.
        EXPECT_TRUE(ActUntil("mousemove " + std::to_string((40 + 20) * s) + " " +
                                 std::to_string((120 + 35) * s) + " click 1",
                             "Analog Input"));
        kill(FManager, SIGTERM);
        ASSERT_EQ(ManagerExit(), 0);
        fs::remove(FSystem.WindowsDir() / "Vexlormix.ini"); // the next run starts the same
    }
    const std::string enlarged = (FSystem.Home() / "mixer-1x2.png").string();
    Shell("convert " + shots[1] + " -filter point -resize 200% " + enlarged);
    EXPECT_EQ(Shell("compare -metric AE " + shots[2] + " " + enlarged + " null: 2>&1"), "0");
}

// Started without a terminal before the card is installed, the manager says so in a box.
TEST_F(ManagerOnDesktop, AMissingCardIsShownInABox) {
    fs::remove_all(FSystem.WindowsDir());
    StartManager();
    ASSERT_TRUE(WaitUntil([] { return Viewable("Vexlor Fehler"); }));
    // Enter answers the box, which has the keyboard (repeated while the box is still starting).
    int code = -1;
    EXPECT_TRUE(WaitUntil([&] {
        Shell("xdotool key Return");
        return Exited(FManager, code);
    }));
    FManager = -1;
    EXPECT_EQ(code, 0);
    EXPECT_NE(ReadFile(FSystem.Home() / "errors.txt").find("vexlor-sim install"),
              std::string::npos);
}

} // namespace

/*
 * Checks the headless host by driving FHost directly and reading what it wrote to FOut, one string
 * per line. Message boxes take queued answers, or their default button when none is queued. A tray
 * icon is kept as state that refuses what the shell would refuse. A restart request is only
 * recorded. An answer that fits no button ends the run by throwing TRunEnd.
 */
#include "platform/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace host {
namespace {

class HeadlessHost : public ::testing::Test {
protected:
    // Splits the transcript at newlines; getline drops each newline, so an entry holds only one
    // line's text.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(FOut.str());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // The members are built in declaration order: FOut before the transcript that writes into it,
    // and the transcript before the host that writes through it.
    std::ostringstream FOut;
    TTranscript FTranscript{FOut};
    THeadlessHost FHost{FTranscript};
};

TEST_F(HeadlessHost, MessageBoxesTakeQueuedAnswersInOrderElseTheirDefault) {
    // The second argument is the scenario line the answer came from; only an error names it, as
    // the next test shows.
    FHost.QueueAnswer(win::IDNO, 3);
    FHost.QueueAnswer(win::IDCANCEL, 4);
    EXPECT_EQ(FHost.MessageBox(nullptr, "Eins\r\n\"zwei\"", "Frage",
                               win::MB_YESNO | win::MB_ICONQUESTION),
              win::IDNO);
    EXPECT_EQ(FHost.MessageBox(nullptr, "t", "c", win::MB_OKCANCEL | win::MB_ICONWARNING),
              win::IDCANCEL);
    EXPECT_EQ(FHost.MessageBox(nullptr, "t", "c", win::MB_OK | win::MB_ICONERROR), win::IDOK);
    // No answer is left, so the box takes its default, and MB_DEFBUTTON2 makes that the second
    // button, No.
    EXPECT_EQ(FHost.MessageBox(nullptr, "t", "c", win::MB_YESNOCANCEL | win::MB_DEFBUTTON2),
              win::IDNO);
    EXPECT_EQ(FHost.MessageBox(nullptr, "t", "c", win::MB_OK | win::MB_ICONINFORMATION), win::IDOK);
    // Carriage return, line feed and quotes appear escaped in the text, and a box without an icon
    // flag is logged as icon=none.
    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{
            R"(messagebox caption="Frage" icon=question buttons=yesno text="Eins\r\n\"zwei\"" -> No)",
            R"(messagebox caption="c" icon=warning buttons=okcancel text="t" -> Cancel)",
            R"(messagebox caption="c" icon=error buttons=ok text="t" -> OK)",
            R"(messagebox caption="c" icon=none buttons=yesnocancel text="t" -> No)",
            R"(messagebox caption="c" icon=information buttons=ok text="t" -> OK)",
        }));
}

TEST_F(HeadlessHost, AnswerThatFitsNoButtonEndsTheRunAtItsBox) {
    FHost.QueueAnswer(win::IDYES, 9);
    try {
        FHost.MessageBox(nullptr, "t", "Info", win::MB_OK);
        ADD_FAILURE() << "the box returned";
    } catch (const TRunEnd& end) {
        EXPECT_EQ(end.ExitCode, ScenarioErrorExitCode);
    }
    // The box line carries no answer, and no exit line follows, because the host writes no exit
    // line itself.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  R"(messagebox caption="Info" icon=none buttons=ok text="t")",
                  R"(error "scenario line 9: answer Yes fits no button of the box \"Info\"")",
              }));
}

TEST_F(HeadlessHost, TrayIconIsStateThatRefusesWhatShellRefuses) {
    // The handle is a made-up value; the icon is identified by it together with uID, as the
    // failing calls for uID 3 show.
    auto* wnd = reinterpret_cast<win::HWND>(0x10);
    win::NOTIFYICONDATAA data;
    data.hWnd = wnd;
    data.uID = 2;
    data.uFlags = win::NIF_MESSAGE | win::NIF_TIP;
    data.uCallbackMessage = win::WM_USER + 102;
    std::memset(data.szTip, 'x', sizeof data.szTip); // no terminating zero: 64 characters

    // The whole 64-character tip is logged, so the host reads no further than the buffer even
    // without a terminating zero.
    EXPECT_TRUE(FHost.NotifyIcon(win::NIM_ADD, data));
    // A second add for the same window and ID fails and writes no transcript line.
    EXPECT_FALSE(FHost.NotifyIcon(win::NIM_ADD, data));
    std::strcpy(data.szTip, "neu");
    data.uFlags = win::NIF_TIP;
    data.uCallbackMessage = 0; // not valid without NIF_MESSAGE: the old one stays
    EXPECT_TRUE(FHost.NotifyIcon(win::NIM_MODIFY, data));
    ASSERT_TRUE(FHost.Tray().First());
    EXPECT_EQ(FHost.Tray().First()->CallbackMessage, win::WM_USER + 102);
    EXPECT_EQ(FHost.Tray().First()->Id, 2u);

    // Same window with another ID: modify and delete both fail, and nothing is logged for them.
    win::NOTIFYICONDATAA other = data;
    other.uID = 3;
    EXPECT_FALSE(FHost.NotifyIcon(win::NIM_MODIFY, other));
    EXPECT_FALSE(FHost.NotifyIcon(win::NIM_DELETE, other));
    EXPECT_TRUE(FHost.NotifyIcon(win::NIM_DELETE, data));
    // Deleting an icon that is already gone fails, and afterwards the tray is empty.
    EXPECT_FALSE(FHost.NotifyIcon(win::NIM_DELETE, data));
    EXPECT_FALSE(FHost.Tray().First());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"tray add tip=\"" + std::string(64, 'x') + "\"",
                                                 "tray modify tip=\"neu\"", "tray delete"}));
}

TEST_F(HeadlessHost, RestartIsRecordedAndEndsTheRun) {
    EXPECT_FALSE(FHost.ExitRequested());
    // The call returns instead of throwing; the runner test shows the run ending at the next wait.
    FHost.ExitWindows(win::EWX_REBOOT | win::EWX_FORCE);
    EXPECT_TRUE(FHost.ExitRequested());
    EXPECT_EQ(Lines(), std::vector<std::string>{"restart requested"});
}

} // namespace
} // namespace host

/*
 * Checks which button answers a message box by default, and checks the user host that MessageBoxA,
 * MessageBeep, Shell_NotifyIconA and ExitWindowsEx go through. The recording host logs each call
 * and answers from its queue, or with the default button when the queue is empty. The default host
 * is shared by the whole process, so the tests Clear it before and after use.
 */
#include "platform/win/recordinghost.h"
#include "platform/win/user.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace win;

namespace {

TEST(UserTest, TheDefaultAnswerIsTheDefaultButton) {
    struct TCase {
        UINT FType;
        int FAnswer;
    };
    for (const TCase& c :
         {TCase{MB_OK | MB_ICONERROR, IDOK}, TCase{MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
          TCase{MB_YESNO | MB_ICONQUESTION, IDYES}, TCase{MB_YESNO | MB_DEFBUTTON2, IDNO},
          TCase{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
          TCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY}, TCase{MB_RETRYCANCEL, IDRETRY},
          TCase{MB_YESNO | MB_DEFBUTTON3, IDYES}, // no third button
          TCase{MB_OK | MB_DEFBUTTON2 | MB_SYSTEMMODAL, IDOK}}) {
        SCOPED_TRACE(c.FType);
        EXPECT_EQ(DefaultMessageBoxAnswer(c.FType), c.FAnswer);
    }
}

TEST(UserTest, TheRecordingHostRecordsAndAnswers) {
    TRecordingUserHost& host = DefaultUserHost();
    host.Clear();
    // Nothing is queued, so the second button of Yes/No answers.
    EXPECT_EQ(MessageBoxA(nullptr, "Text\r\nline", "Caption", MB_YESNO | MB_DEFBUTTON2), IDNO);
    host.QueueAnswer(IDYES);
    // The queued answer beats the default, and a null caption is logged as "Error".
    EXPECT_EQ(MessageBoxA(nullptr, "Again", nullptr, MB_YESNO | MB_DEFBUTTON2), IDYES);
    MessageBeep(MB_ICONEXCLAMATION);
    NOTIFYICONDATAA icon;
    std::strcpy(icon.szTip, "Tip");
    EXPECT_TRUE(Shell_NotifyIconA(NIM_ADD, &icon));
    // A null data pointer is refused and not logged, which is why one icon is recorded.
    EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, nullptr));
    EXPECT_TRUE(ExitWindowsEx(EWX_REBOOT | EWX_FORCE, 0));

    ASSERT_EQ(host.MessageBoxes().size(), 2u);
    EXPECT_EQ(host.MessageBoxes()[0].FText, "Text\r\nline");
    EXPECT_EQ(host.MessageBoxes()[0].FCaption, "Caption");
    EXPECT_EQ(host.MessageBoxes()[0].FAnswer, IDNO);
    EXPECT_EQ(host.MessageBoxes()[1].FCaption, "Error");
    EXPECT_EQ(host.Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    ASSERT_EQ(host.NotifyIcons().size(), 1u);
    EXPECT_STREQ(host.NotifyIcons()[0].FData.szTip, "Tip");
    EXPECT_EQ(host.ExitRequests(), std::vector<UINT>{EWX_REBOOT | EWX_FORCE});
    host.Clear();
}

TEST(UserTest, AnInstalledHostTakesTheCalls) {
    DefaultUserHost().Clear();
    TRecordingUserHost mine;
    SetUserHost(&mine);
    mine.QueueAnswer(IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_OKCANCEL), IDCANCEL);
    // Null reinstalls the default host.
    SetUserHost(nullptr);
    EXPECT_EQ(&UserHost(), &DefaultUserHost());
    EXPECT_EQ(mine.MessageBoxes().size(), 1u);
    // While another host is installed, the default host gets none of the calls.
    EXPECT_TRUE(DefaultUserHost().MessageBoxes().empty());
}

} // namespace

// The system menu, icons and ini files that windows use beside the class library.
#include "TestHost.h"

#include "platform/vcl/IniFiles.h"

#include "platform/win/icons.h"
#include "platform/win/menus.h"

#include <filesystem>
#include <fstream>

namespace vcl::test {
namespace {

// Renders a menu by position: an item with empty text (a separator) becomes "-", and a checked
// item gets "[x]" in front, so a whole menu can be compared as one vector.
std::vector<std::string> MenuTexts(win::HMENU menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < win::GetMenuItemCount(menu); ++i) {
        std::string text = win::MenuItemText(menu, i);
        bool checked = win::GetMenuState(menu, i, win::MF_BYPOSITION) & win::MF_CHECKED;
        texts.push_back(text.empty() ? "-" : (checked ? "[x]" : "") + text);
    }
    return texts;
}

// Checks that GetSystemMenu hands back the same handle each time, that appended items follow the
// standard ones, and that modify, check and revert act on items by command id. An unknown id such
// as 0x999 makes ModifyMenuA fail.
TEST_F(TVclTest, SystemMenuKeepsAppendedItemsAndModifiesThemByCommand) {
    auto* form = new TForm(nullptr);
    win::HMENU menu = win::GetSystemMenu(form->Handle(), win::FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(win::GetSystemMenu(form->Handle(), win::FALSE), menu); // the same menu each time
    int standard = win::GetMenuItemCount(menu);
    // Close is the last standard item, so the standard count marks where the appended items begin,
    // whatever the standard list holds.
    EXPECT_EQ(win::GetMenuItemID(menu, standard - 1), win::SC_CLOSE);

    win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenuA(menu, win::MF_STRING | win::MF_CHECKED, 0x120, " P&eak Meter");
    win::AppendMenuA(menu, win::MF_STRING, 0x130, " Info...");
    EXPECT_TRUE(
        win::ModifyMenuA(menu, 0x120, win::MF_BYCOMMAND | win::MF_STRING, 0x120, " P&eak Meter"));
    EXPECT_FALSE(win::ModifyMenuA(menu, 0x999, win::MF_BYCOMMAND, 0x999, "x"));
    // Slicing from `standard` compares only the appended items. The modified item shows no "[x]"
    // because ModifyMenuA replaced it without MF_CHECKED.
    std::vector<std::string> texts = MenuTexts(menu);
    EXPECT_EQ(std::vector<std::string>(texts.begin() + standard, texts.end()),
              (std::vector<std::string>{"-", " P&eak Meter", " Info..."}));
    win::CheckMenuItem(menu, 0x130, win::MF_BYCOMMAND | win::MF_CHECKED);
    EXPECT_EQ(MenuTexts(menu).back(), "[x] Info...");

    // The old handle still counts items after the revert, because the revert refills the same menu
    // object.
    EXPECT_EQ(win::GetSystemMenu(form->Handle(), win::TRUE), nullptr); // revert
    EXPECT_EQ(win::GetMenuItemCount(menu), standard);
}

// As on Windows, there is nothing to restore while the window is in its normal state.
TEST_F(TVclTest, SystemMenuRestoreItemIsGreyedExactlyInTheNormalState) {
    auto* form = new TForm(nullptr);
    // The menu is fetched again on every check, and the restore item is looked up by command, not
    // by position.
    const auto greyed = [form] {
        const win::HMENU menu = win::GetSystemMenu(form->Handle(), win::FALSE);
        return (win::GetMenuState(menu, win::SC_RESTORE, win::MF_BYCOMMAND) & win::MF_GRAYED) != 0;
    };
    EXPECT_TRUE(greyed());
    // Each non-normal state is followed by a return to normal, so greying is checked in both
    // directions. On failure the state is printed as a number.
    const std::pair<TWindowState, bool> steps[] = {{TWindowState::wsMaximized, false},
                                                   {TWindowState::wsNormal, true},
                                                   {TWindowState::wsMinimized, false},
                                                   {TWindowState::wsNormal, true}};
    for (const auto& [state, expected] : steps) {
        form->SetWindowState(state);
        EXPECT_EQ(greyed(), expected) << static_cast<int>(state);
    }
    EXPECT_EQ(win::MenuItemText(win::GetSystemMenu(form->Handle(), win::FALSE), 0),
              "&Wiederherstellen");
}

// "mixericon" finds "MixerIcon" because names compare without case, and each load yields its own
// handle. The count rises by 2: three icons are loaded (a, b and the application icon) and only a
// is destroyed.
TEST(Icons, RegisteredIconsLoadAsSeparateHandlesUntilDestroyed) {
    win::RegisterIconResource("MixerIcon", {2, 1, {0xFFFF0000u, 0u}});
    int before = win::LiveIconCount();
    win::HICON a = win::LoadIconA(nullptr, "mixericon");
    win::HICON b = win::LoadIconA(nullptr, "MixerIcon");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(win::GetIconImage(a)->Pixels[0], 0xFFFF0000u);
    EXPECT_EQ(win::LoadIconA(nullptr, "NoSuchIcon"), nullptr);
    EXPECT_NE(win::LoadIconA(nullptr, win::IDI_APPLICATION), nullptr);
    EXPECT_TRUE(win::DestroyIcon(a));
    // A destroyed handle is unknown to the store, so destroying it again fails and its image is
    // gone.
    EXPECT_FALSE(win::DestroyIcon(a));
    EXPECT_EQ(win::GetIconImage(a), nullptr);
    EXPECT_EQ(win::LiveIconCount(), before + 2);
}

// The expected values show the rules: an optional sign and leading spaces are accepted, "$" and
// "0x" mean hexadecimal, and "$FFFFFFFF" wraps to -1. Trailing text, trailing spaces, an empty
// string and 2147483648 (one past the int maximum) all fall back to the default 99.
TEST(IniFile, IntegersFollowTheLibrarysConversionRules) {
    struct Case {
        const char* Text;
        int Expected;
    };
    const Case cases[] = {{"42", 42},   {"-7", -7},    {"+3", 3},          {"$1F", 31},
                          {"0x1F", 31}, {"12abc", 99}, {"", 99},           {"True", 99},
                          {"  5", 5},   {"5 ", 99},    {"2147483648", 99}, {"$FFFFFFFF", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(StrToIntDef(c.Text, 99), c.Expected) << c.Text;
    // The error message quotes the rejected text, so an empty input appears as ''.
    EXPECT_THROW(StrToInt("abc"), EConvertError);
    try {
        StrToInt("");
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
}

// Section and key names are looked up without regard to case ("mixer", "LEFT", "onTop"), and
// sections are listed in the order they were written.
TEST(IniFile, WritesAndReadsThroughTheProfileFunctions) {
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "vcl_ini_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    TIniFile ini((dir / "Vexlormix.ini").string());
    ini.WriteInteger("Mixer", "Left", -12);
    ini.WriteBool("Mixer", "OnTop", true);
    ini.WriteString("Other", "Name", "x");
    EXPECT_EQ(ini.ReadInteger("mixer", "LEFT", 0), -12);
    EXPECT_TRUE(ini.ReadBool("Mixer", "OnTop", false));
    EXPECT_EQ(ini.ReadString("Mixer", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Mixer", "Other"}));
    EXPECT_TRUE(ini.ValueExists("Mixer", "onTop"));
    ini.EraseSection("Other");
    EXPECT_FALSE(ini.SectionExists("Other"));

    // The folder "missing" is never created, so the write must throw, and ADD_FAILURE is reached
    // only if it does not. The message names the file.
    TIniFile unwritable((dir / "missing" / "x.ini").string());
    try {
        unwritable.WriteString("A", "B", "C");
        ADD_FAILURE() << "no error for a missing folder";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + unwritable.FileName());
    }
    std::filesystem::remove_all(dir);
}

TEST(IniFile, SectionAndKeyListsAreReadWholeWhateverTheirSize) {
    // 3000 names of 24 characters: about 75 KB of list, more than twice the first buffer.
    constexpr int Count = 3000;
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "vcl_ini_lists";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "system.ini";
    {
        std::ofstream out(file);
        out << "[Keys]\n";
        for (int i = 0; i < Count; ++i)
            out << "key number " << 1000000000000 + i << "=1\n";
        for (int i = 0; i < Count; ++i)
            out << "[Section number " << 100000000 + i << "]\n";
        out << "[Vexlor last]\n";
    }
    TIniFile ini(file.string());
    const std::vector<std::string> sections = ini.ReadSections();
    // Count + 2 covers "Keys", the 3000 numbered sections and "Vexlor last", which is written last
    // to show the list was not cut short.
    ASSERT_EQ(sections.size(), Count + 2u);
    EXPECT_EQ(sections.back(), "Vexlor last");
    const std::vector<std::string> keys = ini.ReadSection("Keys");
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(Count));
    EXPECT_EQ(keys.back(), "key number " + std::to_string(1000000000000 + Count - 1));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace vcl::test

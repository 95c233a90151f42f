// Preset text: what a saved preset holds and that it reads back to the same settings.
#include "Presets.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace {

using namespace vexlctl;

// Two cards go through FormatPreset and ParsePreset: the first with several mixer fields changed,
// the second with one. Applying each parsed card to default settings must give back every key's
// value.
TEST(PresetText, ReadsBackWhatWasSaved) {
    TCardSettings first;
    first.Mixer.Gains = {0xC000, 0x6C00};
    first.Mixer.AnalogMonitor.Bytes[1] = 2;
    first.Mixer.DigitalMonitor.Bytes[0] = 3;
    first.Mixer.AnalogSource.Bytes[0] = 4;
    first.Mixer.AnalogSource.Bytes[2] = 7;
    first.Mixer.Format.Flags = 0x13;
    TCardSettings second;
    second.Mixer.DigitalSource.Bytes[0] = 2;
    const TCardSettings cards[] = {first, second};

    auto parsed = ParsePreset(FormatPreset(cards));
    ASSERT_TRUE(std::holds_alternative<TPreset>(parsed)) << std::get<std::string>(parsed);
    const TPreset& preset = std::get<TPreset>(parsed);
    ASSERT_EQ(preset.Cards.size(), 2u);
    for (int card = 0; card < 2; ++card) {
        TCardSettings restored;
        TMixerRecordSet touched{};
        // Starting from default settings means that a key missing from the text compares as the
        // default, not as the saved value.
        Apply(preset.Cards.at(card), restored, touched);
        for (const TSettingKey& key : SettingKeys()) {
            // A monitoring route of 0 has no name: it is left out and stays as it was.
            if (key.Format(key.Get(cards[card])) == "0" && key.Choices.size() != 0)
                continue;
            EXPECT_EQ(key.Get(restored), key.Get(cards[card])) << card << " " << key.Name;
        }
    }
}

TEST(PresetText, NamesThatCouldLeaveTheFolderAreRefused) {
    // The refused names are the empty name, the dot names, names with a slash or a line feed, and
    // a name starting with a dot. Names with inner dots or spaces, or already ending in .preset,
    // are accepted.
    for (const char* name : {"", ".", "..", "../x", "a/b", ".x", "a\nb"})
        EXPECT_TRUE(PresetNameProblem(name).has_value()) << name;
    for (const char* name : {"Live set", "a..b", "x.preset", "Gig 2026-12-16"})
        EXPECT_FALSE(PresetNameProblem(name).has_value()) << name;
}

TEST(PresetText, OnlyTextWithACardSectionIsAPreset) {
    using namespace std::string_literals;
    // The s literals keep the bytes after an embedded NUL, which a plain character pointer would
    // cut off at the first one. A control character inside a comment line is refused too.
    const std::pair<std::string, std::string> cases[] = {
        {"", "no [card N] section"},
        {"# only a comment\n\n", "no [card N] section"},
        {"[card 1]\ndout.format=spdif\0garbage\n"s, "line 2: a control character"},
        {"\0\0\0\0"s, "line 1: a control character"},
        {"[card 1]\n# \x1b[2J\n", "line 2: a control character"},
    };
    for (const auto& [text, message] : cases) {
        auto parsed = ParsePreset(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << message;
        // The message must start with the expected text and must not carry a NUL byte from the
        // input.
        EXPECT_EQ(std::get<std::string>(parsed).find(message), 0u) << std::get<std::string>(parsed);
        EXPECT_EQ(std::get<std::string>(parsed).find('\0'), std::string::npos);
    }
    // Tabs and CR LF line ends are text.
    EXPECT_TRUE(
        std::holds_alternative<TPreset>(ParsePreset("[card 1]\r\n\tdout.format=spdif\r\n")));
}

// The environment of the test process changed for one test and put back after it.
class TEnvironment {
public:
    // Saves the variable's value at construction, and at destruction restores it or unsets it if
    // there was none. Only the name pointer is kept, so it must outlive the object, as string
    // literals do.
    explicit TEnvironment(const char* name) : FName(name) {
        if (const char* value = std::getenv(name))
            FValue = value;
    }
    ~TEnvironment() {
        if (FValue)
            ::setenv(FName, FValue->c_str(), 1);
        else
            ::unsetenv(FName);
    }

private:
    const char* FName;
    std::optional<std::string> FValue;
};

TEST(PresetFolder, WithoutHomeIsInTheUsersHomeFolderNeverTheCurrentOne) {
    const TEnvironment home("HOME"), config("XDG_CONFIG_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    // HOME unset, empty or relative must each give the folder under the home directory of the
    // user's passwd entry.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        if (value == nullptr)
            ::unsetenv("HOME");
        else
            ::setenv("HOME", value, 1);
        EXPECT_EQ(PresetFolder(), std::filesystem::path(user->pw_dir) / ".config/vexlor/presets")
            << (value ? value : "(unset)");
    }
}

TEST(PresetFile, AWriteRemovesTheTemporaryPresetsOfKilledWriters) {
    namespace fs = std::filesystem;
    const testsupport::TTempDir temp("vexlctl-presets");
    const fs::path folder = temp.Path();
    // The files expected to go have a leading dot, a .preset name and a six-character suffix. Each
    // kept file lacks one of these: a three-character suffix, no suffix, no leading dot, or no
    // .preset before the suffix.
    const char* left[] = {".Live set.preset.a1B2c3", ".b.preset.ZZZZZZ"};
    const char* kept[] = {".b.preset.abc", "b.preset", ".b.preset", "notes.txt.a1B2c3"};
    for (const char* name : left)
        std::ofstream(folder / name) << "left";
    for (const char* name : kept)
        std::ofstream(folder / name) << "kept";
    // Writing any preset into the folder is what clears the leftovers, and the written file itself
    // must still exist afterwards.
    WriteFileAtomically(folder / "a.preset", "[card 1]\n");
    for (const char* name : left)
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::exists(folder / "a.preset"));
}

} // namespace

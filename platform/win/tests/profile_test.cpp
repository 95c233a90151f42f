/*
 * Exercises the ini-file profile functions against a sample file with the irregular formatting of
 * real ini files. The fixture writes Sample into a fresh temporary Windows folder before each
 * test. Read and List wrap GetPrivateProfileStringA to fetch a single value or a NUL-separated
 * name list. Bare file names resolve inside the Windows folder without regard to case, so
 * "sample.INI" finds "Sample.ini". The tests cover parsing on read, truncation, integers, lists,
 * writes that keep untouched lines, deletion, error codes, full paths and concurrent writers.
 */
#include "TempDir.h"
#include "platform/win/paths.h"
#include "platform/win/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace win;
using testsupport::TTempWindowsDir;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// A file with the oddities that real ini files have.
constexpr const char* Sample = "stray=before the first section\r\n"
                               "[Main]\r\n"
                               "  Key1 =  value one  \t\r\n"
                               "KEY2=\"  quoted  \"\r\n"
                               "key3='single'\r\n"
                               "key4=\"mixed'\r\n"
                               ";key5=comment\r\n"
                               "key6=a ;no inline comment\r\n"
                               "#key7=hash\r\n"
                               "dup=first\r\n"
                               "dup=second\r\n"
                               "num=102abc\r\n"
                               "hex=0x1F\r\n"
                               "neg=-5\r\n"
                               "empty=\r\n"
                               "\r\n"
                               "  [ Spaced ]  trailing text\n"
                               "a=1\n"
                               "[main]\r\n"
                               "key1=shadowed\r\n"
                               "[Open\r\n"
                               "b=2\r\n";

class ProfileTest : public ::testing::Test {
protected:
    // The file is rewritten before every test because several tests change it.
    void SetUp() override { FWindows.Write("Sample.ini", Sample); }

    // The string is built from exactly the n characters reported, so nothing after the returned
    // length counts. The default "<default>" separates a missing key from an empty value.
    static std::string Read(const char* section, const char* key, const char* def = "<default>",
                            const char* file = "sample.INI") {
        char buffer[256];
        const DWORD n = GetPrivateProfileStringA(section, key, def, buffer, sizeof buffer, file);
        return std::string(buffer, n);
    }

    // The buffer is filled with '#' first, so a test can see which bytes the call actually wrote.
    // A null key asks for key names, or for section names when the section is null too.
    static std::string List(const char* section, DWORD size, DWORD* result = nullptr) {
        std::string buffer(size, '#');
        const DWORD n =
            GetPrivateProfileStringA(section, nullptr, "", buffer.data(), size, "sample.ini");
        if (result)
            *result = n;
        return buffer;
    }

    TTempWindowsDir FWindows;
};

TEST_F(ProfileTest, ReadsFollowTheWindowsRules) {
    struct TCase {
        const char* FSection;
        const char* FKey;
        const char* FValue;
    };
    // A section header counts even with blanks inside its brackets and text after them. Two
    // sections can share a name: "[Main]" and the later "[main]" both exist, and a lookup uses the
    // first, so key1 never reads "shadowed".
    for (const TCase& c : {
             TCase{"main", "key1", "value one"},            // names without case, value trimmed
             TCase{"  Main ", " KEY1  ", "value one"},      // arguments lose their spaces
             TCase{"\tMain", "key1", "<default>"},          // ... but not tabs
             TCase{"Main", "key2", "  quoted  "},           // one pair of quotes goes
             TCase{"Main", "key3", "single"},               //
             TCase{"Main", "key4", "\"mixed'"},             // unmatched quotes stay
             TCase{"Main", ";key5", "<default>"},           // comment lines hold no keys
             TCase{"Main", "key6", "a ;no inline comment"}, //
             TCase{"Main", "#key7", "hash"},                // "#" is no comment
             TCase{"Main", "dup", "first"},                 // the first key wins
             TCase{"Main", "empty", ""},                    //
             TCase{"Main", "stray", "<default>"},           // lines before any section
             TCase{"Spaced", "a", "1"},                     // blanks around the header
             TCase{"Open", "b", "2"},                       // a header without "]"
             TCase{"Main", "missing", "<default>"},         //
             TCase{"Missing", "key1", "<default>"},         //
         }) {
        // Labels any failure with the section and key of the case.
        SCOPED_TRACE(std::string(c.FSection) + "/" + c.FKey);
        EXPECT_EQ(Read(c.FSection, c.FKey), c.FValue);
    }
    // A file that does not exist yields the default.
    EXPECT_EQ(Read("Main", "key1", "x", "missing.ini"), "x");
    EXPECT_EQ(Read("Main", "missing", "def  "), "def"); // the default loses trailing spaces
    // A null default gives an empty result.
    EXPECT_EQ(Read("Main", "missing", nullptr), "");
}

TEST_F(ProfileTest, ReadsAreCutToTheBuffer) {
    char buffer[4] = "###";
    // A 4-byte buffer holds 3 characters and the terminator, so "value one" comes back as "val"
    // and the count is size - 1.
    EXPECT_EQ(GetPrivateProfileStringA("Main", "key1", "", buffer, 4, "sample.ini"), 3u);
    EXPECT_STREQ(buffer, "val");
}

TEST_F(ProfileTest, IntegersAreTheLeadingDigits) {
    struct TCase {
        const char* FKey;
        UINT FValue;
    };
    // The number is read from the leading digits: "102abc" gives 102, "0x1F" is read as hex 31,
    // and "-5" wraps into UINT. "value one" has no digits and gives 0, not the default, while an
    // empty value falls back to 99 just like a missing key.
    for (const TCase& c : {TCase{"num", 102}, TCase{"hex", 31}, TCase{"neg", UINT(-5)},
                           TCase{"key1", 0}, TCase{"empty", 99}, TCase{"missing", 99}}) {
        SCOPED_TRACE(c.FKey);
        EXPECT_EQ(GetPrivateProfileIntA("Main", c.FKey, 99, "sample.ini"), c.FValue);
    }
}

TEST_F(ProfileTest, ListsAreNulSeparatedInFileOrder) {
    DWORD n = 0;
    // Section names come in file order. The duplicate "main" has its own entry, "Spaced" is
    // trimmed, and "Open" counts without its "]". The stray line before the first header forms no
    // section.
    const std::string all = "Main\0Spaced\0main\0Open\0\0"s;
    EXPECT_EQ(List(nullptr, 64, &n).substr(0, all.size()), all);
    // The count leaves out only the final NUL: 5 + 7 + 5 + 5 = 22 of the 23 bytes.
    EXPECT_EQ(n, all.size() - 1);

    char names[64];
    // The dedicated section-name call gives the same count as listing with a null section.
    EXPECT_EQ(GetPrivateProfileSectionNamesA(names, sizeof names, "sample.ini"), n);

    // Too small: the last name is cut and two NULs end the list.
    EXPECT_EQ(List(nullptr, 8, &n), "Main\0S\0\0"s);
    // With 8 bytes, "Main\0" takes 5, "S\0" takes 2 and the closing NUL 1. The count is 6, which
    // is size - 2.
    EXPECT_EQ(n, 6u);

    // Keys keep the file's spelling and order. Lines starting with ';' are skipped, "#key7" is a
    // key, and both "dup" lines are listed.
    const std::string keys =
        "Key1\0KEY2\0key3\0key4\0key6\0#key7\0dup\0dup\0num\0hex\0neg\0empty\0\0"s;
    EXPECT_EQ(List("MAIN", 128).substr(0, keys.size()), keys);
    // A missing section writes only the two closing NULs; the last two '#' bytes stay untouched.
    EXPECT_EQ(List("Missing", 4), "\0\0##"s);
}

TEST_F(ProfileTest, AWriteCreatesFileAndSection) {
    // A new file gets the section header and the key, each line ended by CR LF.
    ASSERT_TRUE(WritePrivateProfileStringA("Window", "Left", "10", "New.ini"));
    EXPECT_EQ(FWindows.Read("New.ini"), "[Window]\r\nLeft=10\r\n");
    // " window " and "Top " are trimmed and match the existing section. "new.ini" and "NEW.INI"
    // reach the same New.ini. A new section is appended after a blank line, and the value " v " is
    // stored unchanged.
    ASSERT_TRUE(WritePrivateProfileStringA(" window ", "Top ", "20", "new.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA("Other", "x", " v ", "NEW.INI"));
    EXPECT_EQ(FWindows.Read("New.ini"),
              "[Window]\r\nLeft=10\r\nTop=20\r\n\r\n[Other]\r\nx= v \r\n");
    EXPECT_EQ(Read("Other", "x", "", "new.ini"), "v"); // written as given, read trimmed
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(FWindows.Root()), fs::directory_iterator{}),
              3); // SYSTEM, Sample.ini, New.ini
}

TEST_F(ProfileTest, AWriteRemovesTheTemporaryFilesAKilledWriterLeft) {
    // A writer killed between its temporary file and the rename leaves "NAME.XXXXXX" behind;
    // files that only look alike stay.
    for (const char* name : {"Vexlormix.ini.a1B2c3", "Vexlormix.ini.zzzzzz", "Vexlormix.ini.abc",
                             "Vexlormix.ini.abcdefg", "Other.ini.a1B2c3", "Vexlormix.ini.ab-def"})
        FWindows.Write(name, "left");
    // Only "Vexlormix.ini." followed by exactly six letters or digits is removed, as in a1B2c3 and
    // zzzzzz. Three or seven characters, a '-', or another base name such as Other.ini all keep
    // the file.
    ASSERT_TRUE(WritePrivateProfileStringA("Main", "Key", "1", "Vexlormix.ini"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(FWindows.Root()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Other.ini.a1B2c3", "SYSTEM", "Sample.ini",
                                               "Vexlormix.ini", "Vexlormix.ini.ab-def",
                                               "Vexlormix.ini.abc", "Vexlormix.ini.abcdefg"}));
}

TEST_F(ProfileTest, AWriteChangesAKeyInPlaceAndKeepsEverythingElse) {
    // The key line is replaced by "Key1=new" in the file's own spelling of the key. All other
    // lines keep their bytes.
    ASSERT_TRUE(WritePrivateProfileStringA("MAIN", "key1", "new", "sample.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA("Spaced", "c", "3", "sample.ini"));
    std::string expected = Sample;
    // 22 is the length of "  Key1 =  value one  \t"; the "\r\n" after it stays.
    expected.replace(expected.find("  Key1 =  value one  \t"), 22, "Key1=new");
    // The new key is appended at the end of Spaced, after a=1. That section's line ended by LF
    // alone comes back ended by CR LF.
    expected.replace(expected.find("a=1\n"), 4, "a=1\r\nc=3\r\n");
    // The Spaced header line is also rewritten with CR LF; 14 is the length of "trailing text\n".
    expected.replace(expected.find("trailing text\n"), 14, "trailing text\r\n");
    EXPECT_EQ(FWindows.Read("Sample.ini"), expected);
}

TEST_F(ProfileTest, NullValueDeletesAKeyAndNullKeyErasesASection) {
    // A null value deletes only the key. The section header remains, as the listing shows.
    ASSERT_TRUE(WritePrivateProfileStringA("Spaced", "a", nullptr, "sample.ini"));
    EXPECT_EQ(Read("Spaced", "a"), "<default>");
    EXPECT_EQ(List(nullptr, 64).substr(0, 6), "Main\0S"s); // the header stays

    // A null key erases only the first section whose name matches, comment lines such as ";key5"
    // included. The later "[main]" and the lines before any section stay.
    ASSERT_TRUE(WritePrivateProfileStringA("main", nullptr, nullptr, "sample.ini"));
    EXPECT_EQ(Read("Main", "key1"), "shadowed"); // only the first copy is erased
    EXPECT_EQ(FWindows.Read("Sample.ini").find(";key5"), std::string::npos);
    EXPECT_NE(FWindows.Read("Sample.ini").find("stray="), std::string::npos);

    // Erasing what is not there changes nothing and creates no file.
    EXPECT_TRUE(WritePrivateProfileStringA("Main", nullptr, nullptr, "absent.ini"));
    // Deleting a key from a file that does not exist succeeds and creates nothing.
    EXPECT_TRUE(WritePrivateProfileStringA("Main", "k", nullptr, "absent.ini"));
    EXPECT_FALSE(fs::exists(FWindows.Root() / "absent.ini"));
}

TEST_F(ProfileTest, FailedWritesSayWhy) {
    // Without owner write permission the write must fail with ERROR_ACCESS_DENIED and leave the
    // file byte for byte as it was.
    fs::permissions(FWindows.Root() / "Sample.ini", fs::perms::owner_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(WritePrivateProfileStringA("Main", "key1", "x", "sample.ini"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(FWindows.Read("Sample.ini"), Sample);

    // A folder that does not exist is not created; the write fails with ERROR_PATH_NOT_FOUND.
    const std::string inMissingFolder = WindowsDir() + "\\NoFolder\\x.ini";
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", inMissingFolder.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // A call with every argument null fails.
    EXPECT_FALSE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, nullptr));
}

TEST_F(ProfileTest, AFullPathIsUsedAsGiven) {
    fs::create_directory(FWindows.Root() / "Inf");
    // "INF" differs in case from the folder "Inf", so a full Windows path is also matched without
    // regard to case and lands in Inf/Card.inf.
    const std::string path = WindowsDir() + "\\INF\\Card.inf";
    ASSERT_TRUE(WritePrivateProfileStringA("Version", "Signature", "$Chicago$", path.c_str()));
    EXPECT_EQ(FWindows.Read("Inf/Card.inf"), "[Version]\r\nSignature=$Chicago$\r\n");
    EXPECT_EQ(Read("version", "signature", "", path.c_str()), "$Chicago$");
}

TEST_F(ProfileTest, WritesOfSeveralProcessesToOneFileKeepEveryKey) {
    // Each write reads the file, changes it and writes it back: without a lock around that, a
    // process's save overwrites the keys that the other one wrote meanwhile.
    constexpr int Processes = 2;
    constexpr int KeysEach = 100;
    std::vector<pid_t> children;
    for (int p = 0; p < Processes; ++p) {
        const pid_t child = fork();
        if (child == 0) {
            bool ok = true;
            for (int k = 0; k < KeysEach; ++k) {
                const std::string key = "p" + std::to_string(p) + "k" + std::to_string(k);
                // The call comes before "&& ok", so every write still runs after a failure.
                ok = WritePrivateProfileStringA("Shared", key.c_str(), "1", "shared.ini") && ok;
            }
            // _exit ends the child at once, without unwinding the fixture objects that the child
            // shares with the parent, and without running the test framework's exit handlers.
            _exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        // Each child must be reaped before its status is checked.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The longest key, "p1k99", needs 6 bytes with its NUL, so 8 bytes per key leave room for all
    // 200 keys.
    std::string keys(Processes * KeysEach * 8, '\0');
    const DWORD length = GetPrivateProfileStringA("Shared", nullptr, "", keys.data(),
                                                  static_cast<DWORD>(keys.size()), "shared.ini");
    // Each key name ends in one NUL and the count excludes the final one, so the NULs within the
    // length equal the number of keys.
    EXPECT_EQ(std::count(keys.begin(), keys.begin() + length, '\0'), Processes * KeysEach);
}

} // namespace

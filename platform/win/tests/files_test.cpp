#include "TempDir.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh Windows directory for each test.
class FilesTest : public ::testing::Test {
protected:
    // Overwrites the variable left by an earlier test. The "INF" folder gives the delete test a
    // directory to refuse and gives the search tests a folder with a subfolder.
    void SetUp() override {
        ::setenv("VEXLOR_WINDOWS", FRoot.c_str(), 1);
        fs::create_directories(FRoot / "INF" / "Other");
    }

    // Binary mode writes the text byte for byte, so the "\r\n" and lone "\r" line ends in the
    // text-file test reach the file unchanged.
    fs::path Put(const std::string& relative, const std::string& text = "x") {
        const fs::path path = FRoot / relative;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Removes only the write bits, so the file can still be read and listed; the tests expect
    // ERROR_ACCESS_DENIED on delete and FILE_ATTRIBUTE_READONLY in a search.
    static void MakeReadOnly(const fs::path& path) {
        fs::permissions(path,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    std::string Win(const std::string& relative) const {
        return win::WindowsDir() + "\\" + relative;
    }

    // FindFirstFileA already fills `data` with the first match, hence the do-while. The loop must
    // end with ERROR_NO_MORE_FILES, which tells a normal end from a failed step; a search with no
    // match returns an empty list without checking the error.
    std::vector<std::string> Find(const std::string& pattern,
                                  std::vector<win::DWORD>* attributes = nullptr) {
        std::vector<std::string> names;
        win::WIN32_FIND_DATAA data;
        win::HANDLE handle = win::FindFirstFileA(Win(pattern).c_str(), &data);
        if (handle == win::INVALID_HANDLE_VALUE)
            return names;
        do {
            names.push_back(data.cFileName);
            if (attributes != nullptr)
                attributes->push_back(data.dwFileAttributes);
        } while (win::FindNextFileA(handle, &data));
        EXPECT_EQ(win::GetLastError(), win::ERROR_NO_MORE_FILES);
        EXPECT_TRUE(win::FindClose(handle));
        return names;
    }

    // FRoot is initialised from FTemp, so FTemp must stay declared first.
    testsupport::TTempDir FTemp{"vexlor-files"};
    const fs::path FRoot = FTemp.Path();
};

// Holds an advisory shared lock on a file through its own open, as the wave stand-in does with a
// loaded driver module.
class TLockHolder {
public:
    // The shared lock lasts as long as the holder, because closing the descriptor in the
    // destructor releases it.
    explicit TLockHolder(const fs::path& path) : FFd(::open(path.c_str(), O_RDONLY)) {
        ::flock(FFd, LOCK_SH);
    }
    ~TLockHolder() { ::close(FFd); }

private:
    int FFd;
};

TEST_F(FilesTest, DeleteFileFindsTheFileWithoutRegardToCaseAndBackslashes) {
    Put("INF/Other/Vexlor.DRV");
    EXPECT_TRUE(win::FileExists(Win("inf\\other\\vexlor.drv")));
    EXPECT_TRUE(win::DeleteFileA(Win("inf\\other\\VEXLOR.drv").c_str()));
    EXPECT_FALSE(fs::exists(FRoot / "INF/Other/Vexlor.DRV"));
    EXPECT_FALSE(win::FileExists(Win("inf\\other\\vexlor.drv")));
    // "inf" is a directory, and FileExists is expected to be false for it.
    EXPECT_FALSE(win::FileExists(Win("inf")));
}

TEST_F(FilesTest, DeleteFileRefusalsLeaveTheFileAndNameTheReason) {
    MakeReadOnly(Put("readonly.rbt"));
    Put("inuse.drv");
    TLockHolder holder(FRoot / "inuse.drv");

    const struct {
        const char* Name;
        win::DWORD Error;
    } cases[] = {
        {"missing.drv", win::ERROR_FILE_NOT_FOUND},
        {"nofolder\\missing.drv", win::ERROR_PATH_NOT_FOUND},
        {"readonly.rbt", win::ERROR_ACCESS_DENIED},
        {"inf", win::ERROR_ACCESS_DENIED},
        {"inuse.drv", win::ERROR_SHARING_VIOLATION},
    };
    // The last error is cleared before each case, so a code left by the previous case cannot make
    // this one pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        win::SetLastError(0);
        EXPECT_FALSE(win::DeleteFileA(Win(c.Name).c_str()));
        EXPECT_EQ(win::GetLastError(), c.Error);
    }
    EXPECT_TRUE(fs::exists(FRoot / "readonly.rbt"));
    EXPECT_TRUE(fs::exists(FRoot / "inuse.drv"));
    EXPECT_TRUE(fs::is_directory(FRoot / "INF"));
}

TEST_F(FilesTest, AFileIsInUseOnlyWhileALockIsHeld) {
    const fs::path path = Put("Vexlor.DRV");
    EXPECT_FALSE(win::IsFileInUse(path));
    {
        TLockHolder holder(path);
        EXPECT_TRUE(win::IsFileInUse(path));
    }
    EXPECT_FALSE(win::IsFileInUse(path));
    EXPECT_TRUE(win::DeleteFileA(Win("vexlor.drv").c_str()));
    EXPECT_FALSE(win::IsFileInUse(path));
}

// A star may match nothing ("oem.inf"), and the mask must cover the whole name ("oem1.inf.bak"
// fails). "*.*" also matches "readme", which has no dot. "abcabd" against "*ab?" needs a retry:
// with the star empty, "ab?" takes "abc" and "abd" is left over, so the star must grow to "abc".
TEST_F(FilesTest, WildcardsFollowTheSearchRules) {
    const struct {
        const char* Name;
        const char* Mask;
        bool Matches;
    } cases[] = {
        {"OEM12.INF", "oem*.inf", true},  {"oem.inf", "oem*.inf", true},
        {"xoem1.inf", "oem*.inf", false}, {"oem1.inf.bak", "oem*.inf", false},
        {"oem1.inf", "*.inf", true},      {"a.b.inf", "*.inf", true},
        {"oem1.ini", "*.inf", false},     {"oem1.inf", "oem?.inf", true},
        {"oem.inf", "oem?.inf", false},   {"oem12.inf", "oem?.inf", false},
        {"readme", "*.*", true},          {"readme.txt", "*.*", true},
        {"readme", "read*.*", true},      {"abcabd", "*ab?", true},
        {"abcabc", "*ab?d", false},       {"", "*", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(win::MatchesWildcard(c.Name, c.Mask), c.Matches) << c.Name << " ~ " << c.Mask;
}

// Left out: oem3.txt for its extension, .oem4.inf for its leading dot, and Other/oem6.inf because
// subfolders are not searched. The folder oemdir.inf is listed with only the directory attribute.
TEST_F(FilesTest, SearchListsMatchingEntriesOfOneFolderWithTheirAttributes) {
    Put("INF/oem2.inf");
    Put("INF/OEM1.INF");
    Put("INF/oem3.txt");
    Put("INF/.oem4.inf");
    MakeReadOnly(Put("INF/oem5.inf"));
    Put("INF/Other/oem6.inf");
    fs::create_directory(FRoot / "INF/oemdir.inf");

    std::vector<win::DWORD> attributes;
    EXPECT_EQ(Find("inf\\oem*.inf", &attributes),
              (std::vector<std::string>{"OEM1.INF", "oem2.inf", "oem5.inf", "oemdir.inf"}));
    EXPECT_EQ(attributes,
              (std::vector<win::DWORD>{win::FILE_ATTRIBUTE_ARCHIVE, win::FILE_ATTRIBUTE_ARCHIVE,
                                       win::FILE_ATTRIBUTE_ARCHIVE | win::FILE_ATTRIBUTE_READONLY,
                                       win::FILE_ATTRIBUTE_DIRECTORY}));

    attributes.clear();
    EXPECT_EQ(Find("INF\\.*.inf", &attributes), (std::vector<std::string>{".oem4.inf"}));
    EXPECT_EQ(attributes,
              (std::vector<win::DWORD>{win::FILE_ATTRIBUTE_ARCHIVE | win::FILE_ATTRIBUTE_HIDDEN}));
    // A plain "*" also lists the "." and ".." entries.
    EXPECT_EQ(Find("inf\\other\\*"), (std::vector<std::string>{".", "..", "oem6.inf"}));
}

// An empty INF folder gives ERROR_FILE_NOT_FOUND and a missing folder gives ERROR_PATH_NOT_FOUND.
// An address that no search returned must be refused as a handle.
TEST_F(FilesTest, SearchFailuresSayWhetherTheFolderOrAMatchIsMissing) {
    win::WIN32_FIND_DATAA data;
    EXPECT_EQ(win::FindFirstFileA(Win("inf\\*.inf").c_str(), &data), win::INVALID_HANDLE_VALUE);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::FindFirstFileA(Win("nofolder\\*.inf").c_str(), &data),
              win::INVALID_HANDLE_VALUE);
    EXPECT_EQ(win::GetLastError(), win::ERROR_PATH_NOT_FOUND);

    int notASearch = 0;
    EXPECT_FALSE(win::FindNextFileA(&notASearch, &data));
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_HANDLE);
    EXPECT_FALSE(win::FindClose(&notASearch));
}

// The text has CRLF, LF, an empty line, a lone CR and no final line end. It reads as five lines,
// and reaching the end does not count as a failure.
TEST_F(FilesTest, TextFileReadsEveryKindOfLineEnd) {
    Put("oem1.inf", "[Version]\r\nSignature=x\n\nCR only\rlast line");
    win::TTextFile file;
    ASSERT_TRUE(file.Open(Win("OEM1.inf")));
    std::vector<std::string> lines;
    for (std::string line; file.ReadLine(line);)
        lines.push_back(line);
    EXPECT_FALSE(file.Failed());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"[Version]", "Signature=x", "", "CR only", "last line"}));
}

TEST_F(FilesTest, TextFileThatCannotBeReadFailsToOpen) {
    const fs::path path = Put("oem1.inf");
    fs::permissions(path, fs::perms::none);
    win::TTextFile file;
    EXPECT_FALSE(file.Open(Win("oem1.inf")));
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
    EXPECT_FALSE(file.Open(Win("missing.inf")));
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    // Opening a directory fails too, and after failed opens ReadLine returns nothing.
    EXPECT_FALSE(file.Open(Win("inf")));
    std::string line;
    EXPECT_FALSE(file.ReadLine(line));
}

} // namespace

/*
 * Tests the registry API, which keeps its data in a REGEDIT4-style text file, registry.reg, in the
 * folder named by VEXLOR_WINDOWS. The fixture points that variable at a fresh temporary folder.
 * Tests write the file directly with WriteRegistry and compare it after changes with RegistryText
 * and Joined. Exists, Subkeys and ReadString each open a key, query it and close it again, so they
 * leave no handle open. The cases cover case-insensitive lookup, keeping lines the registry does
 * not interpret, subtree creation and deletion, refused changes, files of another format, deletion
 * lines and concurrent writers.
 */
#include "TempDir.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace win;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // This must run before any registry call, so that the calls read FRoot/registry.reg.
    void SetUp() override { ::setenv("VEXLOR_WINDOWS", FRoot.c_str(), 1); }

    // Writes the registry file; lines are joined with CR LF.
    void WriteRegistry(const std::vector<std::string>& lines) {
        // Binary mode writes "\r\n" exactly as given.
        std::ofstream out(FRoot / "registry.reg", std::ios::binary);
        for (const auto& line : lines)
            out << line << "\r\n";
    }
    std::string RegistryText() const {
        // Binary mode gives the exact bytes for comparison with Joined.
        std::ifstream in(FRoot / "registry.reg", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines)
            text += line + "\r\n";
        return text;
    }

    static bool Exists(HKEY root, const char* path) {
        HKEY key = nullptr;
        if (RegOpenKeyA(root, path, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    static std::vector<std::string> Subkeys(HKEY root, const char* path) {
        std::vector<std::string> names;
        HKEY key = nullptr;
        if (RegOpenKeyA(root, path, &key) != ERROR_SUCCESS)
            return names;
        char name[64];
        // Enumeration stops at the first error, which at the end of the list is
        // ERROR_NO_MORE_ITEMS.
        for (DWORD i = 0; RegEnumKeyA(key, i, name, sizeof name) == ERROR_SUCCESS; ++i)
            names.push_back(name);
        RegCloseKey(key);
        return names;
    }
    // Failures and non-string types come back as marker strings, "<no key>", "<error N>" or "<type
    // N>", so one EXPECT_EQ shows what went wrong.
    static std::string ReadString(HKEY root, const char* path, const char* value) {
        HKEY key = nullptr;
        if (RegOpenKeyA(root, path, &key) != ERROR_SUCCESS)
            return "<no key>";
        // Zero-filled, so the result is terminated even when the data carries no NUL.
        char data[128] = {};
        DWORD size = sizeof data;
        DWORD type = REG_NONE;
        const LONG error =
            RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
        RegCloseKey(key);
        if (error != ERROR_SUCCESS)
            return "<error " + std::to_string(error) + ">";
        return type == REG_SZ ? std::string(data) : "<type " + std::to_string(type) + ">";
    }

    // FTemp is declared before FRoot because FRoot is initialised from FTemp.Path(), and members
    // are initialised in declaration order.
    testsupport::TTempDir FTemp{"vexlor-registry"};
    const fs::path FRoot = FTemp.Path();
};

TEST_F(RegistryTest, KeysAndValuesAreFoundWithoutRegardToCase) {
    // The file holds escaped quotes and backslashes, a dword, an unknown type ending in a
    // backslash, and a value on the line after it.
    WriteRegistry({"REGEDIT4", "", "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Wave\\0000]",
                   "\"Driver\"=\"Vexlor.DRV\"", "@=\"default \\\"quoted\\\" \\\\ text\"",
                   "\"Count\"=dword:0000001f", "\"Odd\"=unknown\\", "\"Next\"=\"n\"", "",
                   "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Wave\\0001]",
                   "[HKEY_CLASSES_ROOT\\{5C02}]"});
    // "System\CurrentControlSet" has no header of its own; it exists because deeper headers imply
    // it.
    EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, "SYSTEM\\currentcontrolset"));
    EXPECT_TRUE(Exists(HKEY_CLASSES_ROOT, "{5c02}"));
    // Each root keeps its own tree.
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, "System"));
    // Subkeys come back in file order and in the file's spelling.
    EXPECT_EQ(Subkeys(HKEY_LOCAL_MACHINE, "system\\currentcontrolset\\wave"),
              (std::vector<std::string>{"0000", "0001"}));

    const char* wave0 = "System\\CurrentControlSet\\Wave\\0000";
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, wave0, "DRIVER"), "Vexlor.DRV");
    // The empty name reads the "@" default value with its escapes resolved.
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, wave0, ""), "default \"quoted\" \\ text");
    // Type 4 is REG_DWORD, so the helper does not read it as a string.
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, wave0, "Count"), "<type 4>");
    // The unknown value's trailing backslash does not swallow the "Next" line.
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, wave0, "Next"), "n"); // only hex lists continue
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, wave0, "Missing"),
              "<error " + std::to_string(ERROR_FILE_NOT_FOUND) + ">");

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, wave0, &key), ERROR_SUCCESS);
    DWORD count = 0, size = sizeof count;
    EXPECT_EQ(
        RegQueryValueExA(key, "count", nullptr, nullptr, reinterpret_cast<BYTE*>(&count), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(count, 0x1fu);
    char small[4];
    size = sizeof small;
    // The buffer is too small, so the call gives ERROR_MORE_DATA and sets size to the 11 bytes
    // needed: "Vexlor.DRV" plus its NUL.
    EXPECT_EQ(
        RegQueryValueExA(key, "Driver", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size),
        ERROR_MORE_DATA);
    EXPECT_EQ(size, 11u);
    char name[4];
    // A key without subkeys has nothing at index 0.
    EXPECT_EQ(RegEnumKeyA(key, 0, name, sizeof name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A handle is invalid once it has been closed.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, ChangesKeepWhatTheRegistryDoesNotInterpret) {
    WriteRegistry({"REGEDIT4", "; exported for the tests", "",
                   "[HKEY_LOCAL_MACHINE\\Software\\Run]", "\"vexlManager\"=\"vexl95.exe\"",
                   "; keep me", "\"Other\"=\"x\"", "", "[HKEY_LOCAL_MACHINE\\Software\\Data]",
                   "\"Blob\"=hex:01,02,\\", "  03,04", "\"Path\"=hex(2):41,00", "not a value", "",
                   "[HKEY_CURRENT_USER\\Custom]", "\"Odd\"=unknown:zz"});
    HKEY run = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "Software\\Run", &run), ERROR_SUCCESS);
    // Value names match without regard to case, so the second delete finds nothing.
    EXPECT_EQ(RegDeleteValueA(run, "VEXLMANAGER"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(run, "vexlManager"), ERROR_FILE_NOT_FOUND);
    const char text[] = "new";
    // sizeof text counts the NUL, 4 bytes.
    EXPECT_EQ(
        RegSetValueExA(run, "Added", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
        ERROR_SUCCESS);
    RegCloseKey(run);
    // The deleted value's line disappears, and "Added" follows the section's last value. A blank
    // line now follows the REGEDIT4 header and another ends the file. Comments, the continued hex
    // list, hex(2), "not a value" and unknown types all come through verbatim.
    EXPECT_EQ(RegistryText(),
              Joined({"REGEDIT4", "", "; exported for the tests", "",
                      "[HKEY_LOCAL_MACHINE\\Software\\Run]", "; keep me", "\"Other\"=\"x\"",
                      "\"Added\"=\"new\"", "", "[HKEY_LOCAL_MACHINE\\Software\\Data]",
                      "\"Blob\"=hex:01,02,\\", "  03,04", "\"Path\"=hex(2):41,00", "not a value",
                      "", "[HKEY_CURRENT_USER\\Custom]", "\"Odd\"=unknown:zz", ""}));
    // Type 3 is REG_BINARY: the hex list and its continuation line were parsed as one value.
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, "Software\\Data", "Blob"), "<type 3>");
}

TEST_F(RegistryTest, CreateAddsMissingKeysAndDeleteRemovesTheWholeSubtree) {
    HKEY key = nullptr;
    // Every missing level is created, but the file gets headers only for the leaf keys. The second
    // key is stored under the existing "SOFTWARE\ASIO" spelling; only the new part keeps the
    // spelling given.
    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\ASIO\\ASIO Vexlor\\Sub", &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "Software\\ASIO\\Other", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RegistryText(), Joined({"REGEDIT4", "",
                                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ASIO\\ASIO "
                                      "Vexlor\\Sub]",
                                      "", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ASIO\\Other]", ""}));

    // The name matches without regard to case, and the key is removed with its whole subtree.
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "software\\asio\\asio vexlor"), ERROR_SUCCESS);
    EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, "Software\\ASIO\\ASIO Vexlor\\Sub"));
    EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, "Software\\ASIO\\ASIO Vexlor"));
    EXPECT_EQ(Subkeys(HKEY_LOCAL_MACHINE, "Software\\ASIO"), (std::vector<std::string>{"Other"}));
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\ASIO\\ASIO Vexlor"),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, RefusedChangesLeaveTheFileAsItWas) {
    const std::vector<std::string> lines = {"REGEDIT4", "", "[HKEY_LOCAL_MACHINE\\A\\B]",
                                            "\"V\"=\"1\"", ""};
    WriteRegistry(lines);
    HKEY b = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "A\\B", &b), ERROR_SUCCESS);

    // All calls run in the array initialiser, before any check. A null subkey on a root is denied.
    // "A\\B" has an empty component. 77 was never returned by an open.
    const struct {
        const char* What;
        LONG Error;
        LONG Expected;
    } cases[] = {
        {"root", RegDeleteKeyA(HKEY_LOCAL_MACHINE, nullptr), ERROR_ACCESS_DENIED},
        {"empty name", RegDeleteKeyA(HKEY_LOCAL_MACHINE, "A\\\\B"), ERROR_BADKEY},
        {"missing key", RegDeleteKeyA(b, "C"), ERROR_FILE_NOT_FOUND},
        {"missing value", RegDeleteValueA(b, "W"), ERROR_FILE_NOT_FOUND},
        {"not a handle", RegDeleteValueA(reinterpret_cast<HKEY>(std::uintptr_t{77}), "V"),
         ERROR_INVALID_HANDLE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Error, c.Expected) << c.What;
    // None of the refused calls touched the file.
    EXPECT_EQ(RegistryText(), Joined(lines));

    // A registry file without write permission refuses every change.
    fs::permissions(FRoot / "registry.reg",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Without write permission, every change that would rewrite the file is refused.
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "A"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueA(b, "V"), ERROR_ACCESS_DENIED);
    HKEY created = nullptr;
    EXPECT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "New", &created), ERROR_ACCESS_DENIED);
    // "a\b" already exists, so creating it only opens it and needs no write.
    EXPECT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "a\\b", &created), ERROR_SUCCESS);
    RegCloseKey(created);
    EXPECT_EQ(RegistryText(), Joined(lines));
    EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, "A\\B"));

    fs::permissions(FRoot / "registry.reg", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "A"), ERROR_SUCCESS);
    // b still refers to a key inside the deleted A, so using it now reports ERROR_KEY_DELETED.
    EXPECT_EQ(RegDeleteValueA(b, "V"), ERROR_KEY_DELETED);
    RegCloseKey(b);
    // The file keeps owner write permission after it is rewritten.
    EXPECT_EQ(fs::status(FRoot / "registry.reg").permissions() & fs::perms::owner_write,
              fs::perms::owner_write);
}

TEST_F(RegistryTest, AFileThatIsNotARegistryIsNeverOverwritten) {
    // A first line other than REGEDIT4 makes every open, create and delete fail with
    // ERROR_REGISTRY_CORRUPT, and the file stays as it was.
    WriteRegistry({"Windows Registry Editor Version 5.00", "", "[HKEY_LOCAL_MACHINE\\A]"});
    const std::string before = RegistryText();
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "A", &key), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "B", &key), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "A"), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(RegistryText(), before);
}

TEST_F(RegistryTest, DeletionLinesInTheFileApplyAsOnImport) {
    // The file applies from top to bottom like an import. "[-...\A\Gone]" deletes Gone together
    // with Deep, and values after a deletion header belong to no key. A repeated "[...\A]"
    // continues the same key, where "=-" removes the earlier value.
    WriteRegistry({"REGEDIT4", "", "[HKEY_LOCAL_MACHINE\\A\\Gone\\Deep]", "[HKEY_LOCAL_MACHINE\\A]",
                   "\"Kept\"=\"1\"", "\"Dropped\"=\"2\"", "[-HKEY_LOCAL_MACHINE\\A\\Gone]",
                   "\"Ignored\"=\"3\"", "[HKEY_LOCAL_MACHINE\\A]", "\"Dropped\"=-"});
    EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, "A\\Gone"));
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, "A", "Kept"), "1");
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, "A", "Dropped"),
              "<error " + std::to_string(ERROR_FILE_NOT_FOUND) + ">");
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, "A", "Ignored"),
              "<error " + std::to_string(ERROR_FILE_NOT_FOUND) + ">");
}

TEST_F(RegistryTest, ChangesFromSeveralProcessesAreAllKept) {
    constexpr int processes = 3, valuesEach = 20;
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int failures = 0;
            for (int v = 0; v < valuesEach; ++v) {
                HKEY key = nullptr;
                const std::string name = std::to_string(p) + "-" + std::to_string(v);
                // Each child creates 20 distinct subkeys under K and exits with its failure count,
                // at most 20.
                failures += RegCreateKeyA(HKEY_LOCAL_MACHINE, ("K\\" + name).c_str(), &key) !=
                            ERROR_SUCCESS;
                RegCloseKey(key);
            }
            ::_exit(failures);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // All 60 keys survive, so no process's save overwrote another's.
    EXPECT_EQ(Subkeys(HKEY_LOCAL_MACHINE, "K").size(), std::size_t{processes * valuesEach});
    for (const auto& entry : fs::directory_iterator(FRoot))
        EXPECT_EQ(entry.path().filename(), "registry.reg"); // no temporary file left
}

} // namespace

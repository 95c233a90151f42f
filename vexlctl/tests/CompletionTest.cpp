// The bash completion script, run by bash itself: it registers for vexlctl and offers the
// commands, each command's options, every key that set takes and the names of the presets.
#include "SettingKeys.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Wraps the text in single quotes for the shell, each quote inside becoming '\'' so that it's
// turns into 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class CompletionTest : public ::testing::Test {
protected:
    // Three preset files, one with a space in its name, so completion shows both plain and
    // backslash-escaped preset names.
    void SetUp() override {
        fs::create_directories(FConfig / "vexlor" / "presets");
        for (const char* name : {"Live set", "studio", "stage"})
            std::ofstream(FConfig / "vexlor" / "presets" / (std::string(name) + ".preset"))
                << "[card 1]\n";
    }

    // What bash prints for `script` after sourcing the completion script, with the built
    // vexlctl first on the PATH and the test's presets folder.
    std::string Bash(const std::string& script) const {
        const std::string completion =
            std::string(VEXLOR_SOURCE_DIR) + "/vexlctl/completion/vexlctl.bash";
        // Quote is applied twice: the completion path is quoted inside the script, and the whole
        // script is quoted again as the single argument of bash -c.
        const std::string command =
            "env PATH=" + Quote(std::string(VEXLOR_BIN_DIR) + ":/usr/bin:/bin") +
            " XDG_CONFIG_HOME=" + Quote(FConfig.string()) + " bash --norc --noprofile -c " +
            Quote("source " + Quote(completion) + " && " + script);
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr)
            return "(bash did not start)";
        std::array<char, 4096> buffer;
        for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            output.append(buffer.data(), n);
        // A failed start or a non-zero exit appends a marker to the output, so the test's
        // comparison shows it instead of passing on a partial result.
        const int status = ::pclose(pipe);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            output += "(bash failed)";
        return output;
    }

    // The words offered for the command line, its last word being completed, one a line.
    std::string Complete(const std::string& line) const {
        std::string words = "vexlctl";
        std::istringstream in(line);
        int count = 1;
        for (std::string word; in >> word; ++count)
            words += " " + Quote(word);
        // A trailing space, or an empty line, starts a new empty word to complete, and COMP_CWORD
        // is its index: "show --card " gives the words vexlctl, show, --card and '', so
        // COMP_CWORD=3.
        if (line.empty() || line.back() == ' ') {
            words += " ''";
            ++count;
        }
        // printf with no words still prints one empty line, which is why an empty offer is
        // expected as "\n". Sorting under LC_ALL=C fixes the order, putting options before
        // commands.
        return Bash("COMP_WORDS=(" + words + "); COMP_CWORD=" + std::to_string(count - 1) +
                    "; _vexlctl; printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort");
    }

    // FTemp is declared before FConfig, so it already exists when FConfig takes its path.
    testsupport::TTempDir FTemp{"vexlctl-completion"};
    const fs::path FConfig = FTemp.Path();
};

TEST_F(CompletionTest, RegistersForVexlctl) {
    EXPECT_EQ(Bash("complete -p vexlctl"), "complete -F _vexlctl vexlctl\n");
}

TEST_F(CompletionTest, OffersCommandsOptionsAndPresetNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"pr", "preset\n"},
        {"", "--help\n--version\nlist\nmeter\npreset\nserve\nset\nshow\n"},
        {"s", "serve\nset\nshow\n"},
        {"serve --", "--help\n--http\n--new-token\n--osc\n--osc-allow\n--token\n"},
        {"list --", "--help\n--json\n"},
        {"meter --", "--card\n--help\n--json\n--once\n"},
        {"show --card ", "1\n2\n3\n4\n"},
        {"set --card 1 aout.s", "aout.source=\n"},
        {"set --card 1 --", "--card\n--help\n"},
        {"preset ", "--help\ndelete\nlist\nload\nsave\n"},
        {"preset load ", "Live\\ set\nstage\nstudio\n"},
        {"preset delete st", "stage\nstudio\n"},
        {"preset list ", "\n"},
    };
    for (const auto& [line, offered] : cases)
        EXPECT_EQ(Complete(line), offered) << "vexlctl " << line;
}

TEST_F(CompletionTest, OffersEveryKeyThatSetTakes) {
    std::vector<std::string> keys;
    // Only keys with a Put are ones that set takes, and each is offered with its "=" attached.
    for (const vexlctl::TSettingKey& key : vexlctl::SettingKeys())
        if (key.Put != nullptr)
            keys.push_back(std::string(key.Name) + "=");
    // std::sort compares strings by byte value, the same order that LC_ALL=C sort gives in
    // Complete.
    std::sort(keys.begin(), keys.end());
    std::string expected;
    for (const std::string& key : keys)
        expected += key + "\n";
    EXPECT_EQ(Complete("set --card 2 "), expected);
}

} // namespace

// The autostart entry's Exec arguments: quoted and escaped so that a desktop reads back the path.
#include "Autostart.h"

#include <gtest/gtest.h>

#include <string>

namespace simcard::test {
namespace {

TEST(AutostartExec, ArgumentsAreQuotedAndEscapedForTheDesktopEntry) {
    const struct {
        std::string Argument;
        std::string Exec;
    } cases[] = {
        {"/usr/bin/vexl95", "/usr/bin/vexl95"},
        {"VEXLOR_WINDOWS=/home/a/WINDOWS", "VEXLOR_WINDOWS=/home/a/WINDOWS"},
        {"/home/a/my windows", "\"/home/a/my windows\""},
        {"/home/a/it's", "\"/home/a/it's\""},
        {"/a/$HOME`x`", "\"/a/\\\\$HOME\\\\`x\\\\`\""},
        {"/a/say \"hi\"", "\"/a/say \\\\\"hi\\\\\"\""},
        {"/a\\b", "\"/a\\\\\\\\b\""},
        {"/a/100%", "/a/100%%"},
        {"", "\"\""},
        {"/a/line\nbreak", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExecArgument(c.Argument), c.Exec) << c.Argument;
}

} // namespace
} // namespace simcard::test

// scripts/include-graph on small trees: the folder graph it prints and the includes it refuses.
#include "ProgramRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the script printed, with its error output merged in, and its exit status; ExitCode stays -1
// when the script did not exit normally.
struct TGraphRun {
    std::string Output;
    int ExitCode = -1;
};

// Each test gets two fresh temporary folders: FTemp holds the scanned source tree, and FLists the
// layer and known lists, which thus never appear as sources.
class IncludeGraphTest : public ::testing::Test {
protected:
    // A source file holding the includes.
    void Source(const std::string& relative, const std::vector<std::string>& includes = {}) const {
        fs::create_directories((FRoot / relative).parent_path());
        std::ofstream out(FRoot / relative);
        for (const auto& name : includes)
            out << "#include \"" << name << "\"\n";
        // Every file also ends with a bracketed system include, which names no folder of the tree
        // and so must not appear in the expected graph lines.
        out << "#include <vector>\n";
    }

    TGraphRun Run(const std::vector<std::string>& layers,
                  const std::vector<std::string>& known = {}) const {
        testsupport::WriteLines(FLists.Path() / "layers", layers);
        testsupport::WriteLines(FLists.Path() / "known", known);
        const std::string command =
            std::string("'") + VEXLOR_SOURCE_DIR + "/scripts/include-graph' --layers '" +
            (FLists.Path() / "layers").string() + "' --known '" +
            (FLists.Path() / "known").string() + "' '" + FRoot.string() + "' 2>&1";
        TGraphRun run;
        FILE* out = ::popen(command.c_str(), "r");
        for (int c; (c = std::fgetc(out)) != EOF;)
            run.Output += static_cast<char>(c);
        // pclose gives the wait status; WEXITSTATUS extracts the script's exit code only when
        // WIFEXITED says it exited normally.
        const int status = ::pclose(out);
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    testsupport::TTempDir FTemp{"include-graph"};
    testsupport::TTempDir FLists{"include-graph-lists"};
    // Initialised from FTemp, which is declared above it and so is constructed first; declaring it
    // before FTemp would read a folder not yet made.
    const fs::path FRoot = FTemp.Path();
};

// Layers from the lowest up; folders named in one entry, app and tool here, share a layer, so an
// include between them counts as sideways.
const std::vector<std::string> Layers = {"platform/win", "platform/vcl", "lib", "app tool",
                                         "tests/support"};

// Both win/user.h and platform/win/user.h resolve to platform/win, and Local.h resolves within
// app, so app's line lists each target folder once, sorted.
TEST_F(IncludeGraphTest, BothSpellingsOfAPlatformHeaderAreOneFolderBelow) {
    Source("platform/win/user.h");
    Source("platform/vcl/Form.h", {"win/user.h"});
    Source("app/main.cpp", {"platform/win/user.h", "vcl/Form.h", "lib/Part.h", "Local.h"});
    Source("app/Local.h");
    Source("lib/Part.h", {"win/user.h"});
    const auto run = Run(Layers);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("  app -> lib, platform/vcl, platform/win\n"), std::string::npos)
        << run.Output;
    EXPECT_NE(run.Output.find("  platform/vcl -> platform/win\n"), std::string::npos) << run.Output;
}

// The first run refuses the sideways app -> tool and the upward platform/win -> platform/vcl, and
// reports their cycle. The second run lists those edges as known, one with a trailing # comment,
// plus tool -> app, which no include makes, so it is reported as fixed.
TEST_F(IncludeGraphTest, AnUpwardOrSidewaysIncludeFailsUnlessItIsKnown) {
    Source("platform/win/user.h", {"vcl/Form.h"});
    Source("platform/vcl/Form.h", {"platform/win/user.h"});
    Source("app/main.cpp", {"Tool.h"});
    Source("tool/Tool.h");
    const auto run = Run(Layers);
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    for (const char* line :
         {"NOT ALLOWED: app -> tool", "    app/main.cpp: \"Tool.h\"",
          "NOT ALLOWED: platform/win -> platform/vcl", "    platform/win/user.h: \"vcl/Form.h\"",
          "cycle: platform/vcl <-> platform/win"})
        EXPECT_NE(run.Output.find(line), std::string::npos) << line << "\n" << run.Output;

    const auto tolerated =
        Run(Layers, {"platform/win -> platform/vcl  # being fixed", "app -> tool", "tool -> app"});
    EXPECT_EQ(tolerated.ExitCode, 0) << tolerated.Output;
    EXPECT_NE(tolerated.Output.find("known, to be fixed: app -> tool"), std::string::npos);
    EXPECT_NE(tolerated.Output.find("note: tool -> app is fixed"), std::string::npos)
        << tolerated.Output;
}

// A tests folder may include any code and tests/support, but app/tests including lib/tests is
// refused; platform/win/tests appears in the graph yet in no refusal.
TEST_F(IncludeGraphTest, TestCodeUsesAnyCodeAndTheTestSupportButNoOtherTests) {
    Source("tests/support/Fixture.h", {"vcl/Form.h"});
    Source("platform/vcl/Form.h");
    Source("platform/win/tests/user_test.cpp", {"Fixture.h", "vcl/Form.h"});
    Source("platform/win/UserBench.cpp", {"Fixture.h"});
    Source("app/tests/AppTest.cpp", {"Helper.h"});
    Source("app/main.cpp");
    Source("lib/tests/Helper.h");
    const auto run = Run(Layers);
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_NE(run.Output.find("NOT ALLOWED: app/tests -> lib/tests"), std::string::npos)
        << run.Output;
    EXPECT_EQ(run.Output.find("NOT ALLOWED: platform/win/tests"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("  platform/win/tests -> platform/vcl, tests/support\n"),
              std::string::npos)
        << run.Output;
}

// tools is in no entry of Layers, so the script stops with exit code 2 and names the folder.
TEST_F(IncludeGraphTest, AFolderWithoutALayerIsALayoutError) {
    Source("platform/win/user.h");
    Source("tools/gen.cpp", {"win/user.h"});
    const auto run = Run(Layers);
    EXPECT_EQ(run.ExitCode, 2) << run.Output;
    EXPECT_NE(run.Output.find("folders without a layer"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("tools"), std::string::npos) << run.Output;
}

} // namespace

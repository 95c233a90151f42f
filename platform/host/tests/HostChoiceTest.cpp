/*
 * Checks how ChooseHost picks the SDL or headless host from the host variable, the scenario,
 * whether a display exists and whether SDL was built, and which combinations it refuses with
 * std::invalid_argument.
 */
#include "platform/host/HostChoice.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace host {
namespace {

TEST(HostChoice, FollowsVariableScenarioAndDisplay) {
    struct TCase {
        THostEnvironment Env;
        bool SdlBuilt;
        THostKind Expected;
    };
    // Each environment is {host variable, scenario path, display present}. With no host name, a
    // scenario, a missing display or a missing SDL build each lead to headless.
    const TCase cases[] = {
        {{"", "", false}, true, THostKind::Headless},
        {{"", "", true}, true, THostKind::Sdl},
        {{"", "", true}, false, THostKind::Headless},
        {{"", "a.scn", true}, true, THostKind::Headless},
        {{"headless", "", true}, true, THostKind::Headless},
        {{"sdl", "", false}, true, THostKind::Sdl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Env.Host + "|" + c.Env.Scenario + "|" + std::to_string(c.Env.HasDisplay));
        EXPECT_EQ(ChooseHost(c.Env, c.SdlBuilt), c.Expected);
    }
}

TEST(HostChoice, RejectsWhatCannotRun) {
    // An unknown host name, SDL together with a scenario, and SDL when it was not built all throw.
    EXPECT_THROW(ChooseHost({"windows", "", true}, true), std::invalid_argument);
    EXPECT_THROW(ChooseHost({"sdl", "a.scn", true}, true), std::invalid_argument);
    EXPECT_THROW(ChooseHost({"sdl", "", true}, false), std::invalid_argument);
}

} // namespace
} // namespace host

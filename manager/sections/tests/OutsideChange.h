// Changing a simulated card from outside while vexl95 runs a scenario, as another program does
// (vexlor-sim set), at a chosen point of the scenario.
#pragma once

#include "ManagerFixture.h"

#include <string>
#include <vector>

struct TOutsideRun {
    TManagerFixture::TRunResult Run;
    std::string TraceBefore; // the trace when the change was made
    std::string TraceAfter;  // what the trace got after it
};

// Runs `vexlor-sim set --card CARD SETTINGS...` in the fixture's Windows directory; false (with
// its output in `output`) when it fails.
bool SetCardFromOutside(const TManagerFixture& system, int card,
                        const std::vector<std::string>& settings, std::string& output);

// Runs the scenario and changes card `card` from outside at its "pause" line, once the trace
// holds `ready`. The pause is a snapshot of `window` into a named pipe: the manager waits in it
// until the change is made, so the change falls between the lines around it on the virtual
// clock.
TOutsideRun RunWithOutsideChange(const TManagerFixture& system, std::vector<std::string> scenario,
                                 const std::string& window, const std::string& ready, int card,
                                 const std::vector<std::string>& settings);

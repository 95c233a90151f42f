// The level meters of a scenario's dump of a section window.
#pragma once

#include "SectionE2e.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The lit segments and the held peak of every meter in the dump that starts at `from`, in child
// order (for the section windows: card after card, left before right).
inline std::vector<std::pair<int, int>> MeterStates(const std::string& transcript,
                                                    std::size_t from) {
    std::vector<std::pair<int, int>> states;
    const std::size_t end = transcript.find("\ndump ", from + 1);
    std::istringstream in(transcript.substr(from, end - from));
    for (std::string line; std::getline(in, line);) {
        if (line.find(" TLevelMeter ") != std::string::npos)
            states.emplace_back(Field(line, "lit"), Field(line, "peak"));
    }
    return states;
}

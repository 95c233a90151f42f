// What the section windows' end-to-end tests read from the card's trace and the transcript.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// The driver messages of the trace, as "in card=C slot=S msg=0xNNNN dw1=0xNNNNNNNN ...".
inline std::vector<std::string> Messages(const std::string& trace, const std::string& msg) {
    std::vector<std::string> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (line.find("msg=" + msg) != std::string::npos)
            lines.push_back(line);
    return lines;
}

inline std::uint32_t Dw1(const std::string& line) {
    const auto at = line.find("dw1=0x");
    return static_cast<std::uint32_t>(std::stoul(line.substr(at + 6, 8), nullptr, 16));
}

inline std::string Card(const std::string& line) {
    const auto at = line.find("card=");
    return line.substr(at + 5, 1);
}

// The transcript line of a control in a dump ("" when missing).
inline std::string DumpLine(const std::string& transcript, const std::string& name,
                            std::size_t from = 0) {
    const auto at = transcript.find(" " + name + " ", from);
    if (at == std::string::npos)
        return "";
    return transcript.substr(at + 1, transcript.find('\n', at) - at - 1);
}

inline int Field(const std::string& line, const std::string& key) {
    const auto at = line.find(" " + key + "=");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 2));
}

inline std::vector<std::string> With(std::vector<std::string> lines,
                                     const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// The one line of the transcript that starts with `start`.
inline std::string LineStarting(const std::string& text, const std::string& start) {
    const auto at = text.find(start);
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

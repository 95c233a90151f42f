// The transcript a scenario run writes: one event a line, on standard output by default.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace host {

// Writes a text in double quotes: CR and LF as \r and \n, a quote as \".
std::string Quoted(std::string_view text);

class TTranscript {
public:
    explicit TTranscript(std::ostream& out) : FOut(out) {}
    // Writes one line and flushes it, so a reader sees every event at once, even when the
    // program ends abnormally afterwards.
    void Line(std::string_view line);
    // `error "TEXT"`.
    void Error(std::string_view text);

private:
    std::ostream& FOut;
};

} // namespace host

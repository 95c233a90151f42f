/*
 * Formats transcript lines. Quoted turns a text into one double-quoted token, and TTranscript
 * writes whole flushed lines, with errors as an "error" line.
 */
#include "Transcript.h"

namespace host {

// Only CR, LF and the quote are escaped, so a backslash passes as it is; for example a"b becomes
// "a\"b".
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '"':
            out += "\\\"";
            break;
        default:
            out += c;
        }
    }
    out += '"';
    return out;
}

void TTranscript::Line(std::string_view line) {
    FOut << line << '\n';
    FOut.flush();
}

void TTranscript::Error(std::string_view text) {
    Line("error " + Quoted(text));
}

} // namespace host

// `snapshot W FILE`: the window as drawn, written to a PNG file.
#pragma once

#include <string>

namespace vcl {
class TForm;
}

namespace host {

class TTranscript;

// Writes the form, frame included, as a PNG file. A failure is written to the transcript as an
// error line; the run goes on.
void Snapshot(vcl::TForm& form, const std::string& file, TTranscript& transcript);

} // namespace host

#include "Snapshot.h"

#include "Transcript.h"

namespace host {

void Snapshot(vcl::TForm& /*form*/, const std::string& /*file*/, TTranscript& transcript) {
    transcript.Error("snapshot not available");
}

} // namespace host

#include "Snapshot.h"

#include "Transcript.h"

#include "platform/paint/png.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/FormPainter.h"

namespace host {

void Snapshot(vcl::TForm& form, const std::string& file, TTranscript& transcript) {
    if (form.Width() <= 0 || form.Height() <= 0) {
        transcript.Error("snapshot of an empty window: " + file);
        return;
    }
    // Drawn as the user would see it: the frame active when the form is the active one.
    vcl::TWindowLook look;
    look.Active = form.Active();
    if (!paint::WritePng(file, vcl::TFormPainter::Render(form, look)))
        transcript.Error("cannot write the snapshot " + file);
}

} // namespace host

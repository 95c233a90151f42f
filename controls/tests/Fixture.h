// A shown form in the headless state of the class library, with a host that records what the
// controls invalidate, for the controls' tests.
#pragma once

#include "RecordingFormHost.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/FormHost.h"

#include <memory>
#include <vector>

namespace controls::test {

using TRecordingHost = testsupport::TRecordingFormHost;

class TFormFixture {
public:
    TFormFixture() : Form(std::make_unique<vcl::TForm>(nullptr)) {
        vcl::SetFormHost(&Host);
        Form->SetBounds(0, 0, 300, 260);
        Form->Show();
        Host.Invalidated.clear();
    }
    ~TFormFixture() {
        Form.reset();
        vcl::SetFormHost(nullptr);
    }
    TRecordingHost Host;
    std::unique_ptr<vcl::TForm> Form;
};

} // namespace controls::test

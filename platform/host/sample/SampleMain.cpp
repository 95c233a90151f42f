// vexlor-sample: a small program on the class library, for the host's tests and as an example
// of a program entry.
#include "SampleForm.h"

#include "platform/host/Program.h"

#include "platform/vcl/Application.h"

int main() {
    return host::RunProgram([] {
        vcl::Application().SetTitle("Vexlor Beispiel");
        vcl::Application().CreateForm<TfrmSample>();
        vcl::Application().Run();
        return 0;
    });
}

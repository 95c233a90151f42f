// A section window whose form file fails after its OnDestroy was bound is freed as any window:
// the framework's FormDestroy runs while the window is whole (it asks the window's class for its
// direction), the error reaches the caller, and no form is left.
#include "Adatinp.h"
#include "Adatout.h"
#include "Ainp.h"
#include "Aout.h"
#include "Dinp.h"
#include "Dout.h"

#include "platform/vcl/FormFile.h"
#include "platform/vcl/FormHost.h"
#include "platform/vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <class T> void ExpectCleanFailure(const char* className) {
    // The text must live as long as the process: the registration keeps the pointer.
    static const std::string text = std::string("object frmBroken: ") + className +
                                    "\n  OnDestroy = FormDestroy\n"
                                    "  object pnBroken: TPanel\n    Colour = 1\n  end\nend\n";
    vcl::RegisterFormFile("broken.dfm", text.c_str());
    EXPECT_THROW(vcl::CreateForm<T>(nullptr), vcl::EFormFileError) << className;
    EXPECT_TRUE(vcl::LiveForms().empty()) << className;
}

TEST(SectionWindowCreation, AFormFileThatFailsFreesTheHalfBuiltWindowCleanly) {
    ExpectCleanFailure<TfrmAnalogInp>("TfrmAnalogInp");
    ExpectCleanFailure<TfrmAnalogOut>("TfrmAnalogOut");
    ExpectCleanFailure<TfrmDigInp>("TfrmDigInp");
    ExpectCleanFailure<TfrmDigOut>("TfrmDigOut");
    ExpectCleanFailure<TfrmAdatInp>("TfrmAdatInp");
    ExpectCleanFailure<TfrmAdatOut>("TfrmAdatOut");
}

} // namespace

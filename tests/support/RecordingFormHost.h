// A host that records what the class library tells it, for the tests' expectations.
#pragma once

#include "platform/vcl/Form.h"
#include "platform/vcl/FormHost.h"

#include <string>
#include <vector>

namespace testsupport {

class TRecordingFormHost : public vcl::TFormHost {
public:
    std::vector<std::string> Events;     // "show <caption>", "hide ...", "destroy ..."
    std::vector<std::string> Errors;     // the texts of the exceptions shown
    std::vector<vcl::TRect> Invalidated; // the parts of forms to repaint

    void FormShown(vcl::TForm& form) override { Events.push_back("show " + form.Caption()); }
    void FormHidden(vcl::TForm& form) override { Events.push_back("hide " + form.Caption()); }
    void FormDestroyed(vcl::TForm& form) override { Events.push_back("destroy " + form.Caption()); }
    void Invalidate(vcl::TForm&, const vcl::TRect& rect) override { Invalidated.push_back(rect); }
    void ShowException(const std::string& text) override { Errors.push_back(text); }
    vcl::TRect ScreenRect() const override { return {0, 0, 800, 600}; }
};

} // namespace testsupport

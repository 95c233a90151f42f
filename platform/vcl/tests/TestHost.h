// A host that records what the class library tells it, for the tests' expectations.
#pragma once

#include "vcl/Application.h"
#include "vcl/FormHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vcl::test {

class TRecordingHost : public TFormHost {
public:
    std::vector<std::string> Events;
    std::vector<std::string> Errors;
    std::vector<TRect> Invalidated;

    void FormShown(TForm& form) override { Events.push_back("show " + form.Caption()); }
    void FormHidden(TForm& form) override { Events.push_back("hide " + form.Caption()); }
    void FormDestroyed(TForm& form) override { Events.push_back("destroy " + form.Caption()); }
    void Invalidate(TForm&, const TRect& rect) override { Invalidated.push_back(rect); }
    void ShowException(const std::string& text) override { Errors.push_back(text); }
    TRect ScreenRect() const override { return {0, 0, 800, 600}; }
};

// Installs a recording host and leaves no form and no application state behind.
class TVclTest : public ::testing::Test {
protected:
    TRecordingHost Host;

    void SetUp() override { SetFormHost(&Host); }

    void TearDown() override {
        while (!LiveForms().empty())
            Free(LiveForms().back());
        Application().ProcessMessages();
        Application().OnActivate = nullptr;
        Application().OnDeactivate = nullptr;
        Application().OnException = nullptr;
        Application().SetActive(false);
        Application().SetMainForm(nullptr);
        Application().ResetTerminated();
        SetFormHost(nullptr);
    }

    // A record of events in the order they ran.
    std::vector<std::string> Log;
    TNotifyEvent Logger(const std::string& text) {
        return [this, text](TObject*) { Log.push_back(text); };
    }
};

} // namespace vcl::test

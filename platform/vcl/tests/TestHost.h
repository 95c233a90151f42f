// The class library's tests: a recording host installed for each test.
#pragma once

#include "RecordingFormHost.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FormHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vcl::test {

using TRecordingHost = testsupport::TRecordingFormHost;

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

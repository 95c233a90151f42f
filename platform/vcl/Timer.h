// The window timer component: OnTimer every Interval milliseconds on the user-interface thread
// while Enabled (and Interval is not 0).
#pragma once

#include "Component.h"

namespace vcl {

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned value);

    TNotifyEvent OnTimer;

protected:
    void Loaded() override;

private:
    void UpdateTimer();
    void Tick();

    win::HWND FHandle = nullptr;
    bool FEnabled = true;
    unsigned FInterval = 1000;
};

} // namespace vcl

// TLevelMeter: the LED level meter of every channel. It maps a raw linear peak onto its
// segments with a logarithmic curve, colours the top segments orange and red, falls one segment
// per decay step and holds the highest segment for a while.
#pragma once

#include "controls/BarGraph.h"

#include "platform/vcl/Form.h"
#include "platform/win/wintypes.h"

#include <cstdint>

namespace controls {

// Posted by a meter's own timer (wParam: the timer's id); section windows send it too.
constexpr win::UINT WM_METER_DECAY = win::WM_USER + 1;

class TLevelMeter : public TBarGraph {
public:
    explicit TLevelMeter(vcl::TComponent* AOwner);
    ~TLevelMeter() override;
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    // The last raw peak written (also one the bar ignored as over-range).
    int Level() const { return FLevel; }
    // Lights the bar up to the segment the raw peak reaches and (re-)arms the peak hold.
    void SetLevel(int value) override;
    // The raw full-scale value.
    void SetLevelMax(int value) override;
    int GetLevelMax() const override;

    int NumLumisRed() const { return FNumLumisRed; }
    void SetNumLumisRed(int value);
    int NumLumisOrange() const { return FNumLumisOrange; }
    void SetNumLumisOrange(int value);
    std::uint16_t LevelMaxHold() const { return FLevelMaxHold; }
    void SetLevelMaxHold(std::uint16_t value) { FLevelMaxHold = value; }

    // The meter's own decay timer. It runs only for a meter on a form; the program drives its
    // meters from the section windows' timers instead.
    bool TimerEnable() const { return FTimerEnable; }
    void SetTimerEnable(bool value);
    std::uint16_t TimerInterval() const { return FTimerInterval; }
    void SetTimerInterval(std::uint16_t value);

    // One decay step: the bar falls one segment and the peak hold counts down. With the own
    // timer on, only that timer's messages count; a performed step sets Result to 1.
    void DecayStep(vcl::TMessage& Message);

    void CreateLumis() override;

    int PeakLumi() const { return FPeakLumi; }
    int HoldTicks() const { return FHoldTicks; }
    unsigned TimerId() const { return FTimerId; }
    win::HWND Handle() const { return FHandle; }

private:
    void AssignLumiColors();
    void StartTimer();
    void StopTimer();
    static void TimerCallback(win::UINT id, win::UINT msg, win::DWORD_PTR user, win::DWORD_PTR,
                              win::DWORD_PTR);

    int FLevel = 0;
    int FNumLumisRed = 2;
    int FNumLumisOrange = 10;
    double FLevelScale = 0.0;
    double FLevelDivisor = 0.0;
    int FLevelMax = 0;
    std::uint16_t FLevelMaxHold = 2000;
    bool FTimerEnable = false;
    std::uint16_t FTimerInterval = 50;
    unsigned FTimerId = 0;
    int FPeakLumi = 0;
    int FHoldTicks = 0;
    // The window handle the own timer posts to; made when the timer first starts.
    win::HWND FHandle = nullptr;
};

} // namespace controls

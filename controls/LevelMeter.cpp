/*
 * Builds the meter on top of the bar. Raw peaks pass through MapPeakToBar onto a bar whose full
 * scale is MeterBarMax, and segment colours come from SegmentColor. DecayStep lowers the bar and
 * counts down the peak hold. Decay steps arrive as WM_METER_DECAY messages, either sent by other
 * windows or posted by the meter's own multimedia timer to a window the meter creates for it.
 */
#include "controls/LevelMeter.h"

#include "platform/win/messages.h"
#include "platform/win/timers.h"

namespace controls {

using vcl::TMetaClass;

const TMetaClass& TLevelMeter::Meta() {
    static const TMetaClass meta = TMetaClass::Of<TLevelMeter>("TLevelMeter", TBarGraph::Meta())
                                       .Property("NumLumisRed", &TLevelMeter::SetNumLumisRed)
                                       .Property("NumLumisOrange", &TLevelMeter::SetNumLumisOrange)
                                       .Property("TimerEnable", &TLevelMeter::SetTimerEnable)
                                       .Property("TimerInterval", &TLevelMeter::SetTimerInterval)
                                       .Property("LevelMaxHold", &TLevelMeter::SetLevelMaxHold);
    return meta;
}

TLevelMeter::TLevelMeter(vcl::TComponent* AOwner) : TBarGraph(AOwner) {
    // The bar's constructor built the segments (a base constructor cannot reach this class's
    // CreateLumis); colour them with the counts this class starts with.
    AssignLumiColors();
    SetBarLevelMax(MeterBarMax);
    // 32767 gives a divisor of 1310.68 and the scale is 511 / log10(26), so raw 32767 maps to
    // log10(25 + 1) * scale = 511, the bar's full scale.
    SetLevelMax(32767);
    FLevelScale = MeterLevelScale();
}

TLevelMeter::~TLevelMeter() {
    // TimerEnable := False, except that the timer also goes when the meter has left its form
    // (the setter only stops timers of meters on a form).
    if (FTimerId != 0)
        StopTimer();
    FTimerEnable = false;
    if (FHandle)
        win::DestroyWindow(FHandle);
}

void TLevelMeter::SetLevel(int value) {
    FLevel = value;
    TBarGraph::SetLevel(MapPeakToBar(value, FLevelDivisor, FLevelScale));
    // Compared after the base call, so TopLumi is already the new top. An equal top re-arms the
    // hold too, and with the defaults the hold lasts 2000 div 50 = 40 steps.
    if (TopLumi() >= FPeakLumi) {
        FPeakLumi = TopLumi();
        FHoldTicks = HoldSteps(FLevelMaxHold, FTimerInterval);
    }
}

void TLevelMeter::SetLevelMax(int value) {
    FLevelMax = value;
    // Dividing by 25 makes a full-scale peak land on log10(26), the point that MeterLevelScale
    // maps to MeterBarMax.
    FLevelDivisor = value / 25.0;
}

int TLevelMeter::GetLevelMax() const {
    return FLevelMax;
}

void TLevelMeter::SetNumLumisRed(int value) {
    FNumLumisRed = value;
    AssignLumiColors();
}

void TLevelMeter::SetNumLumisOrange(int value) {
    FNumLumisOrange = value;
    AssignLumiColors();
}

void TLevelMeter::CreateLumis() {
    TBarGraph::CreateLumis();
    // The new segments are dark: no peak is held on them.
    FPeakLumi = 0;
    FHoldTicks = 0;
    AssignLumiColors();
}

void TLevelMeter::AssignLumiColors() {
    // With 32 segments and the default 2 red and 10 orange, segments 31 and 30 are red, 20 to 29
    // orange and the rest green. Only ColorOn changes, so lit segments take the new colour at
    // their next switch-on.
    for (int i = 0; i < LumiCount(); ++i)
        Lumi(i)->SetColorOn(SegmentColor(i, LumiCount(), FNumLumisRed, FNumLumisOrange));
}

void TLevelMeter::DecayStep(vcl::TMessage& Message) {
    // Only the low 16 bits of wParam are compared, and with the own timer off every decay message
    // counts.
    if (FTimerEnable && (Message.WParam & 0xFFFF) != (FTimerId & 0xFFFF))
        return;
    Message.Result = 1;
    if (LumiCount() == 0)
        return;
    int top = TopLumi();
    if (top > 0) {
        bool holdPeak = FPeakLumi != 0 && FPeakLumi <= top;
        // While the held peak lies at or below the top, the segment under the top goes dark
        // instead, so the peak segment stays lit.
        SwitchLumi(holdPeak ? top - 1 : top, false);
        SetTopLumi(top - 1);
    } else {
        SwitchLumi(0, false);
    }
    if (FHoldTicks > 0 && --FHoldTicks == 0) {
        SwitchLumi(FPeakLumi, false);
        FPeakLumi = 0;
    }
}

// --- the own timer ----------------------------------------------------------------------------

void TLevelMeter::SetTimerEnable(bool value) {
    if (ParentForm()) {
        if (value && FTimerId == 0)
            StartTimer();
        else if (!value && FTimerId != 0)
            StopTimer();
    }
    FTimerEnable = value;
}

void TLevelMeter::SetTimerInterval(std::uint16_t value) {
    FTimerInterval = value;
    if (FTimerEnable) {
        SetTimerEnable(false);
        SetTimerEnable(true);
    }
}

void TLevelMeter::StartTimer() {
    if (!FHandle)
        FHandle = win::CreateWindowHandle(
            [this](win::HWND, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
                vcl::TMessage message{msg, wParam, lParam, 0};
                if (msg == WM_METER_DECAY)
                    DecayStep(message);
                return message.Result;
            });
    FTimerId = win::timeSetEvent(FTimerInterval, FTimerInterval, &TimerCallback,
                                 reinterpret_cast<win::DWORD_PTR>(FHandle), win::TIME_PERIODIC);
}

void TLevelMeter::StopTimer() {
    win::timeKillEvent(FTimerId);
    FTimerId = 0;
}

// Runs on the timer's thread: touches no meter state, only posts.
void TLevelMeter::TimerCallback(win::UINT id, win::UINT, win::DWORD_PTR user, win::DWORD_PTR,
                                win::DWORD_PTR) {
    win::PostMessageA(reinterpret_cast<win::HWND>(user), WM_METER_DECAY, id, 0);
}

} // namespace controls

// What a scenario's `dump` shows of the section windows' custom controls: how many segments of a
// meter are lit and which one holds the peak, and where a fader stands. Part of the program, not
// of the windows' libraries, which do not depend on a host.
#include "controls/LevelMeter.h"
#include "controls/Slider.h"
#include "platform/host/FormDump.h"

namespace {

int LitSegments(const controls::TLevelMeter& meter) {
    int lit = 0;
    for (int i = 0; i < meter.LumiCount(); ++i)
        lit += meter.Lumi(i)->_On() ? 1 : 0;
    return lit;
}

std::string DescribeControl(const vcl::TControl& control) {
    if (auto* meter = dynamic_cast<const controls::TLevelMeter*>(&control))
        return " lit=" + std::to_string(LitSegments(*meter)) +
               " peak=" + std::to_string(meter->PeakLumi());
    if (auto* fader = dynamic_cast<const controls::TSlider*>(&control))
        return " position=" + std::to_string(fader->Position());
    return "";
}

const bool added = [] {
    host::AddDumpState(&DescribeControl);
    return true;
}();

} // namespace

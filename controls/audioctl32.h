// The meter and fader unit: TLumi and TBarGraph (BarGraph.h), TLevelMeter (LevelMeter.h) and
// TSlider (Slider.h).
#pragma once

#include "controls/BarGraph.h"
#include "controls/LevelMeter.h"
#include "controls/Slider.h"

namespace controls {

// Makes the unit's classes known to the form file reader by class name.
void RegisterAudioCtlClasses();

} // namespace controls

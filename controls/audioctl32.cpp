/*
 * Registers each class of the meter and fader unit through its metaclass, one call per class.
 */
#include "controls/audioctl32.h"

namespace controls {

void RegisterAudioCtlClasses() {
    vcl::RegisterClass(TLumi::Meta());
    vcl::RegisterClass(TBarGraph::Meta());
    vcl::RegisterClass(TLevelMeter::Meta());
    vcl::RegisterClass(TSlider::Meta());
}

} // namespace controls

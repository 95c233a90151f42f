/*
 * Pure arithmetic for the meter and the fader, with rounding done by RoundHalfEven and each
 * function guarding its own zero or empty inputs.
 */
#include "MeterMath.h"

#include <climits>
#include <cmath>

namespace controls {

int RoundHalfEven(double x) {
    if (std::isnan(x))
        return 0;
    if (x >= double(INT_MAX))
        return INT_MAX;
    if (x <= double(INT_MIN))
        return INT_MIN;
    double r = std::round(x); // halves away from zero
    if (std::fabs(x - std::trunc(x)) == 0.5)
        r = 2.0 * std::round(x / 2.0);
    return int(r);
}

double MeterLevelScale() {
    return MeterBarMax / std::log10(26.0);
}

int MapPeakToBar(int raw, double divisor, double scale) {
    if (raw <= 0)
        return raw;
    // A zero divisor (LevelMax 0) makes every positive peak over-range.
    double mapped = divisor > 0.0 ? std::log10(raw / divisor + 1.0) * scale : HUGE_VAL;
    // HUGE_VAL saturates to INT_MAX in RoundHalfEven, above any bar maximum, so the bar's SetLevel
    // drops it.
    return RoundHalfEven(mapped);
}

int TopSegmentOf(int barLevel, int barLevelMax, int lumiCount) {
    if (barLevelMax <= 0 || lumiCount <= 0)
        return 0;
    return RoundHalfEven(double(barLevel) / barLevelMax * (lumiCount - 1));
}

int SegmentCount(int barHeight, int lumiHeight) {
    if (lumiHeight < 2 || barHeight <= 0)
        return 0;
    return barHeight / (lumiHeight - 1);
}

int SegmentTop(int index, int barHeight, int lumiHeight) {
    return barHeight - lumiHeight - 2 - index * (lumiHeight - 1);
}

bool SegmentsNeedRebuild(int count, int lumiHeight, int barHeight) {
    int step = lumiHeight - 1;
    // With 32 segments of height 6 (step 5), heights 162 to 166 only move the segments, while 161
    // or less, or 167 and more, rebuild them.
    return (count + 1) * step + 2 <= barHeight || barHeight < count * step + 2;
}

TColorValue SegmentColor(int index, int count, int red, int orange) {
    int fromTop = count - 1 - index;
    if (fromTop < red)
        return LumiRed;
    if (fromTop < red + orange)
        return LumiOrange;
    return LumiGreen;
}

int HoldSteps(std::uint16_t holdMs, std::uint16_t intervalMs) {
    // Integer division, so 2000 ms at 50 ms gives 40 steps and 70 ms at 50 ms gives 1.
    return intervalMs == 0 ? 0 : holdMs / intervalMs;
}

double PositionFraction(int position, int min, int max) {
    if (max == min)
        return 0.0;
    return double(position - min) / double(max - min);
}

int PositionAt(double x, int min, int max) {
    return RoundHalfEven(double(max - min) * x + min);
}

int PixelsAt(double x, int travel) {
    return RoundHalfEven(travel * x);
}

} // namespace controls

// The arithmetic of the level meter and the fader, free of any control, so that the mapping
// tables can be checked on their own and the controls stay thin.
#pragma once

#include <cstdint>

namespace controls {

// Colour values as the class library stores them: $00BBGGRR.
using TColorValue = std::int32_t;

constexpr TColorValue LumiGreen = 0x00FF00;
constexpr TColorValue LumiOrange = 0x0080FF;
constexpr TColorValue LumiRed = 0x0000FF;
constexpr TColorValue LumiGrey = 0x808080;

// Nearest integer, an exact half going to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
// Values beyond the Integer range saturate (the meter never produces them from valid input).
int RoundHalfEven(double x);

// --- level meter ----------------------------------------------------------------------------

// Full scale of the meter's bar: raw peaks are mapped onto 0 .. MeterBarMax.
constexpr int MeterBarMax = 511;
// 511 / log10(26): a raw full-scale peak maps onto MeterBarMax.
double MeterLevelScale();

// Maps a raw peak onto the bar: round(log10(raw / divisor + 1) * scale). Values of 0 and below
// are returned unchanged. A result too large for the bar is returned as a value above any bar's
// full scale (never overflows), so the caller ignores it.
int MapPeakToBar(int raw, double divisor, double scale);

// The segment that a bar level reaches: round(level / levelMax * (count - 1)). A level at or
// below 0 on a bar without a positive full scale reaches segment 0.
int TopSegmentOf(int barLevel, int barLevelMax, int lumiCount);

// Number of segments that fit a bar: height div (lumiHeight - 1); 0 when lumiHeight < 2.
int SegmentCount(int barHeight, int lumiHeight);
// Top of segment `index` (0 at the bottom); neighbours overlap by one pixel.
int SegmentTop(int index, int barHeight, int lumiHeight);
// True when a bar of `barHeight` no longer suits `count` segments and must be rebuilt rather
// than only have its segments moved.
bool SegmentsNeedRebuild(int count, int lumiHeight, int barHeight);
// Lit colour of segment `index` of `count`: the top `red` ones red, the next `orange` ones
// orange, the rest green.
TColorValue SegmentColor(int index, int count, int red, int orange);
// Decay steps a peak stays lit: holdMs div intervalMs (unsigned), 0 for a zero interval.
int HoldSteps(std::uint16_t holdMs, std::uint16_t intervalMs);

// --- fader ------------------------------------------------------------------------------------

// Fraction of `position` within min .. max, 0 when the range is empty.
double PositionFraction(int position, int min, int max);
// (max - min) * x + min, rounded half to even.
int PositionAt(double x, int min, int max);
// travel * x, rounded half to even.
int PixelsAt(double x, int travel);

} // namespace controls

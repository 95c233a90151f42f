/*
 * Tests the meter and fader arithmetic as plain functions. This covers half-even rounding and the
 * mapping of raw peaks to bar values and top segments. It also covers segment geometry, the height
 * band that forces a rebuild, segment colours, hold steps, and the fader's conversions between
 * position, fraction and pixels.
 */
#include "controls/MeterMath.h"

#include <gtest/gtest.h>

namespace controls {
namespace {

TEST(MeterMathTest, RoundsHalvesToEven) {
    struct Case {
        double In;
        int Out;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},   {-0.5, 0},         {-1.5, -2},
                 {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {1e12, 2147483647}};
    // Ties go to the even neighbour on both signs, and 1e12 saturates at the largest int.
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.In), c.Out) << c.In;
}

// The forms' meter: LevelMax 32767, 40 segments. Raw peak -> highest segment reached.
TEST(MeterMathTest, MapsRawPeaksOntoTheFortySegmentBar) {
    // Full scale is spread over 25 units: 32767 maps to bar 511, and 32876, which maps to bar 512,
    // is the first value past the bar.
    const double divisor = 32767 / 25.0;
    struct Case {
        int Raw;
        int Bar;
        int Top;
    } cases[] = {
        {32767, 511, 39},               // 0 dB
        {16422, 409, 31},               // -6 dB
        {3276, 196, 15},                // -20 dB
        {327, 35, 3},                   // -40 dB
        {56, 7, 1},                     // smallest value that lights anything
        {55, 6, 0},       {32, 4, 0},   // -60 dB
        {32875, 511, 39},               // just inside the bar
        {32876, 512, 39},               // over the bar's full scale: the meter ignores it
        {0, 0, 0},        {-7, -7, -1}, // passed on unchanged; below the bar
    };
    // Bars 6 and 7 fall on either side of the first step: 55 gives top 0 and 56 gives top 1.
    for (const Case& c : cases) {
        int bar = MapPeakToBar(c.Raw, divisor, MeterLevelScale());
        EXPECT_EQ(bar, c.Bar) << c.Raw;
        EXPECT_EQ(TopSegmentOf(bar, MeterBarMax, 40), c.Top) << c.Raw;
    }
}

TEST(MeterMathTest, DegenerateScalesDoNotOverflow) {
    // A zero or tiny divisor gives a value past MeterBarMax instead of overflowing.
    EXPECT_GT(MapPeakToBar(1, 0.0, MeterLevelScale()), MeterBarMax);
    EXPECT_GT(MapPeakToBar(2147483647, 1e-300, MeterLevelScale()), MeterBarMax);
    EXPECT_EQ(TopSegmentOf(0, 0, 40), 0);
    EXPECT_EQ(TopSegmentOf(5, 511, 0), 0);
    EXPECT_EQ(SegmentCount(163, 1), 0);
}

TEST(MeterMathTest, SegmentGeometryOfTheFormsMeter) {
    // Segments are 5 high and step by 4: segment i sits at 156 - 4 i, so segment 39 sits at the
    // top edge.
    ASSERT_EQ(SegmentCount(163, 5), 40);
    EXPECT_EQ(SegmentCount(164, 6), 32); // the bar's defaults
    EXPECT_EQ(SegmentTop(0, 163, 5), 156);
    EXPECT_EQ(SegmentTop(1, 163, 5), 152);
    EXPECT_EQ(SegmentTop(39, 163, 5), 0);
}

TEST(MeterMathTest, RebuildOnlyOutsideTheBandOfTheSegmentCount) {
    // 40 segments of 5 pixels fit heights 162 .. 165.
    struct Case {
        int Height;
        bool Rebuild;
    } cases[] = {{161, true}, {162, false}, {163, false}, {165, false}, {166, true}};
    // Below 162 or above 165, the 40 segments no longer fit and must be rebuilt.
    for (const Case& c : cases)
        EXPECT_EQ(SegmentsNeedRebuild(40, 5, c.Height), c.Rebuild) << c.Height;
}

// Red counts from the top, orange comes below it and the rest is green. With 3 segments, 2 red and
// 10 orange, index 0 falls within the orange count.
TEST(MeterMathTest, ColoursTheTopSegmentsRedAndOrange) {
    struct Case {
        int Index, Count, Red, Orange;
        TColorValue Colour;
    } cases[] = {
        {39, 40, 1, 12, LumiRed},    {38, 40, 1, 12, LumiOrange}, {27, 40, 1, 12, LumiOrange},
        {26, 40, 1, 12, LumiGreen},  {0, 40, 1, 12, LumiGreen},   {30, 32, 2, 10, LumiRed},
        {29, 32, 2, 10, LumiOrange}, {20, 32, 2, 10, LumiOrange}, {19, 32, 2, 10, LumiGreen},
        {0, 3, 2, 10, LumiOrange}, // more coloured segments than the bar has
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentColor(c.Index, c.Count, c.Red, c.Orange), c.Colour) << c.Index;
}

TEST(MeterMathTest, HoldStepsDivideTheHoldTime) {
    // Whole steps by integer division: 30 ms at 40 ms gives 0, and an interval of 0 gives 0.
    EXPECT_EQ(HoldSteps(3000, 40), 75);
    EXPECT_EQ(HoldSteps(2000, 50), 40);
    EXPECT_EQ(HoldSteps(30, 40), 0);
    EXPECT_EQ(HoldSteps(3000, 0), 0);
}

// The input windows' fader: Min 108, Max 255, Travel 100 pixels.
TEST(MeterMathTest, FaderArithmetic) {
    // 109.47 rounds to 109 and 110.94 to 111; 181.5 goes to the even 182.
    EXPECT_EQ(PositionAt(1 / 100.0, 108, 255), 109);
    EXPECT_EQ(PositionAt(2 / 100.0, 108, 255), 111);
    EXPECT_EQ(PositionAt(50 / 100.0, 108, 255), 182); // 181.5
    EXPECT_EQ(PositionAt(1.0, 108, 255), 255);
    // 181 is 73/147 of the range, or 49.66 pixels, so 50. The values 0.5 and 1.5 pixels round to
    // even, giving 0 and 2. Min equal to Max gives fraction 0.
    EXPECT_EQ(PixelsAt(PositionFraction(181, 108, 255), 100), 50);
    EXPECT_EQ(PixelsAt(0.125, 4), 0); // 0.5
    EXPECT_EQ(PixelsAt(0.375, 4), 2); // 1.5
    EXPECT_DOUBLE_EQ(PositionFraction(7, 7, 7), 0.0);
    EXPECT_DOUBLE_EQ(PositionFraction(255, 108, 255), 1.0);
}

} // namespace
} // namespace controls

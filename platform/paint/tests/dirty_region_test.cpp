/*
 * Checks how TDirtyRegion merges, ignores and collapses the rectangles added to it, reading the
 * result through Rects() and Take().
 */
#include "platform/paint/DirtyRegion.h"

#include <gtest/gtest.h>

namespace paint {
namespace {

TEST(DirtyRegion, NeighbouringSegmentsMergeDistantMetersDoNot) {
    TDirtyRegion d;
    d.Add(Bounds(10, 100, 16, 6)); // two adjacent segments of one meter
    // Bounds(10, 94, 16, 6) is {10,94,26,100}, which touches the first rectangle along y = 100, so
    // the two merge into {10,94,26,106}.
    d.Add(Bounds(10, 94, 16, 6));
    d.Add(Bounds(200, 100, 16, 6)); // another meter far away
    ASSERT_EQ(d.Rects().size(), 2u);
    EXPECT_EQ(d.Rects()[0], (TRect{10, 94, 26, 106}));
    EXPECT_EQ(d.Rects()[1], Bounds(200, 100, 16, 6));
}

TEST(DirtyRegion, CoveredRectanglesAddNothingAndEmptyOnesAreIgnored) {
    TDirtyRegion d;
    d.Add({0, 0, 100, 100});
    d.Add({10, 10, 20, 20});
    // This rectangle has zero width, so it is empty and is ignored.
    d.Add({50, 50, 50, 60});
    EXPECT_EQ(d.Rects().size(), 1u);
    // A big rectangle swallows the small ones it covers.
    TDirtyRegion e;
    e.Add({10, 10, 20, 20});
    e.Add({30, 30, 40, 40});
    e.Add({0, 0, 100, 100});
    ASSERT_EQ(e.Rects().size(), 1u);
    EXPECT_EQ(e.Rects()[0], (TRect{0, 0, 100, 100}));
}

TEST(DirtyRegion, TooManyRectanglesBecomeTheirBoundingBoxAndTakeEmpties) {
    TDirtyRegion d;
    // This adds MaxRects + 1 squares spaced 20 apart. The 15-pixel gaps keep them from merging, so
    // the count passes the limit and they collapse into one box whose bottom is 80 + 5 = 85.
    for (int i = 0; i <= int(TDirtyRegion::MaxRects); ++i)
        d.Add(Bounds(i * 20, (i % 3) * 40, 5, 5));
    ASSERT_EQ(d.Rects().size(), 1u);
    EXPECT_EQ(d.Rects()[0], (TRect{0, 0, int(TDirtyRegion::MaxRects) * 20 + 5, 85}));
    EXPECT_EQ(d.Take().size(), 1u);
    EXPECT_TRUE(d.Empty());
}

} // namespace
} // namespace paint

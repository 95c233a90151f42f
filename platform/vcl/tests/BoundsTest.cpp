// Positions and sizes of controls and forms stay within the window system's coordinates.
#include "TestHost.h"

#include "platform/vcl/ExtCtrls.h"

#include <climits>

namespace vcl::test {
namespace {

TEST_F(TVclTest, BoundsKeepToSixteenBitCoordinates) {
    const struct {
        TRect Asked; // left, top, width, height
        TRect Kept;
    } cases[] = {
        {{100, 200, 300, 400}, {100, 200, 300, 400}},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {32767, 32767, 32767, 32767}},
        {{INT_MIN, INT_MIN, 10, 20}, {-32768, -32768, 10, 20}},
        {{0, 0, INT_MIN, -5}, {0, 0, 0, 0}},
    };
    auto* form = new TForm(nullptr);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Asked.Left << "," << c.Asked.Top << " "
                                          << c.Asked.Right << "x" << c.Asked.Bottom);
        panel->SetBounds(c.Asked.Left, c.Asked.Top, c.Asked.Right, c.Asked.Bottom);
        EXPECT_EQ(panel->BoundsRect(),
                  Bounds(c.Kept.Left, c.Kept.Top, c.Kept.Right, c.Kept.Bottom));
        // A form's size is also kept within its tracking limits; its place is not.
        form->SetBounds(c.Asked.Left, c.Asked.Top, c.Asked.Right, c.Asked.Bottom);
        EXPECT_EQ(form->Left(), c.Kept.Left);
        EXPECT_EQ(form->Top(), c.Kept.Top);
        EXPECT_LE(form->BoundsRect().Left, form->BoundsRect().Right);
        EXPECT_LE(form->BoundsRect().Top, form->BoundsRect().Bottom);
    }
}

} // namespace
} // namespace vcl::test

#include "TestHost.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ScrollBox.h"

namespace vcl::test {
namespace {

// A scroll box as the section windows use it: a top-aligned header over columns that grow to
// the right, a horizontal bar with increment and margin.
TEST_F(TVclTest, ScrollBoxHeaderSpansTheRangeAndTheBarScrollsByIncrement) {
    auto* form = new TForm(nullptr);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(0, 0, 200, 200);
    auto* box = new TScrollBox(form);
    box->SetParent(form);
    box->SetBorderStyle(TBorderStyle::bsNone);
    box->SetBounds(0, 0, 150, 100);
    box->HorzScrollBar().Increment = 140;
    box->HorzScrollBar().Margin = 2;
    auto* header = new TPanel(form);
    header->SetParent(box);
    header->SetHeight(20);
    header->SetAlign(TAlign::alTop);
    auto* column = new TPanel(form);
    column->SetParent(box);
    column->SetBounds(0, 20, 140, 60);
    EXPECT_FALSE(box->HorzScrollBarShowing());
    EXPECT_EQ(header->Width(), 150);

    column->SetWidth(280); // a second card's column
    EXPECT_TRUE(box->HorzScrollBarShowing());
    EXPECT_EQ(box->ClientHeight(), 100 - ScrollBarHeight);
    EXPECT_EQ(header->Width(), 282); // the range: the column's right edge plus the margin

    form->Show();
    TPoint rightArrow = box->ClientToForm({145, 90});
    MouseClick(*form, rightArrow.X, rightArrow.Y);
    EXPECT_EQ(box->HorzScrollBar().Position(), 132); // as far as the content goes
    EXPECT_EQ(column->Left(), -132);
    EXPECT_EQ(header->Left(), -132);
    TPoint leftArrow = box->ClientToForm({5, 90});
    MouseClick(*form, leftArrow.X, leftArrow.Y);
    EXPECT_EQ(box->HorzScrollBar().Position(), 0);
    EXPECT_EQ(column->Left(), 0);
}

} // namespace
} // namespace vcl::test

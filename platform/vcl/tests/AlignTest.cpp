#include "TestHost.h"

#include "platform/vcl/ExtCtrls.h"

namespace vcl::test {
namespace {

struct TAlignCase {
    const char* Name;
    TAlign Align;
    TRect Start;    // bounds before aligning
    TRect Expected; // bounds after, in a 200 x 100 parent
    bool Visible = true;
};

// Top bars take the width, bottom bars next, left and right bars the height between them,
// client the rest; within one alignment controls stack by coordinate; hidden ones take no room.
TEST(Align, LaysOutAllAlignmentsInOrder) {
    const TAlignCase cases[] = {
        {"client", TAlign::alClient, Bounds(0, 0, 5, 5), {30, 25, 170, 90}},
        {"right", TAlign::alRight, Bounds(0, 0, 30, 5), {170, 25, 200, 90}},
        {"left", TAlign::alLeft, Bounds(0, 0, 30, 5), {0, 25, 30, 90}},
        {"bottom", TAlign::alBottom, Bounds(0, 0, 5, 10), {0, 90, 200, 100}},
        {"top2", TAlign::alTop, Bounds(0, 50, 5, 5), {0, 20, 200, 25}},
        {"top1", TAlign::alTop, Bounds(0, 0, 5, 20), {0, 0, 200, 20}},
        {"hidden", TAlign::alTop, Bounds(0, 1, 5, 40), Bounds(0, 1, 5, 40), false},
        {"none", TAlign::alNone, Bounds(7, 8, 9, 10), Bounds(7, 8, 9, 10)},
    };
    TComponent owner(nullptr);
    auto* parent = new TPanel(&owner);
    parent->SetBevelOuter(TBevelCut::bvNone);
    parent->SetBounds(0, 0, 200, 100);
    parent->DisableAlign();
    std::vector<TPanel*> panels;
    for (const TAlignCase& c : cases) {
        auto* p = new TPanel(&owner);
        p->SetParent(parent);
        p->SetBounds(c.Start.Left, c.Start.Top, c.Start.Width(), c.Start.Height());
        p->SetVisible(c.Visible);
        p->SetAlign(c.Align);
        panels.push_back(p);
    }
    parent->EnableAlign();
    for (std::size_t i = 0; i < panels.size(); ++i)
        EXPECT_EQ(panels[i]->BoundsRect(), cases[i].Expected) << cases[i].Name;
}

TEST(Align, HidingAndShowingReflowsAndResizingTheParentFollows) {
    TComponent owner(nullptr);
    auto* parent = new TPanel(&owner);
    parent->SetBevelOuter(TBevelCut::bvRaised); // a 1-pixel bevel inside the area
    parent->SetBounds(0, 0, 100, 100);
    auto* top = new TPanel(&owner);
    top->SetParent(parent);
    top->SetHeight(30);
    top->SetAlign(TAlign::alTop);
    auto* rest = new TPanel(&owner);
    rest->SetParent(parent);
    rest->SetAlign(TAlign::alClient);
    EXPECT_EQ(rest->BoundsRect(), (TRect{1, 31, 99, 99}));
    top->SetVisible(false);
    EXPECT_EQ(rest->BoundsRect(), (TRect{1, 1, 99, 99}));
    top->SetVisible(true);
    parent->SetWidth(60);
    EXPECT_EQ(top->BoundsRect(), (TRect{1, 1, 59, 31}));
    EXPECT_EQ(rest->BoundsRect(), (TRect{1, 31, 59, 99}));
}

} // namespace
} // namespace vcl::test

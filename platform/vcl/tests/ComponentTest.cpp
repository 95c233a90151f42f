/*
 * Tests of the component and control core: an owner's list of components and the order it frees
 * them, names kept unique without regard to case, class lookup by meta class and by name, and what
 * becomes of children and tab sheets whose parent is freed while another owner keeps them. TProbe
 * logs each destruction into a shared vector and may delete another component from its destructor,
 * so the owner's teardown meets a sibling leaving part way through.
 */
#include "TestHost.h"

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace vcl::test {
namespace {

// Records its own destruction, and may free a sibling while it goes.
class TProbe : public TComponent {
public:
    TProbe(TComponent* owner, std::vector<std::string>& log, std::string tag)
        : TComponent(owner), FLog(log) {
        SetName(tag);
    }
    // The name is logged before Victim is deleted, so a victim's entry always follows the entry of
    // the probe that frees it.
    ~TProbe() override {
        FLog.push_back(Name());
        delete Victim;
    }
    TComponent* Victim = nullptr;

private:
    std::vector<std::string>& FLog;
};

TEST(Component, OwnerKeepsCreationOrderAndFreesInOrderEvenWhenOneFreesASibling) {
    std::vector<std::string> freed;
    auto* owner = new TComponent(nullptr);
    auto* a = new TProbe(owner, freed, "a");
    auto* b = new TProbe(owner, freed, "b");
    new TProbe(owner, freed, "c");
    // b is at index 1, so when the owner frees a first, a's destructor deletes b before the
    // owner's loop reaches that slot.
    a->Victim = b; // freeing a frees b, which must leave the owner's list at once
    EXPECT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(1), b);
    EXPECT_EQ(b->ComponentIndex(), 1);
    delete owner;
    // Exactly three entries: b is logged once, from a's destructor, and the owner still goes on to
    // free c after it.
    EXPECT_EQ(freed, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Component, NamesAreUniqueWithinAnOwnerAndFoundWithoutRegardToCase) {
    TComponent owner(nullptr);
    auto* panel = new TPanel(&owner);
    panel->SetName("pnMeters");
    EXPECT_EQ(owner.FindComponent("PNMETERS"), panel);
    auto* other = new TPanel(&owner);
    EXPECT_THROW(other->SetName("pnmeters"), EInvalidOperation);
    EXPECT_EQ(owner.FindComponent("missing"), nullptr);
}

TEST(Component, ClassTestsFollowTheClassTree) {
    TComponent owner(nullptr);
    auto* button = new TSpeedButton(&owner);
    EXPECT_TRUE(button->InheritsFrom(TGraphicControl::Meta()));
    EXPECT_TRUE(button->InheritsFrom(TControl::Meta()));
    EXPECT_FALSE(button->InheritsFrom(TWinControl::Meta()));
    EXPECT_EQ(button->ClassName(), "TSpeedButton");
    ASSERT_NE(FindClass("tcheckbox"), nullptr);
    EXPECT_EQ(FindClass("TCheckBox"), &TCheckBox::Meta());
    EXPECT_EQ(FindClass("TNoSuchThing"), nullptr);
}

TEST(Component, FreeingAParentLeavesChildrenOwnedElsewhereAlive) {
    TComponent owner(nullptr);
    auto* outer = new TPanel(&owner);
    auto* inner = new TPanel(&owner);
    inner->SetParent(outer);
    EXPECT_EQ(outer->ControlCount(), 1);
    delete outer;
    // Freeing outer detaches inner rather than deleting it; the owner keeps inner as its one
    // component, outer having left the owner's list when it was freed.
    EXPECT_EQ(inner->Parent(), nullptr);
    EXPECT_EQ(owner.ComponentCount(), 1);

    auto* pages = new TPageControl(&owner);
    auto* sheet = new TTabSheet(&owner);
    sheet->SetPageControl(pages);
    EXPECT_EQ(pages->ActivePage(), sheet);
    delete pages; // the sheet stays, with no page control to leave
    EXPECT_EQ(sheet->PageControl(), nullptr);
}

} // namespace
} // namespace vcl::test

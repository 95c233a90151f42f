// Components: named objects with an owner. An owner keeps the components it owns in creation
// order and frees them when it is freed.
#pragma once

#include "Class.h"

#include <string>
#include <vector>

namespace vcl {

// Component state flags.
using TComponentState = unsigned;
constexpr TComponentState csLoading = 1;    // properties are being read from a form file
constexpr TComponentState csDestroying = 2; // the destructor has begun

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index); }
    // Index in the owner's list, -1 without owner.
    int ComponentIndex() const;
    // An owned component by name (without regard to case), or nullptr. Not recursive.
    TComponent* FindComponent(std::string_view name) const;

    const std::string& Name() const { return FName; }
    // Names are unique among the components of one owner (EInvalidOperation otherwise).
    virtual void SetName(const std::string& value);
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    TComponentState ComponentState() const { return FComponentState; }
    bool Loading() const { return (FComponentState & csLoading) != 0; }
    bool Destroying() const { return (FComponentState & csDestroying) != 0; }

    // Starts / ends a form-file read of this component's properties. Loaded runs after every
    // component of the file was read; overrides call the base first, which clears csLoading.
    void BeginLoading() { FComponentState |= csLoading; }
    virtual void Loaded();

    // Moves the component to another owner (at the end of its list); nullptr: no owner.
    void InsertInto(TComponent* newOwner);

    // Runs while the component is still whole, before any destructor: Free calls it. Forms run
    // their OnDestroy here, so the handler sees the derived window's members intact.
    virtual void BeforeDestruction() {}
    // Asked by Free first: true when the component is still in use and goes later by itself
    // (a form whose handler is running).
    virtual bool DeferFree() { return false; }

protected:
    // Called on the owner, and on its owners in turn, when a component is destroyed, so
    // references to it can be cleared.
    virtual void Notification(TComponent* component, bool removing);
    void MarkDestroying() { FComponentState |= csDestroying; }
    // Frees the owned components in order. Descendants call it early in their destructor so
    // the components go while the owner is still whole.
    void DestroyComponents();

private:
    void NotifyOwners();

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::string FName;
    int FTag = 0;
    TComponentState FComponentState = 0;
};

// Frees a component as the class library does everywhere: BeforeDestruction, then the
// destructors; a component still in use (DeferFree) goes later. Does nothing for nullptr.
void Free(TComponent* component);

} // namespace vcl

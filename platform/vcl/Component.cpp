#include "Component.h"

#include <algorithm>

namespace vcl {

const TMetaClass& TComponent::Meta() {
    static const TMetaClass meta = TMetaClass("TComponent", &TObject::Meta())
                                       .Property("Name", &TComponent::SetName)
                                       .Property("Tag", &TComponent::SetTag);
    return meta;
}

TComponent::TComponent(TComponent* AOwner) {
    InsertInto(AOwner);
}

TComponent::~TComponent() {
    MarkDestroying();
    NotifyOwners();
    DestroyComponents();
    InsertInto(nullptr);
}

// Each slot is taken out before its component is freed, because freeing one may free a sibling.
void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* child = FComponents.front();
        FComponents.erase(FComponents.begin());
        Free(child);
    }
}

void Free(TComponent* component) {
    if (!component || component->DeferFree())
        return;
    component->BeforeDestruction();
    delete component;
}

int TComponent::ComponentIndex() const {
    if (!FOwner)
        return -1;
    auto& list = FOwner->FComponents;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty())
        return nullptr;
    for (TComponent* c : FComponents)
        if (!TNameLess{}(c->FName, name) && !TNameLess{}(name, c->FName))
            return c;
    return nullptr;
}

void TComponent::SetName(const std::string& value) {
    if (value == FName)
        return;
    if (FOwner && !value.empty()) {
        TComponent* other = FOwner->FindComponent(value);
        if (other && other != this)
            throw EInvalidOperation("A component named " + value + " already exists");
    }
    FName = value;
}

void TComponent::Loaded() {
    FComponentState &= ~csLoading;
}

void TComponent::InsertInto(TComponent* newOwner) {
    if (FOwner) {
        auto& list = FOwner->FComponents;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    FOwner = newOwner;
    if (FOwner)
        FOwner->FComponents.push_back(this);
}

void TComponent::Notification(TComponent*, bool) {}

// Tells the owner and the owner's owners that this component goes, so that references to it
// (a form's active control) are cleared, whoever owns the form.
void TComponent::NotifyOwners() {
    for (TComponent* owner = FOwner; owner; owner = owner->FOwner)
        owner->Notification(this, true);
}

} // namespace vcl

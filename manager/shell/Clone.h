// Per-card column replication: copies the named children of a container (with nested
// containers) into another container, shifted by an offset, so that every further card gets
// the controls the window was designed with for the first card.
#pragma once

#include "platform/vcl/SysUtils.h"

#include <functional>

namespace vcl {
class TControl;
class TWinControl;
} // namespace vcl

// A component the replication cannot copy.
class EComponentError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

// Called for every copy before it is inserted anywhere. It may change the copy, replace it, or
// free it and set the parameter to nullptr, which drops the copy.
using TCloneEvent = std::function<void(vcl::TControl*& copy)>;

// Copies every named child of `source` (the children present at the call) as a control of the
// supported class it is, placed at its position plus (dx, dy), with its Tag, owned by the form
// that holds `source`; containers (panels, group boxes) bring copies of their children at the
// same inner positions. The copies are inserted into `destination` at the end, in child order.
// `source` and `destination` may be the same container. A child of an unsupported class raises
// EComponentError "CloneComponents: Komponentenklasse von <name> nicht implementiert.".
void CloneComponents(vcl::TWinControl* source, vcl::TWinControl* destination, int dx, int dy,
                     const TCloneEvent& OnClone);

// `dump W`: a form's control tree as transcript lines, for writing and debugging scenarios.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vcl {
class TControl;
class TForm;
} // namespace vcl

namespace host {

// The first line names the form (caption, class, outer place); then one line per control in
// child order, indented by depth: name ("-" when it has none), class, place in its parent,
// caption and state (hidden, disabled, focused, checked, down, text, item, page, position).
std::vector<std::string> DumpForm(vcl::TForm& form);

// The state of a control class the host does not know (a program's custom controls): returns
// its text (" name=value" pieces) or "" for a control it does not describe. Added at program
// start; every one is asked for every control.
using TDumpState = std::function<std::string(const vcl::TControl& control)>;
void AddDumpState(TDumpState describe);

} // namespace host

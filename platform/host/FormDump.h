// `dump W`: a form's control tree as transcript lines, for writing and debugging scenarios.
#pragma once

#include <string>
#include <vector>

namespace vcl {
class TForm;
}

namespace host {

// The first line names the form (caption, class, outer place); then one line per control in
// child order, indented by depth: name ("-" when it has none), class, place in its parent,
// caption and state (hidden, disabled, focused, checked, down, text, item, page, position).
std::vector<std::string> DumpForm(vcl::TForm& form);

} // namespace host

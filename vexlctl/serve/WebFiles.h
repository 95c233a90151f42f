// The files of the mixer page (vexlctl/web), compiled into the program.
#pragma once

#include <span>
#include <string_view>

namespace vexlctl::serve {

struct TWebFile {
    std::string_view Name; // the file's name, "index.html"
    std::string_view Data;
};

std::span<const TWebFile> WebFiles();

} // namespace vexlctl::serve

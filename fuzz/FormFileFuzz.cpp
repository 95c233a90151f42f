// The form-file reader: any text is parsed or refused with the reader's own error.
#include "platform/vcl/FormFile.h"
#include "platform/vcl/SysUtils.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        vcl::ParseFormFile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.dfm");
    } catch (const vcl::EFormFileError&) {
    }
    return 0;
}

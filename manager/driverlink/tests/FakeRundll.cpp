// A stand-in for "rundll.exe" that tests place in a Windows directory. It appends its parameter
// text to fake-rundll.log in the Windows directory, then acts as FAKE_RUNDLL_MODE says:
//   answer     inverts every byte of the data block, then sets the done flag (the default)
//   flag-only  sets the done flag without answering
//   hang       never sets the flag and never ends
//   die        ends without setting the flag
#include "platform/win/paths.h"
#include "platform/win/wow32.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

std::uint32_t AddressAfter(const std::string& text, char marker) {
    const std::size_t at = text.find(marker);
    return at == std::string::npos
               ? 0
               : static_cast<std::uint32_t>(std::strtoul(text.c_str() + at + 1, nullptr, 16));
}

std::size_t BlockSize(const std::string& text) {
    if (text.find(" getstates ") != std::string::npos) {
        return 20;
    }
    if (text.find(" reconfigurable ") != std::string::npos) {
        return 4;
    }
    return 800;
}

} // namespace

int main(int argc, char** argv) {
    const std::string parameters = argc > 1 ? argv[1] : "";
    std::ofstream(win::WindowsDir() + "/fake-rundll.log", std::ios::app) << parameters << '\n';

    const char* modeVariable = std::getenv("FAKE_RUNDLL_MODE");
    const std::string mode = modeVariable != nullptr ? modeVariable : "answer";
    if (mode == "die") {
        return 3;
    }
    if (mode == "hang") {
        for (;;) {
            ::pause();
        }
    }
    const std::size_t size = BlockSize(parameters);
    auto* data = static_cast<std::uint8_t*>(
        win::WOWGetVDMPointer(AddressAfter(parameters, '$'), static_cast<win::DWORD>(size), 1));
    auto* flag = static_cast<volatile std::uint8_t*>(
        win::WOWGetVDMPointer(AddressAfter(parameters, '#'), 4, 1));
    if (data == nullptr || flag == nullptr) {
        return 2;
    }
    if (mode == "answer") {
        for (std::size_t i = 0; i < size; ++i) {
            data[i] = static_cast<std::uint8_t>(~data[i]);
        }
    }
    __atomic_thread_fence(__ATOMIC_RELEASE);
    flag[0] = 1;
    return 0;
}

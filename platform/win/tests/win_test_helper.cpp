// A small program that the stand-in's tests start as a second process. Its only argument is
// the whole parameter text it was started with; the first word says what to do:
//   args            write the argument count, the text and VEXLOR_WINDOWS to args.out in the
//                   Windows directory
//   fds             write the number of open files beyond 0, 1 and 2 to fds.out in the
//                   Windows directory
//   exit N          end with exit code N
//   sleep MS        sleep, then end with exit code 0
//   wow32 $ADDR     map the 16:16 block at ADDR (8 hex digits), expect "ping" in it and
//                   answer "pong"; exit code 0 on success
#include "platform/win/paths.h"
#include "platform/win/wow32.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

int WriteArgs(int argc, const std::string& text) {
    std::ofstream out(win::WindowsDir() + "/args.out", std::ios::binary);
    const char* windows = std::getenv("VEXLOR_WINDOWS");
    out << argc - 1 << '\n' << text << '\n' << (windows ? windows : "") << '\n';
    return out ? 0 : 1;
}

int WriteOpenFileCount() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        count += std::stoi(entry.path().filename().string()) > 2;
    std::ofstream out(win::WindowsDir() + "/fds.out");
    out << count - 1 << '\n'; // without the one that lists them
    return out ? 0 : 1;
}

int AnswerBlock(const std::string& address) {
    if (address.size() != 9 || address[0] != '$')
        return 2;
    const auto vp = static_cast<win::DWORD>(std::stoul(address.substr(1), nullptr, 16));
    auto* block = static_cast<char*>(win::WOWGetVDMPointer(vp, 4, win::TRUE));
    if (block == nullptr)
        return 3;
    if (std::memcmp(block, "ping", 4) != 0)
        return 4;
    std::memcpy(block, "pong", 4);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string text = argc > 1 ? argv[1] : "";
    std::istringstream words(text);
    std::string command, value;
    words >> command >> value;
    if (command == "args")
        return WriteArgs(argc, text);
    if (command == "fds")
        return WriteOpenFileCount();
    if (command == "exit")
        return std::atoi(value.c_str());
    if (command == "sleep") {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(value.c_str())));
        return 0;
    }
    if (command == "wow32")
        return AnswerBlock(value);
    return 100;
}

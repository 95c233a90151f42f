#include "SingleInstance.h"

#include "platform/win/messages.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

namespace host {

namespace {

constexpr char OpenRequest = 'o';

socklen_t Address(const std::string& name, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // Abstract namespace: a leading zero byte, then the name (not zero-terminated).
    const std::size_t length = std::min(name.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// Whether the process at the other end of the connection runs as this user.
bool SameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

enum class TTold { Yes, NoListener, Stranger };

TTold TellFirst(const sockaddr_un& address, socklen_t length) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return TTold::NoListener;
    TTold told = TTold::NoListener;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        told = TTold::Stranger;
        if (SameUser(fd) && send(fd, &OpenRequest, 1, MSG_NOSIGNAL) == 1)
            told = TTold::Yes;
    }
    close(fd);
    return told;
}

} // namespace

std::string TSingleInstance::SocketName(const std::string& key) {
    // FNV-1a: a short, fixed-length name however long the key is.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : key)
        hash = (hash ^ c) * 1099511628211ull;
    char name[64];
    std::snprintf(name, sizeof name, "vexlor/%u/%016llx", unsigned(getuid()),
                  static_cast<unsigned long long>(hash));
    return name;
}

TSingleInstance::TSingleInstance(const std::string& key) {
    sockaddr_un address;
    const socklen_t length = Address(SocketName(key), address);
    // Between the first's bind and listen a connection is refused; a few tries cover that.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return; // no claim possible: run alone
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
            listen(fd, 8) == 0) {
            FListener = fd;
            return;
        }
        const int error = errno;
        close(fd);
        if (error != EADDRINUSE)
            return;
        switch (TellFirst(address, length)) {
        case TTold::Yes:
            FFirst = false;
            return;
        case TTold::Stranger:
            // Another user holds the name: this start runs on its own.
            std::fprintf(stderr, "vexlor: another user's program holds the single-instance "
                                 "name; running without it\n");
            return;
        case TTold::NoListener:
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            break;
        }
    }
}

TSingleInstance::~TSingleInstance() {
    if (FThread.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = write(FStop, &one, sizeof one);
        FThread.join();
    }
    if (FStop >= 0)
        close(FStop);
    if (FListener >= 0)
        close(FListener);
}

void TSingleInstance::Serve(win::HWND window, win::UINT message) {
    if (FListener < 0 || FThread.joinable())
        return;
    FStop = eventfd(0, EFD_CLOEXEC);
    if (FStop < 0)
        return;
    FThread = std::thread([listener = FListener, stop = FStop, window, message] {
        for (;;) {
            pollfd fds[2] = {{listener, POLLIN, 0}, {stop, POLLIN, 0}};
            if (poll(fds, 2, -1) < 0 && errno != EINTR)
                return;
            if (fds[1].revents)
                return;
            if (!(fds[0].revents & POLLIN))
                continue;
            const int peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0)
                continue;
            // A request is one byte; a peer that sends nothing within a second is dropped.
            pollfd in{peer, POLLIN, 0};
            char byte = 0;
            if (SameUser(peer) && poll(&in, 1, 1000) == 1 && recv(peer, &byte, 1, 0) == 1 &&
                byte == OpenRequest)
                win::PostMessageA(window, message, 0, 0);
            close(peer);
        }
    });
}

} // namespace host

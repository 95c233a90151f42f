// A StatusNotifierWatcher for tests: owns the watcher's name on the session bus, accepts every
// item that registers and prints the item's bus name on a line of its own ("ready" first, once
// the name is owned).
#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

int Register(sd_bus_message* call, void*, sd_bus_error*) {
    const char* service = nullptr;
    if (sd_bus_message_read(call, "s", &service) < 0)
        return -1;
    // An item may give its object path instead of its bus name.
    const std::string name =
        service[0] == '/' ? std::string(sd_bus_message_get_sender(call)) : service;
    std::printf("%s\n", name.c_str());
    std::fflush(stdout);
    return sd_bus_reply_method_return(call, "");
}

int HostRegistered(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                   sd_bus_error*) {
    return sd_bus_message_append(reply, "b", 1);
}

const sd_bus_vtable WatcherVTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", Register, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_PROPERTY("IsStatusNotifierHostRegistered", "b", HostRegistered, 0, 0),
    SD_BUS_VTABLE_END};

} // namespace

int main() {
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0 ||
        sd_bus_add_object_vtable(bus, nullptr, "/StatusNotifierWatcher",
                                 "org.kde.StatusNotifierWatcher", WatcherVTable, nullptr) < 0 ||
        sd_bus_request_name(bus, "org.kde.StatusNotifierWatcher", 0) < 0) {
        std::fprintf(stderr, "sni-test-watcher: no session bus\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const int r = sd_bus_process(bus, nullptr);
        if (r < 0)
            return 1;
        if (r == 0 && sd_bus_wait(bus, UINT64_MAX) < 0)
            return 1;
    }
}

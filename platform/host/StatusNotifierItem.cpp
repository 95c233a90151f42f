/*
 * Publishes the program's tray icon on the user's D-Bus as a status notifier item. Open connects,
 * checks whether a watcher name has an owner and subscribes to changes of that owner. The caller
 * polls Fd with Events and Timeout, then calls Process to run the callbacks. Update exports the
 * item's object and requests its bus name while the icon is shown, registers with the watcher,
 * drops both on hiding, and signals changed icons and tips. The bus callbacks get the TState as
 * their user data, so it must outlive their slots.
 */
#include "StatusNotifierItem.h"

#include "platform/vcl/Application.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

namespace host {

namespace {

constexpr const char* WatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* WatcherPath = "/StatusNotifierWatcher";
constexpr const char* ItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* ItemPath = "/StatusNotifierItem";

} // namespace

// Shared between the public object and every bus callback, which reach it through the user-data
// pointer.
struct TStatusNotifierItem::TState {
    THandlers Handlers;
    sd_bus* Bus = nullptr;
    sd_bus_slot* Object = nullptr;   // the item's methods and properties, while shown
    sd_bus_slot* Watching = nullptr; // the watcher's coming and going
    std::string Name;
    bool Shown = false;
    bool Watcher = false;
    int IconSize = 0;
    // A pixel 0xFF102030 is stored as the bytes FF 10 20 30.
    std::vector<std::uint8_t> IconBytes; // ARGB, each pixel's bytes in network order
    std::string Tip;

    // The slots are released before the bus is closed, so no callback can run on a destroyed
    // state.
    ~TState() {
        sd_bus_slot_unref(Object);
        sd_bus_slot_unref(Watching);
        if (Bus)
            sd_bus_flush_close_unref(Bus);
    }

    // Registration needs both an exported item and a watcher. It is called from Update on showing
    // and from OnWatcherOwner when a watcher appears, so a watcher that starts later still learns
    // of the item.
    void Register() {
        if (!Shown || !Watcher)
            return;
        // Asynchronous, its answer not awaited: a watcher may ask the item's properties before
        // it answers, and one that refuses the item leaves nothing to do.
        sd_bus_call_method_async(Bus, nullptr, WatcherName, WatcherPath, WatcherName,
                                 "RegisterStatusNotifierItem", nullptr, nullptr, "s", Name.c_str());
    }

    // Without an icon (IconSize 0) this yields an empty array. The one entry uses IconSize for
    // both width and height.
    void AppendPixmaps(sd_bus_message* reply) const {
        sd_bus_message_open_container(reply, 'a', "(iiay)");
        if (IconSize > 0) {
            sd_bus_message_open_container(reply, 'r', "iiay");
            sd_bus_message_append(reply, "ii", IconSize, IconSize);
            sd_bus_message_append_array(reply, 'y', IconBytes.data(), IconBytes.size());
            sd_bus_message_close_container(reply);
        }
        sd_bus_message_close_container(reply);
    }

    int Property(std::string_view name, sd_bus_message* reply) const {
        if (name == "Category")
            return sd_bus_message_append(reply, "s", "ApplicationStatus");
        if (name == "Id")
            return sd_bus_message_append(reply, "s", "vexlor");
        if (name == "Title")
            return sd_bus_message_append(reply, "s", vcl::Application().Title().c_str());
        if (name == "Status")
            return sd_bus_message_append(reply, "s", "Active");
        if (name == "WindowId")
            return sd_bus_message_append(reply, "i", 0);
        if (name == "ItemIsMenu")
            return sd_bus_message_append(reply, "b", 0);
        if (name == "IconPixmap") {
            AppendPixmaps(reply);
            return 0;
        }
        if (name == "ToolTip") {
            // The tooltip structure is an empty icon name, the same pixmaps as the icon, Tip as
            // the title and an empty description.
            sd_bus_message_open_container(reply, 'r', "sa(iiay)ss");
            sd_bus_message_append(reply, "s", "");
            AppendPixmaps(reply);
            sd_bus_message_append(reply, "ss", Tip.c_str(), "");
            return sd_bus_message_close_container(reply);
        }
        if (name == "OverlayIconPixmap" || name == "AttentionIconPixmap")
            return sd_bus_message_append(reply, "a(iiay)", 0);
        return sd_bus_message_append(reply, "s", ""); // the icon names: none, pixels instead
    }
};

namespace {

using TState = TStatusNotifierItem::TState;

// The user data is the TState handed to sd_bus_add_object_vtable in Update. A negative return
// reports a failure to sd-bus.
int GetProperty(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply,
                void* self, sd_bus_error*) {
    return static_cast<const TState*>(self)->Property(property, reply);
}

// If the read fails, the point stays (0, 0).
paint::TPoint ReadPoint(sd_bus_message* call) {
    std::int32_t x = 0, y = 0;
    sd_bus_message_read(call, "ii", &x, &y);
    return {x, y};
}

// The handler runs before the empty reply is sent.
int OnActivate(sd_bus_message* call, void* self, sd_bus_error*) {
    const paint::TPoint at = ReadPoint(call);
    static_cast<TState*>(self)->Handlers.Activate(at);
    return sd_bus_reply_method_return(call, "");
}

int OnContextMenu(sd_bus_message* call, void* self, sd_bus_error*) {
    const paint::TPoint at = ReadPoint(call);
    static_cast<TState*>(self)->Handlers.ContextMenu(at);
    return sd_bus_reply_method_return(call, "");
}

// SecondaryActivate and Scroll are answered but have no effect.
int OnIgnored(sd_bus_message* call, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(call, "");
}

// NameOwnerChanged carries the name, the old owner and the new owner. An empty new owner means the
// watcher left, and Register then returns at once; a non-empty one means a watcher arrived and is
// told of a shown item.
int OnWatcherOwner(sd_bus_message* signal, void* self, sd_bus_error*) {
    auto* state = static_cast<TState*>(self);
    const char *name = nullptr, *before = nullptr, *after = nullptr;
    // A signal that cannot be read is ignored.
    if (sd_bus_message_read(signal, "sss", &name, &before, &after) < 0)
        return 0;
    state->Watcher = after && *after;
    state->Register();
    state->Handlers.WatcherChanged();
    return 0;
}

// Of the signals declared here, only NewIcon and NewToolTip are emitted, both from Update.
const sd_bus_vtable ItemVTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Category", "s", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Id", "s", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Title", "s", GetProperty, 0, 0),
    SD_BUS_PROPERTY("Status", "s", GetProperty, 0, 0),
    SD_BUS_PROPERTY("WindowId", "i", GetProperty, 0, 0),
    SD_BUS_PROPERTY("ItemIsMenu", "b", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconName", "s", GetProperty, 0, 0),
    SD_BUS_PROPERTY("IconPixmap", "a(iiay)", GetProperty, 0, 0),
    SD_BUS_PROPERTY("OverlayIconName", "s", GetProperty, 0, 0),
    SD_BUS_PROPERTY("OverlayIconPixmap", "a(iiay)", GetProperty, 0, 0),
    SD_BUS_PROPERTY("AttentionIconName", "s", GetProperty, 0, 0),
    SD_BUS_PROPERTY("AttentionIconPixmap", "a(iiay)", GetProperty, 0, 0),
    SD_BUS_PROPERTY("ToolTip", "(sa(iiay)ss)", GetProperty, 0, 0),
    SD_BUS_METHOD("Activate", "ii", "", OnActivate, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SecondaryActivate", "ii", "", OnIgnored, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("ContextMenu", "ii", "", OnContextMenu, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Scroll", "is", "", OnIgnored, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("NewTitle", "", 0),
    SD_BUS_SIGNAL("NewIcon", "", 0),
    SD_BUS_SIGNAL("NewToolTip", "", 0),
    SD_BUS_SIGNAL("NewStatus", "s", 0),
    SD_BUS_VTABLE_END};

} // namespace

// Returns null when there is no user bus, so the caller can fall back to another tray.
std::unique_ptr<TStatusNotifierItem> TStatusNotifierItem::Open(THandlers handlers) {
    auto state = std::make_unique<TState>();
    state->Handlers = std::move(handlers);
    // A no-op default lets OnWatcherOwner call WatcherChanged without a check.
    if (!state->Handlers.WatcherChanged)
        state->Handlers.WatcherChanged = [] {};
    if (sd_bus_open_user(&state->Bus) < 0) {
        state->Bus = nullptr;
        return nullptr;
    }
    int has = 0;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    // If the query fails, has stays 0 and the watcher counts as absent until an owner-change
    // signal says otherwise.
    if (sd_bus_call_method(state->Bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "NameHasOwner", &error, &reply, "s",
                           WatcherName) >= 0)
        sd_bus_message_read(reply, "b", &has);
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    state->Watcher = has != 0;
    // The arg0 match limits the subscription to owner changes of the watcher's name.
    const std::string match = std::string("type='signal',sender='org.freedesktop.DBus',"
                                          "member='NameOwnerChanged',arg0='") +
                              WatcherName + "'";
    // The raw pointer stays valid after the unique_ptr is moved into the item, since only
    // ownership moves.
    sd_bus_add_match(state->Bus, &state->Watching, match.c_str(), OnWatcherOwner, state.get());
    // The process id in the name keeps two running processes of one user apart.
    state->Name = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
    return std::unique_ptr<TStatusNotifierItem>(new TStatusNotifierItem(std::move(state)));
}

TStatusNotifierItem::TStatusNotifierItem(std::unique_ptr<TState> state) : F(std::move(state)) {}

TStatusNotifierItem::~TStatusNotifierItem() = default;

int TStatusNotifierItem::Fd() const {
    return sd_bus_get_fd(F->Bus);
}

short TStatusNotifierItem::Events() const {
    const int events = sd_bus_get_events(F->Bus);
    // An error from sd_bus_get_events is reported as no events to wait for.
    return short(events > 0 ? events : 0);
}

// sd-bus gives an absolute CLOCK_MONOTONIC deadline in microseconds, and UINT64_MAX means none.
// The time left is rounded up, so 1500 µs becomes (1500 + 999) / 1000 = 2 ms and poll does not
// wake too early; a deadline already passed gives 0.
std::optional<std::chrono::milliseconds> TStatusNotifierItem::Timeout() const {
    std::uint64_t until = 0;
    if (sd_bus_get_timeout(F->Bus, &until) < 0 || until == UINT64_MAX)
        return std::nullopt;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t nowUs =
        std::uint64_t(now.tv_sec) * 1000000 + std::uint64_t(now.tv_nsec) / 1000;
    return std::chrono::milliseconds(until > nowUs ? (until - nowUs + 999) / 1000 : 0);
}

void TStatusNotifierItem::Process() {
    // The loop runs until sd_bus_process reports nothing more to do (0) or an error (negative).
    while (sd_bus_process(F->Bus, nullptr) > 0) {
    }
}

bool TStatusNotifierItem::WatcherPresent() const {
    return F->Watcher;
}

void TStatusNotifierItem::Update(bool shown, const paint::TPixmap* icon, const std::string& tip) {
    std::vector<std::uint8_t> bytes;
    const int size = icon ? icon->Width() : 0;
    if (icon)
        for (int i = 0; i < size * icon->Height(); ++i) {
            const std::uint32_t p = icon->Data()[i];
            // The shifts 24, 16, 8 and 0 write each pixel's high byte first.
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(std::uint8_t(p >> shift));
        }
    // The comparisons use the old values, so the signals go out only on a real change.
    const bool newIcon = bytes != F->IconBytes;
    const bool newTip = tip != F->Tip;
    F->IconBytes = std::move(bytes);
    F->IconSize = size;
    F->Tip = tip;
    // There are three cases: appearing (export, take the name, register), disappearing (release
    // both) and staying shown (signal changes).
    if (shown && !F->Shown) {
        F->Shown = true;
        sd_bus_add_object_vtable(F->Bus, &F->Object, ItemPath, ItemInterface, ItemVTable, F.get());
        sd_bus_request_name(F->Bus, F->Name.c_str(), 0);
        F->Register();
    } else if (!shown && F->Shown) {
        F->Shown = false;
        sd_bus_release_name(F->Bus, F->Name.c_str());
        // sd_bus_slot_unref returns null, which clears Object for the next showing.
        F->Object = sd_bus_slot_unref(F->Object);
    } else if (shown) {
        if (newIcon)
            sd_bus_emit_signal(F->Bus, ItemPath, ItemInterface, "NewIcon", "");
        if (newTip)
            sd_bus_emit_signal(F->Bus, ItemPath, ItemInterface, "NewToolTip", "");
    }
    // Queued messages, including the asynchronous registration and the signals, are written now
    // rather than at the next Process.
    sd_bus_flush(F->Bus);
}

} // namespace host

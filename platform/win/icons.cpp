/*
 * Keeps all icons in one process-wide store guarded by a mutex: resource images keyed by their
 * lowercased name, and live handles each owning a copy of an image. Each load or create copies an
 * image into a new heap object whose address becomes the handle. DestroyIcon frees that copy, so
 * the pointer from GetIconImage stays valid only until then.
 */
#include "icons.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>

namespace win {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The system's application icon: a 32 x 32 window with a blue title bar.
ICONIMAGE ApplicationIcon() {
    // The image starts fully transparent. Only x and y from 2 to 29 are painted: a black frame,
    // navy rows 3 to 7 inside it, and white below them.
    ICONIMAGE image{32, 32, std::vector<std::uint32_t>(32 * 32, 0)};
    for (int y = 2; y < 30; ++y)
        for (int x = 2; x < 30; ++x) {
            bool border = x == 2 || x == 29 || y == 2 || y == 29;
            std::uint32_t colour = border ? 0xFF000000u : (y < 8 ? 0xFF000080u : 0xFFFFFFFFu);
            image.Pixels[y * 32 + x] = colour;
        }
    return image;
}

struct TIconStore {
    std::mutex Lock;
    std::map<std::string, ICONIMAGE> Resources;
    std::map<HICON, std::unique_ptr<ICONIMAGE>> Live;
};

TIconStore& Store() {
    static TIconStore store;
    return store;
}

HICON Insert(TIconStore& store, ICONIMAGE image) {
    auto owned = std::make_unique<ICONIMAGE>(std::move(image));
    // The handle is the address of the owned copy, so it is unique for as long as the icon lives.
    HICON handle = reinterpret_cast<HICON>(owned.get());
    store.Live.emplace(handle, std::move(owned));
    return handle;
}

bool IsIntResource(LPCSTR name) {
    // Values below 0x10000 are integer ids as MAKEINTRESOURCE makes them; they are compared as
    // numbers and never read as strings.
    return reinterpret_cast<std::uintptr_t>(name) < 0x10000;
}

} // namespace

void RegisterIconResource(const std::string& name, ICONIMAGE image) {
    TIconStore& store = Store();
    std::lock_guard lock(store.Lock);
    store.Resources.insert_or_assign(Lower(name), std::move(image));
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    TIconStore& store = Store();
    std::lock_guard lock(store.Lock);
    if (IsIntResource(name)) {
        // Only IDI_APPLICATION with a null instance is known. Every other integer id, or any id
        // with a non-null instance, gives nullptr, and each call makes a fresh handle.
        if (!instance && name == IDI_APPLICATION)
            return Insert(store, ApplicationIcon());
        return nullptr;
    }
    auto it = store.Resources.find(Lower(name));
    // The registered image is copied, so registering the name again does not change icons already
    // loaded.
    return it == store.Resources.end() ? nullptr : Insert(store, it->second);
}

HICON CreateIconFromImage(const ICONIMAGE& image) {
    TIconStore& store = Store();
    std::lock_guard lock(store.Lock);
    return Insert(store, image);
}

BOOL DestroyIcon(HICON icon) {
    TIconStore& store = Store();
    std::lock_guard lock(store.Lock);
    return store.Live.erase(icon) ? TRUE : FALSE;
}

const ICONIMAGE* GetIconImage(HICON icon) {
    TIconStore& store = Store();
    std::lock_guard lock(store.Lock);
    auto it = store.Live.find(icon);
    return it == store.Live.end() ? nullptr : it->second.get();
}

int LiveIconCount() {
    TIconStore& store = Store();
    std::lock_guard lock(store.Lock);
    return static_cast<int>(store.Live.size());
}

} // namespace win

/*
 * Emulates Windows menus for the system menu only. Each window has one TMenu in a process-wide
 * map, created and filled with the standard items the first time GetSystemMenu is called. An HMENU
 * is the TMenu's address, and every call first checks it against the map, so handles it does not
 * know fail. FindItem locates an item by position or by command id, and MakeItem builds every new
 * or changed item. SetWindowPos only reports the new position to the window through
 * WM_WINDOWPOSCHANGED.
 */
#include "menus.h"

#include "messages.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace win {

namespace {

struct TMenuItem {
    UINT Flags = 0;
    UINT_PTR Id = 0;
    std::string Text;
};

struct TMenu {
    std::vector<TMenuItem> Items;
};

// The standard items of a system menu, as the German system shows them.
std::vector<TMenuItem> StandardItems() {
    return {{MF_STRING, SC_RESTORE, "&Wiederherstellen"}, {MF_STRING, SC_MOVE, "Ver&schieben"},
            {MF_STRING, SC_SIZE, "&Größe ändern"},        {MF_STRING, SC_MINIMIZE, "Mi&nimieren"},
            {MF_STRING, SC_MAXIMIZE, "Ma&ximieren"},      {MF_SEPARATOR, 0, ""},
            {MF_STRING, SC_CLOSE, "&Schließen\tAlt+F4"}};
}

// Menus live as long as the process; a window that goes away leaves its menu unreachable.
std::map<HWND, std::unique_ptr<TMenu>>& SystemMenus() {
    static std::map<HWND, std::unique_ptr<TMenu>> menus;
    return menus;
}

TMenu* FromHandle(HMENU menu) {
    return reinterpret_cast<TMenu*>(menu);
}

bool KnownMenu(HMENU menu) {
    // Every lookup walks the menus of all windows, so its cost grows with the number of windows
    // that have asked for a system menu.
    for (auto& [hwnd, m] : SystemMenus())
        if (reinterpret_cast<HMENU>(m.get()) == menu)
            return true;
    return false;
}

TMenuItem* FindItem(HMENU handle, UINT position, UINT flags) {
    if (!handle || !KnownMenu(handle))
        return nullptr;
    auto& items = FromHandle(handle)->Items;
    // Without MF_BYPOSITION, `position` is a command id, and separators are skipped. With
    // duplicate ids the first item wins.
    if (flags & MF_BYPOSITION)
        return position < items.size() ? &items[position] : nullptr;
    auto it = std::find_if(items.begin(), items.end(), [position](const TMenuItem& item) {
        return !(item.Flags & MF_SEPARATOR) && item.Id == position;
    });
    return it == items.end() ? nullptr : &*it;
}

TMenuItem MakeItem(UINT flags, UINT_PTR id, LPCSTR text) {
    TMenuItem item;
    // Only the state bits survive, so GetMenuState reports no MF_STRING or MF_BYCOMMAND. A
    // separator always gets id 0 and empty text, and a null text becomes empty.
    item.Flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
    item.Id = (flags & MF_SEPARATOR) ? 0 : id;
    item.Text = (flags & MF_SEPARATOR) || !text ? "" : text;
    return item;
}

} // namespace

HMENU GetSystemMenu(HWND hwnd, BOOL bRevert) {
    if (!IsWindow(hwnd))
        return nullptr;
    // operator[] makes an empty slot for a window seen for the first time; the lines below fill
    // it.
    auto& slot = SystemMenus()[hwnd];
    if (!slot || bRevert) {
        if (!slot)
            slot = std::make_unique<TMenu>();
        // A revert refills the same TMenu, so handles obtained earlier stay valid and show only
        // the standard items again.
        slot->Items = StandardItems();
    }
    return bRevert ? nullptr : reinterpret_cast<HMENU>(slot.get());
}

void DestroySystemMenu(HWND hwnd) {
    // Erasing frees the menu, and its old handle is unknown from then on.
    SystemMenus().erase(hwnd);
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    if (!menu || !KnownMenu(menu))
        return FALSE;
    FromHandle(menu)->Items.push_back(MakeItem(flags, idNewItem, newItem));
    return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    TMenuItem* item = FindItem(menu, position, flags);
    if (!item)
        return FALSE;
    *item = MakeItem(flags, idNewItem, newItem);
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT idCheckItem, UINT check) {
    TMenuItem* item = FindItem(menu, idCheckItem, check);
    if (!item)
        return static_cast<DWORD>(-1);
    // The result is the earlier checked bit (zero when unchecked), or -1 cast to DWORD when the
    // item is not found.
    DWORD previous = item->Flags & MF_CHECKED;
    // Only the MF_CHECKED bit of `check` is applied; its other bits select how the item is looked
    // up.
    item->Flags = (item->Flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

int GetMenuItemCount(HMENU menu) {
    if (!menu || !KnownMenu(menu))
        return -1;
    return static_cast<int>(FromHandle(menu)->Items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
    // A negative position or a separator both give -1, the same as a missing item.
    if (position < 0)
        return static_cast<UINT>(-1);
    TMenuItem* item = FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    if (!item || (item->Flags & MF_SEPARATOR))
        return static_cast<UINT>(-1);
    return static_cast<UINT>(item->Id);
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
    TMenuItem* item = FindItem(menu, id, flags);
    return item ? item->Flags : static_cast<UINT>(-1);
}

int GetMenuStringA(HMENU menu, UINT id, LPSTR buffer, int size, UINT flags) {
    TMenuItem* item = FindItem(menu, id, flags);
    if (!item)
        return 0;
    if (buffer && size > 0) {
        // At most size - 1 characters are copied and then terminated: size 5 with "Ma&ximieren"
        // stores "Ma&x" and returns 4. Without a buffer, the full length is returned.
        std::size_t n = std::min(item->Text.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, item->Text.data(), n);
        buffer[n] = '\0';
        return static_cast<int>(n);
    }
    return static_cast<int>(item->Text.size());
}

std::string MenuItemText(HMENU menu, int position) {
    if (position < 0)
        return {};
    TMenuItem* item = FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    return item ? item->Text : std::string();
}

BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!IsWindow(hwnd))
        return FALSE;
    // Nothing is moved or stored here; the window only learns of the position from the message.
    WINDOWPOS pos{hwnd, hwndInsertAfter, x, y, cx, cy, flags};
    SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

} // namespace win

// Window menus and window placement calls: the system menu of a window with the items a
// program appends to it, and SetWindowPos.
//
// The menu of a window is plain data kept here; hosts show it and send WM_SYSCOMMAND with the
// chosen item's id to the window. SetWindowPos reaches the window as WM_WINDOWPOSCHANGED, whose
// lParam points to the WINDOWPOS, so the class library applies it to the form.
#pragma once

#include "wintypes.h"

#include <string>

namespace win {

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

// Returns the window's system menu, made with the standard items on first use. With bRevert
// TRUE the menu is reset to the standard items and nullptr is returned. nullptr for a handle
// that does not exist.
HMENU GetSystemMenu(HWND hwnd, BOOL bRevert);
// Forgets the window's system menu (the window is going away); its handle becomes invalid.
void DestroySystemMenu(HWND hwnd);
// Appends an item: MF_SEPARATOR, or a string item (with MF_CHECKED, MF_GRAYED) with its id.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem);
// Replaces the item found by command id (MF_BYCOMMAND) or position (MF_BYPOSITION) with the new
// flags, id and text. FALSE, changing nothing, when there is no such item.
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem);
// Sets or clears the check mark; returns the previous state, or (DWORD)-1 without such item.
DWORD CheckMenuItem(HMENU menu, UINT idCheckItem, UINT check);

// Reading a menu (for hosts and tests).
int GetMenuItemCount(HMENU menu);
// The item's id at a position; (UINT)-1 for a separator or a bad position.
UINT GetMenuItemID(HMENU menu, int position);
// The flags of an item (MF_CHECKED, MF_GRAYED, MF_SEPARATOR), or (UINT)-1 without such item.
UINT GetMenuState(HMENU menu, UINT id, UINT flags);
// Copies the item's text; returns its length (0 without such item).
int GetMenuStringA(HMENU menu, UINT id, LPSTR buffer, int size, UINT flags);
// Convenience for hosts: the item's text, empty without such item.
std::string MenuItemText(HMENU menu, int position);

// --- SetWindowPos ----------------------------------------------------------------------------
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;

struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// Sends WM_WINDOWPOSCHANGED with the request to the window; FALSE for a handle that does not
// exist.
BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int x, int y, int cx, int cy, UINT flags);

} // namespace win

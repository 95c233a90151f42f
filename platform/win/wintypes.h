// Basic Win32 types and the constants shared by the stand-in's calls.
#pragma once

#include <cstdint>

namespace win {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using BOOL = int;
using UINT_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using MMRESULT = UINT;
using LPVOID = void*;
using LPCSTR = const char*;
using LPSTR = char*;

// Handles are opaque pointers to distinct incomplete types, as in the Windows headers,
// so that a window handle cannot be passed where an icon is expected.
struct HWND__;
using HWND = HWND__*;
// The distinct incomplete types keep icon, menu and instance handles apart at compile time, while
// HANDLE below accepts any pointer.
struct HICON__;
using HICON = HICON__*;
struct HMENU__;
using HMENU = HMENU__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HANDLE = void*;

// BOOL is int, so results are best tested against FALSE; a nonzero value other than 1 still counts
// as true.
constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSCOMMAND = 0x0112;
// SetTimer posts this with the timer's id in wParam.
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_DEVICECHANGE = 0x0219;
// Message numbers from here up are free for a window's own use.
constexpr UINT WM_USER = 0x0400;

// WM_SYSCOMMAND codes (compare wParam & 0xFFF0).
constexpr UINT SC_SIZE = 0xF000;
// The low four bits of wParam may be set, so a move request can arrive as 0xF012 and matches
// SC_MOVE only after masking with 0xFFF0.
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_KEYMENU = 0xF100;
constexpr UINT SC_RESTORE = 0xF120;

// WM_DEVICECHANGE.
constexpr UINT DBT_DEVNODES_CHANGED = 0x0007;
// A window refuses this query by returning BROADCAST_QUERY_DENY.
constexpr UINT DBT_DEVICEQUERYREMOVE = 0x8001;
constexpr UINT DBT_DEVTYP_OEM = 0;
constexpr UINT DBT_DEVTYP_DEVNODE = 1;
constexpr UINT DBT_DEVTYP_VOLUME = 2;
constexpr UINT DBT_DEVTYP_PORT = 3;
constexpr LRESULT BROADCAST_QUERY_DENY = 0x424D5144;

// Error codes.
constexpr DWORD ERROR_SUCCESS = 0;
// These values are the codes that SetLastError stores and GetLastError returns.
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_BAD_FORMAT = 11;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
// Reports that the caller's buffer was too small for the whole result.
constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;

DWORD GetLastError();
void SetLastError(DWORD code);

} // namespace win

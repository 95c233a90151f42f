// Starting programs and waiting for processes.
#pragma once

#include "wintypes.h"

namespace win {

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWDEFAULT = 10;

// ShellExecute errors (values at or below 32).
constexpr UINT SE_ERR_FNF = 2;
constexpr UINT SE_ERR_PNF = 3;
constexpr UINT SE_ERR_ACCESSDENIED = 5;
constexpr UINT SE_ERR_OOM = 8;
constexpr UINT SE_ERR_NOASSOC = 31;

// Starts `file` as a real process. A file name without a path is looked up (without regard to
// case) in the Windows directory, then in the system directory. The program receives
// `parameters` whole as its only argument, as a Windows program receives its command line; no
// shell is involved. Returns a value above 32 on success, otherwise the Windows error code.
// The stand-in reaps the process when it ends.
HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                        LPCSTR directory, int showCmd);

constexpr DWORD SEE_MASK_NOCLOSEPROCESS = 0x00000040;

struct SHELLEXECUTEINFOA {
    DWORD cbSize = sizeof(SHELLEXECUTEINFOA);
    DWORD fMask = 0;
    HWND hwnd = nullptr;
    LPCSTR lpVerb = nullptr;
    LPCSTR lpFile = nullptr;
    LPCSTR lpParameters = nullptr;
    LPCSTR lpDirectory = nullptr;
    int nShow = SW_SHOWNORMAL;
    HINSTANCE hInstApp = nullptr;
    HANDLE hProcess = nullptr; // set with SEE_MASK_NOCLOSEPROCESS; release with CloseHandle
};
// As ShellExecuteA; with SEE_MASK_NOCLOSEPROCESS it returns a process handle in hProcess.
BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD STILL_ACTIVE = 259;

// Real-time wait for a process handle to end (WAIT_OBJECT_0) or the timeout (WAIT_TIMEOUT).
DWORD WaitForSingleObject(HANDLE handle, DWORD ms);
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
BOOL TerminateProcess(HANDLE process, UINT exitCode);
// Releases the handle; a process still running goes on and is reaped when it ends.
BOOL CloseHandle(HANDLE handle);

} // namespace win

// The emulated Windows directory and the mapping of Windows paths to host paths.
//
// VEXLOR_WINDOWS names the folder that plays the Windows directory; without it the per-user
// default $XDG_DATA_HOME/vexlor/WINDOWS (~/.local/share/vexlor/WINDOWS) is used. The system
// directory is its SYSTEM subfolder. Programs see these host paths (without trailing separator)
// and may write them with backslashes; every file operation of the stand-in maps backslashes to
// slashes and looks each existing path component up without regard to case.
#pragma once

#include "wintypes.h"

#include <string>

namespace win {

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);
UINT GetSystemDirectoryA(LPSTR buffer, UINT size);

std::string WindowsDir();
std::string SystemDir();

// The user's desktop autostart folder: $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when
// XDG_CONFIG_HOME is not an absolute path; empty when neither names a folder.
std::string AutostartDir();

// Maps a Windows-style path (backslashes, any case) to the host path of the existing file or
// folder; components that do not exist keep the given spelling. A bare file name (no separator)
// stays relative to the current directory.
std::string HostPath(const std::string& windowsPath);

} // namespace win

// What the uninstaller removes: the driver package's registry keys and values, ini entries, files
// and .inf folders, and the state of one removal run.
#pragma once

#include <array>
#include <string>

// The driver file; also the text looked for, without regard to case, in registry key names and
// .inf files.
inline constexpr const char* DriverFile = "Vexlor.DRV";

// Registry, under the local machine root.
inline constexpr const char* CardEnumKey = "ENUM\\PCI\\VEN_7A3E&DEV_4C51";
// Followed by "1" and by "2".
inline constexpr const char* CardInstanceKeyPrefix =
    "ENUM\\PCI\\VEN_7A3E&DEV_4C51&SUBSYS_4C517A3E&REV_0";
inline constexpr const char* AutostartKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr std::array<const char*, 2> AutostartValueNames = {"vexlManager", "RunvexlManager"};
inline constexpr const char* AsioKey = "SOFTWARE\\ASIO\\ASIO Vexlor";
inline constexpr const char* WaveMediaResourcesKey =
    "System\\CurrentControlSet\\Control\\MediaResources\\Wave";
// The value of a wave media-resource entry that names the driver's software key.
inline constexpr const char* SoftwareKeyValue = "SoftwareKey";

// Registry, under the classes root.
inline constexpr const char* ClassKey = "{5C02B9D4-3A18-4E6F-9B27-61D0E4A3F85C}";

// Ini files in the Windows directory.
inline constexpr const char* SystemIni = "system.ini";
// A section of system.ini whose first word is this belongs to the driver.
inline constexpr const char* SystemIniSectionWord = "Vexlor";
inline constexpr const char* ControlIni = "control.ini";
inline constexpr const char* ControlIniSection = "MMCPL";
inline constexpr const char* ControlIniKey = "VexlorApplet";

// Files in the system directory.
inline constexpr std::array<const char*, 4> CommonDriverFiles = {"Vexlor.VXD", "vexlcfg.dll",
                                                                 "vexldlg.dll", "vexl95.exe"};
inline constexpr std::array<const char*, 2> PrivateDriverFiles = {"vexld.rbt", "vexla.rbt"};
// File in the Windows directory.
inline constexpr const char* MixerIniFile = "Vexlormix.ini";

// .inf folders (after the Windows directory) and their search patterns.
inline constexpr const char* InfFolder = "\\inf\\";
inline constexpr const char* InfPattern = "oem*.inf";
inline constexpr const char* OtherInfFolder = "other\\";
inline constexpr const char* OtherInfPattern = "*.inf";

// The folder being worked in: first the system directory, later the Windows directory (without
// a trailing separator). Unlike a fixed buffer it holds a folder path of any length, so a long
// path can never leave it empty and turn the file names into paths from the file system's root.
extern std::string PathBuffer;
// Set when the user asked for the restart at the end of the removal.
extern bool RestartRequested;

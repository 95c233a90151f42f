/*
 * Builds the emulated Windows directory for the simulated card. It creates the directory and
 * SYSTEM, copies the driver module and rundll.exe from the build directory, enters the driver in
 * system.ini, and writes placeholder files, a knob file and a default card state. Filesystem steps
 * throw filesystem_error, and Install returns the exception's text; the state file reports failure
 * through its result. Steps after a failure do not run, so files written before it stay in place.
 */
#include "Installer.h"

#include "CardState.h"
#include "Knobs.h"

#include "platform/win/paths.h"
#include "platform/win/profile.h"

#include <filesystem>
#include <fstream>

namespace simcard {

namespace fs = std::filesystem;

namespace {

constexpr const char* DriverFile = "Vexlor.DRV";

// Replaces `target` by a copy of `source` through a rename, so that a process that has the old
// file loaded keeps its copy intact.
void CopyReplacing(const fs::path& source, const fs::path& target) {
    // The temporary file sits beside the target, so the rename replaces the target within one
    // directory in a single step.
    fs::path temporary = target;
    temporary += ".new";
    fs::copy_file(source, temporary, fs::copy_options::overwrite_existing);
    fs::rename(temporary, target);
}

void WriteText(const fs::path& target, const std::string& text) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw fs::filesystem_error("cannot write", target,
                                   std::make_error_code(std::errc::io_error));
}

std::string SystemFile(const std::string& name) {
    return win::HostPath(win::SystemDir() + "\\" + name);
}

// Enters the driver as the first free "waveN" of [drivers], unless it is entered already.
void RegisterDriver() {
    // Looks at wave, wave1 to wave9 in order. Values are compared as host paths, so a bare file
    // name counts. Example: wave holds another driver, wave1 is empty and wave2 names Vexlor.DRV;
    // the function returns without writing anything.
    std::string free;
    for (int i = 0; i <= 9; ++i) {
        std::string key = i == 0 ? "wave" : "wave" + std::to_string(i);
        char value[260] = {};
        win::GetPrivateProfileStringA("drivers", key.c_str(), "", value, sizeof value,
                                      "system.ini");
        if (win::HostPath(win::SystemDir() + "\\" + value) == SystemFile(DriverFile) &&
            value[0] != '\0')
            return;
        if (value[0] == '\0' && free.empty())
            free = key;
    }
    if (free.empty())
        throw fs::filesystem_error("no free wave driver entry in system.ini", std::error_code());
    win::WritePrivateProfileStringA("drivers", free.c_str(), DriverFile, "system.ini");
}

void WriteSystemIni() {
    RegisterDriver();
    win::WritePrivateProfileStringA("Vexlor", "Driver", DriverFile, "system.ini");
    win::WritePrivateProfileStringA("Vexlor", "Vxd", "Vexlor.VXD", "system.ini");
}

// The knob file has the count and otherwise empty sections, with \r\n line ends. A count outside 0
// to MaxCards is clamped when the knobs are read.
std::string KnobFileText(int cards) {
    return "; Knobs of the simulated Vexlor card; see docs/simcard.md.\r\n"
           "[Cards]\r\n"
           "Count=" +
           std::to_string(cards) +
           "\r\n"
           "[Status]\r\n"
           "[Config]\r\n"
           "Reconfigurable=1\r\n"
           "[Refuse]\r\n"
           "[Names]\r\n"
           "[Inputs]\r\n"
           "[Trace]\r\n";
}

} // namespace

std::string Install(const std::string& binDir, int cards) {
    try {
        fs::path windows = win::WindowsDir();
        fs::create_directories(windows);
        fs::create_directories(win::HostPath(win::WindowsDir() + "\\SYSTEM"));
        fs::path bin = binDir;
        CopyReplacing(bin / DriverFile, SystemFile(DriverFile));
        CopyReplacing(bin / "rundll.exe", win::HostPath(win::WindowsDir() + "\\rundll.exe"));
        WriteSystemIni();
        WriteText(SystemFile("Vexlor.VXD"), "Vexlor virtual device driver (simulated)\r\n");
        WriteText(SystemFile("vexld.rbt"), "Vexlor FPGA configuration, digital revision\r\n");
        WriteText(SystemFile("vexla.rbt"), "Vexlor FPGA configuration, analog revision\r\n");
        WriteText(KnobFilePath(), KnobFileText(cards));
        // TStateFile::Write reports failure through its result rather than by throwing, so it is
        // checked here.
        if (!TStateFile(StateFilePath()).Write(DefaultState()))
            return "cannot write the card state " + StateFilePath();
    } catch (const fs::filesystem_error& error) {
        return error.what();
    }
    return {};
}

} // namespace simcard

/*
 * Implements the waveIn and waveOut calls on top of the driver modules that system.ini names. One
 * TWaveSystem, created on first use and guarded by a single mutex, loads the modules on the first
 * device query and numbers their devices module after module. It also maps handle numbers to open
 * devices. The shared helpers GetCaps, Open, Close and Message resolve a side and device id or
 * handle to a driver procedure and forward the request as a driver message; Open and Close then
 * notify the caller's window or function. UnloadWaveDrivers resets the system, but only while no
 * handle is open.
 */
#include "platform/win/wave.h"

#include "platform/win/messages.h"
#include "platform/win/paths.h"
#include "platform/win/profile.h"
#include "platform/win/timers.h"
#include "platform/win/wow32.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace win {

namespace {

// --- the loaded drivers and their devices ----------------------------------------------------

enum class TSide { In, Out };

// One loaded module: its widMessage and wodMessage entries, indexed by SideIndex, and the device
// count each side reported. A side without an entry keeps count 0 and so offers no devices.
struct TLoadedDriver {
    std::unique_ptr<TDriverModule> Module;
    DRIVERMESSAGEPROC Proc[2] = {nullptr, nullptr}; // by TSide
    UINT Count[2] = {0, 0};
};

// Everything a later call needs about an open handle, copied out so that it can be used after the
// lock is released. DeviceId is the module's own number, and DriverInstance stays 0 until the
// driver's open succeeds.
struct TOpenWave {
    TSide Side;
    DRIVERMESSAGEPROC Proc;
    UINT DeviceId;
    DWORD_PTR DriverInstance;
    DWORD CallbackType;
    DWORD_PTR Callback;
    DWORD_PTR Instance;
};

// Gives drivers a plain function pointer that reads whichever clock is active, so a driver sees
// the virtual clock in tests.
std::uint64_t HostNowMs() {
    return NowMs();
}

// Static, so the address that DRVM_INIT passes stays valid for as long as a driver keeps it, up to
// DRVM_EXIT.
const WAVEDRIVERHOST DriverHost{sizeof(WAVEDRIVERHOST), &HostNowMs, &WOWGetVDMPointer};

// Index into every two-element per-side array: In is 0 and Out is 1, the same order as widMessage
// and wodMessage.
int SideIndex(TSide side) {
    return side == TSide::In ? 0 : 1;
}

// A function-local singleton. Each public method takes FMutex, and NumDevs and Locate load the
// modules on their first call.
class TWaveSystem {
public:
    static TWaveSystem& Instance() {
        static TWaveSystem system;
        return system;
    }

    // Sums the side's counts over all modules; counts of 2 and 3 give 5.
    UINT NumDevs(TSide side) {
        std::lock_guard lock(FMutex);
        LoadOnce();
        UINT total = 0;
        for (const auto& driver : FDrivers)
            total += driver.Count[SideIndex(side)];
        return total;
    }

    // The driver procedure and the module's own number of a system-wide device id.
    bool Locate(TSide side, UINT_PTR deviceId, DRIVERMESSAGEPROC& proc, UINT& localId) {
        std::lock_guard lock(FMutex);
        LoadOnce();
        // Subtracts each module's count until the id falls inside one. With counts 2 and 3, id 3
        // skips the first module (3 - 2 = 1) and becomes local id 1 of the second. Ids at or
        // beyond the total return false.
        for (const auto& driver : FDrivers) {
            UINT count = driver.Count[SideIndex(side)];
            if (deviceId < count) {
                proc = driver.Proc[SideIndex(side)];
                localId = static_cast<UINT>(deviceId);
                return true;
            }
            deviceId -= count;
        }
        return false;
    }

    // Handle numbers come from a counter that starts at 1, so a new handle is not null and a
    // removed number is not handed out again.
    HANDLE AddHandle(const TOpenWave& open) {
        std::lock_guard lock(FMutex);
        std::uintptr_t id = ++FLastHandle;
        FHandles.emplace(id, open);
        return reinterpret_cast<HANDLE>(id);
    }

    // Called by Open right after AddHandle; at() throws if the handle is not registered.
    void SetDriverInstance(HANDLE handle, DWORD_PTR driverInstance) {
        std::lock_guard lock(FMutex);
        FHandles.at(reinterpret_cast<std::uintptr_t>(handle)).DriverInstance = driverInstance;
    }

    void RemoveHandle(HANDLE handle) {
        std::lock_guard lock(FMutex);
        FHandles.erase(reinterpret_cast<std::uintptr_t>(handle));
    }

    // A handle of the other side is rejected, so passing a waveOut handle to a waveIn call yields
    // false.
    bool FindHandle(HANDLE handle, TSide side, TOpenWave& open) {
        std::lock_guard lock(FMutex);
        auto it = FHandles.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == FHandles.end() || it->second.Side != side)
            return false;
        open = it->second;
        return true;
    }

    // Refuses while any handle is open. DRVM_EXIT goes to every side that has an entry, the same
    // sides that got DRVM_INIT. Clearing FLoaded makes the next query read system.ini again.
    bool Unload() {
        std::lock_guard lock(FMutex);
        if (!FHandles.empty())
            return false;
        for (auto& driver : FDrivers)
            for (auto* proc : driver.Proc)
                if (proc != nullptr)
                    proc(0, DRVM_EXIT, 0, 0, 0);
        FDrivers.clear();
        FLoaded = false;
        return true;
    }

private:
    // Runs with FMutex held, so DRVM_INIT and GETNUMDEVS reach the drivers under the lock. The
    // flag is set first, so a module that fails to load is not retried until Unload.
    void LoadOnce() {
        if (FLoaded)
            return;
        FLoaded = true;
        for (const std::string& name : DriverNames())
            Load(name);
    }

    // The wave driver entries of system.ini in the order Windows numbers their devices (the
    // file read once for all ten keys).
    static std::vector<std::string> DriverNames() {
        const TProfileReader systemIni("system.ini");
        std::vector<std::string> names;
        // Keys wave and wave1 to wave9; missing or empty keys are skipped. With only wave and
        // wave2 set, the result has two names in that order.
        for (int i = 0; i <= 9; ++i) {
            std::string key = i == 0 ? "wave" : "wave" + std::to_string(i);
            if (auto value = systemIni.Value("drivers", key.c_str()); value && !value->empty())
                names.push_back(*value);
        }
        return names;
    }

    void Load(const std::string& name) {
        TLoadedDriver driver;
        driver.Module = std::make_unique<TDriverModule>(name);
        // The failed module is dropped without an entry, so the devices of the modules after it
        // move down.
        if (!driver.Module->Loaded())
            return; // a missing or broken driver offers no devices, as on Windows
        // Either export may be absent; that side is then skipped below.
        driver.Proc[0] = reinterpret_cast<DRIVERMESSAGEPROC>(driver.Module->Symbol("widMessage"));
        driver.Proc[1] = reinterpret_cast<DRIVERMESSAGEPROC>(driver.Module->Symbol("wodMessage"));
        const UINT countMessage[2] = {WIDM_GETNUMDEVS, WODM_GETNUMDEVS};
        for (int side = 0; side < 2; ++side) {
            DRIVERMESSAGEPROC proc = driver.Proc[side];
            if (proc == nullptr)
                continue;
            // DRVM_INIT precedes the count query, so the driver holds the host before it is asked
            // anything.
            proc(0, DRVM_INIT, 0, reinterpret_cast<DWORD_PTR>(&DriverHost), 0);
            // The driver's DWORD result is taken as the count as it stands.
            driver.Count[side] = proc(0, countMessage[side], 0, 0, 0);
        }
        // Moving the entry keeps the module in its unique_ptr, so its address does not change when
        // the vector grows.
        FDrivers.push_back(std::move(driver));
    }

    std::mutex FMutex;
    bool FLoaded = false;
    std::vector<TLoadedDriver> FDrivers;
    // Keyed by the counter value behind each HANDLE.
    std::map<std::uintptr_t, TOpenWave> FHandles;
    std::uintptr_t FLastHandle = 0;
};

// --- the calls, shared by both sides ---------------------------------------------------------

constexpr UINT OpenMessage[2] = {WIDM_OPEN, WODM_OPEN};
// These tables, like OpenMessage above, are indexed by SideIndex.
constexpr UINT CloseMessage[2] = {WIDM_CLOSE, WODM_CLOSE};
constexpr UINT CapsMessage[2] = {WIDM_GETDEVCAPS, WODM_GETDEVCAPS};
constexpr UINT OpenNotice[2] = {WIM_OPEN, WOM_OPEN};
constexpr UINT CloseNotice[2] = {WIM_CLOSE, WOM_CLOSE};

// A window gets the notice posted with the handle in wParam and lParam 0. A function is called at
// once on the calling thread with the open's instance. CALLBACK_NULL gets nothing.
void Notify(const TOpenWave& open, HANDLE handle, UINT msg) {
    switch (open.CallbackType) {
    case CALLBACK_WINDOW:
        PostMessageA(reinterpret_cast<HWND>(open.Callback), msg, reinterpret_cast<WPARAM>(handle),
                     0);
        break;
    case CALLBACK_FUNCTION:
        reinterpret_cast<LPWAVECALLBACK>(open.Callback)(handle, msg, open.Instance, 0, 0);
        break;
    default:
        break;
    }
}

// The driver fills a zeroed full-size struct, and only min(size, sizeof full) bytes reach the
// caller. A size of 8 yields wMid, wPid and vDriverVersion; a size of 0 copies nothing yet reports
// success.
template <typename TCaps> MMRESULT GetCaps(TSide side, UINT_PTR deviceId, TCaps* caps, UINT size) {
    if (caps == nullptr)
        return MMSYSERR_INVALPARAM;
    DRIVERMESSAGEPROC proc = nullptr;
    UINT localId = 0;
    if (!TWaveSystem::Instance().Locate(side, deviceId, proc, localId))
        return MMSYSERR_BADDEVICEID;
    TCaps full{};
    MMRESULT result = proc(localId, CapsMessage[SideIndex(side)], 0,
                           reinterpret_cast<DWORD_PTR>(&full), sizeof full);
    if (result != MMSYSERR_NOERROR)
        return result;
    full.szPname[MAXPNAMELEN - 1] = '\0'; // a name has at most 31 characters
    std::memcpy(caps, &full, std::min<std::size_t>(size, sizeof full));
    return MMSYSERR_NOERROR;
}

MMRESULT Open(TSide side, HANDLE* handle, UINT deviceId, const WAVEFORMATEX* format,
              DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
    // A null format is checked before the flags, so it is reported as INVALPARAM even when the
    // flags are bad.
    if (format == nullptr)
        return MMSYSERR_INVALPARAM;
    DWORD callbackType = flags & CALLBACK_TYPEMASK;
    if (callbackType != CALLBACK_NULL && callbackType != CALLBACK_WINDOW &&
        callbackType != CALLBACK_FUNCTION)
        return MMSYSERR_INVALFLAG;
    // Only a format query may pass no handle pointer.
    if (handle == nullptr && (flags & WAVE_FORMAT_QUERY) == 0)
        return MMSYSERR_INVALPARAM;
    TWaveSystem& system = TWaveSystem::Instance();
    TOpenWave open{side, nullptr, 0, 0, callbackType, callback, instance};
    if (!system.Locate(side, deviceId, open.Proc, open.DeviceId))
        return MMSYSERR_BADDEVICEID;
    // The handle is made before the driver is asked, so that the driver learns its value.
    HANDLE newHandle = system.AddHandle(open);
    WAVEOPENDESC desc{newHandle, format, callback, instance};
    DWORD_PTR driverInstance = 0;
    // The driver writes its chosen instance through the pointer passed as `user`.
    MMRESULT result = open.Proc(open.DeviceId, OpenMessage[SideIndex(side)],
                                reinterpret_cast<DWORD_PTR>(&driverInstance),
                                reinterpret_cast<DWORD_PTR>(&desc), flags);
    // A query, even a successful one, removes the handle again, so no handle is returned and no
    // WOM_OPEN or WIM_OPEN is sent.
    if (result != MMSYSERR_NOERROR || (flags & WAVE_FORMAT_QUERY) != 0) {
        system.RemoveHandle(newHandle);
        return result;
    }
    // Set both in the local copy, which Notify reads, and in the stored entry, which later calls
    // read.
    open.DriverInstance = driverInstance;
    system.SetDriverInstance(newHandle, driverInstance);
    *handle = newHandle;
    // The handle is written out before the notice, so a function callback that runs now sees it
    // already stored.
    Notify(open, newHandle, OpenNotice[SideIndex(side)]);
    return MMSYSERR_NOERROR;
}

// If the driver refuses the close, the handle stays registered, so the caller can retry. The
// notice goes out after removal and uses the copy.
MMRESULT Close(TSide side, HANDLE handle) {
    TWaveSystem& system = TWaveSystem::Instance();
    TOpenWave open{};
    if (!system.FindHandle(handle, side, open))
        return MMSYSERR_INVALHANDLE;
    MMRESULT result =
        open.Proc(open.DeviceId, CloseMessage[SideIndex(side)], open.DriverInstance, 0, 0);
    if (result != MMSYSERR_NOERROR)
        return result;
    system.RemoveHandle(handle);
    Notify(open, handle, CloseNotice[SideIndex(side)]);
    return MMSYSERR_NOERROR;
}

MMRESULT Message(TSide side, HANDLE handle, UINT msg, DWORD_PTR p1, DWORD_PTR p2) {
    TOpenWave open{};
    if (!TWaveSystem::Instance().FindHandle(handle, side, open))
        return MMSYSERR_INVALHANDLE;
    // Standard messages below DRV_USER are turned away before the driver sees them.
    if (msg < DRV_USER)
        return MMSYSERR_NOTSUPPORTED;
    return open.Proc(open.DeviceId, msg, open.DriverInstance, p1, p2);
}

} // namespace

UINT waveInGetNumDevs() {
    return TWaveSystem::Instance().NumDevs(TSide::In);
}
UINT waveOutGetNumDevs() {
    return TWaveSystem::Instance().NumDevs(TSide::Out);
}

MMRESULT waveInGetDevCapsA(UINT_PTR deviceId, WAVEINCAPSA* caps, UINT size) {
    return GetCaps(TSide::In, deviceId, caps, size);
}
MMRESULT waveOutGetDevCapsA(UINT_PTR deviceId, WAVEOUTCAPSA* caps, UINT size) {
    return GetCaps(TSide::Out, deviceId, caps, size);
}

// The handle goes through a local that starts out null, so on failure or a query the caller's
// handle is set to null.
MMRESULT waveInOpen(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags) {
    HANDLE opened = nullptr;
    MMRESULT result = Open(TSide::In, handle != nullptr ? &opened : nullptr, deviceId, format,
                           callback, instance, flags);
    if (handle != nullptr)
        *handle = static_cast<HWAVEIN>(opened);
    return result;
}
MMRESULT waveOutOpen(HWAVEOUT* handle, UINT deviceId, const WAVEFORMATEX* format,
                     DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
    HANDLE opened = nullptr;
    MMRESULT result = Open(TSide::Out, handle != nullptr ? &opened : nullptr, deviceId, format,
                           callback, instance, flags);
    if (handle != nullptr)
        *handle = static_cast<HWAVEOUT>(opened);
    return result;
}

MMRESULT waveInClose(HWAVEIN handle) {
    return Close(TSide::In, handle);
}
MMRESULT waveOutClose(HWAVEOUT handle) {
    return Close(TSide::Out, handle);
}

MMRESULT waveInMessage(HWAVEIN handle, UINT msg, DWORD_PTR p1, DWORD_PTR p2) {
    return Message(TSide::In, handle, msg, p1, p2);
}
MMRESULT waveOutMessage(HWAVEOUT handle, UINT msg, DWORD_PTR p1, DWORD_PTR p2) {
    return Message(TSide::Out, handle, msg, p1, p2);
}

// Maps Unload's refusal while handles are open to FALSE.
BOOL UnloadWaveDrivers() {
    return TWaveSystem::Instance().Unload() ? TRUE : FALSE;
}

} // namespace win

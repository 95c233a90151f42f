// The multimedia wave device calls and the interface of the wave driver modules behind them.
//
// The wave devices of the system are those of the driver modules named in the [drivers] section
// of system.ini ("wave=Vexlor.DRV", "wave1=...", up to "wave9"), numbered module after module.
// A module is a shared library in the system directory (found without regard to case), loaded
// on first use and kept loaded until UnloadWaveDrivers or the end of the process. While it is
// loaded the process holds a shared advisory lock (flock) on the module file, which is how the
// file layer recognises a file in use: deleting a loaded driver fails, also from another process.
#pragma once

#include "platform/win/module.h"

#include "wintypes.h"

#include <string>

namespace win {

// --- results ---------------------------------------------------------------------------------
constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_NOTENABLED = 3;
constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_NOMEM = 7;
constexpr MMRESULT MMSYSERR_NOTSUPPORTED = 8;
constexpr MMRESULT MMSYSERR_BADERRNUM = 9;
constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT WAVERR_BADFORMAT = 32;
constexpr MMRESULT WAVERR_STILLPLAYING = 33;
constexpr MMRESULT WAVERR_UNPREPARED = 34;
constexpr MMRESULT WAVERR_SYNC = 35;

// --- formats and capabilities ----------------------------------------------------------------
constexpr WORD WAVE_FORMAT_PCM = 1;
constexpr UINT MAXPNAMELEN = 32;

// The wave format header; cbSize extra bytes follow it directly (at offset 18), so it is
// declared without padding.
#pragma pack(push, 2)
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

struct WAVEINCAPSA {
    WORD wMid;
    WORD wPid;
    UINT vDriverVersion; // major version in the high byte, minor in the low byte
    char szPname[MAXPNAMELEN];
    DWORD dwFormats;
    WORD wChannels;
    WORD wReserved1;
};
static_assert(sizeof(WAVEINCAPSA) == 48);

struct WAVEOUTCAPSA {
    WORD wMid;
    WORD wPid;
    UINT vDriverVersion;
    char szPname[MAXPNAMELEN];
    DWORD dwFormats;
    WORD wChannels;
    WORD wReserved1;
    DWORD dwSupport;
};
static_assert(sizeof(WAVEOUTCAPSA) == 52);

// --- handles and opening ---------------------------------------------------------------------
struct HWAVEIN__;
using HWAVEIN = HWAVEIN__*;
struct HWAVEOUT__;
using HWAVEOUT = HWAVEOUT__*;

constexpr DWORD CALLBACK_TYPEMASK = 0x00070000;
constexpr DWORD CALLBACK_NULL = 0x00000000;
constexpr DWORD CALLBACK_WINDOW = 0x00010000;
constexpr DWORD CALLBACK_THREAD = 0x00020000;
constexpr DWORD CALLBACK_FUNCTION = 0x00030000;
constexpr DWORD CALLBACK_EVENT = 0x00050000;
constexpr DWORD WAVE_FORMAT_QUERY = 0x0001;

// Notifications to a callback window (wParam = the handle) or function.
constexpr UINT WOM_OPEN = 0x3BB;
constexpr UINT WOM_CLOSE = 0x3BC;
constexpr UINT WOM_DONE = 0x3BD;
constexpr UINT WIM_OPEN = 0x3BE;
constexpr UINT WIM_CLOSE = 0x3BF;
constexpr UINT WIM_DATA = 0x3C0;

// A CALLBACK_FUNCTION callback: (handle, message, instance, 0, 0).
using LPWAVECALLBACK = void (*)(HANDLE handle, UINT msg, DWORD_PTR instance, DWORD_PTR p1,
                                DWORD_PTR p2);

// Private driver messages start here.
constexpr UINT DRV_USER = 0x4000;

UINT waveInGetNumDevs();
MMRESULT waveInGetDevCapsA(UINT_PTR deviceId, WAVEINCAPSA* caps, UINT size);
MMRESULT waveInOpen(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags);
MMRESULT waveInClose(HWAVEIN handle);
// Only private messages (DRV_USER and above) are passed on; p1 and p2 reach the driver unchanged.
MMRESULT waveInMessage(HWAVEIN handle, UINT msg, DWORD_PTR p1, DWORD_PTR p2);

UINT waveOutGetNumDevs();
MMRESULT waveOutGetDevCapsA(UINT_PTR deviceId, WAVEOUTCAPSA* caps, UINT size);
MMRESULT waveOutOpen(HWAVEOUT* handle, UINT deviceId, const WAVEFORMATEX* format,
                     DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
MMRESULT waveOutClose(HWAVEOUT handle);
MMRESULT waveOutMessage(HWAVEOUT handle, UINT msg, DWORD_PTR p1, DWORD_PTR p2);

// Unloads every driver module (releasing its lock) so that the next call loads the modules named
// by the current system.ini afresh. FALSE, and nothing unloaded, while a handle is open.
BOOL UnloadWaveDrivers();

// --- the driver module interface -------------------------------------------------------------
// A driver module exports, with C linkage, `widMessage` (its waveIn side) and `wodMessage` (its
// waveOut side) of type DRIVERMESSAGEPROC. deviceId is the module's own device number (0 to its
// count - 1); `user` is the instance value the driver chose at open (0 before an open).
using DRIVERMESSAGEPROC = DWORD (*)(UINT deviceId, UINT msg, DWORD_PTR user, DWORD_PTR p1,
                                    DWORD_PTR p2);

// waveIn side: p1/p2 as noted; results are MMRESULT values.
constexpr UINT WIDM_GETNUMDEVS = 50; // returns the number of devices
constexpr UINT WIDM_GETDEVCAPS = 51; // p1: WAVEINCAPSA*, p2: its size in bytes
constexpr UINT WIDM_OPEN = 52; // user: DWORD_PTR* for the instance, p1: WAVEOPENDESC*, p2: flags
constexpr UINT WIDM_CLOSE = 53;
// waveOut side.
constexpr UINT WODM_GETNUMDEVS = 3;
constexpr UINT WODM_GETDEVCAPS = 4; // p1: WAVEOUTCAPSA*, p2: its size in bytes
constexpr UINT WODM_OPEN = 5;
constexpr UINT WODM_CLOSE = 6;
// Both sides, once each after loading and before unloading: p1 is the WAVEDRIVERHOST the driver
// may keep until DRVM_EXIT.
constexpr UINT DRVM_INIT = 100;
constexpr UINT DRVM_EXIT = 101;

struct WAVEOPENDESC {
    HANDLE hWave; // the handle the wave layer gives the caller
    const WAVEFORMATEX* lpFormat;
    DWORD_PTR dwCallback;
    DWORD_PTR dwInstance;
};

// What a loaded driver may use of the process that loaded it: its clock (virtual in tests) and
// its 16:16 memory mappings.
struct WAVEDRIVERHOST {
    DWORD cbSize;
    std::uint64_t (*NowMs)();
    LPVOID (*GetVDMPointer)(DWORD vp, DWORD cb, BOOL protectedMode);
};

} // namespace win

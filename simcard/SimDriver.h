// The simulated card's wave driver as loaded into a program: its devices, control opens and the
// private messages. Mixer state goes through the state file; metering is kept per open handle,
// so that two windows metering the same device each see the peaks since their own last read.
// The peaks are those a running engine measures, or else those of the synthetic signals.
#pragma once

#include "CardState.h"
#include "EngineLink.h"
#include "Knobs.h"
#include "Trace.h"

#include "platform/win/wave.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace simcard {

class TSimDriver {
public:
    static TSimDriver& Instance();

    // The entry of both sides; `output` tells wodMessage from widMessage.
    win::DWORD Message(bool output, win::UINT deviceId, win::UINT msg, win::DWORD_PTR user,
                       win::DWORD_PTR p1, win::DWORD_PTR p2);

private:
    struct TInstance {
        bool Output;
        int Card;
        int Slot;
        bool Metering = false;
        std::uint64_t LastReadMs = 0;
        TMeterCursor Cursor{}; // where the last read left a running engine's peaks
    };
    struct TReply {
        win::DWORD Result = win::MMSYSERR_NOERROR;
        std::vector<std::uint8_t> Answer; // bytes for the buffer at dw1, if any
    };

    void Init(const win::WAVEDRIVERHOST* host);
    void EnsureInit();
    std::uint64_t Now() const;
    win::DWORD DeviceCount() const;
    win::DWORD GetCaps(bool output, win::UINT deviceId, win::DWORD_PTR caps,
                       win::DWORD_PTR size) const;
    win::DWORD Open(bool output, win::UINT deviceId, win::DWORD_PTR user,
                    const win::WAVEOPENDESC* desc, win::DWORD flags);
    win::DWORD Close(win::DWORD_PTR user);
    win::DWORD Private(win::DWORD_PTR user, win::UINT msg, std::uint32_t dw1);
    TReply Handle(TInstance& device, win::UINT msg, std::uint32_t dw1);
    TReply Metering(TInstance& device, win::UINT msg);
    TReply Mixer(const TInstance& device, win::UINT msg, std::uint32_t dw1);

    std::mutex FMutex;
    bool FInitialised = false;
    const win::WAVEDRIVERHOST* FHost = nullptr;
    TSimKnobs FKnobs;
    TTrace FTrace;
    std::optional<TStateCache> FState;
    // While an engine runs for the Windows directory, the meters and the digital input's rate
    // are its; otherwise the signals are synthetic.
    TEngineWatch FEngine;
    std::map<win::DWORD_PTR, TInstance> FInstances;
    win::DWORD_PTR FLastInstance = 0;
};

} // namespace simcard

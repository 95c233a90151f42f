// Hands a value from one thread to another without a lock: a triple buffer. The writer fills
// its own slot and swaps it with the middle one; the reader swaps the middle slot for its own
// when the writer left something new there. Neither waits for the other, and the reader always
// sees a whole value, the newest one handed over. One writer thread, one reader thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>

namespace simcard {

template <typename T> class THandover {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    explicit THandover(const T& initial) : FSlots{initial, initial, initial} {}

    // The writer's side.
    void Publish(const T& value) {
        FSlots[FBack] = value;
        FBack = FMiddle.exchange(FBack | Fresh, std::memory_order_acq_rel) & SlotMask;
    }

    // The reader's side: the newest value handed over.
    const T& Current() {
        if ((FMiddle.load(std::memory_order_relaxed) & Fresh) != 0)
            FFront = FMiddle.exchange(FFront, std::memory_order_acq_rel) & SlotMask;
        return FSlots[FFront];
    }

private:
    static constexpr std::uint8_t Fresh = 4;
    static constexpr std::uint8_t SlotMask = 3;

    std::array<T, 3> FSlots;
    std::uint8_t FBack = 0;               // the writer's
    std::atomic<std::uint8_t> FMiddle{1}; // shared, with Fresh when not yet taken
    std::uint8_t FFront = 2;              // the reader's
};

} // namespace simcard

// Explicit little-endian access to the driver's records: the layouts are fixed, whatever the
// host's byte order and structure layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace simcard {

inline std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

inline void PutU32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::int32_t GetI32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int32_t>(GetU32(bytes, offset));
}

inline void PutI32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
    PutU32(bytes, offset, static_cast<std::uint32_t>(value));
}

// The bytes in upper-case hex, without separators ("00C8FF").
inline std::string HexBytes(std::span<const std::uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text += Digits[b >> 4];
        text += Digits[b & 0x0F];
    }
    return text;
}

} // namespace simcard

/*
 * Converts the driver's settings record between raw bytes and per-card field structures, and
 * exchanges it with the driver. ForEachField hands over each field with its byte offset. Signed
 * fields go through the I32 helpers and unsigned ones through U32. The words at UnplacedOffsets
 * are carried through as they are, so a read followed by a write keeps them. The record is
 * MaxCards blocks, each at BlockOffset(card). ApplyCardBlock checks that the driver is
 * reconfigurable, replaces one block in the shared record, writes the whole record and reads it
 * back.
 */
#include "SettingsRecord.h"

#include "driverlink/DriverConfig.h"
#include "driverlink/LittleEndian.h"

#include <type_traits>

namespace settings {

// The build stops if the record's size differs from the size the driver link uses for it.
static_assert(DriverSettingsRecord::Size == driverlink::DriverSettingsRecordSize);

namespace {

template <class T> void ReadWord(const std::uint8_t* at, T& field) {
    if constexpr (std::is_signed_v<T>)
        field = driverlink::GetI32(at);
    else
        field = driverlink::GetU32(at);
}

template <class T> void WriteWord(std::uint8_t* at, T field) {
    if constexpr (std::is_signed_v<T>)
        driverlink::PutI32(at, field);
    else
        driverlink::PutU32(at, field);
}

} // namespace

void CardSettingsBlock::Read(const std::uint8_t* bytes) {
    ForEachField(*this,
                 [bytes](std::size_t offset, auto& field) { ReadWord(bytes + offset, field); });
    for (std::size_t i = 0; i < UnplacedOffsets.size(); ++i)
        Unplaced[i] = driverlink::GetU32(bytes + UnplacedOffsets[i]);
}

void CardSettingsBlock::Write(std::uint8_t* bytes) const {
    ForEachField(*this, [bytes](std::size_t offset, const auto& field) {
        WriteWord(bytes + offset, field);
    });
    for (std::size_t i = 0; i < UnplacedOffsets.size(); ++i)
        driverlink::PutU32(bytes + UnplacedOffsets[i], Unplaced[i]);
}

CardSettingsBlock CardSettingsBlock::FromBytes(const std::uint8_t* bytes) {
    CardSettingsBlock block;
    block.Read(bytes);
    return block;
}

std::array<std::uint8_t, CardSettingsBlock::Size> CardSettingsBlock::ToBytes() const {
    std::array<std::uint8_t, Size> bytes{};
    Write(bytes.data());
    return bytes;
}

void DriverSettingsRecord::Read(const std::uint8_t* bytes) {
    for (int card = 0; card < MaxCards; ++card)
        Blocks[static_cast<std::size_t>(card)].Read(bytes + BlockOffset(card));
}

void DriverSettingsRecord::Write(std::uint8_t* bytes) const {
    for (int card = 0; card < MaxCards; ++card)
        Blocks[static_cast<std::size_t>(card)].Write(bytes + BlockOffset(card));
}

DriverSettingsRecord DriverSettingsRecord::FromBytes(const std::uint8_t* bytes) {
    DriverSettingsRecord record;
    record.Read(bytes);
    return record;
}

std::array<std::uint8_t, DriverSettingsRecord::Size> DriverSettingsRecord::ToBytes() const {
    std::array<std::uint8_t, Size> bytes{};
    Write(bytes.data());
    return bytes;
}

bool GetConfig(DriverSettingsRecord& record) {
    // The buffer starts as the record's own bytes. Read runs only when the command succeeds, so a
    // failed call leaves the record unchanged.
    auto bytes = record.ToBytes();
    if (!driverlink::RunDriverCommand(driverlink::DRVCONFIG_GETCONFIG, bytes.data(), bytes.size()))
        return false;
    record.Read(bytes.data());
    return true;
}

bool SetConfig(const DriverSettingsRecord& record) {
    auto bytes = record.ToBytes();
    return driverlink::RunDriverCommand(driverlink::DRVCONFIG_SETCONFIG, bytes.data(),
                                        bytes.size());
}

bool Reconfigurable() {
    std::array<std::uint8_t, driverlink::ReconfigurableSize> word{}; // 0 unless the driver answers
    return driverlink::RunDriverCommand(driverlink::DRVCONFIG_RECONFIGURABLE, word.data(),
                                        word.size()) &&
           driverlink::GetU32(word.data()) != 0;
}

TApplyResult ApplyCardBlock(DriverSettingsRecord& shared, int card,
                            const CardSettingsBlock& block) {
    if (!Reconfigurable())
        return TApplyResult::NotNow;
    // at throws std::out_of_range for a card past Blocks. From here on, shared holds the new
    // block, even when the write then fails.
    shared.Blocks.at(static_cast<std::size_t>(card)) = block;
    if (!SetConfig(shared))
        return TApplyResult::WriteFailed;
    // WrittenNotRead means the write succeeded but the read-back did not; shared then keeps the
    // values it wrote.
    return GetConfig(shared) ? TApplyResult::Applied : TApplyResult::WrittenNotRead;
}

bool MarkRemoval() {
    DriverSettingsRecord record;
    // The marker is set on a freshly read record, so the write leaves the other settings as the
    // driver has them.
    if (!GetConfig(record))
        return false;
    record.Blocks[0].RemovalMarker = static_cast<std::uint32_t>(FlagTrue);
    SetConfig(record);
    return true;
}

} // namespace settings

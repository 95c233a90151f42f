/*
 * Turns the driver settings record into little-endian bytes and back, moves it through the
 * driver's get and set configuration commands, and lets one writer at a time change it. The record
 * is MaxCards blocks, each at BlockOffset(card) and made of 32-bit words. A write lock nests
 * within a process through a recursive mutex and a depth count, and holds an exclusive flock on a
 * lock file across processes. ApplyCardBlock holds that lock around the reconfigurable check, the
 * write and the re-read.
 */
#include "SettingsRecord.h"

#include "driverlink/DriverConfig.h"
#include "driverlink/LittleEndian.h"

#include "platform/win/paths.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <type_traits>
#include <unistd.h>

namespace settings {

// Ties the record's size to the size the driver commands exchange.
static_assert(DriverSettingsRecord::Size == driverlink::DriverSettingsRecordSize);

namespace {

// Every field is one 32-bit word, read as signed or unsigned according to the field's type.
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
    // Words at UnplacedOffsets are kept as raw values, so Write puts them back unchanged.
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
    // The bytes are zeroed first, so any byte that no field or unplaced word covers goes out as
    // zero.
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
    // The bytes are read back into the record only when the command succeeds; on failure the
    // record stays as it was.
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

// Returns false both when the command fails and when the driver answers zero.
bool Reconfigurable() {
    std::array<std::uint8_t, driverlink::ReconfigurableSize> word{}; // 0 unless the driver answers
    return driverlink::RunDriverCommand(driverlink::DRVCONFIG_RECONFIGURABLE, word.data(),
                                        word.size()) &&
           driverlink::GetU32(word.data()) != 0;
}

namespace {

// The lock file, locked while the process holds the lock at any depth.
struct TProcessLock {
    std::recursive_mutex Turn; // the threads of this process
    int Depth = 0;
    int Fd = -1;
};

TProcessLock& ProcessLock() {
    static TProcessLock lock;
    return lock;
}

} // namespace

TSettingsWriteLock::TSettingsWriteLock() {
    TProcessLock& lock = ProcessLock();
    // The mutex stays locked until the destructor, so other threads wait while any thread of this
    // process holds the lock at any depth; only the outermost lock opens and flocks the file.
    lock.Turn.lock();
    if (lock.Depth++ == 0) {
        const std::string file = win::HostPath(win::SystemDir() + "\\vexlcfg.lck");
        lock.Fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        int result = lock.Fd < 0 ? -1 : 0;
        // flock is retried when a signal interrupts it; any other error ends the wait.
        while (lock.Fd >= 0 && (result = ::flock(lock.Fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (result != 0 && lock.Fd >= 0) {
            ::close(lock.Fd);
            lock.Fd = -1;
        }
    }
    // A nested lock reports what the outermost one got.
    FHeld = lock.Fd >= 0;
}

TSettingsWriteLock::~TSettingsWriteLock() {
    TProcessLock& lock = ProcessLock();
    // Only the outermost lock closes the file, and closing it releases the flock.
    if (--lock.Depth == 0 && lock.Fd >= 0) {
        ::close(lock.Fd);
        lock.Fd = -1;
    }
    lock.Turn.unlock();
}

TApplyResult ApplyCardBlock(DriverSettingsRecord& shared, int card,
                            const CardSettingsBlock& block) {
    const TSettingsWriteLock turn;
    if (!Reconfigurable())
        return TApplyResult::NotNow;
    shared.Blocks.at(static_cast<std::size_t>(card)) = block;
    if (!SetConfig(shared))
        return TApplyResult::WriteFailed;
    // The record is read back so that shared holds what the driver kept; WrittenNotRead means the
    // write went through but the read did not.
    return GetConfig(shared) ? TApplyResult::Applied : TApplyResult::WrittenNotRead;
}

bool MarkRemoval() {
    DriverSettingsRecord record;
    if (!GetConfig(record))
        return false;
    record.Blocks[0].RemovalMarker = static_cast<std::uint32_t>(FlagTrue);
    SetConfig(record);
    return true;
}

} // namespace settings

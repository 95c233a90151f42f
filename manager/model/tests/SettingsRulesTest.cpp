// The rules of a card's driver settings: what a start sets besides its own flag, the ADAT
// devices' three starts, and the checks of a block.
#include "model/SettingsRules.h"

#include <gtest/gtest.h>

#include <string>

namespace model {
namespace {

using settings::FlagFalse;
using settings::FlagTrue;
using B = CardSettingsBlock;

// The word of ClockSource::SyncBus, written as the number the block holds.
constexpr std::int32_t SyncBusClock = 3;

// A block whose words tell the fields apart (100 for the first field, 101 for the next, ...): a
// rule that writes the wrong one shows.
CardSettingsBlock Marked() {
    CardSettingsBlock block;
    std::int32_t word = 100;
    // Fields get consecutive values in offset order, each cast to its own signed or unsigned type:
    // RemovalMarker 100, AnalogRecSyncBusStart 107, AdatRecSyncBusStart 118.
    B::ForEachField(block, [&word](std::size_t, auto& field) {
        field = static_cast<std::remove_reference_t<decltype(field)>>(word++);
    });
    return block;
}

// What changed from `before` to `after`, as "Field=value" in offset order.
std::string Changes(const CardSettingsBlock& before, const CardSettingsBlock& after) {
    std::string changes;
    // Both walks visit fields in the same order, so index i pairs the same field of before and
    // after. The 64 slots exceed the field count, and int64 compares signed and unsigned words
    // without wrapping.
    std::array<std::int64_t, 64> old{};
    std::size_t i = 0;
    B::ForEachField(before, [&](std::size_t, const auto& field) { old[i++] = field; });
    i = 0;
    B::ForEachField(after, [&](std::size_t offset, const auto& field) {
        if (old[i++] != static_cast<std::int64_t>(field))
            changes += (changes.empty() ? "" : " ") + std::to_string(offset) + "=" +
                       std::to_string(static_cast<std::int64_t>(field));
    });
    return changes;
}

// Offsets: AnalogBoth 44, AnalogPlayStart 48, AnalogRecStart 52, AnalogRecClock 56,
// AnalogPlayClock 60, DigitalBoth 76, DigitalPlayStart 80, DigitalRecStart 84, DigitalPlayClock
// 92, AdatPlaySync 100, AdatRecSync 104, AdatBoth 108, AdatPlayStart 112, AdatRecStart 116,
// AdatPlayClock 124.
TEST(SettingsRules, AStartSetsItsFlagTheDerivedFlagAndTheSyncBusClock) {
    // Example: AnalogPlay with the SyncBus sets start 48 to -1, copies AnalogRecSyncBusStart's
    // marked 107 into 44 and sets clock 60 to 3; DigitalRec changes no clock because it has none.
    const CardSettingsBlock before = Marked();
    const struct {
        TStartDevice Device;
        bool WithSyncBus;
        const char* Changes;
    } cases[] = {
        {TStartDevice::AnalogPlay, true, "44=107 48=-1 60=3"},
        {TStartDevice::AnalogPlay, false, "44=0 48=0"},
        {TStartDevice::AnalogRec, true, "44=106 52=-1 56=3"},
        {TStartDevice::AnalogRec, false, "44=0 52=0"},
        {TStartDevice::DigitalPlay, true, "76=112 80=-1 92=3"},
        {TStartDevice::DigitalRec, true, "76=111 84=-1"},
        {TStartDevice::DigitalRec, false, "76=0 84=0"},
        // ADAT with the SyncBus is synchronous too; on its own it keeps its synchronous flag.
        {TStartDevice::AdatPlay, true, "100=-1 108=118 112=-1 124=3"},
        {TStartDevice::AdatPlay, false, "108=0 112=0"},
        {TStartDevice::AdatRec, true, "104=-1 108=117 116=-1"},
        {TStartDevice::AdatRec, false, "108=0 116=0"},
    };
    for (const auto& c : cases) {
        // Each case starts from the same marked block, so no case's writes carry into the next.
        CardSettingsBlock block = before;
        SetSyncBusStart(block, c.Device, c.WithSyncBus);
        EXPECT_EQ(Changes(before, block), c.Changes)
            << static_cast<int>(c.Device) << " " << c.WithSyncBus;
    }
}

TEST(SettingsRules, TheAdatStartsAreThreeStatesOfTwoFlags) {
    const CardSettingsBlock before = Marked();
    const struct {
        TStartDevice Device;
        TAdatStart Start;
        const char* Changes;
    } cases[] = {
        {TStartDevice::AdatPlay, TAdatStart::Autonomous, "100=0 108=0 112=0"},
        {TStartDevice::AdatPlay, TAdatStart::Synchronous, "100=-1 108=0 112=0"},
        {TStartDevice::AdatPlay, TAdatStart::SyncBus, "100=-1 108=118 112=-1 124=3"},
        {TStartDevice::AdatRec, TAdatStart::Autonomous, "104=0 108=0 116=0"},
        {TStartDevice::AdatRec, TAdatStart::Synchronous, "104=-1 108=0 116=0"},
        {TStartDevice::AdatRec, TAdatStart::SyncBus, "104=-1 108=117 116=-1"},
    };
    for (const auto& c : cases) {
        CardSettingsBlock block = before;
        // Autonomous and Synchronous both clear the start and derived flags, and only the
        // synchronous word (100 or 104) tells them apart. Clock 124 changes only with the SyncBus.
        SetAdatStart(block, c.Device, c.Start);
        EXPECT_EQ(Changes(before, block), c.Changes)
            << static_cast<int>(c.Device) << " " << static_cast<int>(c.Start);
    }
    CardSettingsBlock block = before;
    // An analog device has no synchronous word, so SetAdatStart throws before writing anything.
    EXPECT_THROW(SetAdatStart(block, TStartDevice::AnalogPlay, TAdatStart::Synchronous),
                 std::invalid_argument);
}

TEST(SettingsRules, TheAdatFlagsReadBackAsTheStartThatWroteThem) {
    for (TStartDevice device : {TStartDevice::AdatPlay, TStartDevice::AdatRec})
        for (TAdatStart start :
             {TAdatStart::Autonomous, TAdatStart::Synchronous, TAdatStart::SyncBus}) {
            // Every marked flag starts nonzero, so a written zero that is misread would show.
            CardSettingsBlock block = Marked();
            SetAdatStart(block, device, start);
            EXPECT_EQ(AdatStartOf(block, device), start);
        }
    CardSettingsBlock block;
    // Any nonzero start word counts as started; with AdatRecSynchronous at 0 the pair matches no
    // choice. The play direction's words are untouched, so it reads Autonomous.
    block.AdatRecSyncBusStart = 7; // with the SyncBus but not synchronous: no choice
    EXPECT_EQ(AdatStartOf(block, TStartDevice::AdatRec), std::nullopt);
    EXPECT_EQ(AdatStartOf(block, TStartDevice::AdatPlay), TAdatStart::Autonomous);
}

TEST(SettingsRules, BothStartsWithTheSyncBusSetTheDerivedFlag) {
    CardSettingsBlock block;
    // Play on while record is off copies record's 0 into the derived flag. Record on then copies
    // play's -1. Play off clears the derived flag but leaves record's start.
    SetSyncBusStart(block, TStartDevice::AnalogPlay, true);
    EXPECT_EQ(block.AnalogBothOnSyncBus, FlagFalse);
    SetSyncBusStart(block, TStartDevice::AnalogRec, true);
    EXPECT_EQ(block.AnalogBothOnSyncBus, FlagTrue);
    SetSyncBusStart(block, TStartDevice::AnalogPlay, false);
    EXPECT_EQ(block.AnalogBothOnSyncBus, FlagFalse);
    EXPECT_EQ(block.AnalogRecSyncBusStart, FlagTrue);
}

TEST(SettingsRules, AStartWithTheSyncBusOnClock1Or2IsAConflict) {
    CardSettingsBlock block;
    EXPECT_FALSE(StartClockConflict(block));
    // Digital and ADAT record have no clock field, so their starts never conflict.
    block.DigitalRecSyncBusStart = FlagTrue; // no clock of its own
    block.AdatRecSyncBusStart = FlagTrue;
    EXPECT_FALSE(StartClockConflict(block));
    block.AdatPlaySyncBusStart = FlagTrue;
    // 1 is Clock 2, so the started ADAT play direction conflicts.
    block.AdatPlayClockSource = 1;
    EXPECT_EQ(StartClockConflict(block), TStartDevice::AdatPlay);
    block.AnalogRecSyncBusStart = 1; // any nonzero word is on
    // Analog record comes before ADAT play in AllStartDevices, so once it conflicts too it is the
    // one reported.
    block.AnalogRecClockSource = 0;
    EXPECT_EQ(StartClockConflict(block), TStartDevice::AnalogRec);
    block.AnalogRecClockSource = 2; // the digital input stays possible
    // The digital input (2) and the SyncBus clock are both allowed, leaving no conflict.
    block.AdatPlayClockSource = SyncBusClock;
    EXPECT_FALSE(StartClockConflict(block));
}

TEST(SettingsRules, BoundsAndRestrictedFormats) {
    EXPECT_FALSE(IsDefaultRate(28999));
    EXPECT_TRUE(IsDefaultRate(29000));
    EXPECT_TRUE(IsDefaultRate(105000));
    EXPECT_FALSE(IsDefaultRate(105001));
    // The parameter is signed 64-bit, so a negative rate is compared as negative rather than
    // wrapped into range.
    EXPECT_FALSE(IsDefaultRate(-44100));

    EXPECT_EQ(ChoiceIndex(RestrictedRates, 48000), 1);
    // A rate outside the two choices has no index.
    EXPECT_EQ(ChoiceIndex(RestrictedRates, 32000), -1);
    EXPECT_EQ(ChoiceIndex(RestrictedSampleWidths, 1), 0);

    CardSettingsBlock block;
    EXPECT_TRUE(RestrictionPaired(block));
    block.RestrictedRate = 44100;
    // A rate without a sample width is half a pair and fails; adding the width makes both halves
    // given.
    EXPECT_FALSE(RestrictionPaired(block));
    block.RestrictedSampleBytes = 2;
    EXPECT_TRUE(RestrictionPaired(block));
}

} // namespace
} // namespace model

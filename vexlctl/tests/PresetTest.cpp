// Preset text: what a saved preset holds and that it reads back to the same settings.
#include "Presets.h"

#include <gtest/gtest.h>

namespace {

using namespace vexlctl;

TEST(PresetText, ReadsBackWhatWasSaved) {
    TCardSettings first;
    first.Mixer.Gains = {0xC000, 0x6C00};
    first.Mixer.AnalogMonitor.Bytes[1] = 2;
    first.Mixer.DigitalMonitor.Bytes[0] = 3;
    first.Mixer.AnalogSource.Bytes[0] = 4;
    first.Mixer.AnalogSource.Bytes[2] = 7;
    first.Mixer.Format.Flags = 0x13;
    TCardSettings second;
    second.Mixer.DigitalSource.Bytes[0] = 2;
    const TCardSettings cards[] = {first, second};

    auto parsed = ParsePreset(FormatPreset(cards));
    ASSERT_TRUE(std::holds_alternative<TPreset>(parsed)) << std::get<std::string>(parsed);
    const TPreset& preset = std::get<TPreset>(parsed);
    ASSERT_EQ(preset.Cards.size(), 2u);
    for (int card = 0; card < 2; ++card) {
        TCardSettings restored;
        TMixerRecordSet touched{};
        Apply(preset.Cards.at(card), restored, touched);
        for (const TSettingKey& key : SettingKeys()) {
            // A monitoring route of 0 has no name: it is left out and stays as it was.
            if (key.Format(key.Get(cards[card])) == "0" && key.Choices.size() != 0)
                continue;
            EXPECT_EQ(key.Get(restored), key.Get(cards[card])) << card << " " << key.Name;
        }
    }
}

TEST(PresetText, NamesThatCouldLeaveTheFolderAreRefused) {
    for (const char* name : {"", ".", "..", "../x", "a/b", ".x", "a\nb"})
        EXPECT_TRUE(PresetNameProblem(name).has_value()) << name;
    for (const char* name : {"Live set", "a..b", "x.preset", "Gig 2026-12-16"})
        EXPECT_FALSE(PresetNameProblem(name).has_value()) << name;
}

} // namespace

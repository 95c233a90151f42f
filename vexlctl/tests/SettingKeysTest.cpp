// Values of the keys as set and presets take them: dB texts that are no number, or one with two
// signs, are refused instead of converted.
#include "SettingKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace vexlctl;

TEST(SettingValues, GainsInDecibelsAreFiniteNumbersWithOneSign) {
    const TSettingKey& gain = *FindKey("ain.gain.left");
    struct TCase {
        const char* Text;
        int Position; // 0: refused
    };
    const TCase cases[] = {
        {"-6dB", 180},  {"+3.5dB", 199}, {"0dB", 192},  {"-6 dB", 180}, {"31.5db", 255},
        {"200", 200},   {"nandB", 0},    {"-nandB", 0}, {"NaNdB", 0},   {"infdB", 0},
        {"-infdB", 0},  {"+-6dB", 0},    {"-+6dB", 0},  {"++6dB", 0},   {"1e1dB", 0},
        {"0x10dB", 0},  {"dB", 0},       {"+dB", 0},    {"6.2dB", 0},   {"1e308dB", 0},
        {"-42.5dB", 0}, {"+32dB", 0},    {"nan", 0},
    };
    for (const TCase& c : cases) {
        const auto value = ParseValue(gain, c.Text);
        const int position = std::holds_alternative<int>(value) ? std::get<int>(value) : 0;
        EXPECT_EQ(position, c.Position) << c.Text;
    }
}

} // namespace

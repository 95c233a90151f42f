// Values of the keys as set and presets take them: dB texts that are no number, or one with two
// signs, are refused instead of converted.
#include "SettingKeys.h"
#include "Commands.h"

#include "model/MixerRules.h"
#include "model/SettingsRules.h"

#include <gtest/gtest.h>

#include <string>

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

// The help of "set" is a written text: it names the card model's bounds, and the keys take them.
TEST(SettingValues, TheSetHelpNamesTheBoundsTheKeysTake) {
    const std::string help = HelpText("set");
    const std::string rates =
        std::to_string(model::MinDefaultRate) + ".." + std::to_string(model::MaxDefaultRate);
    const std::string latency = "0.." + std::to_string(model::MaxDsLatency);
    EXPECT_NE(help.find("config.Clock1DefaultRate=\n" + rates), std::string::npos) << help;
    EXPECT_NE(help.find("config.DsLatency=" + latency), std::string::npos) << help;
    const TSettingKey& rate = *FindKey("config.Clock1DefaultRate");
    EXPECT_EQ(std::to_string(rate.Min) + ".." + std::to_string(rate.Max), rates);
    const TSettingKey& dsLatency = *FindKey("config.DsLatency");
    EXPECT_EQ("0.." + std::to_string(dsLatency.Max), latency);
    EXPECT_NE(help.find("ADAT input channel 1.." + std::to_string(model::AdatChannels)),
              std::string::npos)
        << help;
    EXPECT_EQ(FindKey("aout.adat.left")->Max, model::AdatChannels);
}

} // namespace

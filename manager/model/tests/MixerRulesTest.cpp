// The digital and ADAT interfaces of a card exclude each other, and the analog output's source
// decides which one it runs on.
#include "model/MixerRules.h"

#include <gtest/gtest.h>

#include <string>

namespace model {
namespace {

TEST(MixerRules, EachAnalogSourceExcludesTheInterfaceItDoesNotRunOn) {
    struct TCase {
        std::uint8_t Source;
        TCardInterface Uses;
        TCardInterface Excludes;
    };
    for (const TCase& c : {
             TCase{AnalogOutSource::Application, TCardInterface::None, TCardInterface::None},
             TCase{AnalogOutSource::DigitalOutput, TCardInterface::Digital, TCardInterface::Adat},
             TCase{AnalogOutSource::AnalogInput, TCardInterface::None, TCardInterface::None},
             TCase{AnalogOutSource::DigitalInput, TCardInterface::Digital, TCardInterface::Adat},
             TCase{AnalogOutSource::AdatInput, TCardInterface::Adat, TCardInterface::Digital},
             TCase{AnalogOutSource::Last + 1, TCardInterface::None, TCardInterface::None},
         }) {
        const std::string what = "source " + std::to_string(c.Source);
        EXPECT_EQ(AnalogSourceInterface(c.Source), c.Uses) << what;
        EXPECT_EQ(ExcludedBy(AnalogSourceInterface(c.Source)), c.Excludes) << what;
    }
}

} // namespace
} // namespace model

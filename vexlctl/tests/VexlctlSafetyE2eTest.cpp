// vexlctl when things go wrong: two writers at once, a refusal half-way, a damaged block of
// another card, files that are no presets, a hang-up while metering, a configuration process
// killed before it answered; and the JSON of list and meter.
#include "VexlctlFixture.h"

#include "CardState.h"
#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::ReadFile;
using testsupport::WriteLines;

namespace {

// Counts overlapping matches too, because each search restarts one character after the last match:
// "aaa" holds "aa" twice.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Takes the settings object of the first card in the JSON document of show; output that is not
// JSON makes parse throw and fails the test.
json Settings(const TVexlctlFixture& card, int number) {
    const auto shown = card.RunVexlctl({"show", "--card", std::to_string(number), "--json"});
    return json::parse(shown.Output)["cards"][0]["settings"];
}

// Values other than the card's own for driver settings that can be set one by one.
std::vector<std::string> OtherDriverSettings(const json& settings) {
    std::vector<std::string> changes;
    // Each flag is turned over: a card value of "on" gives "off", and any other value, "off"
    // included, gives "on".
    for (const char* flag :
         {"SyncBusMaster", "RateConflictMessages", "DeviceConflictMessages",
          "Clock1SyncToWordClock", "Clock2SyncToAdat", "WriteIsPlayCursor", "RestrictDevices"})
        changes.push_back(std::string("config.") + flag + "=" +
                          (settings[std::string("config.") + flag] == "on" ? "off" : "on"));
    // Each number alternates between two values so that it always differs from the card's own: a
    // Clock1DefaultRate of 32000 gives 33000, any other value gives 32000.
    const int rate1 = settings["config.Clock1DefaultRate"];
    const int rate2 = settings["config.Clock2DefaultRate"];
    const int latency = settings["config.DsLatency"];
    changes.push_back("config.Clock1DefaultRate=" + std::to_string(rate1 == 32000 ? 33000 : 32000));
    changes.push_back("config.Clock2DefaultRate=" + std::to_string(rate2 == 96000 ? 88200 : 96000));
    changes.push_back("config.DsLatency=" + std::to_string(latency == 37 ? 38 : 37));
    // With 7 flags, 3 numbers and this device, each card gets 11 changes.
    changes.push_back(std::string("config.RestrictedDevice=") +
                      (settings["config.RestrictedDevice"] == "adat5-6" ? "analog" : "adat5-6"));
    return changes;
}

TEST(VexlctlSafety, TwoWritersOfTheDriverSettingsKeepEachOthersChanges) {
    // Each process changes one setting after the other on its own card; every change of both
    // must be in place at the end. Without a lock around the read, change and write of the
    // whole record, one process writes back a record read before the other's change.
    TVexlctlFixture card(2);
    // Both lists are worked out before any fork, from each card's settings as they stand, so
    // neither writer sees the other's changes in its list.
    const std::vector<std::string> changes[2] = {OtherDriverSettings(Settings(card, 1)),
                                                 OtherDriverSettings(Settings(card, 2))};
    const fs::path base = card.Home().parent_path();
    pid_t children[2];
    for (int writer = 0; writer < 2; ++writer) {
        // The child runs its changes one after the other and counts the runs that did not exit
        // with 0. At most 11 failures fit in an exit status. _exit ends the child without running
        // the atexit handlers or flushing the stdio buffers it copied from the test process.
        children[writer] = ::fork();
        if (children[writer] == 0) {
            int failures = 0;
            // Each writer has its own out and err files, so the two processes never write to the
            // same capture file.
            for (const std::string& change : changes[writer])
                failures += testsupport::RunBuiltProgram(
                                "vexlctl", {"set", "--card", std::to_string(writer + 1), change},
                                testsupport::ProgramEnvironment(card.WindowsDir(), card.Home()),
                                card.Home(), base / ("out" + std::to_string(writer)),
                                base / ("err" + std::to_string(writer))) != 0;
            ::_exit(failures);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Both error files are shown on failure, since either writer's refusal may explain the
        // other's.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << ReadFile(base / "err0") << ReadFile(base / "err1");
    }
    for (int writer = 0; writer < 2; ++writer) {
        const json settings = Settings(card, writer + 1);
        for (const std::string& change : changes[writer]) {
            const std::string key = change.substr(0, change.find('='));
            const std::string value = change.substr(change.find('=') + 1);
            // dump() gives JSON text, so a number compares bare and a word compares quoted:
            // "config.DsLatency=37" expects 37, and "config.SyncBusMaster=off" expects "off" with
            // its quotes.
            EXPECT_EQ(settings[key].dump(), std::isdigit(value[0]) ? value : '"' + value + '"')
                << "card " << writer + 1 << " lost " << change;
        }
    }
}

TEST(VexlctlSafety, ARefusalHalfWayPutsBackWhatTheCommandChanged) {
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Refused;
    };
    const TCase cases[] = {
        // The mixer: the gains and the digital input went through before the source was refused.
        {{"set", "--card", "1", "ain.gain.left=150", "din.input=cd", "aout.source=adat"},
         "the driver refused the analog output source of card 1"},
        // The driver settings went through before the mixer was refused.
        {{"set", "--card", "1", "config.DsLatency=33", "config.SyncBusMaster=off",
          "aout.source=adat"},
         "the driver refused the analog output source of card 1"},
        // A preset: card 1's driver settings and mixer, then card 2's mixer refused.
        {{"preset", "load", "mixed"}, "the driver refused the analog output source of card 2"},
    };
    TVexlctlFixture card(2);
    fs::create_directories(card.PresetFolder());
    WriteLines(card.PresetFolder() / "mixed.preset",
               {"[card 1]", "config.Clock1DefaultRate=32000", "ain.gain.right=120",
                "dout.format=aes-ebu", "[card 2]", "din.input=electrical", "aout.source=adat"});
    // The knob sets which monitor records the simulated driver refuses; the expected messages show
    // that this is the analog output source of both cards.
    card.SetKnob("Refuse", "SetMonitor", "out.0.0 out.1.0");
    // One snapshot is taken before all cases. Each case must leave show --json byte for byte equal
    // to it, so every case also starts from the card's original state.
    const std::string before = card.RunVexlctl({"show", "--json"}).Output;
    for (const TCase& c : cases) {
        card.ClearTrace();
        const auto result = card.RunVexlctl(c.Arguments);
        // A refusal by the driver exits with 1, unlike the 2 of rejected input in the tests below.
        EXPECT_EQ(result.ExitCode, 1) << c.Arguments.back();
        EXPECT_THAT(result.Errors, HasSubstr(c.Refused + " (error 1); what the command had "
                                                         "changed was put back"));
        EXPECT_EQ(card.RunVexlctl({"show", "--json"}).Output, before) << c.Arguments.back();
    }
}

TEST(VexlctlSafety, ADamagedBlockOfACardIsJudgedOnlyWhenItChanges) {
    TVexlctlFixture card(2);
    // Card 2's block restricts the playback rate but not the width, as no dialog writes it.
    simcard::TStateFile(card.WindowsDir() / "SYSTEM" / "vexlsim.dat")
        .Update([](simcard::TSimState& state) {
            // The block is changed directly in the simulator's state file, before vexlctl reads
            // the card for the first time.
            const std::size_t rate = 200 + 172, width = 200 + 176;
            state.Settings[rate] = 0x44;
            state.Settings[rate + 1] = 0xAC;
            state.Settings[width] = 0;
        });
    // The preset keeps card 2's block as it is, damage included.
    ASSERT_EQ(card.RunVexlctl({"preset", "save", "both"}).ExitCode, 0);
    // Card 1 is changed after the save so that the load has something to put back.
    ASSERT_EQ(card.RunVexlctl({"set", "--card", "1", "config.DsLatency=20"}).ExitCode, 0);
    const auto load = card.RunVexlctl({"preset", "load", "both"});
    EXPECT_EQ(load.ExitCode, 0) << load.Errors;
    // The load has put back card 1's saved latency, and card 2's unchanged block did not stop it.
    EXPECT_EQ(Settings(card, 1)["config.DsLatency"], 0);
    // Setting the restriction card 2 already has is accepted; only the latency change below is
    // judged and refused with exit code 2.
    const auto same = card.RunVexlctl({"set", "--card", "2", "config.RestrictedRate=44100"});
    EXPECT_EQ(same.ExitCode, 0) << same.Errors;
    // A change of the damaged block itself is judged.
    const auto changed = card.RunVexlctl({"set", "--card", "2", "config.DsLatency=5"});
    EXPECT_EQ(changed.ExitCode, 2);
    EXPECT_THAT(changed.Errors, HasSubstr("card 2: config.RestrictedRate and"));
}

TEST(VexlctlSafety, OnlyARegularFileOfTextLoadsAsAPreset) {
    TVexlctlFixture card(1);
    const fs::path folder = card.PresetFolder();
    fs::create_directories(folder / "folder.preset");
    WriteLines(folder / "empty.preset", {});
    // The file is cut to zero bytes, whatever WriteLines writes for no lines.
    fs::resize_file(folder / "empty.preset", 0);
    WriteLines(folder / "comments.preset", {"# nothing but a comment"});
    WriteLines(folder / "nul.preset", {"[card 1]", std::string("dout.format=aes-ebu\0x", 21)});
    // A FIFO with no writer would block a reader that opens it, so the loader has to reject it by
    // its type before reading.
    ASSERT_EQ(::mkfifo((folder / "fifo.preset").c_str(), 0600), 0);
    // A link to /dev/zero would give endless zero bytes if followed and read; it must be refused
    // as not a regular file.
    fs::create_symlink("/dev/zero", folder / "device.preset");
    struct TCase {
        const char* Name;
        const char* Message;
    };
    const TCase cases[] = {
        {"folder", "folder.preset is not a regular file"},
        {"empty", "empty.preset is empty"},
        {"comments", "is damaged, nothing was changed: no [card N] section"},
        {"nul", "is damaged, nothing was changed: line 2: a control character"},
        {"fifo", "fifo.preset is not a regular file"},
        {"device", "device.preset is not a regular file"},
    };
    // The trace is cleared once for all cases; an empty trace at the end shows that no rejected
    // file reached the driver.
    card.ClearTrace();
    for (const TCase& c : cases) {
        const auto result = card.RunVexlctl({"preset", "load", c.Name});
        EXPECT_EQ(result.ExitCode, 1) << c.Name;
        EXPECT_THAT(result.Errors, HasSubstr(c.Message));
        // The NUL from nul.preset must not be copied into the message.
        EXPECT_THAT(result.Errors, Not(HasSubstr(std::string(1, '\0'))));
    }
    EXPECT_EQ(card.Trace(), "");
}

TEST(VexlctlSafety, AHangUpEndsMeteringWithEveryDeviceStoppedAndClosed) {
    TVexlctlFixture card(1);
    card.ClearTrace();
    const std::vector<std::string> environment =
        testsupport::ProgramEnvironment(card.WindowsDir(), card.Home());
    int terminal = -1;
    // forkpty gives the child a pseudo-terminal as its controlling terminal, so meter draws its
    // table on a terminal, and the hang-up below reaches a program that has one.
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    // In the child, envp points into the strings of the copied environment, which stay valid until
    // execve replaces the process image. 127 reports a failed exec.
    if (child == 0) {
        const std::string program = testsupport::BinDir() + "/vexlctl";
        std::vector<char*> envp;
        for (const std::string& entry : environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("meter"), nullptr};
        ::execve(program.c_str(), argv, envp.data());
        ::_exit(127);
    }
    // The table on the terminal says that every device meters.
    std::string output;
    char buffer[4096];
    // Reads accumulate until the adat-out 7-8 row appears, even when it arrives split over several
    // reads. A read of 0 or less, such as end of file or an error once the child has gone, ends
    // the loop, so it cannot spin, and the assertion then fails.
    while (output.find("adat-out 7-8") == std::string::npos) {
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ASSERT_THAT(output, HasSubstr("adat-out 7-8"));
    ::kill(child, SIGHUP);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(terminal);
    // A normal exit shows that vexlctl handled SIGHUP and did not die by its default action.
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal";
    const std::string trace = card.Trace();
    EXPECT_EQ(Count(trace, "open "), Count(trace, "close ")) << trace;
    // The two start codes together must come to 12, one per device, matching the 12 devices that
    // the JSON meter test expects.
    EXPECT_EQ(Count(trace, "msg=0x4038") + Count(trace, "msg=0x4007"), 12); // METER_START
    EXPECT_EQ(Count(trace, "msg=0x4039") + Count(trace, "msg=0x4008"), 12); // METER_STOP
}

TEST(VexlctlSafety, AConfigurationProcessKilledBeforeItAnsweredLeavesTheOutcomeUnknown) {
    TVexlctlFixture card(1);
    // The knob makes the configuration process die after setconfig, before it answers.
    card.SetKnob("Config", "DieAfter", "setconfig");
    const auto result = card.RunVexlctl({"set", "--card", "1", "config.DsLatency=44"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_THAT(result.Errors, HasSubstr("the driver did not confirm the driver settings of card "
                                         "1: whether they changed is unknown"));
    EXPECT_THAT(result.Errors, HasSubstr("; nothing else was changed"));
    // The trace shows that the knob fired, so the message comes from that path and not from an
    // earlier failure.
    EXPECT_THAT(card.Trace(), HasSubstr("config setconfig die after"));
}

TEST(VexlctlSafety, SetRefusesAKeyGivenTwice) {
    TVexlctlFixture card(1);
    card.ClearTrace();
    const auto result =
        card.RunVexlctl({"set", "--card", "1", "aout.source=adat", "aout.source=application"});
    // A duplicate key exits with 2, and the empty trace shows it is rejected before the driver is
    // reached.
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_THAT(result.Errors, HasSubstr("aout.source is given twice"));
    EXPECT_EQ(card.Trace(), "");
}

TEST(VexlctlJson, ListAndMeterPrintOneDocumentEach) {
    TVexlctlFixture card(2);
    // The quotes and the tab must come back unchanged through the JSON escaping; this is checked
    // below.
    card.SetKnob("Names", "in.1.2", "Vexlor \"ADAT\" In\t9-10");
    const auto list = card.RunVexlctl({"list", "--json"});
    ASSERT_EQ(list.ExitCode, 0) << list.Errors;
    const json cards = json::parse(list.Output)["cards"];
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1]["card"], 2);
    EXPECT_EQ(cards[1]["devnode"], "0x00C41100");
    // Names are compared exactly, trailing space included.
    EXPECT_EQ(cards[0]["devices"][0],
              json::parse(R"({"device": "analog", "in": {"id": 0, "name": "Vexlor Analog In "},
                              "out": {"id": 0, "name": "Vexlor Analog Out "}})"));
    EXPECT_EQ(cards[1]["devices"][2]["in"]["name"], "Vexlor \"ADAT\" In\t9-10");
    EXPECT_EQ(cards[1]["devices"][5]["out"]["id"], 11);

    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"meter", "--once", "--json"},
          {"meter", "--card", "2", "--json"}}) {
        const auto meter = card.RunVexlctl(arguments);
        ASSERT_EQ(meter.ExitCode, 0) << meter.Errors;
        const json metered = json::parse(meter.Output)["cards"];
        // The first run has three arguments and meters both cards. The second has four and meters
        // only card 2, so back() is card 2 in both runs.
        ASSERT_EQ(metered.size(), arguments.size() == 3 ? 2u : 1u);
        const json& devices = metered.back()["devices"];
        EXPECT_EQ(metered.back()["card"], 2);
        EXPECT_EQ(devices.size(), 12u);
        for (const char* channel : {"L", "R"}) {
            const json& level = devices["adat-out 7-8"][channel];
            // A peak or hold may be null or a number, while overs must always be an integer.
            EXPECT_TRUE(level["peak"].is_null() || level["peak"].is_number()) << level;
            EXPECT_TRUE(level["hold"].is_null() || level["hold"].is_number()) << level;
            EXPECT_TRUE(level["overs"].is_number_integer()) << level;
        }
    }
}

TEST(VexlctlJson, WithoutACardTheMessageSaysHowToSetOneUp) {
    TVexlctlFixture card(1);
    // Without system.ini no card is found; each command must print exactly this one line and exit
    // with 1.
    fs::remove(card.WindowsDir() / "system.ini");
    for (const char* command : {"list", "show"}) {
        const auto result = card.RunVexlctl({command});
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Errors,
                  "vexlctl: no Vexlor card found (\"vexlor-sim install\" sets up the simulated "
                  "card)\n");
    }
}

} // namespace

// vexlor-sim engine on a private JACK server with the dummy driver: known tones go into the
// card's ports and what comes out is compared sample for sample; the meters are read through
// the driver module like the manager reads them.
#include "JackProbe.h"
#include "SimFixture.h"

#include "DriverRecords.h"

#include "platform/win/timers.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace simcard::test {
namespace {

using namespace win;

std::string Port(int card, const std::string& name) {
    return "Vexlor:c" + std::to_string(card) + "-" + name;
}

double Decibel(std::int32_t peak) {
    return 20 * std::log10(peak / static_cast<double>(FullScale));
}

class EngineTest : public TSimCardTest {
protected:
    void SetUp() override {
        if (!TJackServer::Installed())
            GTEST_SKIP() << "jackd is not installed";
        Install(FCards);
        ASSERT_TRUE(FServer.Start()) << "the JACK server did not come up";
    }
    void TearDown() override {
        FProbe.reset();
        StopEngine(SIGTERM);
        FServer.Stop(SIGTERM);
        if (!TJackServer::Installed())
            return;
        UseRealClock();
        TSimCardTest::TearDown();
    }

    // Starts the engine and waits until its ports are there.
    void StartEngine() {
        FEngine = StartProgram("vexlor-sim", {"engine"});
        ASSERT_GT(FEngine, 0);
        ASSERT_TRUE(Probe().WaitForPort(Port(1, "in-analog-L")));
    }
    // Ends the engine with the signal; its exit code.
    int StopEngine(int signal) {
        if (FEngine <= 0)
            return -1;
        ::kill(FEngine, signal);
        int status = 0;
        ::waitpid(FEngine, &status, 0);
        FEngine = -1;
        return ExitCodeOf(status);
    }

    // The probe: the tones it plays and how many ports it records.
    void MakeProbe(std::vector<TTone> tones, int recordPorts) {
        FTones = tones;
        FProbe = std::make_unique<TJackProbe>(std::move(tones), recordPorts);
        ASSERT_TRUE(FProbe->Ok());
    }
    TJackProbe& Probe() {
        if (!FProbe)
            MakeProbe({}, 0);
        return *FProbe;
    }
    float Tone(int tone, std::uint32_t frame) const {
        return tone < 0 ? 0.0f : ToneSample(FTones[tone], frame);
    }

    void Set(int card, const std::vector<std::string>& settings) {
        std::vector<std::string> args{"set", "--card", std::to_string(card)};
        args.insert(args.end(), settings.begin(), settings.end());
        ASSERT_EQ(RunProgram("vexlor-sim", args), 0);
    }

    // Waits until each recorder port carries the tone at its index (-1: silence).
    void ExpectTones(const std::vector<int>& tones, const std::string& what) {
        std::string failure;
        EXPECT_TRUE(Probe().WaitFor(
            [&](int port, std::uint32_t frame) { return Tone(tones[port], frame); }, failure))
            << what << ": " << failure;
    }

    // The first peaks read with something in them; zeros after a long wait.
    template <typename THandle> TPeaks FirstPeaks(THandle handle) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            TPeaks peaks = Peaks(handle);
            if (peaks != TPeaks{0, 0})
                return peaks;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return {0, 0};
    }
    // On the virtual clock, with nothing playing into the engine: an engine's meters show
    // silence where the synthetic analog input never is silent.
    bool EngineMeters(HWAVEIN analogIn) {
        AdvanceVirtualClock(100);
        return Peaks(analogIn) == TPeaks{0, 0};
    }
    bool WaitForEngineMeters(HWAVEIN analogIn) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!EngineMeters(analogIn)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // The engine's exit code once it ends by itself; -1 (and the engine killed) after a long
    // wait.
    int WaitForEngineEnd() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 0;
        while (::waitpid(FEngine, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                StopEngine(SIGKILL);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        FEngine = -1;
        return ExitCodeOf(status);
    }
    std::uint32_t DigitalRate(int card) {
        std::vector<std::uint8_t> answer;
        EXPECT_EQ(AskIn(OpenIn(card, 1), INMSG_GET_RATE, answer), MMSYSERR_NOERROR);
        return Dword(answer);
    }

    int FCards = 2;
    TJackServer FServer;
    pid_t FEngine = -1;
    std::vector<TTone> FTones;
    std::unique_ptr<TJackProbe> FProbe;
};

TEST_F(EngineTest, AnalogInputReachesTheRecordingThroughItsGains) {
    MakeProbe({{0.4, 997}, {0.3, 1499}}, 2);
    StartEngine();
    ASSERT_TRUE(Probe().Play(0, Port(1, "in-analog-L")));
    ASSERT_TRUE(Probe().Play(1, Port(1, "in-analog-R")));
    ASSERT_TRUE(Probe().Record(Port(1, "rec-analog-L"), 0));
    ASSERT_TRUE(Probe().Record(Port(1, "rec-analog-R"), 1));
    ExpectTones({0, 1}, "0 dB");

    Set(1, {"gain-left=0xCC00"}); // fader position 204: +6 dB
    const float plus6 = static_cast<float>(std::pow(10.0, 6.0 / 20));
    std::string failure;
    EXPECT_TRUE(Probe().WaitFor(
        [&](int port, std::uint32_t frame) {
            return port == 0 ? Tone(0, frame) * plus6 : Tone(1, frame);
        },
        failure))
        << "+6 dB on the left: " << failure;
}

TEST_F(EngineTest, MonitoringAddsTheInputToItsOutputWhileRecording) {
    MakeProbe({{0.4, 997}, {0.3, 1499}}, 2);
    StartEngine();
    ASSERT_TRUE(Probe().Play(0, Port(1, "in-analog-L")));
    ASSERT_TRUE(Probe().Play(1, Port(1, "in-digital-L")));
    ASSERT_TRUE(Probe().Record(Port(1, "out-analog-L"), 0));
    ASSERT_TRUE(Probe().Record(Port(1, "out-digital-L"), 1));
    // The outputs play the applications' playback, which is silent here.
    struct TCase {
        const char* What;
        std::vector<std::string> Settings;
        const char* Recording; // the recording port an application takes, or nullptr
        std::vector<int> Expected;
    };
    // Each case that expects silence follows one that does not, so that what was recorded
    // before its settings took effect cannot pass for it.
    const TCase cases[] = {
        {"while recording",
         {"analog-monitor-route=1", "analog-monitor-when=1"},
         "rec-analog-R",
         {0, -1}},
        {"never", {"analog-monitor-route=1", "analog-monitor-when=0"}, "rec-analog-L", {-1, -1}},
        {"while punch recording into the digital output",
         {"analog-monitor-route=2", "analog-monitor-when=2"},
         "rec-analog-L",
         {-1, 0}},
        {"while recording, nothing records",
         {"analog-monitor-route=2", "analog-monitor-when=1"},
         nullptr,
         {-1, -1}},
        {"the digital input into the analog output",
         {"analog-monitor-when=0", "digital-monitor-route=1", "digital-monitor-when=1"},
         "rec-digital-L",
         {1, -1}},
    };
    std::unique_ptr<TJackProbe> application;
    for (const TCase& c : cases) {
        Set(1, c.Settings);
        // An application recording: a client of its own connected to the recording port.
        application.reset();
        if (c.Recording != nullptr) {
            application = std::make_unique<TJackProbe>(std::vector<TTone>{}, 1);
            ASSERT_TRUE(application->Ok());
            ASSERT_TRUE(application->Record(Port(1, c.Recording), 0));
        }
        ExpectTones(c.Expected, c.What);
    }
}

TEST_F(EngineTest, EachOutputCarriesItsSource) {
    enum { AnaL, AnaR, DigL, DigR, Adat3, Adat6, PlayAnaL, PlayAnaR, PlayDigL, PlayDigR };
    MakeProbe({{0.5, 211},
               {0.5, 313},
               {0.4, 419},
               {0.4, 523},
               {0.3, 631},
               {0.3, 733},
               {0.2, 839},
               {0.2, 941},
               {0.25, 1049},
               {0.25, 1151}},
              4);
    StartEngine();
    const char* inputs[] = {"in-analog-L",    "in-analog-R",   "in-digital-L",  "in-digital-R",
                            "in-adat-3",      "in-adat-6",     "play-analog-L", "play-analog-R",
                            "play-digital-L", "play-digital-R"};
    for (int tone = 0; tone < 10; ++tone)
        ASSERT_TRUE(Probe().Play(tone, Port(1, inputs[tone])));
    ASSERT_TRUE(Probe().Record(Port(1, "out-analog-L"), 0));
    ASSERT_TRUE(Probe().Record(Port(1, "out-analog-R"), 1));
    ASSERT_TRUE(Probe().Record(Port(1, "out-digital-L"), 2));
    ASSERT_TRUE(Probe().Record(Port(1, "out-digital-R"), 3));
    struct TCase {
        int Analog, Digital;
        const char* Rate;          // of the signal at the digital input
        std::vector<int> Expected; // analog L/R, digital L/R
    };
    // A case that expects silence follows one that expects sound on every port, so that what
    // was recorded before its settings took effect cannot pass for it.
    const TCase cases[] = {
        {0, 0, "44100", {PlayAnaL, PlayAnaR, PlayDigL, PlayDigR}},
        {1, 0, "44100", {PlayDigL, PlayDigR, PlayDigL, PlayDigR}},
        {1, 1, "44100", {-1, -1, -1, -1}}, // two outputs feeding each other
        {2, 1, "44100", {AnaL, AnaR, AnaL, AnaR}},
        {3, 3, "0", {-1, -1, -1, -1}}, // no lock at the digital input
        {3, 2, "44100", {DigL, DigR, AnaL, AnaR}},
        {7, 9, "44100", {-1, -1, -1, -1}}, // sources the card does not know
        {4, 3, "44100", {Adat3, Adat6, DigL, DigR}},
    };
    for (const TCase& c : cases) {
        Set(1, {"analog-output-source=" + std::to_string(c.Analog), "analog-output-left=2",
                "analog-output-right=5", "digital-output-source=" + std::to_string(c.Digital),
                std::string("digital-rate=") + c.Rate});
        ExpectTones(c.Expected, "analog source " + std::to_string(c.Analog) + ", digital source " +
                                    std::to_string(c.Digital) + ", digital rate " + c.Rate);
    }
}

class FourCardEngineTest : public EngineTest {
protected:
    FourCardEngineTest() { FCards = 4; }
};

TEST_F(FourCardEngineTest, FourCardsRunTheirOwnPaths) {
    // Per card: its analog input and its playback to the ADAT output pair N.
    std::vector<TTone> tones;
    for (int card = 0; card < 4; ++card) {
        tones.push_back({0.3, 500.0 + 100 * card});
        tones.push_back({0.2, 2000.0 + 100 * card});
    }
    MakeProbe(tones, 8);
    StartEngine();
    ASSERT_TRUE(Probe().WaitForPort(Port(4, "play-adat-8")));
    Set(3, {"gain-left=0xB400"}); // card 3's analog input at -6 dB, the others' at 0 dB
    for (int card = 1; card <= 4; ++card) {
        const std::string adat = "adat-" + std::to_string(2 * card - 1);
        ASSERT_TRUE(Probe().Play(2 * (card - 1), Port(card, "in-analog-L")));
        ASSERT_TRUE(Probe().Play(2 * (card - 1) + 1, Port(card, "play-" + adat)));
        ASSERT_TRUE(Probe().Record(Port(card, "rec-analog-L"), 2 * (card - 1)));
        ASSERT_TRUE(Probe().Record(Port(card, "out-" + adat), 2 * (card - 1) + 1));
    }
    const float minus6 = static_cast<float>(std::pow(10.0, -6.0 / 20));
    std::string failure;
    EXPECT_TRUE(Probe().WaitFor(
        [&](int port, std::uint32_t frame) {
            return port == 4 ? Tone(port, frame) * minus6 : Tone(port, frame);
        },
        failure))
        << failure;
}

TEST_F(EngineTest, MetersThroughTheDriverShowTheRealSignals) {
    MakeProbe({{0.5, 997}, {0.25, 1499}}, 1);
    StartEngine();
    ASSERT_TRUE(Probe().Play(0, Port(1, "in-analog-L")));
    ASSERT_TRUE(Probe().Play(1, Port(1, "play-analog-R")));
    ASSERT_TRUE(Probe().Record(Port(1, "out-analog-R"), 0));
    ExpectTones({1}, "the analog output");

    HWAVEIN in = MeterIn(0, 0);
    HWAVEOUT out = MeterOut(0, 0);
    TPeaks input = FirstPeaks(in);
    EXPECT_NEAR(Decibel(input[0]), 20 * std::log10(0.5), 0.2);
    EXPECT_EQ(input[1], 0) << "nothing plays into the right input";
    TPeaks output = FirstPeaks(out);
    EXPECT_EQ(output[0], 0);
    EXPECT_NEAR(Decibel(output[1]), 20 * std::log10(0.25), 0.2);
    EXPECT_EQ(DigitalRate(0), 48000u) << "the measured rate is the server's";
}

TEST_F(EngineTest, AKilledEngineLeavesSyntheticMetersAndStartsAgain) {
    UseVirtualClock(50000);
    StartEngine();
    HWAVEIN in = MeterIn(0, 0);
    ASSERT_TRUE(WaitForEngineMeters(in));
    EXPECT_EQ(DigitalRate(0), 48000u);
    EXPECT_EQ(RunProgram("vexlor-sim", {"engine"}), 1) << "a second engine refuses";
    EXPECT_TRUE(EngineMeters(in)) << "the first engine runs on";

    EXPECT_EQ(StopEngine(SIGKILL), 128 + SIGKILL);
    EXPECT_FALSE(EngineMeters(in)) << "synthetic levels once the engine is gone";
    EXPECT_EQ(DigitalRate(0), 44100u);

    StartEngine();
    EXPECT_TRUE(WaitForEngineMeters(in)) << "the next engine's meters";
    EXPECT_EQ(DigitalRate(0), 48000u);
}

TEST_F(EngineTest, AServerThatGoesAwayEndsTheEngine) {
    UseVirtualClock(50000);
    StartEngine();
    HWAVEIN in = MeterIn(0, 0);
    ASSERT_TRUE(WaitForEngineMeters(in));
    FProbe.reset();

    FServer.Stop(SIGTERM);
    EXPECT_EQ(WaitForEngineEnd(), 1);
    EXPECT_FALSE(EngineMeters(in));
    EXPECT_EQ(RunProgram("vexlor-sim", {"engine"}), 1) << "no server";
}

} // namespace
} // namespace simcard::test

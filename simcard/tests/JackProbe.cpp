/*
 * Implements the tests' JACK side. TJackServer serialises servers with a per-user lock file, forks
 * jackd with the dummy driver and polls until a client can connect; Stop signals and reaps it,
 * then clears the server's shared-memory leftovers. TJackProbe's player writes tones computed from
 * the server's frame clock. Its recorder copies each period into a ring as a header followed by
 * one sample block per port. WaitFor drains that ring on the test thread and compares every sample
 * with the expected function.
 */
#include "JackProbe.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <thread>

extern char** environ;

namespace simcard::test {

namespace {

constexpr const char* Jackd = "/usr/bin/jackd";
constexpr const char* ServerName = "vexlor-test";
constexpr std::uint32_t Rate = 48000;
// How long a wait for the server, a port or a signal lasts before the test gives up: long, so
// that a busy machine never fails a test that is right.
constexpr auto LongWait = std::chrono::seconds(60);

// Installed as JACK's error and info hooks so that the failed connects while polling for the
// server print nothing.
void Quiet(const char*) {}

jack_client_t* OpenClient(const char* name) {
    jack_set_error_function(Quiet);
    jack_set_info_function(Quiet);
    return jack_client_open(name, JackNoStartServer, nullptr);
}

// Polls every 10 ms; a condition that never holds fails after LongWait, about a minute.
template <typename TCondition> bool WaitUntil(TCondition condition) {
    const auto deadline = std::chrono::steady_clock::now() + LongWait;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Block header in the recorder's ring: the period's first frame and its length.
struct TBlockHeader {
    std::uint32_t Frame;
    std::uint32_t Frames;
};

} // namespace

TJackServer::TJackServer() = default;

TJackServer::~TJackServer() {
    // Stop leaves the process alone when none is running (FPid -1) but still releases the lock.
    Stop(SIGTERM);
}

bool TJackServer::Installed() {
    return ::access(Jackd, X_OK) == 0;
}

bool TJackServer::Start() {
    // The lock is per user id; LOCK_EX blocks until any other holder, in any process, closes its
    // descriptor, which Stop does.
    const std::string lock = "/tmp/vexlor-jack-" + std::to_string(::getuid()) + ".lock";
    FLock = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (FLock < 0 || ::flock(FLock, LOCK_EX) != 0)
        return false;
    ::setenv("JACK_DEFAULT_SERVER", ServerName, 1);
    ::setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    const std::string rate = std::to_string(Rate);
    const char* argv[] = {Jackd, "--no-realtime", "-n", ServerName, "-d",   "dummy",
                          "-r",  rate.c_str(),    "-p", "256",      nullptr};
    // Taken before fork so the child can tell whether its parent died before PR_SET_PDEATHSIG took
    // effect; it then exits with 127 rather than start a server nobody will stop.
    const pid_t parent = ::getpid();
    FPid = ::fork();
    if (FPid == 0) {
        // Only what is safe between fork and exec in a process with threads.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execve(Jackd, const_cast<char**>(argv), environ);
        ::_exit(127);
    }
    if (FPid < 0)
        return false;
    bool ended = false;
    // Each poll first reaps the child without blocking, so a jackd that exited ends the wait at
    // once; otherwise a throwaway client shows whether the server accepts connections.
    const bool up = WaitUntil([&] {
        int status = 0;
        ended = ::waitpid(FPid, &status, WNOHANG) == FPid;
        jack_client_t* client = ended ? nullptr : OpenClient("vexlor-test-wait");
        if (client != nullptr)
            jack_client_close(client);
        return ended || client != nullptr;
    });
    // A reaped child must not be signalled or waited for again by Stop, so its pid is forgotten.
    if (ended)
        FPid = -1;
    return up && !ended;
}

void TJackServer::Stop(int signal) {
    if (FPid > 0) {
        ::kill(FPid, signal);
        int status = 0;
        ::waitpid(FPid, &status, 0);
        FPid = -1;
        // What the server's clients leave behind when the server goes first.
        std::error_code ignored;
        // Removes each entry whose name holds the server name between underscores; listing and
        // removal errors are ignored.
        for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.find(std::string("_") + ServerName + "_") != std::string::npos)
                std::filesystem::remove(entry.path(), ignored);
        }
    }
    if (FLock >= 0) {
        ::close(FLock);
        FLock = -1;
    }
}

float ToneSample(const TTone& tone, std::uint32_t frame) {
    // Reducing the frame modulo Rate keeps the phase small and, for a whole-number Hz, changes no
    // sample. E.g. 1000 Hz at frame 48012: 48012 % 48000 = 12, phase = 2π·1000·12/48000 = π/2,
    // sample = Amplitude.
    const double phase = 2 * std::numbers::pi * tone.Hz * (frame % Rate) / Rate;
    return static_cast<float>(tone.Amplitude * std::sin(phase));
}

TJackProbe::TJackProbe(std::vector<TTone> tones, int recordPorts) : FTones(std::move(tones)) {
    FPlayer = OpenClient("probe-play");
    FRecorder = OpenClient("probe-rec");
    // 4 MiB holds recorded periods until WaitFor drains them; at the test server's 256 frames, one
    // port makes a block of 8 + 1024 bytes.
    FRing = jack_ringbuffer_create(4 << 20);
    // If either client failed to open, no ports or callbacks are set up; callers check Ok.
    if (!Ok())
        return;
    for (std::size_t i = 0; i < FTones.size(); ++i)
        FPlayPorts.push_back(jack_port_register(FPlayer, ("out" + std::to_string(i)).c_str(),
                                                JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0));
    for (int i = 0; i < recordPorts; ++i)
        FRecordPorts.push_back(jack_port_register(FRecorder, ("in" + std::to_string(i)).c_str(),
                                                  JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0));
    jack_set_process_callback(FPlayer, PlayPeriod, this);
    jack_set_process_callback(FRecorder, RecordPeriod, this);
    jack_activate(FPlayer);
    jack_activate(FRecorder);
}

TJackProbe::~TJackProbe() {
    if (FRecorder != nullptr)
        jack_client_close(FRecorder);
    if (FPlayer != nullptr)
        jack_client_close(FPlayer);
    jack_ringbuffer_free(FRing);
}

int TJackProbe::PlayPeriod(jack_nframes_t frames, void* arg) {
    auto* probe = static_cast<TJackProbe*>(arg);
    // The period's first frame on the server clock, so tone phase follows server frames and the
    // recorder stamps the same frame numbers.
    const std::uint32_t first = jack_last_frame_time(probe->FPlayer);
    for (std::size_t port = 0; port < probe->FPlayPorts.size(); ++port) {
        auto* out = static_cast<float*>(jack_port_get_buffer(probe->FPlayPorts[port], frames));
        for (jack_nframes_t i = 0; i < frames; ++i)
            out[i] = ToneSample(probe->FTones[port], first + i);
    }
    return 0;
}

int TJackProbe::RecordPeriod(jack_nframes_t frames, void* arg) {
    auto* probe = static_cast<TJackProbe*>(arg);
    const std::size_t samples = frames * sizeof(float);
    const TBlockHeader header{jack_last_frame_time(probe->FRecorder), frames};
    // A block that does not fit is dropped whole: the reader sees a gap in the frames.
    if (jack_ringbuffer_write_space(probe->FRing) <
        sizeof header + samples * probe->FRecordPorts.size())
        return 0;
    // Header first, then each port's samples in port order, the layout WaitFor reads back.
    jack_ringbuffer_write(probe->FRing, reinterpret_cast<const char*>(&header), sizeof header);
    for (jack_port_t* port : probe->FRecordPorts)
        jack_ringbuffer_write(
            probe->FRing, static_cast<const char*>(jack_port_get_buffer(port, frames)), samples);
    return 0;
}

bool TJackProbe::WaitForPort(const std::string& name) const {
    return WaitUntil([&] { return jack_port_by_name(FPlayer, name.c_str()) != nullptr; });
}

// Ports of a client that is not active yet cannot be connected: the engine activates its client
// after registering its ports.
bool TJackProbe::Play(int tone, const std::string& to) {
    // Retries until the connect succeeds or LongWait runs out, since the target port may not exist
    // yet.
    return WaitUntil(
        [&] { return jack_connect(FPlayer, jack_port_name(FPlayPorts[tone]), to.c_str()) == 0; });
}

bool TJackProbe::Record(const std::string& from, int port) {
    return WaitUntil([&] {
        return jack_connect(FRecorder, from.c_str(), jack_port_name(FRecordPorts[port])) == 0;
    });
}

bool TJackProbe::StopRecording(const std::string& from, int port) {
    return jack_disconnect(FRecorder, from.c_str(), jack_port_name(FRecordPorts[port])) == 0;
}

bool TJackProbe::WaitFor(const TExpected& expected, std::string& failure, std::uint32_t frames) {
    const std::size_t ports = FRecordPorts.size();
    // These live outside the polled lambda, so a run can span blocks read in different polls.
    std::uint32_t run = 0;
    std::uint32_t next = 0; // the frame that continues the run
    std::vector<float> samples;
    failure = "nothing recorded";
    return WaitUntil([&] {
        TBlockHeader header{};
        while (jack_ringbuffer_peek(FRing, reinterpret_cast<char*>(&header), sizeof header) ==
               sizeof header) {
            // The peeked header gives the whole block's size; nothing is consumed until all its
            // samples are readable.
            const std::size_t size = sizeof header + header.Frames * sizeof(float) * ports;
            if (jack_ringbuffer_read_space(FRing) < size)
                break; // the rest of the block is still being written
            jack_ringbuffer_read_advance(FRing, sizeof header);
            samples.resize(header.Frames * ports);
            jack_ringbuffer_read(FRing, reinterpret_cast<char*>(samples.data()),
                                 samples.size() * sizeof(float));
            // A gap in frame numbers, such as a block RecordPeriod dropped, restarts the count.
            if (header.Frame != next)
                run = 0;
            next = header.Frame + header.Frames;
            bool matches = true;
            for (std::size_t port = 0; port < ports && matches; ++port)
                for (std::uint32_t i = 0; i < header.Frames && matches; ++i) {
                    // Exact float equality: the expected function must reproduce samples bit for
                    // bit, e.g. by calling ToneSample with the same frame.
                    const float want = expected(static_cast<int>(port), header.Frame + i);
                    const float got = samples[port * header.Frames + i];
                    if (got != want) {
                        matches = false;
                        failure = "recorder port " + std::to_string(port) + " at frame " +
                                  std::to_string(header.Frame + i) + ": " + std::to_string(got) +
                                  " instead of " + std::to_string(want);
                    }
                }
            // Any mismatch in a block zeroes the run, so all counted frames come after the last
            // bad sample; with frames 4096 and 256-frame blocks, 16 clean consecutive blocks are
            // needed.
            run = matches ? run + header.Frames : 0;
            if (run >= frames)
                return true;
        }
        return false;
    });
}

} // namespace simcard::test

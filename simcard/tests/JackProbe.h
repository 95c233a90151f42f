// What the engine's tests need of a JACK server: a private server with the dummy driver, and a
// probe that plays known tones into ports and records what comes out of others.
//
// The probe is two clients, a player and a recorder, so that a signal passing player -> engine
// -> recorder runs in one cycle of the server: the recorder's sample at frame f is what the
// engine made of the player's sample at frame f. Checks wait for the expected samples to arrive
// (a run of consecutive frames that all match); they never look at the clock.
#pragma once

#include <jack/jack.h>
#include <jack/ringbuffer.h>

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace simcard::test {

// `jackd -d dummy` under the tests' own server name, at 48 kHz, not real-time; the name is put
// into JACK_DEFAULT_SERVER for the test and the programs it starts.
//
// One such server runs at a time on the machine, whoever starts it (this build's tests, another
// build's, a benchmark): Start waits for a lock that the server holds until Stop. JACK 2 keeps a
// client's sockets under the client's name alone, so clients of one name ("Vexlor", the probe's)
// on two servers at once break each other; and a server that dies without ending cleanly keeps
// its slot in the machine's server registry until a server of the same name starts again, so
// the name stays the same from run to run. The server gets SIGTERM when the test process dies.
class TJackServer {
public:
    TJackServer();
    ~TJackServer();
    TJackServer(const TJackServer&) = delete;
    TJackServer& operator=(const TJackServer&) = delete;

    static bool Installed();
    // False when the server did not come up.
    bool Start();
    // SIGKILL or SIGTERM; waits for the server to end.
    void Stop(int signal);

private:
    int FLock = -1;
    pid_t FPid = -1;
};

// A tone: amplitude and frequency; amplitude 0 plays silence.
struct TTone {
    double Amplitude = 0;
    double Hz = 0;
};

// The sample of a tone at a frame of the server's clock.
float ToneSample(const TTone& tone, std::uint32_t frame);

class TJackProbe {
public:
    // One player port per tone, one recorder port per `recordPorts`.
    TJackProbe(std::vector<TTone> tones, int recordPorts);
    ~TJackProbe();
    TJackProbe(const TJackProbe&) = delete;
    TJackProbe& operator=(const TJackProbe&) = delete;

    bool Ok() const { return FPlayer != nullptr && FRecorder != nullptr; }

    // Waits until a port of that full name exists; false after a long wait.
    bool WaitForPort(const std::string& name) const;
    // Player port `tone` into the port `to`, or the port `from` into recorder port `port`.
    bool Play(int tone, const std::string& to);
    bool Record(const std::string& from, int port);
    bool StopRecording(const std::string& from, int port);

    // Waits for a run of `frames` consecutive frames in which every recorder port carries what
    // `expected(port, frame)` says, sample for sample. False, with the last mismatch in
    // `failure`, when none comes within a long wait.
    using TExpected = std::function<float(int port, std::uint32_t frame)>;
    bool WaitFor(const TExpected& expected, std::string& failure, std::uint32_t frames = 4096);

private:
    static int PlayPeriod(jack_nframes_t frames, void* arg);
    static int RecordPeriod(jack_nframes_t frames, void* arg);

    std::vector<TTone> FTones;
    jack_client_t* FPlayer = nullptr;
    jack_client_t* FRecorder = nullptr;
    std::vector<jack_port_t*> FPlayPorts;
    std::vector<jack_port_t*> FRecordPorts;
    jack_ringbuffer_t* FRing = nullptr;
};

} // namespace simcard::test

// The OSC side of "vexlctl serve --osc PORT", over UDP with liblo's messages:
//   /vexlor/N/KEY VALUE        sets KEY of card N as "vexlctl set --card N KEY=VALUE" does (a
//                              float for a gain in dB, a string or an integer otherwise)
//   /vexlor/N/KEY              answers the sender with /vexlor/N/KEY VALUE
//   /vexlor/meters/subscribe P sends /vexlor/N/meter/CHANNEL PEAK HOLD (dBFS) for every
//                              channel of every card to port P of the sender's host ten times
//                              a second for 60 s (a repeated subscription extends it)
// A message that cannot be taken is answered with /vexlor/error PATH TEXT. Messages from
// senders that are not allowed are dropped unanswered.
#pragma once

#include "CardService.h"
#include "MeterFeed.h"
#include "ServeOptions.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <lo/lo_types.h>
#include <sys/socket.h>

namespace vexlctl::serve {

struct TOscSettings {
    std::string Address = "127.0.0.1";
    int Port = 0; // 0: a free port the system chooses
    // The senders whose messages are taken, besides loopback senders when the address is the
    // loopback one.
    std::vector<TCidr> Allow;
};

class TOscServer {
public:
    static constexpr std::chrono::seconds SubscriptionTime{60};
    static constexpr std::size_t MaxSubscriptions = 8;

    TOscServer(TOscSettings settings, TCardService& cards, TMeterFeed& meters);
    ~TOscServer();
    TOscServer(const TOscServer&) = delete;
    TOscServer& operator=(const TOscServer&) = delete;

    // Opens the port; raises std::runtime_error with the reason when it cannot. The port bound.
    int Bind();
    // Takes messages and sends the meters on threads of its own until Stop.
    void Start();
    void Stop();

private:
    struct TPeer {
        sockaddr_storage Address{};
        socklen_t Length = 0;
    };

    void Receive();
    void SendMeters();
    void Handle(const TPeer& sender, const char* path, lo_message message);
    void Subscribe(const TPeer& sender, const char* path, lo_message message);
    bool Allowed(const sockaddr_storage& sender) const;
    void Send(const TPeer& to, const std::string& path, lo_message message);
    void SendError(const TPeer& to, const std::string& path, const std::string& text);

    TOscSettings FSettings;
    TCardService& FCards;
    TMeterFeed& FMeters;
    bool FLoopback = false;
    int FSocket = -1;
    int FWake = -1; // an eventfd that ends the receiving
    std::atomic<bool> FStop{false};
    std::thread FReceiver;
    std::thread FSender;

    std::mutex FMutex;
    std::condition_variable FSubscribed;
    // Where the meters go, by "host port", and until when.
    std::map<std::string, std::pair<TPeer, std::chrono::steady_clock::time_point>> FSubscriptions;
};

} // namespace vexlctl::serve

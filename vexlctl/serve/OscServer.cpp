/*
 * Runs an OSC server on UDP using liblo's low-level functions. Bind opens the socket and an
 * eventfd, Start launches the receiver and meter sender threads, and Stop sets FStop, wakes both
 * threads and joins them. The receiver checks who sent each datagram, decodes it, and maps
 * /vexlor/N/KEY onto the card service, reading the value with no argument and setting it with one.
 * /vexlor/meters/subscribe adds the sender to FSubscriptions, which FMutex guards and SendMeters
 * drains into meter messages. Failures go back to the sender as /vexlor/error carrying the
 * original path and a text.
 */
#include "OscServer.h"

#include "Access.h"

#include <lo/lo_lowlevel.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace vexlctl::serve {

namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr std::string_view Prefix = "/vexlor/";

// A message built here, freed when it goes.
class TMessage {
public:
    // Owns one liblo message and frees it in the destructor. The conversion operator lets it be
    // passed straight to the lo_message_add functions.
    TMessage() : FMessage(lo_message_new()) {}
    ~TMessage() { lo_message_free(FMessage); }
    TMessage(const TMessage&) = delete;
    TMessage& operator=(const TMessage&) = delete;
    operator lo_message() const { return FMessage; }

private:
    lo_message FMessage;
};

std::string HostText(const sockaddr_storage& address) {
    char host[NI_MAXHOST] = {};
    ::getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof address, host, sizeof host,
                  nullptr, 0, NI_NUMERICHOST);
    return host;
}

// A number as its shortest decimal text: 3 -> "3", -6.5 -> "-6.5".
template <typename TNumber> std::string DecimalText(TNumber value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The value of the message's only argument as "vexlctl set" takes it: a float in dB for a gain
// key, otherwise a string or a number as its decimal text. Empty when there is no such argument.
std::string ValueText(lo_message message, bool gain) {
    const char* types = lo_message_get_types(message);
    lo_arg** arguments = lo_message_get_argv(message);
    switch (types[0]) {
    case LO_FLOAT:
        return DecimalText(arguments[0]->f) + (gain ? "dB" : "");
    case LO_DOUBLE:
        return DecimalText(arguments[0]->d) + (gain ? "dB" : "");
    case LO_INT32:
        return std::to_string(arguments[0]->i);
    case LO_INT64:
        return std::to_string(arguments[0]->h);
    case LO_STRING:
    case LO_SYMBOL:
        return &arguments[0]->s;
    default:
        return {};
    }
}

bool IsGainKey(std::string_view key) {
    return key == "ain.gain.left" || key == "ain.gain.right";
}

// A peak in dBFS as a float: silence is minus infinity.
float Decibels(std::int32_t peak) {
    const std::string text = DecibelsFullScale(peak);
    return text == "-inf" ? -INFINITY : std::strtof(text.c_str(), nullptr);
}

} // namespace

TOscServer::TOscServer(TOscSettings settings, TCardService& cards, TMeterFeed& meters)
    : FSettings(std::move(settings)), FCards(cards), FMeters(meters),
      FLoopback(LoopbackAddress(FSettings.Address)) {}

TOscServer::~TOscServer() {
    // Stop joins both threads before the descriptors they use are closed.
    Stop();
    if (FSocket >= 0)
        ::close(FSocket);
    if (FWake >= 0)
        ::close(FWake);
}

// Takes the first address from getaddrinfo that both opens and binds. reason keeps the last bind
// error for the message. Returns the bound port, read back with getsockname, so port 0 reports the
// port the system chose.
int TOscServer::Bind() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(FSettings.Port);
    const std::string failure = "cannot take OSC on " + FSettings.Address + " UDP port " + port;
    if (const int error = ::getaddrinfo(FSettings.Address.c_str(), port.c_str(), &hints, &found))
        throw std::runtime_error(failure + ": " + ::gai_strerror(error));
    std::string reason = "no address";
    for (addrinfo* at = found; at != nullptr && FSocket < 0; at = at->ai_next) {
        FSocket = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        if (FSocket >= 0 && ::bind(FSocket, at->ai_addr, at->ai_addrlen) != 0) {
            reason = std::strerror(errno);
            ::close(FSocket);
            FSocket = -1;
        }
    }
    ::freeaddrinfo(found);
    if (FSocket < 0)
        throw std::runtime_error(failure + ": " + reason);
    // Stop writes to this eventfd to wake the receiver out of poll.
    FWake = ::eventfd(0, EFD_CLOEXEC);
    if (FWake < 0)
        throw std::runtime_error(failure + ": " + std::strerror(errno));
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&bound), &length);
    return ntohs(bound.ss_family == AF_INET6
                     ? reinterpret_cast<const sockaddr_in6&>(bound).sin6_port
                     : reinterpret_cast<const sockaddr_in&>(bound).sin_port);
}

void TOscServer::Start() {
    FReceiver = std::thread([this] { Receive(); });
    FSender = std::thread([this] { SendMeters(); });
}

void TOscServer::Stop() {
    {
        const std::lock_guard lock(FMutex);
        FStop = true;
    }
    FSubscribed.notify_all();
    if (FWake >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(FWake, &one, sizeof one);
    }
    if (FReceiver.joinable())
        FReceiver.join();
    if (FSender.joinable())
        FSender.join();
}

bool TOscServer::Allowed(const sockaddr_storage& sender) const {
    if (FLoopback && LoopbackAddress(HostText(sender)))
        return true;
    for (const TCidr& range : FSettings.Allow)
        if (range.Contains(sender))
            return true;
    return false;
}

void TOscServer::Receive() {
    std::vector<char> data(65536);
    // The 65536-byte buffer holds any UDP datagram whole. Poll waits with no timeout; a readable
    // eventfd sends the loop back to its FStop check.
    pollfd waits[2] = {{FSocket, POLLIN, 0}, {FWake, POLLIN, 0}};
    while (!FStop) {
        if (::poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN) != 0)
            continue;
        TPeer sender;
        sender.Length = sizeof sender.Address;
        const ssize_t size =
            ::recvfrom(FSocket, data.data(), data.size(), 0,
                       reinterpret_cast<sockaddr*>(&sender.Address), &sender.Length);
        // Senders that are not allowed are dropped without any answer.
        if (size <= 0 || !Allowed(sender.Address))
            continue;
        const char* path = lo_get_path(data.data(), size);
        if (path == nullptr)
            continue; // no OSC at all
        if (std::strcmp(path, "#bundle") == 0) {
            SendError(sender, path, "bundles are not taken: send each message on its own");
            continue;
        }
        int result = 0;
        lo_message message =
            lo_message_deserialise(data.data(), static_cast<size_t>(size), &result);
        if (message == nullptr) {
            SendError(sender, path,
                      "the message cannot be read (liblo error " + std::to_string(result) + ")");
            continue;
        }
        Handle(sender, path, message);
        lo_message_free(message);
    }
}

void TOscServer::Handle(const TPeer& sender, const char* path, lo_message message) {
    const std::string_view address = path;
    if (address == "/vexlor/meters/subscribe") {
        Subscribe(sender, path, message);
        return;
    }
    // /vexlor/N/KEY
    const std::size_t slash = address.find('/', Prefix.size());
    if (!address.starts_with(Prefix) || slash == std::string_view::npos ||
        address.find('/', slash + 1) != std::string_view::npos) {
        SendError(sender, path,
                  "unknown address (/vexlor/N/KEY [VALUE] or /vexlor/meters/subscribe PORT)");
        return;
    }
    const std::string card(address.substr(Prefix.size(), slash - Prefix.size()));
    const std::string key(address.substr(slash + 1));
    const int count = lo_message_get_argc(message);
    // With no argument the value is read from the full, fresh State, not from the shared copy.
    if (count == 0) {
        // The value as "show --json" gives it.
        const TAnswer state = FCards.State();
        if (state.Status != 200) {
            SendError(sender, path, json::parse(state.Body).value("error", ""));
            return;
        }
        const json cards = json::parse(state.Body)["cards"];
        const auto shown = std::find_if(cards.begin(), cards.end(), [&](const json& c) {
            // Card numbers are compared as text, so "02" matches no card.
            return std::to_string(c["card"].get<int>()) == card;
        });
        if (shown == cards.end()) {
            SendError(sender, path, "there is no card " + card);
            return;
        }
        const json& settings = (*shown)["settings"];
        const auto value = settings.find(key);
        TMessage answer;
        // A value that is an object counts only for the gain keys, whose "dB" field is sent.
        if (value == settings.end() || (value->is_object() && !IsGainKey(key))) {
            SendError(sender, path,
                      "unknown key \"" + key + "\" (vexlctl set --help lists the keys)");
            return;
        }
        // Gains go out as floats, booleans as the integers 0 or 1, and other numbers as int32.
        if (IsGainKey(key))
            lo_message_add_float(answer, (*value)["dB"].get<float>());
        else if (value->is_string())
            lo_message_add_string(answer, value->get<std::string>().c_str());
        else if (value->is_boolean())
            lo_message_add_int32(answer, value->get<bool>() ? 1 : 0);
        else
            lo_message_add_int32(answer, value->get<std::int32_t>());
        Send(sender, path, answer);
        return;
    }
    if (count != 1) {
        SendError(sender, path, "takes one value, or none to ask for the value");
        return;
    }
    const std::string value = ValueText(message, IsGainKey(key));
    // An empty value is accepted only when it came as an empty string.
    if (value.empty() && lo_message_get_types(message)[0] != LO_STRING) {
        SendError(sender, path, "the value must be a float, an integer or a string");
        return;
    }
    // withState is false: a successful set gets no OSC answer, only a failure does.
    const TAnswer answer = FCards.Set(card, {{key, value}}, false);
    if (answer.Status != 200)
        SendError(sender, path, json::parse(answer.Body).value("error", ""));
}

// The meters go to the sender's host at the port given in the message. The key "HOST PORT" means a
// repeated subscription only moves its expiry forward and does not count against MaxSubscriptions.
void TOscServer::Subscribe(const TPeer& sender, const char* path, lo_message message) {
    const char* types = lo_message_get_types(message);
    lo_arg** arguments = lo_message_get_argv(message);
    int port = -1;
    if (lo_message_get_argc(message) == 1 && types[0] == LO_INT32)
        port = arguments[0]->i;
    if (port <= 0 || port > 65535) {
        SendError(sender, path, "takes the UDP port (an integer 1..65535) to send the meters to");
        return;
    }
    TPeer to = sender;
    if (to.Address.ss_family == AF_INET6)
        reinterpret_cast<sockaddr_in6&>(to.Address).sin6_port = htons(static_cast<uint16_t>(port));
    else
        reinterpret_cast<sockaddr_in&>(to.Address).sin_port = htons(static_cast<uint16_t>(port));
    const std::string name = HostText(to.Address) + " " + std::to_string(port);
    {
        const std::lock_guard lock(FMutex);
        if (FSubscriptions.size() >= MaxSubscriptions && !FSubscriptions.contains(name)) {
            SendError(sender, path,
                      "too many meter subscriptions at the same time (" +
                          std::to_string(MaxSubscriptions) + ")");
            return;
        }
        FSubscriptions[name] = {to, Clock::now() + SubscriptionTime};
    }
    FSubscribed.notify_all();
}

// The outer loop sleeps until a subscription exists. The inner loop holds a TWatch so the feed
// reads the meters, and for each reading it drops expired subscriptions, copies the peers and
// sends without the lock. When the last subscription expires, the watch is destroyed and the feed
// closes the meters.
void TOscServer::SendMeters() {
    std::unique_lock lock(FMutex);
    while (!FStop) {
        FSubscribed.wait(lock, [this] { return FStop || !FSubscriptions.empty(); });
        if (FStop)
            break;
        lock.unlock();
        {
            // The meters run while somebody subscribes.
            TMeterFeed::TWatch watch(FMeters);
            lock.lock();
            while (!FStop && !FSubscriptions.empty()) {
                // Each map value is the peer and its expiry time; once the expiry has passed, the
                // entry is removed.
                std::erase_if(FSubscriptions, [now = Clock::now()](const auto& s) {
                    return s.second.second <= now;
                });
                std::vector<TPeer> peers;
                for (const auto& subscription : FSubscriptions)
                    peers.push_back(subscription.second.first);
                lock.unlock();
                if (const auto reading = watch.Next(std::chrono::seconds(1)))
                    for (const TPeer& peer : peers)
                        for (const auto& [card, devices] : reading->Cards)
                            for (const TDeviceLevels& device : devices)
                                for (int channel = 0; channel < 2; ++channel) {
                                    // Spaces in a device name become dots. Card index 0 gives
                                    // "/vexlor/1/meter/NAME.L", carrying the peak and then the
                                    // hold in dBFS.
                                    std::string name = device.Name;
                                    std::replace(name.begin(), name.end(), ' ', '.');
                                    TMessage levels;
                                    lo_message_add_float(levels,
                                                         Decibels(device.Channels[channel].Peak));
                                    lo_message_add_float(levels,
                                                         Decibels(device.Channels[channel].Hold));
                                    Send(peer,
                                         "/vexlor/" + std::to_string(card + 1) + "/meter/" + name +
                                             (channel == 0 ? ".L" : ".R"),
                                         levels);
                                }
                lock.lock();
            }
            lock.unlock();
        }
        lock.lock();
    }
}

// MSG_DONTWAIT drops a message rather than blocking the thread when the socket buffer is full. The
// buffer lo_message_serialise allocates is released with free.
void TOscServer::Send(const TPeer& to, const std::string& path, lo_message message) {
    std::size_t size = 0;
    void* data = lo_message_serialise(message, path.c_str(), nullptr, &size);
    if (data == nullptr)
        return;
    ::sendto(FSocket, data, size, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&to.Address),
             to.Length);
    std::free(data);
}

void TOscServer::SendError(const TPeer& to, const std::string& path, const std::string& text) {
    TMessage error;
    lo_message_add_string(error, path.c_str());
    lo_message_add_string(error, text.c_str());
    Send(to, "/vexlor/error", error);
}

} // namespace vexlctl::serve

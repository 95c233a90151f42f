// The server's parts in one process: the access rules, the address ranges, the shared meter
// reading and the HTTP server with a stand-in for the cards, also with clients that stall.
// Labelled for the thread sanitizer.
#include "Access.h"
#include "HttpServer.h"
#include "MeterFeed.h"
#include "ServeOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace vexlctl::serve;

// Under the thread sanitizer: Debian's cpp-httplib library is not built with it, so the
// sanitizer sees none of that library's own synchronisation, only the memory it reaches through
// the C library (memcmp, memcpy), which then looks unsynchronised. Those reports are about the
// library's insides, not about this program; the program's own code stays checked.
extern "C" const char* __tsan_default_suppressions() {
    // The sanitizer reads this string as suppression rules. The one rule drops reports whose stack
    // passes through the shared cpp-httplib library.
    return "called_from_lib:libcpp-httplib.so\n";
}
using ::testing::HasSubstr;

namespace {

TEST(ServeAccess, TokensCookiesAndHosts) {
    // SameToken must refuse a prefix, a longer token and the empty string, not only a different
    // character.
    EXPECT_TRUE(SameToken("abc", "abc"));
    EXPECT_FALSE(SameToken("abd", "abc"));
    EXPECT_FALSE(SameToken("ab", "abc"));
    EXPECT_FALSE(SameToken("abcd", "abc"));
    EXPECT_FALSE(SameToken("", "abc"));

    // The cookie name must match whole: a longer name that contains it, on either side, is no
    // match. BearerToken yields nothing for other schemes such as Basic.
    EXPECT_EQ(CookieValue("vexlor_token=t1", "vexlor_token"), "t1");
    EXPECT_EQ(CookieValue("a=1; vexlor_token=t2; b=2", "vexlor_token"), "t2");
    EXPECT_EQ(CookieValue("xvexlor_token=t3", "vexlor_token"), std::nullopt);
    EXPECT_EQ(CookieValue("vexlor_tokenx=t4", "vexlor_token"), std::nullopt);
    EXPECT_EQ(CookieValue("", "vexlor_token"), std::nullopt);
    EXPECT_EQ(BearerToken("Bearer t5"), "t5");
    EXPECT_EQ(BearerToken("Basic dXNlcg=="), std::nullopt);

    // Any 127.x address, localhost and [::1] are loopback, with or without a port. Names that only
    // contain them, other addresses, the empty string and an unclosed bracket are not.
    for (const char* host : {"127.0.0.1:8421", "127.8.9.1", "localhost:80", "[::1]:8421"})
        EXPECT_TRUE(LoopbackHost(host)) << host;
    for (const char* host : {"evil.example:8421", "localhost.evil.example:8421",
                             "127.0.0.1.evil.example", "192.168.1.2:8421", "[::2]:1", "", "[::1"})
        EXPECT_FALSE(LoopbackHost(host)) << host;

    // A missing Origin header counts as the server's own. Otherwise scheme, host and port must all
    // match, and "null" never does.
    EXPECT_TRUE(OwnOrigin(std::nullopt, "127.0.0.1:8421"));
    EXPECT_TRUE(OwnOrigin("http://127.0.0.1:8421", "127.0.0.1:8421"));
    EXPECT_FALSE(OwnOrigin("http://127.0.0.1:8422", "127.0.0.1:8421"));
    EXPECT_FALSE(OwnOrigin("https://127.0.0.1:8421", "127.0.0.1:8421"));
    EXPECT_FALSE(OwnOrigin("null", "127.0.0.1:8421"));
}

// Tries the text as IPv4, then as IPv6. Text that is neither leaves the structure all zero, family
// included.
sockaddr_storage Address(const char* text) {
    sockaddr_storage address{};
    auto& v4 = reinterpret_cast<sockaddr_in&>(address);
    auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
    if (::inet_pton(AF_INET, text, &v4.sin_addr) == 1)
        address.ss_family = AF_INET;
    else if (::inet_pton(AF_INET6, text, &v6.sin6_addr) == 1)
        address.ss_family = AF_INET6;
    return address;
}

TEST(ServeAccess, AddressRanges) {
    struct TCase {
        const char* Range;
        const char* Sender;
        bool Contains;
    };
    const TCase cases[] = {
        {"192.168.1.0/24", "192.168.1.77", true},
        {"192.168.1.0/24", "192.168.2.1", false},
        {"10.0.0.7", "10.0.0.7", true},
        {"10.0.0.7", "10.0.0.8", false},
        {"10.0.0.0/9", "10.127.255.255", true},
        {"10.0.0.0/9", "10.128.0.0", false},
        {"0.0.0.0/0", "203.0.113.9", true},
        {"192.168.1.0/24", "::ffff:192.168.1.5", true},
        {"fd00::/8", "fd12::1", true},
        {"fd00::/8", "fe80::1", false},
        {"192.168.1.0/24", "fd00::1", false},
        {"fd00::/8", "192.168.1.1", false},
    };
    for (const TCase& c : cases) {
        const auto range = TCidr::Parse(c.Range);
        ASSERT_TRUE(range) << c.Range;
        EXPECT_EQ(range->Contains(Address(c.Sender)), c.Contains) << c.Range << " " << c.Sender;
    }
    // Parse refuses empty text, prefixes beyond 32 or 128 bits, an address with three parts, a
    // non-numeric prefix and a host name.
    for (const char* bad : {"", "10.0.0.0/33", "fd00::/129", "10.0.0/8", "10.0.0.0/x", "host"})
        EXPECT_FALSE(TCidr::Parse(bad)) << bad;
}

TEST(ServeAccess, OptionsAndTheLoopbackRule) {
    const TServeOptions defaults = ParseServeOptions({});
    EXPECT_EQ(defaults.Address, "127.0.0.1");
    EXPECT_EQ(defaults.HttpPort, 8421);
    EXPECT_FALSE(defaults.OscPort);
    // The "--http=" form is accepted, and the brackets around an IPv6 address are removed.
    const TServeOptions v6 = ParseServeOptions({"--http=[::1]:9000", "--osc", "9001"});
    EXPECT_EQ(v6.Address, "::1");
    EXPECT_EQ(v6.HttpPort, 9000);
    EXPECT_EQ(v6.OscPort, 9001);
    // An open address with a token, OSC and --osc-allow is accepted. The range list holds the one
    // range.
    const TServeOptions open = ParseServeOptions(
        {"--http", "0.0.0.0:80", "--token", "t", "--osc", "1", "--osc-allow", "10.0.0.0/8"});
    EXPECT_EQ(open.OscAllow.size(), 1u);
    // EUsage is thrown for an open address without a token. With OSC on an open address it is
    // thrown even with the token, unless --osc-allow is given.
    EXPECT_THROW(ParseServeOptions({"--http", "0.0.0.0:80"}), vexlctl::EUsage);
    EXPECT_THROW(ParseServeOptions({"--http", "192.168.1.5:80", "--osc", "1"}), vexlctl::EUsage);
    EXPECT_THROW(ParseServeOptions({"--http", "0.0.0.0:80", "--token", "t", "--osc", "1"}),
                 vexlctl::EUsage);
}

// Readings numbered from 1, with how often the meters were opened and closed.
class TCountingSource : public TMeterSource {
public:
    void Open() override {
        const std::lock_guard lock(FMutex);
        ++FOpened;
    }
    void Read(TMeterReading& reading) override {
        const std::lock_guard lock(FMutex);
        reading.Document = "{\"reading\": " + std::to_string(++FReads) + "}\n";
    }
    void Close() override {
        {
            const std::lock_guard lock(FMutex);
            ++FClosed;
        }
        // The waiter is woken after the count is raised under the mutex. WaitClosed rechecks the
        // count under that mutex, so a close that happens before it starts waiting is not missed.
        FChanged.notify_all();
    }
    // Waits until the meters were closed `times` times.
    void WaitClosed(int times) {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [&] { return FClosed >= times; });
    }
    int Opened() {
        const std::lock_guard lock(FMutex);
        return FOpened;
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    int FOpened = 0, FClosed = 0, FReads = 0;
};

// Polls the watch 600 times for 100 ms each, about a minute. nullptr means no reading came.
std::shared_ptr<const TMeterReading> NextReading(TMeterFeed::TWatch& watch) {
    for (int i = 0; i < 600; ++i)
        if (auto reading = watch.Next(std::chrono::milliseconds(100)))
            return reading;
    return nullptr;
}

// The source is not opened before the first watch exists. It is closed after the last watch goes
// and opened again for a later watch. The fast watcher's sequence numbers must rise, and the slow
// watcher then gets a reading at least as new as the last one the fast watcher saw.
TEST(ServeMeterFeed, ReadsWhileSomebodyWatchesAndGivesEachWatcherTheNewest) {
    auto source = std::make_unique<TCountingSource>();
    TCountingSource& counts = *source;
    TMeterFeed feed(std::move(source));
    EXPECT_EQ(counts.Opened(), 0);
    {
        TMeterFeed::TWatch fast(feed), slow(feed);
        std::uint64_t last = 0;
        for (int i = 0; i < 5; ++i) {
            const auto reading = NextReading(fast);
            ASSERT_TRUE(reading);
            EXPECT_GT(reading->Sequence, last);
            last = reading->Sequence;
        }
        // The slow watcher skips what it missed and gets the newest.
        const auto caught = NextReading(slow);
        ASSERT_TRUE(caught);
        EXPECT_GE(caught->Sequence, last);
        EXPECT_THAT(caught->Document, HasSubstr("\"reading\": "));
    }
    // The close is not checked right after the scope ends but waited for, since it may arrive a
    // little later.
    counts.WaitClosed(1);
    EXPECT_EQ(counts.Opened(), 1);
    {
        TMeterFeed::TWatch again(feed);
        EXPECT_TRUE(NextReading(again));
    }
    counts.WaitClosed(2);
    EXPECT_EQ(counts.Opened(), 2);
}

// The cards' stand-in: counts the changes it was asked for.
class TFakeCards : public TCardService {
public:
    // Fixed answers for info and state. Set counts every call, refuses any card but "1" with
    // vexlctl's card-range text, and reports how many keys it was given. FSets is atomic because
    // Set runs on the server's thread while the test reads the count.
    TAnswer Info() override { return {200, R"({"language": "de", "version": "0"})"}; }
    TAnswer State() override { return {200, R"({"cards": []})"}; }
    TAnswer Set(const std::string& card, const std::map<std::string, std::string>& settings,
                bool) override {
        ++FSets;
        if (card != "1")
            return {400, ErrorBody("--card takes a card number from 1 to 4, not \"" + card + "\"")};
        return {200,
                "{\"state\": {\"cards\": [], \"keys\": " + std::to_string(settings.size()) + "}}"};
    }
    std::atomic<int> FSets{0};
};

// Members are built in declaration order: FCards, FFeed, FServer, FPort, FThread. The server
// therefore gets existing cards and feed, binds to a port the kernel picks, and only then does the
// thread start Serve. The destructor stops the feed, then the server, and then joins that thread.
class TInProcessServer {
public:
    explicit TInProcessServer(std::string token = "")
        : FFeed(std::make_unique<TCountingSource>()),
          FServer(THttpSettings{"127.0.0.1", 0, std::move(token)}, FCards, FFeed),
          FPort(FServer.Bind()), FThread([this] { FServer.Serve(); }) {}
    ~TInProcessServer() {
        FFeed.Stop();
        FServer.Stop();
        FThread.join();
    }
    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", FPort);
        client.set_read_timeout(60);
        return client;
    }
    int Port() const { return FPort; }
    TFakeCards FCards;

private:
    TMeterFeed FFeed;
    THttpServer FServer;
    int FPort;
    std::thread FThread;
};

// Counts the events of /api/meters until `wanted`.
int CountEvents(httplib::Client& client, int wanted) {
    int events = 0;
    std::string received;
    client.Get("/api/meters", [&](const char* data, std::size_t size) {
        received.append(data, size);
        for (std::size_t end; (end = received.find("\n\n")) != std::string::npos;) {
            EXPECT_EQ(received.substr(0, end).find("data: {\"reading\": "), 0u) << received;
            received.erase(0, end + 2);
            ++events;
        }
        return events < wanted;
    });
    return events;
}

TEST(ServeHttp, AStalledOrVanishedClientHoldsUpNobody) {
    TInProcessServer server;
    // Clients that ask for the meters and never read them, with a small receive buffer that
    // fills soon, and one that goes away at once.
    std::vector<int> stalled;
    for (int i = 0; i < 3; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // A receive buffer of 1024 bytes fills after a few readings, so the server's stream to
        // these sockets backs up while nobody reads.
        const int small = 1024;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        const std::string request = "GET /api/meters HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        ASSERT_EQ(::write(fd, request.data(), request.size()),
                  static_cast<ssize_t>(request.size()));
        stalled.push_back(fd);
    }
    ::close(stalled.back());
    stalled.pop_back();
    // Meanwhile others watch and change settings.
    std::vector<std::thread> watchers;
    std::atomic<int> counted{0};
    // Three watchers need 30 events each, 90 in all, while 20 sets must each succeed. The test
    // ends only if the stalled and vanished clients hold up neither the feed nor the other
    // connections.
    for (int i = 0; i < 3; ++i)
        watchers.emplace_back([&] {
            auto client = server.Client();
            counted += CountEvents(client, 30);
        });
    auto client = server.Client();
    for (int i = 0; i < 20; ++i) {
        const auto answer = client.Post(
            "/api/set", R"({"card": 1, "settings": {"a": "1", "b": 2}})", "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        // "keys": 2 counts the settings object's two entries, one of which is a JSON number.
        EXPECT_EQ(answer->body, R"({"state": {"cards": [], "keys": 2}})");
    }
    for (auto& watcher : watchers)
        watcher.join();
    EXPECT_EQ(counted, 90);
    EXPECT_EQ(server.FCards.FSets, 20);
    for (int fd : stalled)
        ::close(fd);
}

TEST(ServeHttp, TheTokenComesAsHeaderQueryOrCookie) {
    TInProcessServer server("s3cret");
    auto client = server.Client();
    EXPECT_EQ(client.Get("/api/info")->status, 401);
    EXPECT_EQ(client.Get("/api/info", {{"Authorization", "Bearer s3cret"}})->status, 200);
    const auto first = client.Get("/?token=s3cret");
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->get_header_value("Set-Cookie"),
              "vexlor_token=s3cret; HttpOnly; SameSite=Strict; Path=/");
    EXPECT_EQ(client.Get("/api/state", {{"Cookie", "vexlor_token=s3cret"}})->status, 200);
    // With the token, any name of the server will do; a foreign origin still will not.
    EXPECT_EQ(
        client
            .Get("/api/info", {{"Authorization", "Bearer s3cret"}, {"Host", "mixer.example:8421"}})
            ->status,
        200);
    // A correct token does not excuse a foreign Origin: the set must be refused with 403.
    EXPECT_EQ(
        client
            .Post("/api/set",
                  {{"Authorization", "Bearer s3cret"}, {"Origin", "http://elsewhere.example"}},
                  "{}", "application/json")
            ->status,
        403);
    // Neither refused request reached Set, so the fake counted no change.
    EXPECT_EQ(server.FCards.FSets, 0);
}

} // namespace

// vexlctl serve against the simulated card: the API beside vexlctl show and set, the meter
// stream, the token and origin rules, and OSC with liblo.
#include "ServeFixture.h"

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lo/lo.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Returns only the standard output of "show --json", so callers compare the server's JSON text
// byte for byte with what the command prints.
std::string Show(const TVexlctlFixture& card) {
    return card.RunVexlctl({"show", "--json"}).Output;
}

// The text vexlctl prints after "vexlctl: " on its first line up to its "Try" line.
std::string CommandError(const TVexlctlFixture::TResult& result) {
    // Drops the "vexlctl: " prefix by its length. For "vexlctl: bad value\nTry \"vexlctl set
    // --help\"\n" the text is cut at the Try line and becomes "bad value".
    std::string text = result.Errors.substr(std::string("vexlctl: ").size());
    if (const std::size_t hint = text.find("\nTry \""); hint != std::string::npos)
        text.resize(hint);
    // Trailing newlines go too, for errors with no Try line, so the text can equal the API's
    // "error" field exactly.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// Posts body as JSON to /api/set, with optional extra headers such as Origin or the token cookie.
// The result converts to false when no answer came, which callers check before dereferencing it.
httplib::Result PostSet(httplib::Client& client, const std::string& body,
                        const httplib::Headers& headers = {}) {
    return client.Post("/api/set", headers, body, "application/json");
}

// /api/state must be byte for byte what show --json prints, with the JSON content type. /api/info
// must follow the INI file as it changes. / must serve the web page file unchanged.
TEST(ServeE2e, StateAndInfoAreWhatVexlctlShows) {
    TServeFixture card(3);
    card.StartServer();
    auto client = card.Client();
    const auto state = client.Get("/api/state");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->status, 200);
    EXPECT_EQ(state->get_header_value("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(state->body, Show(card));

    // The fixture's installation starts out with "de". After the INI is rewritten, the next
    // request reports "en" without a restart, so the language is not fixed at start-up.
    EXPECT_EQ(json::parse(client.Get("/api/info")->body)["language"], "de");
    card.WriteIni("[Vexlor]\nLanguage=English\n");
    const json info = json::parse(client.Get("/api/info")->body);
    EXPECT_EQ(info["language"], "en");
    EXPECT_FALSE(info["version"].get<std::string>().empty());

    const auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(page->get_header_value("Cache-Control"), "no-cache");
    EXPECT_EQ(page->body, testsupport::ReadFile(fs::path(VEXLOR_SOURCE_DIR) / "vexlctl" / "web" /
                                                "index.html"));
}

TEST(ServeE2e, SetAppliesEveryKindOfSettingAsVexlctlSetDoes) {
    // The same changes through the API on one installation and through vexlctl set on a twin;
    // both must hold the same afterwards.
    TServeFixture served(2);
    TVexlctlFixture twin(2);
    served.StartServer();
    auto client = served.Client();
    struct TCase {
        std::string Settings; // the JSON object of the request
        std::vector<std::string> Assignments;
    };
    const TCase cases[] = {
        {R"({"ain.gain.left": "-6dB"})", {"ain.gain.left=-6dB"}},
        {R"({"ain.gain.right": 200})", {"ain.gain.right=200"}},
        {R"({"ain.gain.left": "+31.5dB", "ain.gain.right": "108"})",
         {"ain.gain.left=+31.5dB", "ain.gain.right=108"}},
        {R"({"ain.monitor.route": "digital-out", "ain.monitor.when": "punch"})",
         {"ain.monitor.route=digital-out", "ain.monitor.when=punch"}},
        {R"({"din.input": "cd", "din.monitor.when": "record"})",
         {"din.input=cd", "din.monitor.when=record"}},
        {R"({"aout.source": "adat", "aout.adat.left": 7, "aout.adat.right": "8"})",
         {"aout.source=adat", "aout.adat.left=7", "aout.adat.right=8"}},
        {R"({"dout.source": "analog-in", "dout.format": "aes-ebu"})",
         {"dout.source=analog-in", "dout.format=aes-ebu"}},
        {R"({"config.SyncBusMaster": "off", "config.DsLatency": 37})",
         {"config.SyncBusMaster=off", "config.DsLatency=37"}},
        {R"({"config.Clock1DefaultRate": "32000", "ain.gain.left": "-1.5dB"})",
         {"config.Clock1DefaultRate=32000", "ain.gain.left=-1.5dB"}},
    };
    // The cases run for both cards in sequence, and their effects accumulate on each installation.
    // Any divergence between the API and set therefore shows in the first case that causes it.
    for (int card : {1, 2})
        for (const TCase& c : cases) {
            // For card 2 and the first case this builds {"card": 2, "settings": {"ain.gain.left":
            // "-6dB"}}.
            const std::string body =
                R"({"card": )" + std::to_string(card) + R"(, "settings": )" + c.Settings + "}";
            const auto answer = PostSet(client, body);
            ASSERT_TRUE(answer);
            std::vector<std::string> arguments{"set", "--card", std::to_string(card)};
            arguments.insert(arguments.end(), c.Assignments.begin(), c.Assignments.end());
            const auto set = twin.RunVexlctl(arguments);
            ASSERT_EQ(set.ExitCode, 0) << set.Errors;
            EXPECT_EQ(answer->status, 200) << body << answer->body;
            const std::string expected = Show(twin);
            // The "state" in the answer is compared as parsed JSON with the twin's show output.
            // The served installation's own show text must then match byte for byte.
            EXPECT_EQ(json::parse(answer->body)["state"], json::parse(expected)) << body;
            EXPECT_EQ(Show(served), expected) << body;
        }
}

TEST(ServeE2e, BadInputGetsVexlctlsTextAndChangesNothing) {
    TServeFixture card(2);
    card.StartServer();
    auto client = card.Client();
    // The state is captured and the trace cleared here, so the final checks see only what these
    // refused requests sent.
    const std::string before = Show(card);
    card.ClearTrace();
    // Requests that vexlctl set can be asked as well: the same text, 400.
    struct TSetCase {
        std::string Body;
        std::vector<std::string> Arguments;
    };
    // These requests are refused by vexlctl set with exit code 2. They cover a gain off its grid,
    // a bad value next to a good one, an unknown key, cards 3 and 5 on a two-card fixture, no
    // settings at all, and din.rate.
    const TSetCase sameAsSet[] = {
        {R"({"card": 1, "settings": {"ain.gain.left": "-6.3dB"}})",
         {"--card", "1", "ain.gain.left=-6.3dB"}},
        {R"({"card": 1, "settings": {"ain.gain.left": "-6dB", "aout.source": "radio"}})",
         {"--card", "1", "ain.gain.left=-6dB", "aout.source=radio"}},
        {R"({"card": 2, "settings": {"no.such.key": "1"}})", {"--card", "2", "no.such.key=1"}},
        {R"({"card": 3, "settings": {"dout.format": "spdif"}})",
         {"--card", "3", "dout.format=spdif"}},
        {R"({"card": 5, "settings": {"dout.format": "spdif"}})",
         {"--card", "5", "dout.format=spdif"}},
        {R"({"card": 1, "settings": {}})", {"--card", "1"}},
        {R"({"card": 1, "settings": {"din.rate": 48000}})", {"--card", "1", "din.rate=48000"}},
    };
    for (const TSetCase& c : sameAsSet) {
        std::vector<std::string> arguments{"set"};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        const auto set = card.RunVexlctl(arguments);
        // set runs first, so its error text is at hand. The API must then answer 400 with exactly
        // the text that CommandError extracts from that run.
        ASSERT_EQ(set.ExitCode, 2) << c.Body;
        const auto answer = PostSet(client, c.Body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << c.Body;
        EXPECT_EQ(json::parse(answer->body)["error"], CommandError(set)) << c.Body;
    }
    // Requests only the API can get wrong.
    struct TCase {
        std::string Method;
        std::string Path;
        std::string Body;
        int Status;
        std::string Error;
    };
    // These errors come from the server's own checks of method, path and body, so only a substring
    // is compared. The 70000-byte body is above the 65536-byte limit the message names. A path
    // going up with "..", or one below index.html, must give 404.
    const TCase cases[] = {
        {"POST", "/api/set", "{\"card\": 1,", 400, "the body is not valid JSON"},
        {"POST", "/api/set", "[1, 2]", 400, "the body is not a JSON object"},
        {"POST", "/api/set", R"({"settings": {"ain.gain.left": "0dB"}})", 400, "\"card\" must be"},
        {"POST", "/api/set", R"({"card": "1", "settings": {}})", 400, "\"card\" must be"},
        {"POST", "/api/set", R"({"card": 1, "settings": ["ain.gain.left"]})", 400,
         "\"settings\" must be an object"},
        {"POST", "/api/set", R"({"card": 1, "settings": {"dout.format": true}})", 400,
         "the value of \"dout.format\" must be a string or a number"},
        {"POST", "/api/set", R"({"card": 1, "settings": {"--card=2": "x"}})", 400,
         "unknown key \"--card=2\""},
        {"POST", "/api/set", R"({"card": 1, "settings": {}, "force": true})", 400,
         "unknown field \"force\""},
        {"POST", "/api/set", std::string(70000, ' '), 413, "larger than 65536 bytes"},
        {"GET", "/api/set", "", 405, "GET is not allowed on /api/set (POST only)"},
        {"POST", "/api/state", "{}", 405, "POST is not allowed on /api/state (GET only)"},
        {"DELETE", "/", "", 405, "DELETE is not allowed on /"},
        {"GET", "/api/cards", "", 404, "there is nothing at /api/cards"},
        {"GET", "/../../etc/passwd", "", 404, "there is nothing at"},
        {"GET", "/index.html/x", "", 404, "there is nothing at"},
    };
    for (const TCase& c : cases) {
        // A hand-built request lets any method, including DELETE or a GET with a JSON content
        // type, go through client.send.
        httplib::Request request;
        request.method = c.Method;
        request.path = c.Path;
        request.body = c.Body;
        request.set_header("Content-Type", "application/json");
        const auto answer = client.send(request);
        ASSERT_TRUE(answer) << c.Path;
        EXPECT_EQ(answer->status, c.Status) << c.Method << " " << c.Path << " " << c.Body;
        // Every refusal, whether 400, 404, 405 or 413, must still carry a JSON body with an
        // "error" string.
        EXPECT_THAT(json::parse(answer->body)["error"].get<std::string>(), HasSubstr(c.Error))
            << c.Body;
    }
    // Neither loop may send the driver any of the changing messages, and the show output must
    // equal the one taken before.
    EXPECT_FALSE(ChangesAnything(card.Trace())) << card.Trace();
    EXPECT_EQ(Show(card), before);
}

TEST(ServeE2e, ADriverRefusalIs409AndChangesNothing) {
    TServeFixture card(2);
    // The knobs are read when the driver loads: before the server starts.
    card.SetKnob("Refuse", "SetMonitor", "out.1.0");
    card.SetKnob("Config", "Reconfigurable", "0");
    card.StartServer();
    auto client = card.Client();
    const std::string before = Show(card);
    struct TCase {
        std::string Body;
        std::vector<std::string> Arguments;
        std::string Error;
    };
    // In the first case the gain change goes through before the refused source change, so the
    // error must report that it was put back. In the second case the config change is refused
    // outright. Both cases need 409 from the API, exit code 1 from set, and identical text.
    const TCase cases[] = {
        {R"({"card": 2, "settings": {"ain.gain.left": "-3dB", "aout.source": "analog-in"}})",
         {"--card", "2", "ain.gain.left=-3dB", "aout.source=analog-in"},
         "what the command had changed was put back"},
        {R"({"card": 1, "settings": {"config.DsLatency": 12}})",
         {"--card", "1", "config.DsLatency=12"},
         "the driver settings cannot be changed now"},
    };
    for (const TCase& c : cases) {
        const auto answer = PostSet(client, c.Body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 409) << c.Body;
        const std::string error = json::parse(answer->body)["error"];
        EXPECT_THAT(error, HasSubstr(c.Error));
        // After a refusal the state must equal the one from before, so the partial change really
        // was undone.
        EXPECT_EQ(Show(card), before) << c.Body;
        std::vector<std::string> arguments{"set"};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        const auto set = card.RunVexlctl(arguments);
        EXPECT_EQ(set.ExitCode, 1);
        EXPECT_EQ(error, CommandError(set));
    }
}

TEST(ServeE2e, TheMeterStreamSendsTheDocumentOfMeterJsonAgainAndAgain) {
    TServeFixture card(2);
    card.StartServer();
    // One "meter --once --json" document serves as the reference. Streamed documents must list the
    // same cards in the same order. Each of the reference's devices must have L and R entries with
    // peak, hold and overs. Levels change between readings, so they are not compared.
    const json once = json::parse(card.RunVexlctl({"meter", "--once", "--json"}).Output);
    // Two clients at the same time, each counting its events.
    auto watch = [&card](std::vector<json>& documents) {
        auto client = card.Client();
        std::string received;
        const auto answer = client.Get("/api/meters", [&](const char* data, std::size_t size) {
            received.append(data, size);
            for (std::size_t end; (end = received.find("\n\n")) != std::string::npos;) {
                std::string document;
                // Example: received = "data: {\"a\":\ndata: 1}\n\n". end points at the final blank
                // line, the two lines give "{\"a\":\n1}\n", and erase removes the event together
                // with both newlines.
                for (std::size_t at = 0; at < end;) {
                    const std::size_t line = received.find('\n', at);
                    // The last line's newline is the first half of the blank line, so stop never
                    // passes end.
                    const std::size_t stop = std::min(line, end);
                    EXPECT_EQ(received.compare(at, 6, "data: "), 0) << received;
                    document += received.substr(at + 6, stop - at - 6) + "\n";
                    at = stop + 1;
                }
                documents.push_back(json::parse(document));
                received.erase(0, end + 2);
            }
            return documents.size() < 5;
        });
        EXPECT_EQ(answer.error(), httplib::Error::Canceled);
    };
    std::vector<json> first, second;
    // The two clients stream at the same time on separate threads, so one feed must serve
    // concurrent watchers.
    std::thread other([&] { watch(second); });
    watch(first);
    other.join();
    for (const auto* documents : {&first, &second}) {
        ASSERT_EQ(documents->size(), 5u);
        for (const json& document : *documents) {
            ASSERT_EQ(document["cards"].size(), once["cards"].size());
            for (std::size_t c = 0; c < once["cards"].size(); ++c) {
                EXPECT_EQ(document["cards"][c]["card"], once["cards"][c]["card"]);
                for (const auto& [device, levels] : once["cards"][c]["devices"].items())
                    for (const char* side : {"L", "R"})
                        for (const char* field : {"peak", "hold", "overs"})
                            EXPECT_TRUE(
                                document["cards"][c]["devices"][device][side].contains(field))
                                << device;
            }
        }
    }
}

TEST(ServeE2e, MetersTheDriverRefusesComeAsErrorEventsAndAreTriedAgain) {
    TServeFixture card(2);
    // The driver refuses to start card 2's ain meter. The knob value is passed through as given.
    card.SetKnob("Refuse", "MeterStart", "in.1.0");
    card.StartServer();
    auto client = card.Client();
    std::string received;
    int errors = 0;
    // Every event must be this exact error event. Getting a second one shows that the server tries
    // again after a refusal instead of ending the stream.
    client.Get("/api/meters", [&](const char* data, std::size_t size) {
        received.append(data, size);
        for (std::size_t end; (end = received.find("\n\n")) != std::string::npos;) {
            EXPECT_EQ(received.substr(0, end),
                      "event: error\ndata: {\"error\":\"the driver refused to meter the ain "
                      "device of card 2 (error 1)\"}");
            received.erase(0, end + 2);
            ++errors;
        }
        return errors < 2;
    });
    EXPECT_EQ(errors, 2);
    // Card 1's meters, opened before card 2 refused, were stopped again each time.
    EXPECT_EQ(card.StopServer(), 0);
    const std::string trace = card.Trace();
    // The two message codes for card=0 must appear equally often and at least twice each, one pair
    // for each refused attempt.
    EXPECT_GE(Occurrences(trace, "in card=0 slot=0 msg=0x4038"), 2u);
    EXPECT_EQ(Occurrences(trace, "in card=0 slot=0 msg=0x4038"),
              Occurrences(trace, "in card=0 slot=0 msg=0x4039"))
        << trace;
}

TEST(ServeE2e, TokenModeLetsInOnlyWithTheToken) {
    TServeFixture card(1);
    const fs::path file = card.Home() / "token";
    // --new-token only writes the file and exits. The file must have mode 0600 and hold a
    // 64-character token plus a newline, and the token must not appear in either output.
    const auto made = card.RunVexlctl({"serve", "--new-token", file.string()});
    ASSERT_EQ(made.ExitCode, 0) << made.Errors;
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::string token = testsupport::ReadFile(file);
    ASSERT_EQ(token.back(), '\n');
    token.pop_back();
    EXPECT_EQ(token.size(), 64u);
    EXPECT_THAT(made.Output + made.Errors, Not(HasSubstr(token)));
    // Another address than the loopback one needs the token.
    const auto refused = card.RunVexlctl({"serve", "--http", "0.0.0.0:0"});
    EXPECT_EQ(refused.ExitCode, 2);
    EXPECT_THAT(refused.Errors, HasSubstr("needs --token FILE"));

    // A missing or wrong token gets 401 everywhere. Wrong here means a token with an extra
    // character, a query token missing its first character, or a wrong cookie, and the set request
    // is refused as well.
    card.StartServer({"--token", file.string()});
    auto client = card.Client();
    const auto without = client.Get("/api/state");
    EXPECT_EQ(without->status, 401);
    EXPECT_THAT(json::parse(without->body)["error"].get<std::string>(), HasSubstr("token"));
    EXPECT_EQ(client.Get("/api/state", {{"Authorization", "Bearer " + token + "x"}})->status, 401);
    EXPECT_EQ(client.Get("/?token=" + token.substr(1))->status, 401);
    EXPECT_EQ(client.Get("/api/info", {{"Cookie", "vexlor_token=nope"}})->status, 401);
    EXPECT_EQ(PostSet(client, R"({"card": 1, "settings": {"dout.format": "aes-ebu"}})")->status,
              401);

    EXPECT_EQ(client.Get("/api/state", {{"Authorization", "Bearer " + token}})->status, 200);
    // A correct query token gets 200 and an HttpOnly SameSite=Strict cookie. From then on that
    // cookie alone lets requests in, even among other cookies and for /api/set.
    const auto page = client.Get("/?token=" + token);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Set-Cookie"),
              "vexlor_token=" + token + "; HttpOnly; SameSite=Strict; Path=/");
    EXPECT_EQ(client.Get("/api/info", {{"Cookie", "theme=dark; vexlor_token=" + token}})->status,
              200);
    const auto set = PostSet(client, R"({"card": 1, "settings": {"dout.format": "aes-ebu"}})",
                             {{"Cookie", "vexlor_token=" + token}});
    EXPECT_EQ(set->status, 200);
    EXPECT_THAT(Show(card), HasSubstr("\"dout.format\": \"aes-ebu\""));
    // The server must not print the token to either output.
    EXPECT_THAT(card.ServerOutput() + card.ServerErrors(), Not(HasSubstr(token)));
}

TEST(ServeE2e, RequestsFromPagesOfAnotherOriginAreRefused) {
    TServeFixture card(1);
    card.StartServer();
    auto client = card.Client();
    const std::string own = "http://127.0.0.1:" + std::to_string(card.HttpPort());
    const std::string body = R"({"card": 1, "settings": {"aout.source": "analog-in"}})";
    const std::string before = Show(card);
    // The refused origins are another host, the literal "null", the own origin with a 0 appended
    // to the port, and the own host and port over https. Each must get 403 naming the origin, on
    // both /api/set and /api/meters.
    for (const std::string& origin : {std::string("http://evil.example"), std::string("null"),
                                      own + "0", "https://" + own.substr(7)}) {
        const auto answer = PostSet(client, body, {{"Origin", origin}});
        EXPECT_EQ(answer->status, 403) << origin;
        EXPECT_THAT(json::parse(answer->body)["error"].get<std::string>(), HasSubstr(origin));
        EXPECT_EQ(client.Get("/api/meters", {{"Origin", origin}})->status, 403);
    }
    // A name that was made to point at the loopback address is no name of this server.
    EXPECT_EQ(
        client.Get("/api/state", {{"Host", "rebound.example:" + std::to_string(card.HttpPort())}})
            ->status,
        403);
    EXPECT_EQ(Show(card), before);
    // Only the exact own origin is let through, and the change then shows in vexlctl show.
    EXPECT_EQ(PostSet(client, body, {{"Origin", own}})->status, 200);
    EXPECT_THAT(Show(card), HasSubstr("\"aout.source\": \"analog-in\""));
}

// An OSC port of the test: receives what the server answers.
class TOscPeer {
public:
    // With a null port, liblo picks a free UDP port. The single method, with null path and null
    // types, catches every message and hands it to Take.
    TOscPeer() : FServer(lo_server_new(nullptr, nullptr)) {
        lo_server_add_method(FServer, nullptr, nullptr, &TOscPeer::Take, this);
    }
    ~TOscPeer() { lo_server_free(FServer); }
    int Port() const { return lo_server_get_port(FServer); }
    lo_server Server() const { return FServer; }
    // Waits for the next message (up to a minute): "PATH ARG ARG".
    std::string Next() {
        FLast.clear();
        // FLast is cleared first so an older message is never returned. 600 non-blocking waits of
        // 100 ms each make up the minute, and an empty result means nothing arrived.
        for (int i = 0; i < 600 && FLast.empty(); ++i)
            lo_server_recv_noblock(FServer, 100);
        return FLast;
    }

private:
    // Turns the message into text: the path, then each argument after a space. Floats go through
    // to_string with six decimals, so -12.5 becomes "-12.500000". An argument of any other type
    // adds only its space. Returning 0 tells liblo the message was handled.
    static int Take(const char* path, const char* types, lo_arg** argv, int argc, lo_message,
                    void* self) {
        std::string& text = static_cast<TOscPeer*>(self)->FLast;
        text = path;
        // The arguments lie closer than liblo's union asks for: copied out, not read through it.
        for (int i = 0; i < argc; ++i) {
            text += ' ';
            const char* bytes = reinterpret_cast<const char*>(argv[i]);
            if (types[i] == LO_FLOAT) {
                float value;
                std::memcpy(&value, bytes, sizeof value);
                text += std::to_string(value);
            } else if (types[i] == LO_INT32) {
                std::int32_t value;
                std::memcpy(&value, bytes, sizeof value);
                text += std::to_string(value);
            } else if (types[i] == LO_STRING) {
                text += bytes;
            }
        }
        return 0;
    }
    lo_server FServer;
    std::string FLast;
};

TEST(ServeE2e, OscSetsAndAnswersAsVexlctlDoes) {
    TServeFixture card(2);
    // "--osc 0" lets the server choose the OSC port, which StartServer reads from its output.
    card.StartServer({"--osc", "0"});
    const std::string port = std::to_string(card.OscPort());
    // oscsend, the tool of liblo, as a user would run it.
    auto oscsend = [&](const std::string& arguments) {
        return std::system(("oscsend 127.0.0.1 " + port + " " + arguments).c_str());
    };
    TOscPeer peer;
    lo_address server = lo_address_new("127.0.0.1", port.c_str());
    // ask sends a message with no arguments from peer's own socket, so the server's answer comes
    // back to peer's port. Such a message is a question about the value.
    auto ask = [&](const std::string& path) {
        lo_send_from(server, peer.Server(), LO_TT_IMMEDIATE, path.c_str(), "");
        return peer.Next();
    };
    // A setting sent by oscsend is in place when the server answers the question after it.
    ASSERT_EQ(oscsend("/vexlor/2/ain.gain.right f -12.5"), 0);
    EXPECT_EQ(ask("/vexlor/2/ain.gain.right"), "/vexlor/2/ain.gain.right -12.500000");
    ASSERT_EQ(oscsend("/vexlor/2/aout.source s adat"), 0);
    ASSERT_EQ(oscsend("/vexlor/2/aout.adat.left i 6"), 0);
    // The integer 200 on a gain key is answered as 4.000000 below, while the float -12.5 shows up
    // as 167 in show. Integers and floats are therefore not read the same way.
    ASSERT_EQ(oscsend("/vexlor/1/ain.gain.left i 200"), 0);
    EXPECT_EQ(ask("/vexlor/2/aout.source"), "/vexlor/2/aout.source adat");
    EXPECT_EQ(ask("/vexlor/2/aout.adat.left"), "/vexlor/2/aout.adat.left 6");
    EXPECT_EQ(ask("/vexlor/1/ain.gain.left"), "/vexlor/1/ain.gain.left 4.000000");
    // din.rate was never set here. The question only reports its current value.
    EXPECT_EQ(ask("/vexlor/2/din.rate"), "/vexlor/2/din.rate 48000");
    const std::string shown = card.RunVexlctl({"show", "--card", "2"}).Output;
    EXPECT_THAT(shown, HasSubstr("ain.gain.right = 167 (-12.5 dB)"));
    EXPECT_THAT(shown, HasSubstr("aout.source = adat"));
    EXPECT_THAT(shown, HasSubstr("aout.adat.left = 6"));

    // Bad input: an error to the sender, nothing changed.
    const std::string before = Show(card);
    card.ClearTrace();
    // send passes liblo-typed arguments, so float, int and string values, and a message with two
    // strings, can each be tried. Every error comes back to peer under /vexlor/error.
    auto send = [&](const std::string& path, const char* types, auto... values) {
        lo_send_from(server, peer.Server(), LO_TT_IMMEDIATE, path.c_str(), types, values...);
        return peer.Next();
    };
    // The float -6.3 is named as "-6.3dB", the text vexlctl set itself would be given and refuse.
    EXPECT_THAT(send("/vexlor/1/ain.gain.left", "f", -6.3f),
                HasSubstr("/vexlor/error /vexlor/1/ain.gain.left ain.gain.left: \"-6.3dB\" is "
                          "not a valid value"));
    EXPECT_THAT(send("/vexlor/1/aout.source", "s", "radio"), HasSubstr("unknown value \"radio\""));
    EXPECT_THAT(send("/vexlor/1/no.key", "i", 1), HasSubstr("unknown key \"no.key\""));
    // Card 7 gets the same card-range text as vexlctl's --card option.
    EXPECT_THAT(send("/vexlor/7/dout.format", "s", "spdif"),
                HasSubstr("--card takes a card number from 1 to 4, not \"7\""));
    EXPECT_THAT(send("/vexlor/1/dout.format", "ss", "spdif", "aes-ebu"), HasSubstr("one value"));
    EXPECT_THAT(send("/mixer/1/gain", "f", 1.0f), HasSubstr("unknown address"));
    // Asking about an unknown key is an error too, and like the rest it must not touch the driver.
    EXPECT_THAT(ask("/vexlor/1/no.key"), HasSubstr("unknown key \"no.key\""));
    EXPECT_FALSE(ChangesAnything(card.Trace()));
    EXPECT_EQ(Show(card), before);

    // The meters go to the subscriber's port: every channel of every card, again and again.
    TOscPeer meters;
    // peer sends the subscription naming meters' port, and level messages then go to that port
    // instead of to the sender.
    lo_send_from(server, peer.Server(), LO_TT_IMMEDIATE, "/vexlor/meters/subscribe", "i",
                 meters.Port());
    std::map<std::string, int> seen;
    // Done once 48 distinct addresses have each arrived at least three times. A message that does
    // not start with /vexlor/, including the empty string Next returns after a minute with
    // nothing, fails the test.
    auto enough = [&] {
        return seen.size() == 48 &&
               std::all_of(seen.begin(), seen.end(), [](const auto& s) { return s.second >= 3; });
    };
    while (!enough()) {
        const std::string message = meters.Next();
        ASSERT_THAT(message, ::testing::StartsWith("/vexlor/")) << message;
        // The key is the address up to the first space, so the changing values do not make new
        // keys.
        seen[message.substr(0, message.find(' '))]++;
    }
    EXPECT_EQ(seen.size(), 48u);
    EXPECT_TRUE(seen.contains("/vexlor/1/meter/ain.L"));
    EXPECT_TRUE(seen.contains("/vexlor/2/meter/adat-out.7-8.R"));
    lo_address_free(server);
}

TEST(ServeE2e, BadOptionsAreRefusedWithTheReason) {
    TServeFixture card(1);
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Error;
    };
    // Every case must exit with a non-zero code and name its reason on standard error. "[::]:0"
    // listens on all IPv6 interfaces, so it needs a token, and --new-token refuses any other
    // option.
    const TCase cases[] = {
        {{"--http", "127.0.0.1"}, "--http takes ADDR:PORT"},
        {{"--http", "127.0.0.1:99999"}, "--http takes ADDR:PORT"},
        {{"--osc", "x"}, "--osc takes a UDP port"},
        {{"--osc-allow", "10.0.0.0/33"}, "--osc-allow takes an address or a range"},
        {{"--http", "[::]:0"}, "needs --token FILE"},
        {{"--token"}, "--token needs a value"},
        {{"--token", "/nonexistent/token"}, "cannot read the token file /nonexistent/token"},
        {{"--port", "1"}, "unknown option \"--port\""},
        {{"--new-token", "t", "--osc", "1"}, "takes no other option"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> arguments{"serve"};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        const auto result = card.RunVexlctl(arguments);
        EXPECT_NE(result.ExitCode, 0) << c.Error;
        EXPECT_THAT(result.Errors, HasSubstr(c.Error));
    }
}

} // namespace

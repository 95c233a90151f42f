/*
 * Serves the mixer page and JSON API over cpp-httplib. Each request first passes Admit, the
 * pre-routing handler, which checks the token, or the loopback Host when there is no token, and
 * then the Origin. A single Dispatch lambda is registered for every method and path, so the
 * routing, the 404 and 405 answers and their JSON bodies all come from one place. The card routes
 * go to TCardService, /api/meters turns a TMeterFeed::TWatch into a server-sent event stream, and
 * all other paths come from the embedded web files. Bind must run before Serve, which blocks until
 * Stop is called from another thread.
 */
#include "HttpServer.h"

#include "Access.h"
#include "WebFiles.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <map>
#include <stdexcept>
#include <variant>

namespace vexlctl::serve {

namespace {

using httplib::Request;
using httplib::Response;
using json = nlohmann::json;

// The cookie is set when the token arrives in the query. Admit reads it back when a request has no
// Authorization header and no token parameter.
constexpr const char* TokenCookie = "vexlor_token";
// Threads for the requests: every event stream keeps one, the rest serve the other requests.
constexpr std::size_t ServerThreads = THttpServer::MaxStreams + 16;

// Every JSON answer passes through here. The no-cache header makes a polling page ask the server
// each time instead of reusing an earlier state.
void Reply(Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_header("Cache-Control", "no-cache");
    // With the charset named, the library sends the document as it is: it would otherwise
    // compress every answer at its strongest brotli level for each of the pages that poll the
    // state twice a second, a few milliseconds of a core each time, for some kilobytes saved.
    res.set_content(body, "application/json; charset=utf-8");
}

void Reply(Response& res, const TAnswer& answer) {
    Reply(res, answer.Status, answer.Body);
}

// The first suffix that matches decides the type: "app.js" gives text/javascript, and a name with
// no listed suffix is sent as application/octet-stream.
std::string ContentType(std::string_view name) {
    struct TType {
        std::string_view Extension;
        const char* Type;
    };
    static constexpr TType types[] = {{".html", "text/html; charset=utf-8"},
                                      {".css", "text/css; charset=utf-8"},
                                      {".js", "text/javascript; charset=utf-8"},
                                      {".json", "application/json"},
                                      {".svg", "image/svg+xml"},
                                      {".png", "image/png"},
                                      {".ico", "image/x-icon"},
                                      {".webmanifest", "application/manifest+json"}};
    for (const TType& type : types)
        if (name.ends_with(type.Extension))
            return type.Type;
    return "application/octet-stream";
}

// Names are compared without the leading slash of the path. Known and Page both depend on this
// lookup, so a file is served only if it is listed here.
const TWebFile* FindWebFile(std::string_view name) {
    for (const TWebFile& file : WebFiles())
        if (file.Name == name)
            return &file;
    return nullptr;
}

// One reading as a server-sent event: the document line by line after "data: ", or an "error"
// event when the meters cannot be read.
std::string Event(const TMeterReading& reading) {
    // Each line of the document becomes its own data line: "a\nb" turns into "data: a\ndata:
    // b\n\n". The final blank line ends the event for the client.
    if (!reading.Error.empty())
        return "event: error\ndata: " + ErrorBody(reading.Error) + "\n\n";
    std::string event;
    std::string_view document = reading.Document;
    while (!document.empty()) {
        const std::size_t end = document.find('\n');
        event += "data: ";
        event += document.substr(0, end);
        event += '\n';
        // Once no newline is left, the remainder is consumed. A trailing newline therefore adds no
        // empty data line.
        document = end == std::string_view::npos ? std::string_view() : document.substr(end + 1);
    }
    return event + "\n";
}

// The settings of a request body {"card": N, "settings": {"KEY": "VALUE", ...}}: the card as
// the text of --card and every value as the text of KEY=VALUE; or the error text.
struct TSetRequest {
    std::string Card;
    std::map<std::string, std::string> Settings;
};

// The checks run in order: valid JSON, an object, no fields besides the two known ones, "card" an
// integer, "settings" an object, then each value a string or a number. Only the integer type of
// the card is checked; {"card": 2} becomes "2" and goes on as text. A number value keeps its JSON
// text, so 1.5 becomes "1.5". Booleans, null, arrays and objects are refused.
std::variant<TSetRequest, std::string> ParseSetRequest(const std::string& body) {
    constexpr const char* Shape =
        " (the body is {\"card\": N, \"settings\": {\"KEY\": \"VALUE\", ...}})";
    json document;
    try {
        document = json::parse(body);
    } catch (const json::parse_error& error) {
        return "the body is not valid JSON (at byte " + std::to_string(error.byte) + ")" + Shape;
    }
    if (!document.is_object())
        return std::string("the body is not a JSON object") + Shape;
    // Unknown fields are caught before the known ones are read, so a typo such as "setting" is
    // reported as unknown rather than as a missing "settings".
    for (const auto& [name, value] : document.items())
        if (name != "card" && name != "settings")
            return "unknown field \"" + name + "\"" + Shape;
    TSetRequest request;
    const auto card = document.find("card");
    if (card == document.end() || !card->is_number_integer())
        return std::string("\"card\" must be a card number from 1 to 4") + Shape;
    request.Card = card->dump();
    const auto settings = document.find("settings");
    if (settings == document.end() || !settings->is_object())
        return std::string("\"settings\" must be an object of KEY: VALUE") + Shape;
    for (const auto& [key, value] : settings->items()) {
        if (value.is_string())
            request.Settings[key] = value.get<std::string>();
        else if (value.is_number())
            request.Settings[key] = value.dump();
        else
            return "the value of \"" + key + "\" must be a string or a number";
    }
    return request;
}

} // namespace

// Holds references to the server's settings, card service and meter feed. Admit runs first for
// every request, then Dispatch for the ones it lets through, or FillError for those httplib
// refused itself.
class THttpServer::TRoutes {
public:
    TRoutes(const THttpSettings& settings, TCardService& cards, TMeterFeed& meters)
        : FSettings(settings), FCards(cards), FMeters(meters) {}

    // The token and origin rules, before any route.
    httplib::Server::HandlerResponse Admit(const Request& req, Response& res) {
        // With a token, it is looked for first as a Bearer header, then as the "token" query
        // parameter, then as the cookie. Without a token, only the Host is checked.
        if (!FSettings.Token.empty()) {
            std::optional<std::string> given = BearerToken(req.get_header_value("Authorization"));
            // This is true only when no Bearer token was sent. Because of that, the cookie is set
            // only for a request that brought the token in its address.
            const bool inQuery = !given && req.has_param("token");
            if (inQuery)
                given = req.get_param_value("token");
            if (!given)
                given = CookieValue(req.get_header_value("Cookie"), TokenCookie);
            if (!given || !SameToken(*given, FSettings.Token)) {
                res.set_header("WWW-Authenticate", "Bearer");
                Reply(res, 401,
                      ErrorBody("this server needs its token: open the address with "
                                "?token=TOKEN or send \"Authorization: Bearer TOKEN\""));
                return httplib::Server::HandlerResponse::Handled;
            }
            // The page's first load carries the token in its address; its later requests carry
            // the cookie, which the page's scripts cannot read.
            if (inQuery)
                res.set_header("Set-Cookie", std::string(TokenCookie) + "=" + *given +
                                                 "; HttpOnly; SameSite=Strict; Path=/");
        } else if (!LoopbackHost(req.get_header_value("Host"))) {
            Reply(res, 403,
                  ErrorBody("this server answers only to the loopback address (127.0.0.1, "
                            "localhost), not to \"" +
                            req.get_header_value("Host") + "\""));
            return httplib::Server::HandlerResponse::Handled;
        }
        // The origin rule applies in both modes, after the token or Host check has passed.
        const std::optional<std::string> origin =
            req.has_header("Origin") ? std::optional(req.get_header_value("Origin")) : std::nullopt;
        if (!OwnOrigin(origin, req.get_header_value("Host"))) {
            Reply(res, 403,
                  ErrorBody("requests from pages of another origin (" + *origin + ") are refused"));
            return httplib::Server::HandlerResponse::Handled;
        }
        // Unhandled tells httplib to go on to the routes; Handled ends the request with the reply
        // already made.
        return httplib::Server::HandlerResponse::Unhandled;
    }

    void Dispatch(const Request& req, Response& res) {
        const std::string& path = req.path;
        // HEAD is routed as GET, so HEAD is accepted wherever GET is.
        const std::string method = req.method == "HEAD" ? "GET" : req.method;
        // Only /api/set takes POST; every other known path takes GET only.
        const char* allowed = path == "/api/set" ? "POST" : "GET";
        // The existence check comes first: POST /missing gets 404, while POST /api/state gets 405
        // with "Allow: GET".
        if (!Known(path)) {
            Reply(res, 404, ErrorBody("there is nothing at " + path));
            return;
        }
        if (method != allowed) {
            res.set_header("Allow", allowed);
            Reply(res, 405,
                  ErrorBody(req.method + " is not allowed on " + path + " (" + allowed + " only)"));
            return;
        }
        // "/" maps to index.html, and any other page path loses its leading slash: "/app.js" looks
        // up "app.js".
        if (path == "/api/info")
            Reply(res, FCards.Info());
        else if (path == "/api/state")
            Reply(res, FCards.SharedState());
        else if (path == "/api/set")
            Set(req, res);
        else if (path == "/api/meters")
            Meters(res);
        else
            Page(path == "/" ? "index.html" : path.substr(1), res);
    }

    // A body for an error httplib answered itself (a body too large, a request it cannot read).
    void FillError(Response& res) {
        // A body some handler already wrote is kept; only the empty answers of httplib get a JSON
        // error.
        if (!res.body.empty())
            return;
        const std::string text =
            res.status == 413
                ? "the request body is larger than " + std::to_string(MaxBody) + " bytes"
                : "the request was refused (HTTP " + std::to_string(res.status) + ")";
        Reply(res, res.status, ErrorBody(text));
    }

private:
    // Every path under /api/ must be one of the four routes and is never looked up among the web
    // files. Any other path is known only if it is "/" or names a web file.
    static bool Known(const std::string& path) {
        static constexpr std::string_view Api[] = {"/api/info", "/api/state", "/api/set",
                                                   "/api/meters"};
        if (path.starts_with("/api/"))
            return std::find(std::begin(Api), std::end(Api), path) != std::end(Api);
        return path == "/" || FindWebFile(path.substr(1)) != nullptr;
    }

    // Dispatch calls this only after Known has accepted the path, and the same FindWebFile lookup
    // is used here.
    void Page(const std::string& name, Response& res) {
        const TWebFile* file = FindWebFile(name);
        res.set_header("Cache-Control", "no-cache");
        res.set_content(std::string(file->Data), ContentType(name).c_str());
    }

    // withState is true, so a successful answer carries the state after the change for the page to
    // show.
    void Set(const Request& req, Response& res) {
        auto parsed = ParseSetRequest(req.body);
        if (auto* error = std::get_if<std::string>(&parsed)) {
            Reply(res, 400, ErrorBody(*error));
            return;
        }
        const TSetRequest& request = std::get<TSetRequest>(parsed);
        Reply(res, FCards.Set(request.Card, request.Settings, true));
    }

    void Meters(Response& res) {
        // fetch_add returns the count before the increment. With 32 streams open, the 33rd sees
        // 32, takes its increment back and gets 503. An admitted stream gives its place back in
        // the provider's release callback.
        if (FStreams.fetch_add(1) >= MaxStreams) {
            --FStreams;
            Reply(res, 503,
                  ErrorBody("too many meter streams at the same time (" +
                            std::to_string(MaxStreams) + ")"));
            return;
        }
        // The watch is shared with the provider lambda and lives as long as the stream does. While
        // it exists, the feed keeps the meters open.
        auto watch = std::make_shared<TMeterFeed::TWatch>(FMeters);
        res.set_header("Cache-Control", "no-cache");
        res.set_chunked_content_provider(
            "text/event-stream",
            [this, watch](std::size_t, httplib::DataSink& sink) {
                // Each call of the provider sends one event. The return value of sink.write ends
                // the stream once the client is gone. A second with no reading just loops again,
                // and a stopped feed ends the stream by returning false.
                while (true) {
                    if (auto reading = watch->Next(std::chrono::seconds(1))) {
                        const std::string event = Event(*reading);
                        return sink.write(event.data(), event.size());
                    }
                    if (FMeters.Stopped())
                        return false;
                }
            },
            [this](bool) { --FStreams; });
    }

    const THttpSettings& FSettings;
    TCardService& FCards;
    TMeterFeed& FMeters;
    std::atomic<int> FStreams{0};
};

// FSettings is declared before FRoutes, so it is built before TRoutes stores its reference to it.
THttpServer::THttpServer(THttpSettings settings, TCardService& cards, TMeterFeed& meters)
    : FSettings(std::move(settings)), FServer(std::make_unique<httplib::Server>()),
      FRoutes(std::make_unique<TRoutes>(FSettings, cards, meters)) {
    httplib::Server& server = *FServer;
    // Every request runs on this fixed pool, including the event streams, which each hold a thread
    // for as long as they last.
    server.new_task_queue = [] { return new httplib::ThreadPool(ServerThreads); };
    server.set_payload_max_length(MaxBody);
    // These are seconds. The 2-second keep-alive frees a thread from an idle connection soon after
    // its last request.
    server.set_keep_alive_timeout(2);
    server.set_read_timeout(5);
    server.set_write_timeout(5);
    server.set_pre_routing_handler(
        [this](const Request& req, Response& res) { return FRoutes->Admit(req, res); });
    const auto dispatch = [this](const Request& req, Response& res) {
        FRoutes->Dispatch(req, res);
    };
    // The catch-all routes for every method let Dispatch write its own JSON 404 and 405 answers.
    server.Get(".*", dispatch);
    server.Post(".*", dispatch);
    server.Put(".*", dispatch);
    server.Patch(".*", dispatch);
    server.Delete(".*", dispatch);
    server.Options(".*", dispatch);
    server.set_error_handler([this](const Request&, Response& res) { FRoutes->FillError(res); });
    // An exception thrown by a route becomes a generic 500 with a JSON body.
    server.set_exception_handler([](const Request&, Response& res, std::exception_ptr) {
        Reply(res, 500, ErrorBody("the server failed on this request"));
    });
}

THttpServer::~THttpServer() = default;

// Port 0 lets bind_to_any_port return the port the system chose. Any other port is returned when
// bind_to_port succeeds and becomes -1 when it fails. Either failure gives a result of 0 or less
// and throws.
int THttpServer::Bind() {
    const int port =
        FSettings.Port == 0
            ? FServer->bind_to_any_port(FSettings.Address)
            : (FServer->bind_to_port(FSettings.Address, FSettings.Port) ? FSettings.Port : -1);
    if (port <= 0)
        throw std::runtime_error("cannot listen on " + FSettings.Address + " port " +
                                 std::to_string(FSettings.Port) +
                                 " (the port is in use, or the address is none of this machine's)");
    return port;
}

// Blocks in httplib's accept loop on the socket opened by Bind, until Stop.
void THttpServer::Serve() {
    FServer->listen_after_bind();
}

void THttpServer::Stop() {
    FServer->stop();
}

} // namespace vexlctl::serve

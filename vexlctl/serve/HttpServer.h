// The HTTP side of "vexlctl serve": the mixer page, the API (/api/info, /api/state, /api/set)
// and the meters as a stream of server-sent events (/api/meters), with the token and origin
// rules in front of every request.
#pragma once

#include "CardService.h"
#include "MeterFeed.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace vexlctl::serve {

struct THttpSettings {
    std::string Address = "127.0.0.1";
    int Port = 8421;   // 0: a free port the system chooses
    std::string Token; // empty: no token needed (the loopback address only)
};

class THttpServer {
public:
    // The largest body of a request and the most event streams at the same time.
    static constexpr std::size_t MaxBody = 64 * 1024;
    static constexpr int MaxStreams = 32;

    THttpServer(THttpSettings settings, TCardService& cards, TMeterFeed& meters);
    ~THttpServer();
    THttpServer(const THttpServer&) = delete;
    THttpServer& operator=(const THttpServer&) = delete;

    // Binds the address; raises std::runtime_error with the reason when it cannot. The port
    // bound (the chosen one for port 0).
    int Bind();
    // Serves until Stop (from another thread).
    void Serve();
    void Stop();

private:
    class TRoutes;
    THttpSettings FSettings;
    std::unique_ptr<httplib::Server> FServer;
    std::unique_ptr<TRoutes> FRoutes;
};

} // namespace vexlctl::serve

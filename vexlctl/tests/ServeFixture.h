// "vexlctl serve" started as a real process against the simulated card on a free port the
// kernel chooses, with an HTTP client for it; ended (SIGTERM) when the fixture goes.
#pragma once

#include "VexlctlFixture.h"

#include <httplib.h>

#include <string>
#include <sys/types.h>
#include <vector>

class TServeFixture : public TVexlctlFixture {
public:
    explicit TServeFixture(int cards = 2) : TVexlctlFixture(cards) {}
    ~TServeFixture();

    // Starts the server with the arguments after "serve" (--http 127.0.0.1:0 unless they give
    // --http) and waits until it listens. Fails the test when it ends instead.
    void StartServer(std::vector<std::string> arguments = {});

    // The server's exit code after SIGTERM.
    int StopServer();

    int HttpPort() const { return FHttpPort; }
    int OscPort() const { return FOscPort; }
    // A client for the server's HTTP address.
    httplib::Client Client() const;
    // What the server printed to standard output and standard error.
    std::string ServerOutput() const;
    std::string ServerErrors() const;

private:
    pid_t FServer = -1;
    int FHttpPort = 0;
    int FOscPort = 0;
};

// Whether the card's trace holds a message that changes something in the driver.
bool ChangesAnything(const std::string& trace);

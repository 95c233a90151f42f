/*
 * Runs vexlctl serve as a child process for the end-to-end tests and finds its ports by polling
 * what it prints. StartServer has to come first. It fills in the HTTP and OSC ports that Client
 * and the tests use, and it records the process id that StopServer signals and the destructor
 * checks. The server's standard output and standard error go to two files beside the home
 * directory, and ServerOutput and ServerErrors reread those files whole on each call.
 * ChangesAnything only scans the text of the simulated card's trace.
 */
#include "ServeFixture.h"

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <regex>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The number after `label` in the text, or 0.
int NumberAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + label.size());
}

} // namespace

bool ChangesAnything(const std::string& trace) {
    // Matches any of the four message codes or the text "config setconfig" anywhere in the trace.
    // An empty trace gives false.
    return std::regex_search(trace, std::regex("msg=0x(4033|4035|400B|400E)|config setconfig"));
}

TServeFixture::~TServeFixture() {
    // Only a server that is still recorded as running gets signalled. StopServer and a server
    // found dead in StartServer both leave FServer at -1.
    if (FServer > 0)
        StopServer();
}

void TServeFixture::StartServer(std::vector<std::string> arguments) {
    // Any argument that starts with --http counts as given, in both the "--http ADDR" and the
    // "--http=ADDR" form.
    bool http = false;
    for (const std::string& argument : arguments)
        http = http || argument.starts_with("--http");
    if (!http)
        arguments.insert(arguments.begin(), {"--http", "127.0.0.1:0"});
    arguments.insert(arguments.begin(), "serve");
    // The two output files sit in the parent of the home directory, where ServerOutput and
    // ServerErrors look for them.
    const fs::path base = Home().parent_path();
    FServer = testsupport::StartBuiltProgram(
        "vexlctl", arguments, testsupport::ProgramEnvironment(WindowsDir(), Home()), Home(),
        base / "serve-output.txt", base / "serve-errors.txt");
    // Only an exact "--osc" argument makes the loop also wait for the OSC port. "--osc=PORT" would
    // not.
    const bool osc = std::find(arguments.begin(), arguments.end(), "--osc") != arguments.end();
    // The server prints its addresses once it listens.
    while (true) {
        const std::string output = ServerOutput();
        FHttpPort = NumberAfter(output, "http://127.0.0.1:");
        FOscPort = NumberAfter(output, "OSC on UDP port ");
        // Polls every 10 ms until the needed ports are non-zero. If waitpid with WNOHANG sees the
        // process end first, the test fails. FAIL returns from this void function at once.
        if (FHttpPort != 0 && (!osc || FOscPort != 0))
            return;
        int status = 0;
        if (::waitpid(FServer, &status, WNOHANG) == FServer) {
            FServer = -1;
            FAIL() << "the server ended: " << ServerErrors();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int TServeFixture::StopServer() {
    ::kill(FServer, SIGTERM);
    const int code = testsupport::WaitForProgram(FServer);
    FServer = -1;
    return code;
}

httplib::Client TServeFixture::Client() const {
    // Every call builds a fresh client for the port found by StartServer, with a 60-second read
    // timeout.
    httplib::Client client("127.0.0.1", FHttpPort);
    client.set_read_timeout(60);
    return client;
}

std::string TServeFixture::ServerOutput() const {
    return testsupport::ReadFile(Home().parent_path() / "serve-output.txt");
}

std::string TServeFixture::ServerErrors() const {
    return testsupport::ReadFile(Home().parent_path() / "serve-errors.txt");
}

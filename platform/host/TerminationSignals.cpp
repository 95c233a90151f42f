/*
 * Turns SIGTERM and SIGINT into a posted window message with a self-pipe. The signal handler only
 * writes a byte into a pipe. A reader thread, started by the constructor, posts the message for
 * each byte it reads. The destructor first restores default handling, then writes a stop byte so
 * the thread leaves its loop, and only then closes both ends of the pipe.
 */
#include "TerminationSignals.h"

#include "platform/win/messages.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace host {

namespace {

constexpr char SignalByte = 's';
constexpr char StopByte = 'q';

// Global so the extern "C" handler can reach it. It is -1 while no object listens, and the handler
// then writes nothing.
volatile std::sig_atomic_t SignalPipe = -1;

// Only an async-signal-safe write: the thread does the rest.
extern "C" void OnTerminationSignal(int) {
    // write can change errno under the interrupted code, so the handler saves it and puts it back.
    const int saved = errno;
    const char byte = SignalByte;
    if (SignalPipe >= 0) [[maybe_unused]]
        const ssize_t n = write(SignalPipe, &byte, 1);
    errno = saved;
}

void SetHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets slow system calls that the signal interrupts resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

TTerminationSignals::TTerminationSignals(win::HWND window, win::UINT message) {
    // When the pipe cannot be made, no thread starts, and the destructor's joinable check then
    // makes it do nothing.
    if (pipe2(FPipe, O_CLOEXEC) != 0)
        return;
    FThread = std::thread([fd = FPipe[0], window, message] {
        for (char byte = 0; read(fd, &byte, 1) == 1 && byte != StopByte;)
            win::PostMessageA(window, message, 0, 0);
    });
    SignalPipe = FPipe[1];
    SetHandler(OnTerminationSignal);
}

TTerminationSignals::~TTerminationSignals() {
    if (!FThread.joinable())
        return;
    // The handler is reset and the descriptor cleared before the stop byte goes out, so no signal
    // byte can follow it into a pipe about to close.
    SetHandler(SIG_DFL);
    SignalPipe = -1;
    const char stop = StopByte;
    [[maybe_unused]] const ssize_t n = write(FPipe[1], &stop, 1);
    FThread.join();
    close(FPipe[0]);
    close(FPipe[1]);
}

} // namespace host

/*
 * Makes, writes and reads the token of token mode with POSIX calls. Errors are raised as
 * std::runtime_error whose text Failure builds from the current errno, so each failing call must
 * become a Failure before another call changes errno.
 */
#include "TokenFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexlctl::serve {

namespace {

std::runtime_error Failure(const std::string& what, const std::filesystem::path& file) {
    return std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

} // namespace

std::string NewToken() {
    unsigned char bytes[32];
    std::size_t got = 0;
    // getrandom may return fewer bytes than asked or be interrupted. The loop adds up partial
    // reads, retries on EINTR, and gives up on any other failure or on a return of 0.
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw std::runtime_error(std::string("the system gives no random bytes: ") +
                                     std::strerror(errno));
        got += static_cast<std::size_t>(n);
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string token;
    // Each byte gives two digits, high half first: 0xA7 gives "a7", so 32 bytes make 64
    // characters.
    for (unsigned char byte : bytes) {
        token += Digits[byte >> 4];
        token += Digits[byte & 15];
    }
    return token;
}

void WriteTokenFile(const std::filesystem::path& file, const std::string& token) {
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Failure("cannot write the token file", file);
    const std::string text = token + "\n";
    // The creation mode applies only to a new file, so fchmod sets 600 on a file that already
    // existed. A write shorter than the text counts as a failure.
    const bool written = ::fchmod(fd, 0600) == 0 &&
                         ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // errno is saved across close, so Failure reports the error of fchmod or write, not whatever
    // close left behind.
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    errno = error;
    if (!written || !closed)
        throw Failure("cannot write the token file", file);
}

std::string ReadTokenFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw Failure("cannot read the token file", file);
    std::string line;
    std::getline(in, line);
    // Only the first line is read. Leading and trailing spaces, tabs and CRs are cut, inner ones
    // are kept, and a blank or empty first line is refused.
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        throw std::runtime_error("the token file " + file.string() + " holds no token");
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

} // namespace vexlctl::serve

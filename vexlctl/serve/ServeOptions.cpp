/*
 * Parses the arguments of "vexlctl serve" into TServeOptions, and parses and matches the address
 * ranges of --osc-allow. ParseServeOptions walks the arguments once, hands --http to ParseHttp and
 * each --osc-allow value to TCidr::Parse, and only after the walk checks the rules that tie
 * several options together. ParsePort reads both port numbers and the prefix lengths of ranges.
 * TCidr keeps the range's address bytes as inet_pton wrote them, and Contains compares a sender's
 * bytes with them bit by bit.
 */
#include "ServeOptions.h"

#include "Access.h"

#include <arpa/inet.h>
#include <charconv>
#include <cstring>

namespace vexlctl::serve {

namespace {

// The whole text must be decimal digits giving 0..65535, so an empty text, "80x", "-1" or "70000"
// each give nothing.
std::optional<int> ParsePort(std::string_view text) {
    int port = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535)
        return std::nullopt;
    return port;
}

// "ADDR:PORT" or "[IPV6]:PORT".
void ParseHttp(const std::string& text, TServeOptions& options) {
    const std::string problem =
        "--http takes ADDR:PORT (127.0.0.1:8421, 0.0.0.0:8421, [::1]:8421), not \"" + text + "\"";
    // The last colon splits off the port, so the colons inside an IPv6 address stay in the address
    // part: "[::1]:8421" gives "[::1]" and 8421. A colon in first place means there is no address.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        throw EUsage(problem, "serve");
    std::string address = text.substr(0, colon);
    // Brackets are removed only as a pair. "[]:80" leaves an empty address and is refused below,
    // and the address itself is not checked here.
    if (address.starts_with('[')) {
        if (!address.ends_with(']'))
            throw EUsage(problem, "serve");
        address = address.substr(1, address.size() - 2);
    }
    const auto port = ParsePort(std::string_view(text).substr(colon + 1));
    if (!port || address.empty())
        throw EUsage(problem, "serve");
    options.Address = address;
    options.HttpPort = *port;
}

} // namespace

std::optional<TCidr> TCidr::Parse(const std::string& text) {
    const std::size_t slash = text.find('/');
    // With no slash, substr takes the whole text, and the range is a single address of full length
    // (32 or 128 bits).
    const std::string address = text.substr(0, slash);
    TCidr range;
    if (::inet_pton(AF_INET, address.c_str(), range.FBytes) == 1)
        range.FFamily = AF_INET;
    else if (::inet_pton(AF_INET6, address.c_str(), range.FBytes) == 1)
        range.FFamily = AF_INET6;
    else
        return std::nullopt;
    const int most = range.FFamily == AF_INET ? 32 : 128;
    range.FBits = most;
    if (slash != std::string::npos) {
        const auto bits = ParsePort(std::string_view(text).substr(slash + 1));
        if (!bits || *bits > most)
            return std::nullopt;
        range.FBits = *bits;
    }
    return range;
}

bool TCidr::Contains(const sockaddr_storage& address) const {
    const unsigned char* bytes = nullptr;
    unsigned char mapped[4];
    // An IPv4 sender matches only an IPv4 range. An IPv6 sender matches an IPv6 range, or an IPv4
    // range through the last four bytes of a v4-mapped address. Any other pairing leaves bytes
    // null and matches nothing.
    if (address.ss_family == AF_INET && FFamily == AF_INET) {
        bytes = reinterpret_cast<const unsigned char*>(
            &reinterpret_cast<const sockaddr_in&>(address).sin_addr);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
        if (FFamily == AF_INET6) {
            bytes = v6.s6_addr;
        } else if (IN6_IS_ADDR_V4MAPPED(&v6)) {
            // An IPv4 sender seen by a socket of both families.
            std::memcpy(mapped, v6.s6_addr + 12, 4);
            bytes = mapped;
        }
    }
    if (bytes == nullptr)
        return false;
    // Compares the first FBits bits, most significant first: bit 9 is byte 1 under mask 0x40, so a
    // /24 compares bytes 0 to 2 whole. A prefix of 0 matches any sender whose family pairs with
    // the range.
    for (int bit = 0; bit < FBits; ++bit) {
        const unsigned char mask = static_cast<unsigned char>(0x80 >> (bit % 8));
        if ((bytes[bit / 8] & mask) != (FBytes[bit / 8] & mask))
            return false;
    }
    return true;
}

TServeOptions ParseServeOptions(const TArguments& arguments) {
    TServeOptions options;
    bool others = false; // options besides --new-token
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // --help may come anywhere; it makes the function return before the checks that combine
        // options.
        if (argument == "--help" || argument == "-h") {
            options.Help = true;
            continue;
        }
        // "--name VALUE" or "--name=VALUE".
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (name != "--http" && name != "--osc" && name != "--token" && name != "--new-token" &&
            name != "--osc-allow")
            throw EUsage(
                (argument.starts_with("-") ? "unknown option \"" : "unexpected argument \"") +
                    argument + "\"",
                "serve");
        others = others || name != "--new-token";
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else {
            // Without "=", the next argument is the value whatever it looks like, so "--token
            // --osc" takes "--osc" as the token file.
            if (++i == arguments.size())
                throw EUsage(name + " needs a value", "serve");
            value = arguments[i];
        }
        // A repeated --http, --osc, --token or --new-token keeps its last value, while each
        // --osc-allow adds one more range.
        if (name == "--http") {
            ParseHttp(value, options);
        } else if (name == "--osc") {
            options.OscPort = ParsePort(value);
            if (!options.OscPort)
                throw EUsage("--osc takes a UDP port 0..65535, not \"" + value + "\"", "serve");
        } else if (name == "--token") {
            options.TokenFile = value;
        } else if (name == "--new-token") {
            options.NewTokenFile = value;
        } else {
            auto range = TCidr::Parse(value);
            if (!range)
                throw EUsage("--osc-allow takes an address or a range such as 192.168.1.0/24, "
                             "not \"" +
                                 value + "\"",
                             "serve");
            options.OscAllow.push_back(*range);
        }
    }
    if (options.Help)
        return options;
    // others is set by every accepted option but --new-token, and --help never sets it, so
    // "--new-token FILE --help" still only prints the help.
    if (!options.NewTokenFile.empty() && others)
        throw EUsage("--new-token FILE writes a token and takes no other option", "serve");
    if (options.TokenFile.empty() && !LoopbackAddress(options.Address))
        throw EUsage("listening on " + options.Address +
                         ", where others can reach the server, needs --token FILE (\"vexlctl "
                         "serve --new-token FILE\" makes one)",
                     "serve");
    if (options.OscPort && !LoopbackAddress(options.Address) && options.OscAllow.empty())
        throw EUsage("OSC on " + options.Address +
                         " needs --osc-allow CIDR: the addresses whose messages are taken",
                     "serve");
    return options;
}

} // namespace vexlctl::serve

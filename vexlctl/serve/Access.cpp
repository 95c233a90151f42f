/*
 * Helpers for the server's access checks. They compare a given token with the server's own, take a
 * token from a cookie or an Authorization header, tell whether a host or address is loopback, and
 * check that an Origin matches the Host.
 */
#include "Access.h"

#include <arpa/inet.h>

namespace vexlctl::serve {

// A length mismatch starts the difference at 1. The loop always runs over the full token and pads
// a shorter given token with zeros, so the time depends only on the token's length.
bool SameToken(std::string_view given, std::string_view token) {
    unsigned char difference = given.size() == token.size() ? 0 : 1;
    for (std::size_t i = 0; i < token.size(); ++i)
        difference |= static_cast<unsigned char>(token[i] ^ (i < given.size() ? given[i] : 0));
    return difference == 0;
}

// Leading spaces of each pair are skipped, but not trailing ones. The first pair whose name
// matches exactly wins, and "name=" gives an empty value.
std::optional<std::string> CookieValue(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        const std::size_t end = header.find(';');
        std::string_view pair = header.substr(0, end);
        header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
        while (!pair.empty() && pair.front() == ' ')
            pair.remove_prefix(1);
        if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
            return std::string(pair.substr(name.size() + 1));
    }
    return std::nullopt;
}

std::optional<std::string> BearerToken(std::string_view header) {
    constexpr std::string_view Scheme = "Bearer ";
    // The scheme is matched case-sensitively, and an empty rest is still returned.
    if (!header.starts_with(Scheme))
        return std::nullopt;
    return std::string(header.substr(Scheme.size()));
}

bool LoopbackAddress(std::string_view address) {
    if (address == "localhost")
        return true;
    const std::string text(address);
    in_addr v4{};
    if (::inet_pton(AF_INET, text.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return ::inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

bool LoopbackHost(std::string_view host) {
    // The name without its port: "[::1]:8421" -> "::1", "127.0.0.1:8421" -> "127.0.0.1".
    std::string_view name = host;
    if (name.starts_with('[')) {
        const std::size_t close = name.find(']');
        if (close == std::string_view::npos)
            return false;
        name = name.substr(1, close - 1);
    } else if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos) {
        name = name.substr(0, colon);
    }
    return LoopbackAddress(name);
}

bool OwnOrigin(const std::optional<std::string>& origin, std::string_view host) {
    return !origin || *origin == "http://" + std::string(host);
}

} // namespace vexlctl::serve

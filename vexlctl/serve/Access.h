// Who may use the server: the token of token mode (header, query parameter or cookie), the host
// names a server on the loopback address answers to, and the rule that a request from a page
// of another origin is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexlctl::serve {

// Compares two tokens in a time that does not depend on where they differ.
bool SameToken(std::string_view given, std::string_view token);

// The value of a cookie in a Cookie header ("a=1; vexlor_token=..."), or nothing.
std::optional<std::string> CookieValue(std::string_view header, std::string_view name);

// The token of an "Authorization: Bearer TOKEN" header, or nothing.
std::optional<std::string> BearerToken(std::string_view header);

// Whether a Host header names the loopback address ("127.0.0.1:8421", "localhost:8421",
// "[::1]:8421"): a server on the loopback address without a token answers only to such names,
// so that a page whose own name was made to point at the loopback address gets nothing.
bool LoopbackHost(std::string_view host);

// Whether an IP address in text form is a loopback address (127.0.0.0/8, ::1), or "localhost".
bool LoopbackAddress(std::string_view address);

// Whether a request with these Origin and Host headers comes from the server's own page: true
// without an Origin, otherwise when the Origin is "http://" + Host.
bool OwnOrigin(const std::optional<std::string>& origin, std::string_view host);

} // namespace vexlctl::serve

// The options of "vexlctl serve" and the address ranges of --osc-allow.
#pragma once

#include "Commands.h"

#include <netinet/in.h>
#include <optional>
#include <string>
#include <vector>

namespace vexlctl::serve {

// An address range "192.168.1.0/24", "10.0.0.7" (one address), "fd00::/8".
class TCidr {
public:
    // The range of the text, or nothing when it is none.
    static std::optional<TCidr> Parse(const std::string& text);
    bool Contains(const sockaddr_storage& address) const;

private:
    int FFamily = AF_INET;
    unsigned char FBytes[16] = {};
    int FBits = 0;
};

struct TServeOptions {
    std::string Address = "127.0.0.1";
    int HttpPort = 8421;
    std::optional<int> OscPort;
    std::string TokenFile;
    std::string NewTokenFile;
    std::vector<TCidr> OscAllow;
    bool Help = false;
};

// The options of the arguments after "serve"; raises EUsage for bad ones, also for a listening
// address other than the loopback one without --token.
TServeOptions ParseServeOptions(const TArguments& arguments);

} // namespace vexlctl::serve

// The exceptions the driver link raises, its own so that programs without windows can use it:
// EAbort, the silent abort that ends an operation whose failure the caller undoes (a window
// turns it into the class library's silent abort), and EConvertError, a device name the driver
// link cannot read, whose message says why.
#pragma once

#include <stdexcept>
#include <string>

namespace driverlink {

class EAbort : public std::runtime_error {
public:
    EAbort() : std::runtime_error("") {}
};

class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace driverlink

// The library's exception classes.
#pragma once

#include <stdexcept>
#include <string>

namespace vcl {

// Base of the library's exceptions; its message is what the standard error box shows.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// The silent abort: carries no message, and the application drops it without showing anything.
// Ends an operation whose failure the caller undoes.
class EAbort : public Exception {
public:
    EAbort() : Exception("") {}
};

// Raises the silent abort.
[[noreturn]] inline void Abort() {
    throw EAbort();
}

// A value that does not fit what was asked of it (a bad number, an unknown enumeration name).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An index outside a list ("List index out of bounds (5)").
class EListError : public Exception {
public:
    using Exception::Exception;
};

// A component that cannot do what was asked of it with its class or its name.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};

// A form file that cannot be read: the message names the file and line.
class EFormFileError : public Exception {
public:
    using Exception::Exception;
};

// A request the component cannot carry out in its state (focusing a hidden control, showing a
// visible form modally).
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

} // namespace vcl

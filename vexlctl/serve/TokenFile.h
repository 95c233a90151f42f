// The token of token mode: made from the system's random source and kept in a file only its
// owner can read.
#pragma once

#include <filesystem>
#include <string>

namespace vexlctl::serve {

// 32 random bytes as 64 hexadecimal digits. Raises std::runtime_error when the system gives no
// random bytes.
std::string NewToken();

// Writes the token and a line feed to the file with mode 600 (also when it existed with another
// mode); a symbolic link is not followed. Raises std::runtime_error with the reason.
void WriteTokenFile(const std::filesystem::path& file, const std::string& token);

// The token of the file: its first line without blanks around it. Raises std::runtime_error
// when the file cannot be read or holds no token.
std::string ReadTokenFile(const std::filesystem::path& file);

} // namespace vexlctl::serve

/*
 * Converts integer text to an int in one pass: blanks, sign and base prefix are stripped first,
 * the digits accumulate in a long long, and the hex reinterpretation, sign and range checks come
 * last.
 */
#include "numbers.h"

#include <cctype>
#include <climits>
#include <cstdint>

namespace win {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

} // namespace

bool ParseInteger(std::string_view s, int& value) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty())
        return false;
    long long result = 0;
    for (char c : s) {
        int digit = base == 16 ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            return false;
        result = result * base + digit;
        // The bound stops the sum before long long could overflow and lets decimal reach
        // 2147483648, so "-2147483648" parses while "2147483648" fails the final range check.
        if (result > (base == 16 ? 0xFFFFFFFFLL : 0x80000000LL))
            return false;
    }
    if (base == 16) // hex is a bit pattern: $FFFFFFFF is -1
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(result));
    // Negation comes after the hex reinterpretation: "-$80000000" becomes INT_MIN, negates to
    // 2147483648 and is refused.
    if (negative)
        result = -result;
    if (result < INT_MIN || result > INT_MAX)
        return false;
    value = static_cast<int>(result);
    return true;
}

} // namespace win

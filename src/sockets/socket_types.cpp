/*
 * Parses a port given either as a number or as typed text into a long, raising SocketError for
 * text that is not a plain decimal number or that is too large.
 */
#include "sockets/socket_types.h"

#include <cctype>
#include <climits>

#include "sockets/socket_errors.h"

namespace qel {

long PortArgument::value(const char* source) const {
    if (const long* number = std::get_if<long>(&value_)) return *number;
    const std::string& text = std::get<std::string>(value_);
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    // One sign is allowed; "+" alone, or " - ", reaches the empty check and throws 40018.
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) throw SocketError(errUnsupportedType, source);
    long result = 0;
    bool tooLarge = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') throw SocketError(errUnsupportedType, source);
        // Once the value is too large, digits are still scanned, so a later non-digit reports
        // 40018 rather than 40014; " -42 " gives -42.
        if (result > (LONG_MAX - 9) / 10) tooLarge = true;
        else result = result * 10 + (c - '0');
    }
    if (tooLarge) throw SocketError(errOutOfRange, source);
    return negative ? -result : result;
}

} // namespace qel

#pragma once
// Error numbers of the socket layer: the component's own numbers for misuse, the Windows
// Sockets numbers the rest of the system knows, and the mapping from POSIX errors to them.
#include <stdexcept>
#include <string>

namespace qel {

// Component errors raised to the caller.
inline constexpr int errOutOfMemory = 7;
inline constexpr int errWrongState = 40006;     // wrong protocol or connection state
inline constexpr int errOutOfRange = 40014;     // argument out of range, or bad address
inline constexpr int errUnsupportedType = 40018;
inline constexpr int errInvalidOperation = 40020;

// Windows Sockets numbers used by name.
inline constexpr int wsaWouldBlock = 10035;
inline constexpr int wsaMessageTooLong = 10040;
inline constexpr int wsaAddressNotAvailable = 10049;
inline constexpr int wsaNoBufferSpace = 10055;
inline constexpr int wsaConnectionAborted = 10053;
inline constexpr int wsaConnectionReset = 10054;
inline constexpr int wsaShutdown = 10058;  // also a send on a connection the peer has ended
inline constexpr int wsaConnectionRefused = 10061;
inline constexpr int wsaHostNotFound = 11001;

// The description of a Windows Sockets number ("Unknown error." for others) or of a
// component number.
std::string errorDescription(int number);

// POSIX errno and getaddrinfo results in the numbers above.
int winsockFromErrno(int posixErrno);
int winsockFromLookup(int gaiError, int posixErrno);

// A synchronous error raised to the caller of a socket method.
class SocketError : public std::runtime_error {
public:
    SocketError(int number, std::string description, std::string source);
    SocketError(int number, std::string source);  // with the standard description

    int number() const { return number_; }
    const std::string& description() const { return description_; }
    const std::string& source() const { return source_; }

private:
    int number_;
    std::string description_;
    std::string source_;
};

} // namespace qel

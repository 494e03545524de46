#pragma once
// Values shared by the socket object, its control and their owners: protocol, states,
// the events and the port argument that may come as a number or as typed text.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace qel {

enum class SocketProtocol : int { Tcp = 0, Udp = 1 };

enum class SocketState : int {
    Closed = 0,
    Open = 1,               // UDP socket bound
    Listening = 2,
    ConnectionPending = 3,  // never set here; kept so the numbers stay those the owners know
    ResolvingHost = 4,
    HostResolved = 5,
    Connecting = 6,
    Connected = 7,
    Closing = 8,            // the peer closed; the owner calls CloseSck
    Error = 9,
};

// The arguments of the Error event. A handler may clear CancelDisplay to have the
// description shown in a message box (see modSocketMaster::showErrorBox).
struct SocketErrorEvent {
    int Number = 0;
    std::string Description;
    int Scode = 0;
    std::string Source;
    std::string HelpFile;
    int HelpContext = 0;
    bool CancelDisplay = true;
};

// The events, all raised on the reactor's thread. Unset ones are skipped.
struct SocketEvents {
    std::function<void()> CloseSck;
    std::function<void()> Connect;
    std::function<void(long requestID)> ConnectionRequest;
    std::function<void(long bytesTotal)> DataArrival;
    std::function<void(SocketErrorEvent& error)> Error;
    std::function<void()> SendComplete;
    std::function<void(long bytesSent, long bytesRemaining)> SendProgress;
};

// A port as a number or as text from an input field; text must be numeric (else 40018).
class PortArgument {
public:
    PortArgument(long value) : value_(value) {}
    PortArgument(int value) : value_(static_cast<long>(value)) {}
    PortArgument(std::string_view text) : value_(std::string(text)) {}
    PortArgument(const char* text) : value_(std::string(text ? text : "")) {}
    PortArgument(const std::string& text) : value_(text) {}

    // The number; throws SocketError 40018 for text that is not numeric and 40014 for a
    // number too large to be one.
    long value(const char* source) const;

private:
    std::variant<long, std::string> value_;
};

} // namespace qel

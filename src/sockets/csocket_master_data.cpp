// CSocketMaster: SendData, GetData and PeekData. Text is converted at this edge between
// UTF-8 inside the program and code page 1250 on the wire.
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "sockets/cp1250_codec.h"
#include "sockets/csocket_master.h"
#include "sockets/mod_socket_master.h"
#include "sockets/socket_address.h"
#include "sockets/socket_errors.h"

namespace qel {

namespace {

// At most this many datagrams wait unsent; sendDatagram refuses the next one with
// wsaNoBufferSpace.
constexpr std::size_t datagramQueueLimit = 256;
// Longer payloads are refused with wsaMessageTooLong before anything is queued.
constexpr std::size_t largestDatagram = 65507;

// Views the caller's bytes as chars without copying, so both SendData overloads share sendBytes.
std::string_view asChars(std::span<const std::uint8_t> bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Without a maximum every available byte is taken, else the smaller of the two: 10 available with
// maxLen 4 gives 4, with maxLen 50 gives 10. checkMaxLen runs first, so the cast never sees a
// negative.
std::size_t takeCount(std::optional<long> maxLen, std::size_t available) {
    if (!maxLen) return available;
    return std::min(available, static_cast<std::size_t>(*maxLen));
}

// Zero passes here; each reader handles it in its own way.
void checkMaxLen(std::optional<long> maxLen, const char* source) {
    if (maxLen && *maxLen < 0) throw SocketError(errOutOfRange, source);
}

} // namespace

// --- Sending ---------------------------------------------------------------------------------

void CSocketMaster::SendData(std::string_view text) { sendBytes(utf8ToCp1250(text)); }

void CSocketMaster::SendData(std::span<const std::uint8_t> bytes) { sendBytes(asChars(bytes)); }

// TCP needs a connected socket, and an append that would pass sendBufferLimit is refused whole, so
// nothing is ever partly queued.
void CSocketMaster::sendBytes(std::string_view bytes) {
    if (protocol_ == SocketProtocol::Udp) {
        sendDatagram(bytes);
        return;
    }
    if (state_ != SocketState::Connected) throw SocketError(errWrongState, "CSocketMaster.SendData");
    if (bytes.empty()) return;
    if (sendBuffer_.size() + bytes.size() > sendBufferLimit)
        throw SocketError(wsaNoBufferSpace, "CSocketMaster.SendData");
    // Only an empty buffer starts a send here; a non-empty one already waits on the write notice,
    // which drains the new bytes with the rest.
    const bool wasEmpty = sendBuffer_.empty();
    sendBuffer_.append(bytes);
    if (wasEmpty) sendBufferedData();
}

void CSocketMaster::sendDatagram(std::string_view bytes) {
    const char* source = "CSocketMaster.SendData";
    // Checks run before any queueing, so a refused call leaves the queue unchanged.
    if (state_ != SocketState::Closed && state_ != SocketState::Open)
        throw SocketError(errWrongState, source);
    if (bytes.empty()) return;
    if (bytes.size() > largestDatagram)
        throw SocketError(wsaMessageTooLong, source);
    if (remotePort_ < 1 || remotePort_ > 65535) throw SocketError(errOutOfRange, source);
    if (remoteHost_.empty()) throw SocketError(errOutOfRange, "Invalid argument", source);
    if (datagrams_.size() >= datagramQueueLimit) throw SocketError(wsaNoBufferSpace, source);

    if (state_ == SocketState::Closed) {
        // Without a system socket the datagram is dropped silently; otherwise the socket is bound
        // once, on its first send.
        if (!socketExists()) return;
        bindSocket(source);
        setState(SocketState::Open);
    }
    Datagram d;
    d.bytes.assign(bytes);
    in_addr any{};
    d.to = makeEndpoint(any, static_cast<int>(remotePort_));
    if (const std::optional<in_addr> address = dottedAddress(remoteHost_)) {
        d.to.sin_addr = *address;
    } else {
        // A host name is looked up off this thread; the datagram waits for the answer.
        d.host = remoteHost_;
    }
    // Only one lookup runs at a time; later datagrams wait with their host set until
    // datagramLookupFinished starts the next lookup. The host is copied because d is moved into
    // the queue.
    const bool lookUp = !d.host.empty() && lookupId_ == 0;
    const std::string host = d.host;
    datagrams_.push_back(std::move(d));
    if (lookUp) startDatagramLookup(host);
    // Sends from the front up to the first datagram still waiting for its host, keeping order;
    // failures throw to this caller.
    sendQueuedDatagrams(true);
}

// --- Reading ---------------------------------------------------------------------------------

void CSocketMaster::checkReadable(const char* source) const {
    // TCP stays readable while Closing, so bytes that arrived before the peer closed can still be
    // taken.
    const bool readable = protocol_ == SocketProtocol::Tcp
                              ? (state_ == SocketState::Connected || state_ == SocketState::Closing)
                              : state_ == SocketState::Open;
    if (!readable) throw SocketError(errWrongState, source);
}

void CSocketMaster::GetData(std::string& text, std::optional<long> maxLen) {
    // Cleared first so a throwing read leaves the output empty.
    text.clear();
    text = cp1250ToUtf8(protocol_ == SocketProtocol::Udp ? takeDatagram(maxLen, true)
                                                         : takeData(maxLen, true));
}

void CSocketMaster::GetData(std::vector<std::uint8_t>& bytes, std::optional<long> maxLen) {
    bytes.clear();
    const std::string raw = protocol_ == SocketProtocol::Udp ? takeDatagram(maxLen, true)
                                                             : takeData(maxLen, true);
    bytes.assign(raw.begin(), raw.end());
}

void CSocketMaster::PeekData(std::string& text, std::optional<long> maxLen) {
    text.clear();
    text = cp1250ToUtf8(protocol_ == SocketProtocol::Udp ? takeDatagram(maxLen, false)
                                                         : takeData(maxLen, false));
}

void CSocketMaster::PeekData(std::vector<std::uint8_t>& bytes, std::optional<long> maxLen) {
    bytes.clear();
    const std::string raw = protocol_ == SocketProtocol::Udp ? takeDatagram(maxLen, false)
                                                             : takeData(maxLen, false);
    bytes.assign(raw.begin(), raw.end());
}

std::string CSocketMaster::takeData(std::optional<long> maxLen, bool remove) {
    const char* source = remove ? "CSocketMaster.GetData" : "CSocketMaster.PeekData";
    checkReadable(source);
    checkMaxLen(maxLen, source);
    const std::size_t count = takeCount(maxLen, receiveBuffer_.size());
    std::string out(receiveBuffer_.view(count));
    // Counts bytes handed out by peeks as well as reads.
    bytesCopiedOut_ += count;
    if (remove) receiveBuffer_.consume(count);
    return out;
}

// Nothing is consumed.
int CSocketMaster::LastByteReceived() const {
    if (protocol_ != SocketProtocol::Tcp || receiveBuffer_.empty()) return -1;
    return receiveBuffer_.data()[receiveBuffer_.size() - 1];
}

// One datagram per call: a MSG_TRUNC peek gives its full size, then up to maxLen bytes are read. A
// 100-byte datagram with maxLen 40 returns 40 bytes, and when removing, the kernel discards the
// other 60.
std::string CSocketMaster::takeDatagram(std::optional<long> maxLen, bool remove) {
    const char* source = remove ? "CSocketMaster.GetData" : "CSocketMaster.PeekData";
    checkReadable(source);
    checkMaxLen(maxLen, source);
    const ssize_t waiting = ::recv(fd_, nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    // Re-arms the read notices announceDatagram switched off, so the next datagram gets its
    // DataArrival.
    if (remove) {
        udpReadArmed_ = true;
        updateInterest();
    }
    // A failed size peek and a zero maximum are both reported as wsaMessageTooLong.
    if (waiting < 0 || (maxLen && *maxLen == 0))
        throw SocketError(wsaMessageTooLong, source);
    const std::size_t count = takeCount(maxLen, static_cast<std::size_t>(waiting));
    // At least one byte, so an empty datagram is still read, with count 0.
    std::string out(std::max<std::size_t>(count, 1), '\0');
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t got = ::recvfrom(fd_, out.data(), count, MSG_DONTWAIT | (remove ? 0 : MSG_PEEK),
                                   reinterpret_cast<sockaddr*>(&from), &length);
    if (got < 0) throw SocketError(wsaMessageTooLong, source);
    out.resize(std::min(static_cast<std::size_t>(got), count));
    if (from.sin_family == AF_INET) {
        // The sender becomes known; where later datagrams go stays the owner's choice.
        remoteHostIP_ = endpointOf(from).ip;
    }
    return out;
}

// UDP takes at most size bytes of one datagram; TCP returns an empty string and leaves the buffer
// untouched until size bytes are buffered.
std::string CSocketMaster::takeFixed(std::size_t size, bool remove) {
    if (protocol_ == SocketProtocol::Udp) return takeDatagram(static_cast<long>(size), remove);
    const char* source = remove ? "CSocketMaster.GetData" : "CSocketMaster.PeekData";
    checkReadable(source);
    if (receiveBuffer_.size() < size) return std::string();
    std::string out(receiveBuffer_.view(size));
    if (remove) receiveBuffer_.consume(size);
    return out;
}

} // namespace qel

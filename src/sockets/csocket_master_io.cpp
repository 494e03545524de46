// CSocketMaster: what happens when the reactor reports a socket ready: accepting,
// finishing a connect, receiving into the buffer and draining the send buffer.
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "sockets/csocket_master.h"
#include "sockets/mod_socket_master.h"
#include "sockets/socket_address.h"
#include "sockets/socket_errors.h"

namespace qel {

namespace {

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

bool outOfDescriptors(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

// One scratch block per thread for reads; it is copied into a buffer before any event runs.
std::vector<std::uint8_t>& scratchBlock(std::size_t size) {
    thread_local std::vector<std::uint8_t> block;
    if (block.size() < size) block.resize(size);
    return block;
}

} // namespace

void CSocketMaster::handleReady(int readyFlags) {
    const std::weak_ptr<int> alive = life_;
    switch (state_) {
    case SocketState::Listening:
        if (readyFlags & Reactor::Read) acceptConnection();
        break;
    case SocketState::Connecting:
        finishConnect();
        break;
    case SocketState::Connected:
        if (readyFlags & Reactor::Read) receiveIntoBuffer();
        if (alive.expired()) return;
        if ((readyFlags & Reactor::Write) &&
            (state_ == SocketState::Connected || state_ == SocketState::Closing))
            sendBufferedData();
        break;
    case SocketState::Closing:
        if (readyFlags & Reactor::Write) sendBufferedData();
        break;
    case SocketState::Open:
        if (protocol_ != SocketProtocol::Udp) break;
        if (readyFlags & Reactor::Write) sendQueuedDatagrams(false);
        if (alive.expired()) return;
        if ((readyFlags & Reactor::Read) && state_ == SocketState::Open) announceDatagram();
        break;
    default:
        updateInterest();  // nothing to hear about in this state
        break;
    }
}

// --- Listening -------------------------------------------------------------------------------

void CSocketMaster::acceptConnection() {
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const int handle = ::accept4(fd_, reinterpret_cast<sockaddr*>(&from), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (handle < 0) {
        // Out of descriptors the listener would be reported ready again at once: rest a
        // moment instead of spinning. Anything else (the caller gave up) is nothing to take.
        if (outOfDescriptors(errno)) pauseAccepting();
        return;
    }
    modSocketMaster* module = module_;
    module->holdAccepted(handle);

    // While the owner decides, the remote properties describe the caller.
    const std::string savedIP = remoteHostIP_;
    const long savedPort = remotePort_;
    const Endpoint caller = endpointOf(from);
    remoteHostIP_ = caller.ip;
    remotePort_ = caller.port;

    const bool alive = raise(events.ConnectionRequest, static_cast<long>(handle));
    module->closeHeld(handle);  // nobody accepted it
    if (alive && state_ == SocketState::Listening) {
        remoteHostIP_ = savedIP;
        remotePort_ = savedPort;
    }
}

void CSocketMaster::pauseAccepting() {
    acceptPaused_ = true;
    updateInterest();
    const std::weak_ptr<int> alive = life_;
    module_->reactor().addTimer(200, false, [this, alive] {
        if (alive.expired()) return;
        acceptPaused_ = false;
        updateInterest();
    });
}

// --- Connecting ------------------------------------------------------------------------------

void CSocketMaster::connectToIP(const in_addr& address, bool raiseToCaller) {
    const sockaddr_in endpoint = makeEndpoint(address, static_cast<int>(remotePort_));
    remoteHostIP_ = dottedText(address);
    int rc = ::connect(fd_, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint);
    while (rc != 0 && errno == EINTR)
        rc = ::connect(fd_, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint);
    if (rc == 0 || errno == EINPROGRESS || errno == EALREADY) {
        setState(SocketState::Connecting);  // connected or not, the write notice tells
        updateInterest();
        return;
    }
    const int number = winsockFromErrno(errno);
    if (number == wsaAddressNotAvailable && raiseToCaller) {
        releaseHandle();
        remoteHostIP_.clear();
        boundPort_ = 0;
        setState(SocketState::Closed);
        throw SocketError(number, "CSocketMaster.ConnectToIP");
    }
    raiseError(number, "CSocketMaster.ConnectToIP");
}

void CSocketMaster::finishConnect() {
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error == 0 && !peerEndpoint(fd_)) error = ECONNREFUSED;
    if (error != 0) {
        raiseError(winsockFromErrno(error), "CSocketMaster.PostSocket");
        return;
    }
    readPeerAddresses();
    setState(SocketState::Connected);
    updateInterest();
    raise(events.Connect);
}

// --- Receiving -------------------------------------------------------------------------------

void CSocketMaster::receiveIntoBuffer() {
    std::vector<std::uint8_t>& block = scratchBlock(receiveChunk_);
    const ssize_t n = ::recv(fd_, block.data(), receiveChunk_, 0);
    if (n > 0) {
        receiveBuffer_.append(block.data(), static_cast<std::size_t>(n));
        if (receiveBuffer_.size() > receiveLimit_) {
            // A peer that sends without end must not take all memory.
            raiseError(wsaNoBufferSpace, "CSocketMaster.RecvDataToBuffer");
            return;
        }
        raise(events.DataArrival, static_cast<long>(receiveBuffer_.size()));
        return;
    }
    if (n == 0) {
        peerClosed_ = true;
        setState(SocketState::Closing);
        updateInterest();
        raise(events.CloseSck);
        return;
    }
    if (wouldBlock(errno) || errno == EINTR) return;
    raiseError(winsockFromErrno(errno), "CSocketMaster.RecvDataToBuffer");
}

bool CSocketMaster::receiveWaiting() {
    std::vector<std::uint8_t>& block = scratchBlock(receiveChunk_);
    for (;;) {
        const ssize_t n = ::recv(fd_, block.data(), receiveChunk_, 0);
        if (n == 0) return false;
        if (n < 0) {
            if (errno == EINTR) continue;
            return wouldBlock(errno);  // a reset counts as the peer gone
        }
        receiveBuffer_.append(block.data(), static_cast<std::size_t>(n));
        if (receiveBuffer_.size() > receiveLimit_) {
            raiseError(wsaNoBufferSpace, "CSocketMaster.RecvDataToBuffer");
            return true;
        }
    }
}

void CSocketMaster::announceDatagram() {
    const ssize_t size = ::recv(fd_, nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    if (size < 0) {
        // Nothing waits, or an earlier datagram bounced (the error is cleared by reading it).
        return;
    }
    udpReadArmed_ = false;  // armed again by GetData, so an unread datagram does not spin
    updateInterest();
    raise(events.DataArrival, static_cast<long>(size));
}

// --- Sending ---------------------------------------------------------------------------------

void CSocketMaster::sendBufferedData() {
    if (sendBuffer_.empty()) {
        updateInterest();
        return;
    }
    long sent = 0;
    while (!sendBuffer_.empty()) {
        const std::size_t chunk = std::min(sendChunk_, sendBuffer_.size());
        const ssize_t n = ::send(fd_, sendBuffer_.data(), chunk, MSG_NOSIGNAL);
        if (n > 0) {
            sendBuffer_.consume(static_cast<std::size_t>(n));
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && wouldBlock(errno)) {
            updateInterest();  // the rest goes on the next write notice
            if (sent > 0)
                raise(events.SendProgress, sent, static_cast<long>(sendBuffer_.size()));
            return;
        }
        raiseError(winsockFromErrno(n < 0 ? errno : EPIPE), "CSocketMaster.SendBufferedData");
        return;
    }
    updateInterest();
    if (!raise(events.SendProgress, sent, 0L)) return;
    raise(events.SendComplete);
}

void CSocketMaster::sendQueuedDatagrams(bool raiseToCaller) {
    bool retried = false;
    while (!datagrams_.empty() && datagrams_.front().host.empty()) {
        const Datagram& d = datagrams_.front();
        const ssize_t n = ::sendto(fd_, d.bytes.data(), d.bytes.size(), MSG_NOSIGNAL,
                                   reinterpret_cast<const sockaddr*>(&d.to), sizeof d.to);
        if (n >= 0) {
            datagrams_.pop_front();
            continue;
        }
        if (errno == EINTR) continue;
        if (wouldBlock(errno)) break;
        // An earlier datagram bounced: the error belongs to it, so try this one again.
        if (errno == ECONNREFUSED && !retried) {
            retried = true;
            continue;
        }
        const int number = winsockFromErrno(errno);
        datagrams_.pop_front();
        updateInterest();
        if (raiseToCaller) throw SocketError(number, "CSocketMaster.SendData");
        raiseError(number, "CSocketMaster.SendBufferedData");
        return;
    }
    updateInterest();
}

} // namespace qel

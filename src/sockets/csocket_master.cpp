// CSocketMaster: properties, creation and binding, and the methods that change state.
#include "sockets/csocket_master.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "sockets/mod_socket_master.h"
#include "sockets/socket_address.h"
#include "sockets/socket_errors.h"

namespace qel {

namespace {

// UDP sockets use this as both chunk sizes instead of the system buffer sizes.
constexpr int largestDatagram = 65507;

// Properties and Bind allow 0 (any port); Connect passes 1 so a remote port must be real.
void checkPortRange(long port, long lowest, const char* source) {
    if (port < lowest || port > 65535) throw SocketError(errOutOfRange, source);
}

// Any failure reads as 0, which readTransferSizes takes as "keep the default".
int intOption(int fd, int option) {
    int value = 0;
    socklen_t length = sizeof value;
    if (getsockopt(fd, SOL_SOCKET, option, &value, &length) != 0) return 0;
    return value;
}

void setIntOption(int fd, int option, int value) {
    setsockopt(fd, SOL_SOCKET, option, &value, sizeof value);
}

} // namespace

// The receive limit is copied once here, so later changes on the module do not reach this object.
CSocketMaster::CSocketMaster(modSocketMaster& module)
    : module_(&module), receiveLimit_(module.receiveLimit) {
    module_->objectCreated();
}

CSocketMaster::~CSocketMaster() {
    // Nothing is reported while the object ends: its owners may already be gone.
    onStateChange = nullptr;
    // Cleared before CloseSck so the Closing and Closed changes it makes reach no handler.
    events = SocketEvents();
    CloseSck();
    module_->objectEnded();
}

// --- Properties --------------------------------------------------------------------------

void CSocketMaster::setProtocol(SocketProtocol protocol) {
    if (state_ != SocketState::Closed)
        throw SocketError(errInvalidOperation, "CSocketMaster.Protocol");
    protocol_ = protocol;
}

long CSocketMaster::LocalPort() const {
    // With LocalPort 0 the system picks the port at bind, e.g. 0 then bound to 50123 reads as
    // 50123.
    return (localPort_ == 0 && boundPort_ != 0) ? boundPort_ : localPort_;
}

void CSocketMaster::setLocalPort(long port) {
    if (state_ != SocketState::Closed)
        throw SocketError(errInvalidOperation, "CSocketMaster.LocalPort");
    checkPortRange(port, 0, "CSocketMaster.LocalPort");
    localPort_ = port;
}

std::string CSocketMaster::LocalIP() const {
    // Only a connected or closing socket has a definite local endpoint; otherwise the machine's
    // first address is reported.
    if (state_ == SocketState::Connected || state_ == SocketState::Closing)
        if (auto local = localEndpoint(fd_)) return local->ip;
    return firstLocalAddress();
}

std::string CSocketMaster::LocalHostName() const { return localHostName(); }

void CSocketMaster::setRemoteHost(const std::string& host) {
    // A UDP socket may change its target in any state.
    if (protocol_ == SocketProtocol::Tcp && state_ != SocketState::Closed)
        throw SocketError(errInvalidOperation, "CSocketMaster.RemoteHost");
    remoteHost_ = host;
}

void CSocketMaster::setRemotePort(long port) {
    if (protocol_ == SocketProtocol::Tcp && state_ != SocketState::Closed)
        throw SocketError(errInvalidOperation, "CSocketMaster.RemotePort");
    checkPortRange(port, 0, "CSocketMaster.RemotePort");
    remotePort_ = port;
}

long CSocketMaster::BytesReceived() const {
    // TCP counts what is already buffered; UDP asks the system how much is waiting, 0 without a
    // socket or when the query fails.
    if (protocol_ == SocketProtocol::Tcp) return static_cast<long>(receiveBuffer_.size());
    int waiting = 0;
    if (fd_ < 0 || ioctl(fd_, FIONREAD, &waiting) != 0) return 0;
    return waiting;
}

// --- Creation and binding ----------------------------------------------------------------

bool CSocketMaster::socketExists() {
    // An existing descriptor is reused, e.g. the one Bind made before Listen. On failure the Error
    // event is raised and callers return without throwing.
    if (fd_ >= 0) return true;
    const int type = protocol_ == SocketProtocol::Tcp ? SOCK_STREAM : SOCK_DGRAM;
    const int fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        raiseError(winsockFromErrno(errno), "CSocketMaster.SocketExists");
        return false;
    }
    fd_ = fd;
    if (protocol_ == SocketProtocol::Tcp) {
        // Rebinding a port with connections still in TIME_WAIT works on the platform the
        // owners were written for; it does not let two listeners share a port here.
        setIntOption(fd_, SO_REUSEADDR, 1);
        readTransferSizes();
    } else {
        setIntOption(fd_, SO_BROADCAST, 1);
        receiveChunk_ = sendChunk_ = largestDatagram;
    }
    // Registration is what lets the module route reactor readiness for fd_ to this object.
    module_->registerHandle(fd_, this);
    return true;
}

void CSocketMaster::readTransferSizes() {
    const int receive = intOption(fd_, SO_RCVBUF);
    const int send = intOption(fd_, SO_SNDBUF);
    if (receive > 0) receiveChunk_ = static_cast<std::size_t>(receive);
    if (send > 0) sendChunk_ = static_cast<std::size_t>(send);
}

void CSocketMaster::bindSocket(const char* source) {
    // A bindAddress_ that is not dotted falls back to any address without an error.
    in_addr address{};
    address.s_addr = htonl(INADDR_ANY);
    if (!bindAddress_.empty())
        if (auto dotted = dottedAddress(bindAddress_)) address = *dotted;
    const sockaddr_in endpoint = makeEndpoint(address, static_cast<int>(localPort_));
    // The descriptor is released and the state reset to Closed before throwing, so the object can
    // be used again.
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) != 0) {
        const int number = winsockFromErrno(errno);
        releaseHandle();
        setState(SocketState::Closed);
        throw SocketError(number, source);
    }
    // boundPort_ records the port the system actually chose, which LocalPort reports.
    if (auto local = localEndpoint(fd_)) boundPort_ = local->port;
}

void CSocketMaster::releaseHandle() {
    if (fd_ < 0) return;
    // Unregistered before closing so the module holds no entry for a number the system may hand
    // out again.
    module_->unregisterHandle(fd_);
    ::close(fd_);
    fd_ = -1;
}

void CSocketMaster::setState(SocketState state) {
    // A change to the same state is not reported.
    if (state_ == state) return;
    state_ = state;
    if (onStateChange) onStateChange(state);
}

void CSocketMaster::updateInterest() {
    if (fd_ < 0) return;
    int interest = 0;
    const bool sending = !sendBuffer_.empty();
    // Listening waits for reads unless paused; Connecting waits for writable, where a non-blocking
    // connect completes; Connected always reads and writes only with data pending; Closing only
    // flushes; UDP Open reads while armed and writes only once the front datagram's address is
    // known. Error and Closed watch nothing.
    switch (state_) {
    case SocketState::Listening:
        interest = acceptPaused_ ? 0 : Reactor::Read;
        break;
    case SocketState::Connecting:
        interest = Reactor::Write;
        break;
    case SocketState::Connected:
        interest = Reactor::Read | (sending ? Reactor::Write : 0);
        break;
    case SocketState::Closing:
        interest = sending ? Reactor::Write : 0;
        break;
    case SocketState::Open:
        if (protocol_ == SocketProtocol::Udp) {
            if (udpReadArmed_) interest |= Reactor::Read;
            if (!datagrams_.empty() && datagrams_.front().host.empty()) interest |= Reactor::Write;
        }
        break;
    default:
        break;
    }
    module_->reactor().setInterest(fd_, interest);
}

bool CSocketMaster::raiseError(int number, const char* source) {
    // State is Error and interest dropped before the handler runs.
    setState(SocketState::Error);
    updateInterest();
    SocketErrorEvent error;
    error.Number = number;
    error.Description = errorDescription(number);
    error.Source = source;
    // Kept in a local because the handler may destroy this object; the message box is still shown
    // unless the handler set CancelDisplay.
    modSocketMaster* module = module_;
    const bool alive = raise(events.Error, std::ref(error));
    if (!error.CancelDisplay && module->showErrorBox)
        module->showErrorBox(error.Description, error.Source);
    return alive;
}

// --- Methods -------------------------------------------------------------------------------

void CSocketMaster::Connect(std::optional<std::string> remoteHost,
                            std::optional<PortArgument> remotePort) {
    const char* source = "CSocketMaster.Connect";
    if (state_ != SocketState::Closed) throw SocketError(errInvalidOperation, source);
    // A port argument overrides the property; the host property changes only when a host is given.
    const long port = remotePort ? remotePort->value(source) : remotePort_;
    checkPortRange(port, 1, source);
    if (remoteHost) remoteHost_ = *remoteHost;
    remotePort_ = port;

    if (!socketExists()) return;
    bindSocket(source);
    // UDP has no connection: Connect only binds and opens, and the remote host and port serve as
    // the default target.
    if (protocol_ == SocketProtocol::Udp) {
        setState(SocketState::Open);
        updateInterest();
        return;
    }
    // A dotted address connects at once; a name starts an asynchronous lookup.
    if (auto address = dottedAddress(remoteHost_)) {
        connectToIP(*address, true);
        return;
    }
    startLookup(remoteHost_);
}

void CSocketMaster::Listen() {
    const char* source = "CSocketMaster.Listen";
    if (state_ != SocketState::Closed && state_ != SocketState::Open)
        throw SocketError(errInvalidOperation, source);
    if (protocol_ != SocketProtocol::Tcp) throw SocketError(errWrongState, source);
    if (!socketExists()) return;
    // From Open the socket is already bound by Bind, so binding again is skipped; UDP was refused
    // with 40018 above.
    if (state_ == SocketState::Closed) bindSocket(source);
    if (::listen(fd_, 5) != 0) {
        const int number = winsockFromErrno(errno);
        releaseHandle();
        setState(SocketState::Closed);
        throw SocketError(number, source);
    }
    setState(SocketState::Listening);
    updateInterest();
}

void CSocketMaster::Accept(long requestID) {
    const char* source = "CSocketMaster.Accept";
    if (state_ != SocketState::Closed) throw SocketError(errInvalidOperation, source);
    const int handle = static_cast<int>(requestID);
    // A requestID is first taken as the handle of a connection the module holds for a
    // ConnectionRequest; takeOver moves it into this object.
    if (std::unique_ptr<CSocketMaster> holder = module_->releaseHeld(handle)) {
        takeOver(*holder);
        return;
    }
    // Otherwise it must be a descriptor no object owns, checked to be a connected stream and
    // switched to non-blocking before adoption.
    if (requestID < 0 || module_->ownerOf(handle) != nullptr)
        throw SocketError(errWrongState, source);
    // Adopt a connection made elsewhere; only a connected stream socket will do.
    int type = 0;
    socklen_t length = sizeof type;
    if (getsockopt(handle, SOL_SOCKET, SO_TYPE, &type, &length) != 0)
        throw SocketError(winsockFromErrno(errno), source);
    if (type != SOCK_STREAM) throw SocketError(errWrongState, source);
    if (!peerEndpoint(handle)) throw SocketError(winsockFromErrno(ENOTCONN), source);
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) | O_NONBLOCK);
    protocol_ = SocketProtocol::Tcp;
    fd_ = handle;
    readTransferSizes();
    module_->registerHandle(fd_, this);
    readPeerAddresses();
    setState(SocketState::Connected);
    updateInterest();
}

void CSocketMaster::Bind(std::optional<PortArgument> localPort,
                         std::optional<std::string> localIP) {
    const char* source = "CSocketMaster.Bind";
    if (state_ != SocketState::Closed) throw SocketError(errInvalidOperation, source);
    const long port = localPort ? localPort->value(source) : localPort_;
    checkPortRange(port, 0, source);
    // An omitted IP binds to any address.
    const std::string ip = localIP.value_or(std::string());
    // Only dotted addresses: looking a name up here would wait on DNS.
    if (!ip.empty() && !dottedAddress(ip))
        throw SocketError(errOutOfRange, "Invalid argument", source);
    localPort_ = port;
    bindAddress_ = ip;
    if (!socketExists()) return;
    bindSocket(source);
    setState(SocketState::Open);
    updateInterest();
}

void CSocketMaster::CloseSck() {
    // Without a descriptor nothing happens, not even a state change.
    if (fd_ < 0) return;
    // Passing through Closing means onStateChange sees both steps. Ports, remote host and Tag
    // survive; buffers, lookup and flags return to their starting values.
    setState(SocketState::Closing);
    if (lookupId_ != 0) {
        module_->lookups().cancel(lookupId_);
        lookupId_ = 0;
    }
    releaseHandle();
    boundPort_ = 0;
    remoteHostIP_.clear();
    receiveBuffer_.clear();
    sendBuffer_.clear();
    datagrams_.clear();
    peerClosed_ = false;
    udpReadArmed_ = true;
    acceptPaused_ = false;
    setState(SocketState::Closed);
}

// --- Accepted connections ------------------------------------------------------------------

void CSocketMaster::readPeerAddresses() {
    // Fields stay as they were when the system cannot report an endpoint.
    if (auto local = localEndpoint(fd_)) boundPort_ = local->port;
    if (auto peer = peerEndpoint(fd_)) {
        remoteHostIP_ = peer->ip;
        remotePort_ = peer->port;
    }
}

void CSocketMaster::adoptAccepted(int handle) {
    protocol_ = SocketProtocol::Tcp;
    fd_ = handle;
    readTransferSizes();
    module_->registerHandle(fd_, this);
    readPeerAddresses();
    setState(SocketState::Connected);
    updateInterest();
}

// The holder's fd_ is set to -1 so its own CloseSck later leaves the descriptor alone. A holder
// already closing or failed counts as a closed peer.
void CSocketMaster::takeOver(CSocketMaster& holder) {
    protocol_ = SocketProtocol::Tcp;
    fd_ = holder.fd_;
    holder.fd_ = -1;
    receiveChunk_ = holder.receiveChunk_;
    sendChunk_ = holder.sendChunk_;
    receiveBuffer_ = std::move(holder.receiveBuffer_);
    peerClosed_ = holder.peerClosed_ || holder.state_ == SocketState::Closing ||
                  holder.state_ == SocketState::Error;
    module_->registerHandle(fd_, this);
    readPeerAddresses();
    setState(SocketState::Connected);
    // What is already waiting in the system counts as having arrived before Accept.
    if (!peerClosed_) peerClosed_ = !receiveWaiting();
    if (state_ != SocketState::Connected) return;  // the receive limit was passed
    updateInterest();

    // Buffered bytes are announced before any close so the handler can read them; if the handler
    // destroyed this object, nothing more runs.
    if (!receiveBuffer_.empty())
        if (!raise(events.DataArrival, static_cast<long>(receiveBuffer_.size()))) return;
    // Rechecked because the DataArrival handler may have closed or changed the socket.
    if (peerClosed_ && state_ == SocketState::Connected) {
        setState(SocketState::Closing);
        updateInterest();
        raise(events.CloseSck);
    }
}

} // namespace qel

// CSocketMaster: host names are looked up on a worker thread; the answer comes back
// through the reactor and continues the connect (or the datagrams waiting for it).
#include <cerrno>
#include <new>
#include <system_error>

#include "sockets/csocket_master.h"
#include "sockets/mod_socket_master.h"
#include "sockets/socket_address.h"
#include "sockets/socket_errors.h"

namespace qel {

namespace {

// Errno failures map through winsockFromErrno; any other category becomes wsaNoBufferSpace.
int startFailureNumber(const std::system_error& e) {
    return e.code().category() == std::generic_category() ? winsockFromErrno(e.code().value())
                                                          : wsaNoBufferSpace;
}

} // namespace

void CSocketMaster::startLookup(const std::string& host) {
    // Set before starting, so lookupFinished can tell the answer is still wanted.
    setState(SocketState::ResolvingHost);
    // The weak pointer drops the answer if this object is gone before it arrives.
    const std::weak_ptr<int> alive = life_;
    try {
        lookupId_ = module_->lookups().start(host, [this, alive](const LookupResult& result) {
            if (!alive.expired()) lookupFinished(result);
        });
    } catch (const std::bad_alloc&) {
        releaseHandle();
        setState(SocketState::Closed);
        throw SocketError(errOutOfMemory, "CSocketMaster.ResolveIfHostname");
    } catch (const std::system_error& e) {
        raiseError(startFailureNumber(e), "CSocketMaster.ResolveIfHostname");
    }
}

void CSocketMaster::lookupFinished(const LookupResult& result) {
    lookupId_ = 0;
    // A close or new connect meanwhile changed the state, so the answer is ignored.
    if (state_ != SocketState::ResolvingHost) return;
    if (result.error != 0) {
        raiseError(result.error, "CSocketMaster.ConnectToIP");
        return;
    }
    const std::optional<in_addr> address = dottedAddress(result.address);
    if (!address) {
        raiseError(wsaHostNotFound, "CSocketMaster.ConnectToIP");
        return;
    }
    setState(SocketState::HostResolved);
    // No caller waits at this point, so every connect failure becomes an Error event rather than a
    // throw.
    connectToIP(*address, false);
}

void CSocketMaster::startDatagramLookup(const std::string& host) {
    const std::weak_ptr<int> alive = life_;
    try {
        // The host is captured to match the answer to the queued datagrams naming it.
        lookupId_ = module_->lookups().start(host, [this, alive, host](const LookupResult& r) {
            if (!alive.expired()) datagramLookupFinished(host, r);
        });
    } catch (const std::bad_alloc&) {
        // The queued datagrams can no longer be resolved, so the whole queue is dropped.
        datagrams_.clear();
        throw SocketError(errOutOfMemory, "CSocketMaster.ResolveIfHostname");
    } catch (const std::system_error& e) {
        datagrams_.clear();
        raiseError(startFailureNumber(e), "CSocketMaster.ResolveIfHostname");
    }
}

void CSocketMaster::datagramLookupFinished(const std::string& host, const LookupResult& result) {
    lookupId_ = 0;
    const std::optional<in_addr> address =
        result.error == 0 ? dottedAddress(result.address) : std::nullopt;
    // Datagrams for this host take the address, or are dropped when the lookup failed; others
    // wait. With queue A(x), B(y), C(x) and x resolved, A and C get the address, a lookup for y
    // starts and A is sent, while B holds C back.
    for (auto it = datagrams_.begin(); it != datagrams_.end();) {
        if (it->host != host) {
            ++it;
        } else if (address) {
            it->to.sin_addr = *address;
            it->host.clear();
            ++it;
        } else {
            it = datagrams_.erase(it);
        }
    }
    if (!address) {
        raiseError(result.error != 0 ? result.error : wsaHostNotFound,
                   "CSocketMaster.SendBufferedData");
        return;
    }
    for (const Datagram& d : datagrams_) {
        if (!d.host.empty()) {
            startDatagramLookup(d.host);
            break;
        }
    }
    sendQueuedDatagrams(false);
}

} // namespace qel

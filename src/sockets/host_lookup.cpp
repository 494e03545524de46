/*
 * Runs host name lookups on detached worker threads and hands each answer back on the reactor's
 * thread. start records the callback under a fresh id and spawns a worker that shares the Mailbox;
 * the worker posts its result through the reactor, and finish calls the callback at most once. The
 * destructor clears the Mailbox under its mutex, so later workers post nothing and already posted
 * tasks skip finish.
 */
#include "sockets/host_lookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include <cerrno>
#include <mutex>
#include <thread>
#include <utility>

#include "sockets/socket_address.h"
#include "sockets/socket_errors.h"

namespace qel {

struct HostLookups::Mailbox {
    std::mutex mutex;
    Reactor* reactor = nullptr;    // read by workers under the mutex
    HostLookups* owner = nullptr;  // read on the reactor's thread only
};

LookupResult systemLookup(const std::string& host) {
    addrinfo hints{};
    // The stream type keeps one entry per address instead of one per socket type.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    LookupResult result;
    if (rc != 0) {
        result.error = winsockFromLookup(rc, errno);
        return result;
    }
    for (addrinfo* it = list; it != nullptr; it = it->ai_next) {
        if (it->ai_family == AF_INET) {
            result.address = dottedText(reinterpret_cast<sockaddr_in*>(it->ai_addr)->sin_addr);
            break;
        }
    }
    freeaddrinfo(list);
    // A successful answer with no IPv4 entry still counts as a failure.
    if (result.address.empty()) result.error = 11004;
    return result;
}

HostLookups::HostLookups(Reactor& reactor)
    : mailbox_(std::make_shared<Mailbox>()), lookup_(systemLookup) {
    mailbox_->reactor = &reactor;
    mailbox_->owner = this;
}

HostLookups::~HostLookups() {
    std::lock_guard<std::mutex> lock(mailbox_->mutex);
    mailbox_->reactor = nullptr;
    mailbox_->owner = nullptr;
}

void HostLookups::setLookupFunction(LookupFunction lookup) {
    // An empty function restores the system lookup.
    lookup_ = lookup ? std::move(lookup) : LookupFunction(systemLookup);
}

std::uint64_t HostLookups::start(const std::string& host, Done done) {
    // Ids start at 1, so 0 never names a lookup.
    const std::uint64_t id = nextId_++;
    pending_[id] = std::move(done);
    try {
        // The worker takes its own copies of the lookup function and host, so replacing the
        // function later leaves running lookups alone.
        std::thread worker([mailbox = mailbox_, lookup = lookup_, host, id] {
            LookupResult result;
            try {
                result = lookup(host);
            } catch (...) {
                result.error = 11003;
            }
            std::lock_guard<std::mutex> lock(mailbox->mutex);
            if (mailbox->reactor == nullptr) return;
            mailbox->reactor->post([mailbox, id, result] {
                if (mailbox->owner != nullptr) mailbox->owner->finish(id, result);
            });
        });
        worker.detach();  // a slow DNS answer must not hold up closing a socket
    } catch (...) {
        pending_.erase(id);
        throw;
    }
    return id;
}

void HostLookups::cancel(std::uint64_t id) { pending_.erase(id); }

void HostLookups::finish(std::uint64_t id, const LookupResult& result) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;  // cancelled: the socket was closed meanwhile
    // Removed before the call, so the callback may start or cancel lookups itself.
    Done done = std::move(it->second);
    pending_.erase(it);
    done(result);
}

} // namespace qel

#pragma once
// Name lookups off the reactor's thread: each runs getaddrinfo on a worker thread and posts
// its answer back through the reactor, so the UI thread never waits on DNS.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "sockets/reactor.h"

namespace qel {

struct LookupResult {
    int error = 0;        // 0, or the Windows Sockets number of the failure (11001, ...)
    std::string address;  // the first IPv4 address, dotted
};

// Runs on a worker thread; must not touch the reactor's objects.
using LookupFunction = std::function<LookupResult(const std::string& host)>;

// The system's lookup: getaddrinfo for IPv4.
LookupResult systemLookup(const std::string& host);

// The table of pending lookups.
class HostLookups {
public:
    using Done = std::function<void(const LookupResult&)>;

    explicit HostLookups(Reactor& reactor);
    ~HostLookups();
    HostLookups(const HostLookups&) = delete;
    HostLookups& operator=(const HostLookups&) = delete;

    // Starts a lookup; done runs later on the reactor's thread unless cancelled first.
    // Throws std::system_error when no worker can be started.
    std::uint64_t start(const std::string& host, Done done);
    void cancel(std::uint64_t id);
    std::size_t pending() const { return pending_.size(); }

    void setLookupFunction(LookupFunction lookup);

private:
    // Shared with the workers: they post through it while the table still exists.
    struct Mailbox;
    void finish(std::uint64_t id, const LookupResult& result);

    std::shared_ptr<Mailbox> mailbox_;
    std::map<std::uint64_t, Done> pending_;
    std::uint64_t nextId_ = 1;
    LookupFunction lookup_;
};

} // namespace qel

#pragma once
// modSocketMaster: the registry behind every socket of one reactor (one per UI thread):
// the live socket objects, which object owns which system handle, the pending name lookups
// and the accepted connections not yet taken by an owner. Notifications from the reactor
// are routed here to the owning object. It must outlive its sockets, and the reactor must
// outlive it.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "sockets/host_lookup.h"
#include "sockets/reactor.h"

namespace qel {

class CSocketMaster;

// The receive buffer of a TCP socket may hold this much before the socket fails (10055).
inline constexpr std::size_t defaultReceiveLimit = 8u << 20;
// The send buffer takes at most this much unsent data; more raises 10055 to the caller.
inline constexpr std::size_t sendBufferLimit = 64u << 20;

class modSocketMaster {
public:
    explicit modSocketMaster(Reactor& reactor);
    ~modSocketMaster();
    modSocketMaster(const modSocketMaster&) = delete;
    modSocketMaster& operator=(const modSocketMaster&) = delete;

    Reactor& reactor() { return *reactor_; }
    HostLookups& lookups() { return lookups_; }

    std::size_t liveSockets() const { return liveSockets_; }
    std::size_t registeredHandles() const { return owners_.size(); }
    std::size_t heldConnections() const { return held_.size(); }
    std::size_t pendingLookups() const { return lookups_.pending(); }
    CSocketMaster* ownerOf(int handle) const;

    // Tests replace the system's name lookup (never the network beyond loopback).
    void setLookupFunction(LookupFunction lookup) { lookups_.setLookupFunction(std::move(lookup)); }

    // Shown when an Error handler clears CancelDisplay: (description, source as title).
    std::function<void(const std::string& text, const std::string& title)> showErrorBox;

    // The receive limit given to new sockets.
    std::size_t receiveLimit = defaultReceiveLimit;

private:
    friend class CSocketMaster;

    void objectCreated() { ++liveSockets_; }
    void objectEnded() { --liveSockets_; }
    void registerHandle(int handle, CSocketMaster* owner);
    void unregisterHandle(int handle);
    void dispatch(int handle, int readyFlags);

    // Accepted connections waiting for an owner during ConnectionRequest.
    void holdAccepted(int handle);
    std::unique_ptr<CSocketMaster> releaseHeld(int handle);
    void closeHeld(int handle);

    Reactor* reactor_;
    HostLookups lookups_;
    std::size_t liveSockets_ = 0;
    std::map<int, CSocketMaster*> owners_;
    std::map<int, std::unique_ptr<CSocketMaster>> held_;
};

} // namespace qel

/*
 * Routes reactor readiness notices, by system handle, to the CSocketMaster registered for it, and
 * parks accepted connections in held_ while ConnectionRequest handlers decide; any connection
 * still held afterwards is closed.
 */
#include "sockets/mod_socket_master.h"

#include "sockets/csocket_master.h"

namespace qel {

modSocketMaster::modSocketMaster(Reactor& reactor) : reactor_(&reactor), lookups_(reactor) {}

modSocketMaster::~modSocketMaster() {
    // Clearing in the body runs before any member is destroyed.
    held_.clear();  // closes connections nobody took
}

CSocketMaster* modSocketMaster::ownerOf(int handle) const {
    auto it = owners_.find(handle);
    return it == owners_.end() ? nullptr : it->second;
}

void modSocketMaster::registerHandle(int handle, CSocketMaster* owner) {
    // Registering a known handle again only swaps its owner; the reactor watch is installed once.
    const bool known = owners_.count(handle) != 0;
    owners_[handle] = owner;
    if (!known) reactor_->watch(handle, [this, handle](int flags) { dispatch(handle, flags); });
}

void modSocketMaster::unregisterHandle(int handle) {
    owners_.erase(handle);
    reactor_->unwatch(handle);
}

void modSocketMaster::dispatch(int handle, int readyFlags) {
    CSocketMaster* owner = ownerOf(handle);
    if (owner == nullptr) {
        reactor_->unwatch(handle);  // nobody's: stop hearing about it
        return;
    }
    owner->handleReady(readyFlags);
}

void modSocketMaster::holdAccepted(int handle) {
    // An untaken connection is closed by closeHeld or by the destructor's clear.
    auto holder = std::make_unique<CSocketMaster>(*this);
    holder->adoptAccepted(handle);
    held_[handle] = std::move(holder);
}

std::unique_ptr<CSocketMaster> modSocketMaster::releaseHeld(int handle) {
    auto it = held_.find(handle);
    // Null when the handle was already taken or never held.
    if (it == held_.end()) return nullptr;
    std::unique_ptr<CSocketMaster> holder = std::move(it->second);
    held_.erase(it);
    return holder;
}

void modSocketMaster::closeHeld(int handle) {
    std::unique_ptr<CSocketMaster> holder = releaseHeld(handle);
    if (holder) holder->CloseSck();
}

} // namespace qel

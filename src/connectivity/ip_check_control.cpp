/*
 * Reads the IPv4 addresses of the interfaces that are up and sorts them into external, internal
 * and other addresses. The address source is injected and defaults to interfaceAddresses, so
 * checkIPs can also be fed a fixed list.
 */
#include "connectivity/ip_check_control.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "connectivity/address_rules.h"
#include "sockets/socket_address.h"

namespace qel::connectivity {

std::optional<std::vector<std::string>> interfaceAddresses() {
    ifaddrs* list = nullptr;
    // A failed read yields nothing, and checkIPs turns that into Error in all three fields.
    if (getifaddrs(&list) != 0) return std::nullopt;
    std::vector<std::string> found;
    std::vector<std::string> loopback;
    for (ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET) continue;
        if (!(it->ifa_flags & IFF_UP)) continue;
        const std::string text = dottedText(reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr);
        (it->ifa_flags & IFF_LOOPBACK ? loopback : found).push_back(text);
    }
    freeifaddrs(list);
    // Loopback addresses are used only when no other interface is up, for example on a machine
    // with just 127.0.0.1.
    if (found.empty()) found = loopback;
    if (found.empty()) return std::nullopt;
    return found;
}

IPcheckControl::IPcheckControl(HostAddressSource source) : source_(std::move(source)) {}

void IPcheckControl::setAll(const std::string& text) {
    externalIP = text;
    InternalIP = text;
    OtherIPs = text;
}

bool IPcheckControl::checkIPs(const std::string& localAddress) {
    const std::optional<std::vector<std::string>> addresses = source_ ? source_() : std::nullopt;
    if (!addresses || addresses->empty()) {
        setAll(ErrorIP);
        return false;
    }
    // The earlier values stay unless an address below replaces them.
    std::string lastPrivate;
    for (const std::string& address : *addresses) {
        const bool isPublic = is_valid_extIP(address);
        // A private address becomes internal only when it equals the socket's local address; every
        // private one is also kept as lastPrivate, so the fallback is the last one in list order.
        if (address == localAddress && !isPublic) InternalIP = address;
        if (isPublic) externalIP = address;
        else lastPrivate = address;
    }
    if (is_valid_extIP(localAddress)) externalIP = localAddress;
    if (!beginsWithNonZeroNumber(InternalIP) && beginsWithNonZeroNumber(lastPrivate)) InternalIP = lastPrivate;
    if (!beginsWithNonZeroNumber(InternalIP)) InternalIP = NoIP;
    if (!beginsWithNonZeroNumber(externalIP)) externalIP = NoIP;

    OtherIPs.clear();
    for (const std::string& address : *addresses)
        if (address != InternalIP && address != externalIP) OtherIPs += address + "\r\n";
    if (OtherIPs.empty()) OtherIPs = NoIP;
    return true;
}

} // namespace qel::connectivity

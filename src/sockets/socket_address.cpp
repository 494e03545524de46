/*
 * Converts between dotted IPv4 text and sockaddr_in or Endpoint values with inet_pton and
 * inet_ntop. It reads the local and peer endpoints of a socket descriptor, and finds the host name
 * and first usable interface address without network lookups. Each lookup returns nullopt or a
 * fixed fallback rather than throwing.
 */
#include "sockets/socket_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace qel {

std::optional<in_addr> dottedAddress(std::string_view text) {
    // Fifteen characters is the longest dotted quad, so longer text is rejected before it is
    // copied.
    if (text.empty() || text.size() > 15) return std::nullopt;
    // inet_pton needs a null-terminated string, which a string_view does not guarantee.
    const std::string copy(text);
    in_addr address{};
    if (inet_pton(AF_INET, copy.c_str(), &address) != 1) return std::nullopt;
    return address;
}

std::string dottedText(const in_addr& address) {
    char buffer[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, buffer, sizeof buffer);
    return buffer;
}

sockaddr_in makeEndpoint(const in_addr& address, int port) {
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_addr = address;
    // The port is stored in network byte order; endpointOf turns it back with ntohs.
    endpoint.sin_port = htons(static_cast<std::uint16_t>(port));
    return endpoint;
}

Endpoint endpointOf(const sockaddr_in& address) {
    return Endpoint{dottedText(address.sin_addr), ntohs(address.sin_port)};
}

std::optional<Endpoint> localEndpoint(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // Negative, unbound or non-IPv4 descriptors all give nullopt.
    if (fd < 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        address.sin_family != AF_INET)
        return std::nullopt;
    return endpointOf(address);
}

std::optional<Endpoint> peerEndpoint(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (fd < 0 || getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        address.sin_family != AF_INET)
        return std::nullopt;
    return endpointOf(address);
}

std::string localHostName() {
    char name[HOST_NAME_MAX + 1] = {};
    // One byte is held back so the name stays terminated even if gethostname truncates it.
    if (gethostname(name, sizeof name - 1) != 0) return "localhost";
    return name;
}

std::string firstLocalAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return "127.0.0.1";
    std::string found = "127.0.0.1";
    for (ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET) continue;
        if (!(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
        found = dottedText(reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr);
        break;
    }
    // The list is freed on every path after a successful getifaddrs; the early return comes before
    // any list exists.
    freeifaddrs(list);
    return found;
}

} // namespace qel

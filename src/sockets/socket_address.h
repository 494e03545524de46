#pragma once
// IPv4 addresses in the dotted form the rest of the system uses, and the local host's name
// and address. Nothing here waits on the network.
#include <netinet/in.h>

#include <optional>
#include <string>
#include <string_view>

namespace qel {

// The address when text is a dotted IPv4 address, else nothing (a host name to look up).
std::optional<in_addr> dottedAddress(std::string_view text);
std::string dottedText(const in_addr& address);

sockaddr_in makeEndpoint(const in_addr& address, int port);

struct Endpoint {
    std::string ip;
    int port = 0;
};
std::optional<Endpoint> localEndpoint(int fd);
std::optional<Endpoint> peerEndpoint(int fd);
Endpoint endpointOf(const sockaddr_in& address);

std::string localHostName();
// The first IPv4 address of an interface that is up and not loopback, else "127.0.0.1".
// Read from the interfaces rather than by looking the host name up, which may wait on DNS.
std::string firstLocalAddress();

} // namespace qel

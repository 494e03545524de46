/*
 * Parses a "host:port" setting for the UPnP search.
 */
#include "connectivity/server_addresses.h"

#include "connectivity/upnp_reply.h"

namespace qel::connectivity {

UpnpSettings discoverySetting(const std::string& text) {
    UpnpSettings settings;
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return settings;
    const auto port = portNumber(text.substr(colon + 1));
    if (!port) return settings;
    settings.discoveryHost = text.substr(0, colon);
    settings.discoveryPort = *port;
    return settings;
}

} // namespace qel::connectivity

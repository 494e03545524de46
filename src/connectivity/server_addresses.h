#pragma once
// What a server start does about addresses: the address check that fills the connection
// panel's frames, and the router's port mapping when no public address was found. One per
// table window; the window shows the fields and wires the client's outputs.
#include <memory>
#include <string>

#include "connectivity/address_fields.h"
#include "connectivity/ip_check_control.h"
#include "connectivity/nat_route.h"
#include "connectivity/upnp_client.h"

namespace qel::connectivity {

class ServerAddresses {
    std::unique_ptr<NatRoute> platform_;  // made before the client that uses it

public:
    ServerAddresses(Host& host, modSocketMaster& sockets, const bool& abortFlag,
                    std::unique_ptr<NatRoute> platform = systemNatRoute(),
                    HostAddressSource source = interfaceAddresses)
        : platform_(std::move(platform)), check(std::move(source)), upnp(host, sockets, abortFlag, fields, *platform_) {}

    AddressFields fields;
    IPcheckControl check;
    UpnpClient upnp;
    // "Try UPnP port mapping".
    bool tryUpnp = true;

    // The address check with the local address and port of the connection's socket.
    void checkAddresses(const std::string& localAddress, long localPort) {
        check.checkIPs(localAddress);
        fields.fillFrom(check, localPort);
    }

    // A server without a public address of its own asks the router, when the option is on.
    void mapServerPort() {
        if (tryUpnp && fields.IPext == NoIP) upnp.mapServerPort();
    }
};

// "host:port" of a setting; the default when the text is not of that form.
UpnpSettings discoverySetting(const std::string& text);

} // namespace qel::connectivity

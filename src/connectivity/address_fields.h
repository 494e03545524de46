#pragma once
// The values of the connection panel's address frames: external, internal and other
// addresses and the port. The address check fills them; the router's answer may later
// replace the external one.
#include <string>

#include "connectivity/ip_check_control.h"

namespace qel::connectivity {

struct AddressFields {
    std::string IPext = "uknown";
    std::string IPint = "uknown";
    std::string IPot = "uknown\r\n";
    std::string portek = "uknown";

    // The address check's results and the socket's local port.
    void fillFrom(const IPcheckControl& check, long localPort) {
        IPext = check.externalIP;
        IPint = check.InternalIP;
        IPot = check.OtherIPs;
        portek = std::to_string(localPort);
    }
};

} // namespace qel::connectivity

#pragma once
// The words of address discovery and port mapping in both languages, kept together here
// until they join the program's text catalogue.
#include <string>

namespace qel::connectivity {

enum class AddressText {
    Waiting,           // panel status while the router is searched for
    Connecting,        // panel status when the attempts are over
    SecondsMax,        // follows the countdown
    MappingFailed,     // the router refused the mapping
    ExternalCaption,   // Extl
    InternalCaption,   // Intl
    OtherCaption,      // Otherl
    PortCaption,       // Porteklab
    CopyTooltip,       // IPext, IPint, portek
};

const char* addressText(AddressText id, bool croatian);

// The hint of "Find external IP address", naming the public-address service.
std::string findExternalHint(const std::string& serviceName, bool croatian);

} // namespace qel::connectivity

// Feeds bytes to the readers of the router's replies: the SSDP answer, the device
// description and the SOAP answers, the way the UPnP client reads them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "connectivity/address_rules.h"
#include "connectivity/ip_check_control.h"
#include "connectivity/upnp_reply.h"

using namespace qel::connectivity;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > MaxReplyBytes) size = MaxReplyBytes;
    const std::string text = replaceEntities(std::string(reinterpret_cast<const char*>(data), size));
    (void)passesStatusTest(text);
    if (const auto location = parseDiscoveryReply(text)) {
        if (location->host.empty() || location->path.empty() || location->path[0] != '/') __builtin_trap();
        if (location->port < 1 || location->port > 65535) __builtin_trap();
    }
    for (const std::string& url : parseControlUrls(text))
        if (url.find_first_of("\r\n ") != std::string::npos) __builtin_trap();
    const std::string address = valueOf(text, "NewExternalIPAddress");
    (void)is_valid_extIP(address);
    (void)portNumber(valueOf(text, "NewExternalPort"));
    (void)containsIgnoringCase(text, "qelpro");
    return 0;
}

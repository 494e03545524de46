// libFuzzer target: the UPnP client's whole exchange against a router on loopback whose every
// answer comes from the input. The input is cut at each "\0\0" into the discovery reply, the
// device description and then the control answers in turn (the external address, the mapping,
// the entries of the listing, the deletions). Whatever the answers, a server start and the
// removal at exit must end within their time limits, and the panel may only ever show a plain
// public address or "No IP".
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "connectivity/address_rules.h"
#include "connectivity/upnp_client.h"
#include "sockets/socket_address.h"
#include "support/router_host.h"
#include "support/test_router.h"

using namespace qel;
using namespace qel::connectivity;
using namespace qel::connectivity::testing;

namespace {

std::vector<std::string> pieces(std::string_view data) {
    std::vector<std::string> out;
    while (out.size() < 12) {
        const std::size_t cut = data.find(std::string_view("\0\0", 2));
        out.emplace_back(data.substr(0, cut));
        if (cut == std::string_view::npos) break;
        data.remove_prefix(cut + 2);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) return 0;
    const std::vector<std::string> answers = pieces(std::string_view(reinterpret_cast<const char*>(data), size));

    PollReactor reactor;
    modSocketMaster sockets(reactor);
    // A location may name its host; no name is ever looked up beyond this process.
    sockets.setLookupFunction([](const std::string& name) {
        LookupResult r;
        if (name == "router.test") r.address = "127.0.0.1";
        else r.error = 11001;
        return r;
    });
    RouterHost host(reactor, sockets);
    TestRouter router(reactor);
    bool abortFlag = false;
    AddressFields fields;
    fields.IPext = "No IP";
    fields.IPint = "192.168.1.20";
    fields.portek = "40123";
    UnavailableNatRoute platform;
    UpnpClient client(host, sockets, abortFlag, fields, platform);
    client.settings.discoveryHost = "127.0.0.1";
    client.settings.discoveryPort = router.ssdpPort();

    // A usable location, then the input's own reply; the description and the answers follow.
    router.discoveryReplies = {answers[0], TestRouter::searchReply("http://{http}/rootDesc.xml")};
    if (answers.size() > 1) router.description = answers[1];
    static const char* const actions[] = {"GetExternalIPAddress", "AddPortMapping", "GetGenericPortMappingEntry",
                                          "GetGenericPortMappingEntry", "DeletePortMapping"};
    for (std::size_t i = 2; i < answers.size(); ++i)
        router.scripted[actions[std::min<std::size_t>(i - 2, 4)]].push_back(answers[i]);

    const std::int64_t start = host.nowNs();
    client.mapServerPort();
    host.settle();
    if (host.nowNs() - start > 12'000'000'001) std::abort();  // the attempts take at most 12 s
    if (fields.IPext != "No IP" && !(dottedAddress(fields.IPext) && is_valid_extIP(fields.IPext))) std::abort();

    const std::int64_t removal = host.nowNs();
    client.appClosing = true;
    client.removePortMappings();
    if (host.nowNs() - removal > 7'000'000'001) std::abort();
    for (long port : client.state().mappedPorts)
        if (port < 0 || port > 65535) std::abort();
    return 0;
}

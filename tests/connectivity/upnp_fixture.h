#pragma once
// The UPnP client against the test router, both on one poll reactor, on a virtual clock: a
// pump first runs every socket event that is ready (the router's answers on loopback arrive
// within it), then moves the clock on, so the attempts and time limits cost no real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connectivity/upnp_client.h"
#include "sockets/mod_socket_master.h"
#include "sockets/poll_reactor.h"
#include "support/router_host.h"
#include "support/test_router.h"

namespace qel::connectivity::testing {

// A platform NAT service that keeps its mappings in a list, for the platform route's steps.
class ListNatRoute : public NatRoute {
public:
    std::vector<StaticPortMapping> collection;
    std::string externalAddress = "198.51.100.20";
    std::vector<long> removed;

    std::optional<std::vector<StaticPortMapping>> StaticPortMappingCollection() override { return collection; }
    bool Add(long externalPort, const std::string&, long internalPort, const std::string& client, bool,
             const std::string& description) override {
        collection.push_back({description, externalPort, internalPort, client, externalAddress});
        return true;
    }
    bool Remove(long externalPort, const std::string&) override {
        removed.push_back(externalPort);
        std::erase_if(collection, [&](const StaticPortMapping& m) { return m.ExternalPort == externalPort; });
        return true;
    }
};

struct UpnpFixture {
    explicit UpnpFixture(NatRoute* platformRoute = nullptr)
        : client(host, sockets, abortFlag, fields, platformRoute ? *platformRoute : unavailable) {
        client.settings.discoveryHost = "127.0.0.1";
        client.settings.discoveryPort = router.ssdpPort();
        fields.IPext = "No IP";
        fields.IPint = "192.168.1.20";
        fields.portek = "40123";
        client.outputs.panelStatus = [this](const std::string& text) { statuses.push_back(text); };
        client.outputs.showMessage = [this](const std::string& text) { messages.push_back(text); };
        client.outputs.storeLastGoodTarget = [this](int target) { storedTarget = target; };
    }

    double elapsedMs() const { return static_cast<double>(const_cast<RouterHost&>(host).nowNs() - start) / 1e6; }
    // Runs what is left of an exchange after mapServerPort returned.
    void settle() { host.settle(); }

    // The search target lines the router saw, in order.
    std::vector<std::string> searchTargets() const {
        std::vector<std::string> targets;
        for (const std::string& s : router.searches) {
            const std::size_t at = s.find("\r\nST:") + 2;
            targets.push_back(s.substr(at + 3, s.find("\r\n", at) - at - 3));
        }
        return targets;
    }

    PollReactor reactor;
    modSocketMaster sockets{reactor};
    RouterHost host{reactor, sockets};
    TestRouter router{reactor};
    bool abortFlag = false;
    AddressFields fields;
    UnavailableNatRoute unavailable;
    UpnpClient client;
    std::int64_t start = host.nowNs();
    std::vector<std::string> statuses;
    std::vector<std::string> messages;
    int storedTarget = -1;
};

} // namespace qel::connectivity::testing

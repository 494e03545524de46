#pragma once
// The platform's NAT port-mapping service, tried before the program's own UPnP client: the
// router's static port mappings as a collection with add and remove. Every operation may
// fail; the caller ignores a failure and goes on with its next step.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel::connectivity {

struct StaticPortMapping {
    std::string Description;
    long ExternalPort = 0;
    long InternalPort = 0;
    std::string InternalClient;
    std::string ExternalIPAddress;
};

class NatRoute {
public:
    virtual ~NatRoute() = default;
    // The router's static mappings; nothing when the service or the collection is missing.
    virtual std::optional<std::vector<StaticPortMapping>> StaticPortMappingCollection() = 0;
    virtual bool Add(long externalPort, const std::string& protocol, long internalPort, const std::string& internalClient,
                     bool enabled, const std::string& description) = 0;
    virtual bool Remove(long externalPort, const std::string& protocol) = 0;
};

// This system has no such service: every call reports it not available, and the program's
// own client does the work alone.
class UnavailableNatRoute : public NatRoute {
public:
    std::optional<std::vector<StaticPortMapping>> StaticPortMappingCollection() override { return std::nullopt; }
    bool Add(long, const std::string&, long, const std::string&, bool, const std::string&) override { return false; }
    bool Remove(long, const std::string&) override { return false; }
};

std::unique_ptr<NatRoute> systemNatRoute();

} // namespace qel::connectivity

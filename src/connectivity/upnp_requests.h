#pragma once
// The texts the client sends: the SSDP search, the description request and the SOAP control
// requests, exactly as routers expect them.
#include <string>

namespace qel::connectivity {

inline constexpr const char* MappingDescription = "QELPro";
inline constexpr const char* MappingProtocol = "TCP";

std::string discoveryDatagram(const std::string& searchTarget);

std::string descriptionRequest(const std::string& path, const std::string& host, long port);

enum class ControlAction { GetExternalIPAddress, AddPortMapping, GetGenericPortMappingEntry, DeletePortMapping };

struct ControlArguments {
    long port = 0;               // AddPortMapping, DeletePortMapping
    std::string internalClient;  // AddPortMapping
    long index = 0;              // GetGenericPortMappingEntry
};

const char* actionName(ControlAction action);
std::string actionElement(ControlAction action, const std::string& service, const ControlArguments& args);
std::string soapBody(const std::string& actionElement);
std::string controlRequest(ControlAction action, const std::string& service, const std::string& controlUrl,
                           const std::string& host, long port, const ControlArguments& args);

} // namespace qel::connectivity

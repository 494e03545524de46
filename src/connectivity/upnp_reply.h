#pragma once
// Reading the router's replies: SSDP discovery answers, the device description and SOAP
// answers. Pure functions over text; each keeps to the limits below, and a reply it cannot
// use gives an empty or absent result rather than a partial one.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qel::connectivity {

// The most of one reply the client keeps; the rest is not read.
inline constexpr std::size_t MaxReplyBytes = 64 * 1024;
// Longest host name, description path and control URL taken from a reply.
inline constexpr std::size_t MaxHostLength = 253;
inline constexpr std::size_t MaxPathLength = 1024;

// "&amp;", "&lt;", "&gt;", "&quot;" and "&apos;" replaced, in that order.
std::string replaceEntities(std::string_view text);

// The first line (before the first line feed) holds "HTTP" and "200 OK", in any case.
bool passesStatusTest(std::string_view reply);

// The text after the next ">" following name (found ignoring case) up to the next "<",
// trimmed of blanks; empty when name does not occur.
std::string valueOf(std::string_view text, std::string_view name);

// Where a discovery reply says the device description is.
struct DescriptionLocation {
    std::string host;
    long port = 80;
    std::string path;  // from the first "/" on
};

// A discovery reply that passes the status test and has a usable "LOCATION:" header.
std::optional<DescriptionLocation> parseDiscoveryReply(std::string_view reply);

// The control URLs of the two services, indexed like the service names; empty where the
// description does not list the service or its URL is unusable.
std::array<std::string, 2> parseControlUrls(std::string_view description);

// The service names in order of preference, and the search targets.
inline constexpr std::array<const char*, 2> ServiceNames = {"WANPPPConnection:1", "WANIPConnection:1"};
inline constexpr std::array<const char*, 4> SearchTargets = {
    "urn:schemas-upnp-org:device:InternetGatewayDevice:1",
    "urn:schemas-upnp-org:service:WANIPConnection:1",
    "urn:schemas-upnp-org:service:WANPPPConnection:1",
    "upnp:rootdevice",
};

// part occurs in text, ignoring case.
bool containsIgnoringCase(std::string_view text, std::string_view part);

// A port number written in a reply (1..65535), else nothing.
std::optional<long> portNumber(std::string_view text);

} // namespace qel::connectivity

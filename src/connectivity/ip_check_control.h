#pragma once
// IPcheckControl: this computer's external (public), internal (private) and other addresses,
// worked out from the addresses of its network interfaces and the public-address rule.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qel::connectivity {

// The computer's IPv4 addresses in dotted form, in the system's order; nothing when they
// cannot be read.
using HostAddressSource = std::function<std::optional<std::vector<std::string>>()>;

// The addresses of the interfaces that are up; loopback only when there is nothing else.
std::optional<std::vector<std::string>> interfaceAddresses();

inline constexpr const char* NoIP = "No IP";
inline constexpr const char* UnknownIP = "Uknown";  // the control's own spelling
inline constexpr const char* ErrorIP = "Error";

class IPcheckControl {
public:
    explicit IPcheckControl(HostAddressSource source = interfaceAddresses);

    std::string externalIP = UnknownIP;
    std::string InternalIP = UnknownIP;
    std::string OtherIPs = UnknownIP;  // each address followed by CR LF, or "No IP"

    // Fills the three properties; false (all three "Error") when the addresses cannot be read.
    bool checkIPs(const std::string& localAddress);

    // The component's fixed size in pixels; it is never shown.
    static constexpr int width = 32;
    static constexpr int height = 32;

private:
    void setAll(const std::string& text);
    HostAddressSource source_;
};

} // namespace qel::connectivity

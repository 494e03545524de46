#pragma once
// The router's port mapping for a server behind it: first the platform's NAT service, then
// the program's own UPnP client on the socket WinsockSOAP (SSDP search, device description,
// SOAP control requests). The client runs on the socket events of its reactor; the driver
// (mapServerPort, the removal) waits by pumping the host's events.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "connectivity/address_fields.h"
#include "connectivity/nat_route.h"
#include "engine/host.h"
#include "sockets/mod_socket_master.h"
#include "sockets/socket_control.h"

namespace qel::connectivity {

// Where the search goes; tests and the interop script point it at loopback or a namespace.
struct UpnpSettings {
    std::string discoveryHost = "255.255.255.255";
    long discoveryPort = 1900;
};

// Steps of the own client.
enum UpnpStep : int {
    StepStopped = -1,
    StepDiscovery = 0,
    StepExternalAddress = 1,
    StepAddMapping = 2,
    StepListMappings = 3,
    StepDeleteMappings = 4,
    StepDescription = 5,
    StepDeletionFinished = -5,
};

struct UpnpState {
    bool upnpTried = false;
    bool upnpSoapMapped = false;
    int upnpStep = StepStopped;
    std::string upnpReply;
    std::string upnpRequest;
    int upnpError = 0;  // 0 none, 1 a reply failed the status test, 2 a socket error
    std::string routerHost;
    long routerPort = 0;
    std::string descriptionPath;
    std::array<std::string, 2> controlUrls;
    int serviceIndex = 0;
    int searchTarget = 0;
    int lastGoodTarget = 0;  // the setting "Wen"
    std::string foundAddress;
    std::vector<long> mappedPorts;
    long mappingIndex = 0;
};

struct UpnpOutputs {
    std::function<void(const std::string&)> panelStatus;       // the connection panel's status label
    std::function<void()> fieldsChanged;                       // IPext was written
    std::function<void(const std::string&)> showMessage;       // "UPnP port mapping failed. Try again."
    std::function<void(int)> storeLastGoodTarget;             // "Wen"
};

class UpnpClient {
public:
    // Most of the router's mapping entries listed in one removal.
    static constexpr long MaxListedEntries = 256;
    static constexpr int AttemptMs = 4000;
    static constexpr int RemovalMs = 7000;

    UpnpClient(Host& host, modSocketMaster& sockets, const bool& abortFlag, AddressFields& fields, NatRoute& platform);
    ~UpnpClient();
    UpnpClient(const UpnpClient&) = delete;
    UpnpClient& operator=(const UpnpClient&) = delete;

    UpnpSettings settings;
    UpnpOutputs outputs;
    // The program is closing: socket errors are no longer processed.
    bool appClosing = false;

    // The server start's mapping; returns when the public address is shown or the attempts
    // are over. The exchange of the last attempt may go on in the socket events.
    void mapServerPort();
    // At exit: the mappings made during the run go again.
    void removePortMappings();

    const UpnpState& state() const { return state_; }
    void setLastGoodTarget(int target) { state_.lastGoodTarget = (target >= 0 && target <= 3) ? target : 0; }
    bool routerKnown() const;
    Socket& WinsockSOAP() { return soap_; }

private:
    // The driver (upnp_client.cpp).
    bool platformRoute(const std::string& internal, long port);
    void clearPlatformMappings(const std::string& internal);
    void startSearch();
    void removeThroughOwnClient();
    void pumpUntil(const std::function<bool()>& done, std::int64_t deadlineNs, bool endOnAbort);
    void setStatus(const std::string& text);
    void showExternal(const std::string& address);

    // The socket events and the replies (upnp_exchange.cpp).
    void hookEvents();
    void onConnect();
    void onDataArrival();
    void onClose();
    void onError();
    void processReply();
    void discoveryReply(const std::string& text);
    void descriptionReply(const std::string& text);
    void externalAddressReply(const std::string& text);
    void mappingReply(const std::string& text);
    void entryReply(const std::string& text);
    void nextDeletion();
    void sendControlRequest();
    void openConnection();
    void closeSocket();
    bool fromRouter() const;

    Host& host_;
    const bool& abortFlag_;
    AddressFields& fields_;
    NatRoute& platform_;
    Socket soap_;
    UpnpState state_;
    std::string internalAddress_;  // the computer the mappings point at
    long mappedPort_ = 0;          // the server's port, mapped outside to the same number
    long deletePort_ = 0;          // the entry being deleted
    std::string discoverySender_;  // the address that sent the discovery reply taken
    bool removing_ = false;
};

} // namespace qel::connectivity

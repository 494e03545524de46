// The driver of the port mapping: the platform route, the four search attempts with their
// countdown, and the removal of the mappings.
#include "connectivity/upnp_client.h"

#include "connectivity/address_rules.h"
#include "connectivity/upnp_reply.h"
#include "connectivity/upnp_requests.h"
#include "sockets/socket_errors.h"
#include "texts/texts.h"

namespace qel::connectivity {
namespace {

// Host times are in nanoseconds, while the attempt and removal limits are in milliseconds.
constexpr std::int64_t nsPerMs = 1'000'000;

// A text that portNumber rejects gives port 0.
long numericValue(const std::string& text) { return portNumber(text).value_or(0); }

} // namespace

UpnpClient::UpnpClient(Host& host, modSocketMaster& sockets, const bool& abortFlag, AddressFields& fields,
                       NatRoute& platform)
    : host_(host), abortFlag_(abortFlag), fields_(fields), platform_(platform), soap_(sockets) {
    // A router's reply is a few kilobytes; one that goes on and on fails the connection.
    soap_.setReceiveLimit(MaxReplyBytes);
    hookEvents();
}

UpnpClient::~UpnpClient() {
    // The events are cleared first so that closing the socket cannot call back into a client being
    // destroyed.
    soap_.events = SocketEvents();
    closeSocket();
}

bool UpnpClient::routerKnown() const {
    // The router counts as known once discovery stored a host starting with a nonzero number and a
    // nonzero port; a host given by name never counts.
    return beginsWithNonZeroNumber(state_.routerHost) && state_.routerPort != 0;
}

void UpnpClient::setStatus(const std::string& text) {
    if (outputs.panelStatus) outputs.panelStatus(text);
}

void UpnpClient::showExternal(const std::string& address) {
    fields_.IPext = address;
    if (outputs.fieldsChanged) outputs.fieldsChanged();
}

// Pumps host events until done holds, the deadline passes, or, when endOnAbort is set, the abort
// flag is raised; done is checked before each pump.
void UpnpClient::pumpUntil(const std::function<bool()>& done, std::int64_t deadlineNs, bool endOnAbort) {
    while (!done() && host_.nowNs() < deadlineNs && !(endOnAbort && abortFlag_)) host_.pumpEvents(deadlineNs);
}

void UpnpClient::mapServerPort() {
    state_.upnpTried = true;
    internalAddress_ = beginsWithNonZeroNumber(fields_.IPint) ? fields_.IPint : "127.0.0.1";
    mappedPort_ = numericValue(fields_.portek);
    // A platform mapping that reports a public address ends the start here, and the own client is
    // not used.
    if (platformRoute(internalAddress_, mappedPort_)) return;

    if (state_.upnpSoapMapped) {
        removeThroughOwnClient();
        state_.upnpSoapMapped = false;
    }
    const std::int64_t start = host_.nowNs();
    // Starting at lastGoodTarget plus 3 makes the first attempt's plus 1 land on lastGoodTarget
    // itself: with 2 stored, the order is 2, 3, 0, 1.
    state_.searchTarget = (state_.lastGoodTarget + 3) % 4;
    setStatus(text(Tx::UpnpWaiting));
    const auto found = [this] { return fields_.IPext != NoIP; };
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::int64_t searchStart = host_.nowNs();
        state_.searchTarget = (state_.searchTarget + 1) % 4;
        startSearch();
        // Shows whole seconds since the start, subtracted from 12; after 4 s the label reads 8.
        const long elapsed = static_cast<long>((host_.nowNs() - start) / (1000 * nsPerMs));
        setStatus(text(Tx::UpnpSecondsMax, {{"seconds", std::to_string(12 - elapsed)}}));
        // The fourth attempt is not waited for, so its exchange may still finish in later socket
        // events.
        if (attempt < 3) pumpUntil(found, searchStart + AttemptMs * nsPerMs, true);
        if (found()) break;
    }
    setStatus(text(Tx::StateConnecting));
}

bool UpnpClient::platformRoute(const std::string& internal, long port) {
    clearPlatformMappings(internal);
    // The result of the add is not checked; success is judged by finding the entry with this
    // description and port in the collection.
    platform_.Add(port, MappingProtocol, port, internal, true, MappingDescription);
    std::string address;
    if (const auto mappings = platform_.StaticPortMappingCollection()) {
        for (const StaticPortMapping& m : *mappings) {
            if (m.Description == MappingDescription && m.InternalPort == port) {
                address = m.ExternalIPAddress;
                break;
            }
        }
    }
    if (!beginsWithNonZeroNumber(address) || !is_valid_extIP(address)) return false;
    showExternal(address);
    return true;
}

void UpnpClient::clearPlatformMappings(const std::string& internal) {
    const auto mappings = platform_.StaticPortMappingCollection();
    if (!mappings) return;
    // Only the program's own mappings that point at this computer: another computer behind
    // the same router may be serving a game of its own.
    for (const StaticPortMapping& m : *mappings)
        if (m.Description == MappingDescription && m.InternalClient == internal)
            platform_.Remove(m.ExternalPort, MappingProtocol);
}

void UpnpClient::startSearch() {
    // With a router already known, the search is skipped and the attempt asks for the external
    // address directly.
    if (routerKnown()) {
        state_.upnpStep = StepExternalAddress;
        sendControlRequest();
        return;
    }
    state_.upnpStep = StepStopped;
    try {
        closeSocket();
        soap_.setProtocol(SocketProtocol::Udp);
        soap_.setLocalPort(0);
        soap_.Connect(settings.discoveryHost, settings.discoveryPort);
    } catch (const SocketError&) {
        return;  // no socket: this attempt finds nothing
    }
    state_.upnpStep = StepDiscovery;
    // Three pumps with a deadline of now run pending socket events before the search datagram is
    // sent.
    for (int i = 0; i < 3; ++i) host_.pumpEvents(host_.nowNs());
    try {
        soap_.SendData(discoveryDatagram(SearchTargets.at(static_cast<std::size_t>(state_.searchTarget))));
    } catch (const SocketError&) {
    }
}

void UpnpClient::removePortMappings() {
    if (!state_.upnpTried) return;
    if (state_.upnpSoapMapped) removeThroughOwnClient();
    clearPlatformMappings(internalAddress_);
}

void UpnpClient::removeThroughOwnClient() {
    if (!routerKnown()) return;
    removing_ = true;
    state_.upnpStep = StepListMappings;
    state_.mappingIndex = 0;
    // mappedPorts starts with one zero entry, which nextDeletion skips.
    state_.mappedPorts.assign(1, 0);
    sendControlRequest();
    // This wait ignores the abort flag, so removal at exit can take up to seven seconds.
    pumpUntil([this] { return state_.upnpStep == StepDeletionFinished; }, host_.nowNs() + RemovalMs * nsPerMs, false);
    removing_ = false;
}

} // namespace qel::connectivity

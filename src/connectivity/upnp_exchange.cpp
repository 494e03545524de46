// The own client's exchange on WinsockSOAP: the socket events, the control requests and
// what each step does with the router's reply.
#include "connectivity/address_rules.h"
#include "connectivity/upnp_client.h"
#include "connectivity/upnp_reply.h"
#include "connectivity/upnp_requests.h"
#include "sockets/socket_address.h"
#include "sockets/socket_errors.h"
#include "texts/texts.h"

namespace qel::connectivity {

void UpnpClient::hookEvents() {
    soap_.events.Connect = [this] { onConnect(); };
    soap_.events.DataArrival = [this](long) { onDataArrival(); };
    soap_.events.CloseSck = [this] { onClose(); };
    soap_.events.Error = [this](SocketErrorEvent&) { onError(); };
}

void UpnpClient::closeSocket() {
    try {
        soap_.CloseSck();
    } catch (const SocketError&) {
    }
}

// A fresh connection to the router for the request of the current step. An error belongs to
// the connection it happened on, so a new connection starts without one.
void UpnpClient::openConnection() {
    closeSocket();
    state_.upnpError = 0;
    try {
        soap_.setProtocol(SocketProtocol::Tcp);
        soap_.setLocalPort(0);
        soap_.Connect(state_.routerHost, state_.routerPort);
    } catch (const SocketError&) {
        state_.upnpError = 2;
    }
}

void UpnpClient::sendControlRequest() {
    ControlAction action;
    ControlArguments args;
    switch (state_.upnpStep) {
    case StepExternalAddress: action = ControlAction::GetExternalIPAddress; break;
    case StepAddMapping:
        action = ControlAction::AddPortMapping;
        args.port = mappedPort_;
        args.internalClient = internalAddress_;
        break;
    case StepListMappings:
        action = ControlAction::GetGenericPortMappingEntry;
        args.index = state_.mappingIndex;
        break;
    case StepDeleteMappings:
        action = ControlAction::DeletePortMapping;
        args.port = deletePort_;
        break;
    default: return;
    }
    const auto service = static_cast<std::size_t>(state_.serviceIndex);
    if (state_.controlUrls.at(service).empty()) {
        // The description named no usable control URL for the service: nothing to ask.
        state_.upnpRequest.clear();
        state_.upnpStep = StepStopped;
        return;
    }
    state_.upnpRequest = controlRequest(action, ServiceNames.at(service), state_.controlUrls.at(service),
                                        state_.routerHost, state_.routerPort, args);
    openConnection();
}

// The connection must lead to the device that answered the search, whatever its
// description's location named.
bool UpnpClient::fromRouter() const { return !discoverySender_.empty() && soap_.RemoteHostIP() == discoverySender_; }

void UpnpClient::onConnect() {
    if (abortFlag_ && !removing_) return;
    if (!fromRouter()) {
        closeSocket();
        state_.upnpStep = StepStopped;
        return;
    }
    try {
        if (state_.upnpStep == StepDescription) {
            soap_.SendData(descriptionRequest(state_.descriptionPath, state_.routerHost, state_.routerPort));
        } else if (state_.upnpStep >= StepExternalAddress && state_.upnpStep <= StepDeleteMappings &&
                   !state_.upnpRequest.empty()) {
            soap_.SendData(state_.upnpRequest);
        }
    } catch (const SocketError&) {
    }
}

void UpnpClient::onDataArrival() {
    try {
        if (state_.upnpStep == StepDiscovery) {
            soap_.GetData(state_.upnpReply, static_cast<long>(MaxReplyBytes));
            discoverySender_ = soap_.RemoteHostIP();
            processReply();
        } else {
            // The whole reply so far stays in the socket; it is read when the router closes.
            soap_.PeekData(state_.upnpReply, static_cast<long>(MaxReplyBytes));
        }
    } catch (const SocketError&) {
    }
}

void UpnpClient::onClose() { processReply(); }

void UpnpClient::onError() {
    state_.upnpError = 2;
    if (!appClosing) processReply();
}

void UpnpClient::processReply() {
    if (state_.upnpStep == StepStopped) return;
    if (state_.upnpReply.size() > MaxReplyBytes) state_.upnpReply.resize(MaxReplyBytes);
    const std::string text = replaceEntities(state_.upnpReply);
    state_.upnpReply.clear();
    if (text.empty()) return;
    switch (state_.upnpStep) {
    case StepDiscovery: discoveryReply(text); break;
    case StepDescription: descriptionReply(text); break;
    case StepExternalAddress: externalAddressReply(text); break;
    case StepAddMapping: mappingReply(text); break;
    case StepListMappings: entryReply(text); break;
    case StepDeleteMappings: nextDeletion(); break;
    default: break;
    }
}

void UpnpClient::discoveryReply(const std::string& text) {
    const auto location = parseDiscoveryReply(text);
    if (!location) return;  // later replies are still taken
    // A location given by number must be the device that answered; one given by name is
    // checked when the connection is made.
    if (dottedAddress(location->host) && location->host != discoverySender_) return;
    state_.routerHost = location->host;
    state_.routerPort = location->port;
    state_.descriptionPath = location->path;
    state_.upnpStep = StepDescription;
    openConnection();
}

void UpnpClient::descriptionReply(const std::string& text) {
    const auto urls = parseControlUrls(text);
    for (std::size_t i = 0; i < urls.size(); ++i)
        if (!urls[i].empty()) state_.controlUrls[i] = urls[i];
    if (state_.controlUrls[0].empty()) state_.serviceIndex = 1;
    state_.upnpStep = StepExternalAddress;
    sendControlRequest();
}

void UpnpClient::externalAddressReply(const std::string& text) {
    if (state_.upnpError == 0 && !passesStatusTest(text)) state_.upnpError = 1;
    const std::string address = state_.upnpError == 0 ? valueOf(text, "NewExternalIPAddress") : std::string();
    // Only a plain dotted address reaches the panel, whatever else the reply carries.
    const bool wellFormed = dottedAddress(address).has_value();
    if (state_.upnpError == 0 && wellFormed && beginsWithNonZeroNumber(address) && is_valid_extIP(address)) {
        state_.foundAddress = address;
        showExternal(address);
        state_.lastGoodTarget = state_.searchTarget;
        if (outputs.storeLastGoodTarget) outputs.storeLastGoodTarget(state_.lastGoodTarget);
        if (routerKnown()) {
            state_.upnpStep = StepAddMapping;
            sendControlRequest();
        }
        return;
    }
    state_.foundAddress = NoIP;
    if (state_.serviceIndex == 1) {
        state_.upnpStep = StepStopped;
        closeSocket();
        return;
    }
    state_.upnpError = 0;
    closeSocket();
    state_.serviceIndex = 1;
    state_.upnpStep = StepExternalAddress;
    sendControlRequest();
}

void UpnpClient::mappingReply(const std::string& text) {
    if (passesStatusTest(text)) state_.upnpSoapMapped = true;
    else if (outputs.showMessage) outputs.showMessage(qel::text(Tx::UpnpFailed));
    state_.upnpStep = StepStopped;
    closeSocket();
}

void UpnpClient::entryReply(const std::string& text) {
    if (state_.upnpError == 0 && !passesStatusTest(text)) state_.upnpError = 1;
    if (state_.upnpError == 0 && state_.mappingIndex + 1 < MaxListedEntries) {
        // Only the program's own TCP mappings that point at this computer.
        const bool ours = containsIgnoringCase(text, MappingDescription) &&
                          valueOf(text, "NewInternalClient") == internalAddress_ &&
                          containsIgnoringCase(valueOf(text, "NewProtocol"), MappingProtocol);
        if (ours)
            if (const auto port = portNumber(valueOf(text, "NewExternalPort"))) state_.mappedPorts.push_back(*port);
        ++state_.mappingIndex;
        sendControlRequest();
        return;
    }
    state_.upnpError = 0;
    state_.upnpStep = StepDeleteMappings;
    nextDeletion();
}

void UpnpClient::nextDeletion() {
    state_.upnpReply.clear();
    closeSocket();
    for (long& port : state_.mappedPorts) {
        if (port == 0) continue;
        deletePort_ = port;
        port = 0;
        sendControlRequest();
        return;
    }
    state_.upnpStep = StepDeletionFinished;
}

} // namespace qel::connectivity

/*
 * Builds the exact texts sent to the router: the SSDP search datagram, the GET for the device
 * description and the SOAP POST for each control action. controlRequest composes the rest.
 * actionElement gives the action's XML with its arguments, soapBody wraps that in the envelope,
 * and the request's headers carry the body length and an action header naming service and action.
 * Each function only concatenates its arguments; nothing here checks or escapes them.
 */
#include "connectivity/upnp_requests.h"

namespace qel::connectivity {
namespace {

constexpr const char* CRLF = "\r\n";

std::string namespaceAttribute(const std::string& service) {
    // For service "WANIPConnection:1" this gives the xmlns:u attribute with
    // "urn:schemas-upnp-org:service:WANIPConnection:1". The leading blank separates it from the
    // element name it follows.
    return " xmlns:u=\"urn:schemas-upnp-org:service:" + service + "\"";
}

std::string element(const std::string& name, const std::string& value) {
    return "   <" + name + ">" + value + "</" + name + ">";
}

} // namespace

std::string discoveryDatagram(const std::string& searchTarget) {
    // The search target follows "ST:" with no blank. Lines end in CRLF, and the header block ends
    // with an empty line followed by one more CRLF. MX:3 is the SSDP limit, in seconds, on how
    // long devices may delay their answers.
    return std::string("M-SEARCH * HTTP/1.1") + CRLF + "HOST: 239.255.255.250:1900" + CRLF + "ST:" + searchTarget + CRLF +
           "MAN:\"ssdp:discover\"" + CRLF + "MX:3" + CRLF + CRLF + CRLF;
}

std::string descriptionRequest(const std::string& path, const std::string& host, long port) {
    // The request uses HTTP/1.0 with "Connection: close", so the reply ends when the router closes
    // the connection. The port is always written after the host, even when it is 80.
    return "GET " + path + " HTTP/1.0" + CRLF +
           "User-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; .NET CLR 1.1.4322)" + CRLF + "Host: " + host +
           ":" + std::to_string(port) + CRLF + "Connection: close" + CRLF + CRLF + CRLF;
}

// Gives the action name used in the SOAPaction header. An enum value outside the four cases gives
// an empty string.
const char* actionName(ControlAction action) {
    switch (action) {
    case ControlAction::GetExternalIPAddress: return "GetExternalIPAddress";
    case ControlAction::AddPortMapping: return "AddPortMapping";
    case ControlAction::GetGenericPortMappingEntry: return "GetGenericPortMappingEntry";
    case ControlAction::DeletePortMapping: return "DeletePortMapping";
    }
    return "";
}

std::string actionElement(ControlAction action, const std::string& service, const ControlArguments& args) {
    const std::string ns = namespaceAttribute(service);
    // The single port field fills NewExternalPort and NewInternalPort in AddPortMapping, and
    // NewExternalPort in DeletePortMapping. The mapping protocol and description come from the
    // header's constants.
    const std::string port = std::to_string(args.port);
    switch (action) {
    case ControlAction::GetExternalIPAddress: return "<u:GetExternalIPAddress" + ns + " />";
    case ControlAction::AddPortMapping:
        return "  <u:AddPortMapping" + ns + ">" + element("NewRemoteHost", "") + element("NewExternalPort", port) +
               element("NewProtocol", MappingProtocol) + element("NewInternalPort", port) +
               element("NewInternalClient", args.internalClient) + element("NewEnabled", "1") +
               element("NewPortMappingDescription", MappingDescription) + element("NewLeaseDuration", "0") +
               "  </u:AddPortMapping>";
    case ControlAction::GetGenericPortMappingEntry:
        return "  <u:GetGenericPortMappingEntry" + ns + ">" +
               element("NewPortMappingIndex", std::to_string(args.index)) + "  </u:GetGenericPortMappingEntry>";
    case ControlAction::DeletePortMapping:
        return "  <u:DeletePortMapping" + ns + ">" + element("NewRemoteHost", "") + element("NewExternalPort", port) +
               element("NewProtocol", MappingProtocol) + "  </u:DeletePortMapping>";
    }
    return {};
}

std::string soapBody(const std::string& actionElement) {
    return std::string("<?xml version=\"1.0\"?>") + CRLF + "<s:Envelope" +
           "   xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"" +
           "   s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">" + " <s:Body>" + actionElement +
           " </s:Body>" + "</s:Envelope>";
}

std::string controlRequest(ControlAction action, const std::string& service, const std::string& controlUrl,
                           const std::string& host, long port, const ControlArguments& args) {
    // The body is built first because its byte count goes into Content-Length. The two CRLFs after
    // the body are sent but not counted.
    const std::string body = soapBody(actionElement(action, service, args));
    return "POST " + controlUrl + " HTTP/1.0" + CRLF + "Host: " + host + ":" + std::to_string(port) + CRLF +
           "User-Agent: Mozilla/4.0 (compatible; UPnP/1.0; Windows 9x)" + CRLF + "Content-Type: text/xml" + CRLF +
           "Content-Length: " + std::to_string(body.size()) + CRLF + "Connection: Close" + CRLF +
           "SOAPaction: urn:schemas-upnp-org:service:" + service + "#" + actionName(action) + CRLF +
           "Cache-Control: no-cache" + CRLF + "Pragma: no-cache" + CRLF + CRLF + body + CRLF + CRLF;
}

} // namespace qel::connectivity

#include "support/test_router.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace qel::connectivity::testing {
namespace {

// Binds to port 0 so the kernel picks a free port, then reads it back with getsockname into port;
// the socket is non-blocking so the reactor callbacks can drain it without stalling.
int boundSocket(int type, const std::string& address, long& port) {
    const int fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = 0;
    inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("bind");
    socklen_t length = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    port = ntohs(a.sin_port);
    return fd;
}

// Matches the header name without regard to case by searching a lowered copy. Because tolower
// keeps the length, the offsets found there are used to cut the value from the original head.
// Returns empty when the header is absent.
std::string headerValue(const std::string& head, const std::string& name) {
    std::string lowerHead = head;
    for (char& c : lowerHead) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string lowerName = name;
    for (char& c : lowerName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The leading CRLF anchors the match to the start of a header line, so the request line can
    // never match.
    const std::size_t at = lowerHead.find("\r\n" + lowerName + ":");
    if (at == std::string::npos) return {};
    // Skips the two CRLF bytes and the colon: for "\r\nContent-Length: 12\r\n" the value starts at
    // " 12", and the leading space is trimmed below to give "12".
    const std::size_t start = at + 3 + name.size();
    const std::size_t end = head.find("\r\n", start);
    std::string value = head.substr(start, end - start);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    return value;
}

} // namespace

// Returns the text between the first <name> and the following </name>, or empty when the opening
// tag is missing; no XML unescaping is done.
std::string argumentValue(const std::string& body, const std::string& name) {
    const std::string open = "<" + name + ">";
    const std::size_t at = body.find(open);
    if (at == std::string::npos) return {};
    const std::size_t end = body.find("</" + name + ">", at);
    return body.substr(at + open.size(), end - at - open.size());
}

// Defaults make the router answer every search with one reply pointing at its own description, and
// describe both the PPP and IP connection services.
TestRouter::TestRouter(Reactor& reactor, const std::string& address) : reactor_(reactor), address_(address) {
    udp_ = boundSocket(SOCK_DGRAM, address, ssdpPort_);
    listener_ = boundSocket(SOCK_STREAM, address, httpPort_);
    ::listen(listener_, 16);
    reactor_.watch(udp_, [this](int) { onDatagram(); });
    reactor_.setInterest(udp_, Reactor::Read);
    reactor_.watch(listener_, [this](int) { onAccept(); });
    reactor_.setInterest(listener_, Reactor::Read);
    discoveryReplies = {searchReply("http://{http}/rootDesc.xml")};
    description = defaultDescription(true, true);
}

// Each fd is unwatched before it is closed, so the reactor never polls a closed descriptor; this
// also closes connections left open by silent.
TestRouter::~TestRouter() {
    for (auto& [fd, c] : connections_) {
        reactor_.unwatch(fd);
        ::close(fd);
    }
    reactor_.unwatch(udp_);
    reactor_.unwatch(listener_);
    ::close(udp_);
    ::close(listener_);
}

std::string TestRouter::httpHostPort() const { return address_ + ":" + std::to_string(httpPort_); }

int TestRouter::descriptionRequests() const {
    int n = 0;
    // Only description fetches use GET; each one adds 1 through the bool-to-int conversion.
    for (const RouterRequest& r : requests) n += r.method == "GET";
    return n;
}

std::vector<RouterRequest> TestRouter::requestsFor(const std::string& action) const {
    std::vector<RouterRequest> found;
    for (const RouterRequest& r : requests)
        if (r.soapAction == action) found.push_back(r);
    return found;
}

// LOCATION is sent as given; a "{http}" in it is filled in per reply by onDatagram.
std::string TestRouter::searchReply(const std::string& location) {
    return "HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=120\r\nST: upnp:rootdevice\r\nUSN: uuid:test::upnp:rootdevice\r\n"
           "EXT:\r\nSERVER: Test/1.0 UPnP/1.0\r\nLOCATION: " +
           location + "\r\n\r\n";
}

// The WAN connection services sit two device levels below the root, under a device that only has
// Layer3Forwarding. The ppp and ip flags decide which of the two appear, so passing false for both
// leaves that inner service list empty.
std::string TestRouter::defaultDescription(bool ppp, bool ip) {
    std::string services;
    if (ppp)
        services += "<service><serviceType>urn:schemas-upnp-org:service:WANPPPConnection:1</serviceType>"
                    "<serviceId>urn:upnp-org:serviceId:WANPPPConn1</serviceId><controlURL>/ctl/PPP</controlURL>"
                    "<eventSubURL>/evt/PPP</eventSubURL><SCPDURL>/PPP.xml</SCPDURL></service>";
    // The IP service's control URL is written with spaces around the path.
    if (ip)
        services += "<service><serviceType>urn:schemas-upnp-org:service:WANIPConnection:1</serviceType>"
                    "<serviceId>urn:upnp-org:serviceId:WANIPConn1</serviceId><controlURL> /ctl/IP </controlURL>"
                    "<eventSubURL>/evt/IP</eventSubURL><SCPDURL>/IP.xml</SCPDURL></service>";
    return "<?xml version=\"1.0\"?><root xmlns=\"urn:schemas-upnp-org:device-1-0\"><device>"
           "<deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType>"
           "<friendlyName>Test router &amp; co</friendlyName><serviceList>"
           "<service><serviceType>urn:schemas-upnp-org:service:Layer3Forwarding:1</serviceType>"
           "<controlURL>/ctl/L3F</controlURL></service></serviceList><deviceList><device><deviceList><device>"
           "<serviceList>" +
           services + "</serviceList></device></deviceList></device></deviceList></device></root>";
}

// service is the part after "service:", e.g. "WANIPConnection:1", and names the response element's
// namespace. Content-Length counts the body's bytes, so the client can read to the end without
// relying on the close.
std::string TestRouter::okReply(const std::string& action, const std::string& service, const std::string& arguments) {
    const std::string body = "<?xml version=\"1.0\"?>\r\n<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                             "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body><u:" +
                             action + "Response xmlns:u=\"urn:schemas-upnp-org:service:" + service + "\">" + arguments +
                             "</u:" + action + "Response></s:Body></s:Envelope>\r\n";
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=\"utf-8\"\r\nConnection: close\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Builds a SOAP fault with HTTP 500 carrying the UPnPError code and description, in the same shape
// as okReply.
std::string TestRouter::faultReply(int code, const std::string& text) {
    const std::string body = "<?xml version=\"1.0\"?>\r\n<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                             "<s:Body><s:Fault><faultcode>s:Client</faultcode><faultstring>UPnPError</faultstring>"
                             "<detail><UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\"><errorCode>" +
                             std::to_string(code) + "</errorCode><errorDescription>" + text +
                             "</errorDescription></UPnPError></detail></s:Fault></s:Body></s:Envelope>\r\n";
    return "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Every datagram is recorded in searches, even when answerSearches is off, so tests can check what
// was sent.
void TestRouter::onDatagram() {
    char buffer[2048];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n = ::recvfrom(udp_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0) return;
    searches.emplace_back(buffer, static_cast<std::size_t>(n));
    if (!answerSearches) return;
    // Each reply is copied by the loop, so the "{http}" template in discoveryReplies stays intact
    // for the next search.
    for (std::string reply : discoveryReplies) {
        for (std::size_t at; (at = reply.find("{http}")) != std::string::npos;) reply.replace(at, 6, httpHostPort());
        ::sendto(udp_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
    }
}

// Loops until accept4 fails on the non-blocking listener, so one readiness event takes every
// queued connection.
void TestRouter::onAccept() {
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        if (resetConnections > 0) {
            --resetConnections;
            // A linger of zero makes close send a reset instead of a normal shutdown.
            const linger reset{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(fd);
            continue;
        }
        // A silent connection is still kept in connections_ but never watched: its request is
        // neither read nor answered until the router is destroyed.
        connections_[fd].fd = fd;
        if (silent) continue;
        reactor_.watch(fd, [this, fd](int) { onConnectionData(fd); });
        reactor_.setInterest(fd, Reactor::Read);
    }
}

// A request is complete once the blank line has arrived and the body has reached Content-Length
// bytes. With no Content-Length, as on a GET, the body length is 0. Example: a head ending at
// offset 100 with Content-Length 5 needs 109 bytes.
bool TestRouter::requestComplete(const std::string& text) const {
    const std::size_t headEnd = text.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    // The cut keeps the last header's CRLF, so headerValue finds the end of that header's value.
    const std::string length = headerValue(text.substr(0, headEnd + 2), "Content-Length");
    const std::size_t bodyLength = length.empty() ? 0 : std::stoul(length);
    return text.size() >= headEnd + 4 + bodyLength;
}

void TestRouter::onConnectionData(int fd) {
    char buffer[4096];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    // Zero means the peer closed and a negative value means an error; either way the connection is
    // dropped without an answer.
    if (n <= 0) {
        closeConnection(fd);
        return;
    }
    Connection& c = connections_[fd];
    c.received.append(buffer, static_cast<std::size_t>(n));
    if (requestComplete(c.received)) answer(fd, c.received);
}

// Runs once per connection, on a request requestComplete accepted. The method is the text before
// the first space and the path lies between the first and second spaces.
void TestRouter::answer(int fd, const std::string& text) {
    RouterRequest request;
    const std::size_t headEnd = text.find("\r\n\r\n");
    request.head = text.substr(0, headEnd + 2);
    request.body = text.substr(headEnd + 4);
    const std::size_t space = request.head.find(' ');
    request.method = request.head.substr(0, space);
    request.path = request.head.substr(space + 1, request.head.find(' ', space + 1) - space - 1);
    const std::string soap = headerValue(request.head, "SOAPaction");
    const std::size_t hash = soap.find('#');
    // For "urn:schemas-upnp-org:service:WANIPConnection:1#AddPortMapping" this gives the action
    // "AddPortMapping" and the service "WANIPConnection:1". Without a '#', both stay empty.
    if (hash != std::string::npos) {
        request.soapAction = soap.substr(hash + 1);
        const std::size_t service = soap.find("service:");
        request.service = soap.substr(service + 8, hash - service - 8);
    }
    requests.push_back(request);
    const std::string out = reply(request);
    ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
    // One request per connection, matching the "Connection: close" in every reply.
    closeConnection(fd);
}

std::string TestRouter::reply(const RouterRequest& request) {
    // Any GET gets the description, whatever its path.
    if (request.method == "GET") {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: " +
               std::to_string(description.size()) + "\r\n\r\n" + description;
    }
    // The "action@service" key is tried before the plain action. An exhausted queue falls through
    // to the next key and then to routerAnswer. For example, {"AddPortMapping@WANPPPConnection:1":
    // [fault]} answers only the PPP service's first call with the fault.
    for (const std::string& key : {request.soapAction + "@" + request.service, request.soapAction}) {
        auto it = scripted.find(key);
        if (it != scripted.end() && !it->second.empty()) {
            std::string out = it->second.front();
            it->second.pop_front();
            return out;
        }
    }
    return routerAnswer(request);
}

std::string TestRouter::routerAnswer(const RouterRequest& request) {
    const std::string& action = request.soapAction;
    if (action == "GetExternalIPAddress")
        return okReply(action, request.service, "<NewExternalIPAddress>" + externalAddress + "</NewExternalIPAddress>");
    // The new mapping is appended as is, so a port added twice appears twice in the table.
    if (action == "AddPortMapping") {
        RouterMapping m;
        m.port = std::stol(argumentValue(request.body, "NewExternalPort"));
        m.client = argumentValue(request.body, "NewInternalClient");
        m.description = argumentValue(request.body, "NewPortMappingDescription");
        m.protocol = argumentValue(request.body, "NewProtocol");
        mappings.push_back(m);
        return okReply(action, request.service, "");
    }
    if (action == "GetGenericPortMappingEntry") {
        const std::size_t index = std::stoul(argumentValue(request.body, "NewPortMappingIndex"));
        // Index 713 past the end is how a client learns the table has ended when it walks it from
        // index 0.
        if (index >= mappings.size()) return faultReply(713, "SpecifiedArrayIndexInvalid");
        const RouterMapping& m = mappings[index];
        // The internal port is reported equal to the external one, since only the external port is
        // kept.
        return okReply(action, request.service,
                       "<NewRemoteHost></NewRemoteHost><NewExternalPort>" + std::to_string(m.port) +
                           "</NewExternalPort><NewProtocol>" + m.protocol + "</NewProtocol><NewInternalPort>" +
                           std::to_string(m.port) + "</NewInternalPort><NewInternalClient>" + m.client +
                           "</NewInternalClient><NewEnabled>1</NewEnabled><NewPortMappingDescription>" +
                           m.description + "</NewPortMappingDescription><NewLeaseDuration>0</NewLeaseDuration>");
    }
    // Removes the first entry with that port, whatever its protocol, and answers 714 when none
    // matches.
    if (action == "DeletePortMapping") {
        const long port = std::stol(argumentValue(request.body, "NewExternalPort"));
        for (auto it = mappings.begin(); it != mappings.end(); ++it) {
            if (it->port == port) {
                mappings.erase(it);
                return okReply(action, request.service, "");
            }
        }
        return faultReply(714, "NoSuchEntryInArray");
    }
    // Any other action gets fault 401.
    return faultReply(401, "Invalid Action");
}

// Unwatches before closing so the reactor drops the fd first, then discards the buffered bytes.
void TestRouter::closeConnection(int fd) {
    reactor_.unwatch(fd);
    ::close(fd);
    connections_.erase(fd);
}

} // namespace qel::connectivity::testing

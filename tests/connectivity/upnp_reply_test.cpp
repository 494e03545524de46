/*
 * Tests the reply parsers on router text: entity replacement, the status line, tag values, the
 * description's location and the control URLs. Also pins down the exact text built for search
 * datagrams, control requests and action elements. Table cases run each entry under SCOPED_TRACE
 * so a failure names its case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connectivity/upnp_reply.h"
#include "connectivity/upnp_requests.h"

namespace qel::connectivity {
namespace {

TEST(UpnpReply, EntitiesAreReplacedInOrder) {
    EXPECT_EQ(replaceEntities("a &amp; b &lt;x&gt; &quot;q&quot; &apos;s&apos;"), "a & b <x> \"q\" 's'");
    // "&amp;" goes first, so an escaped entity becomes the entity's own character.
    EXPECT_EQ(replaceEntities("&amp;lt;"), "<");
    EXPECT_EQ(replaceEntities("no entities"), "no entities");
}

// Only the first line counts. It must start with "HTTP/" and carry "200 OK", in any letter case,
// and it must end in a line feed.
TEST(UpnpReply, StatusTestReadsTheFirstLineOnly) {
    EXPECT_TRUE(passesStatusTest("HTTP/1.1 200 OK\r\nX: y\r\n"));
    EXPECT_TRUE(passesStatusTest("http/1.0 200 ok\n"));
    EXPECT_FALSE(passesStatusTest("HTTP/1.1 200 OK"));  // no line feed
    // A "200 OK" on a later line does not rescue a failing first line.
    EXPECT_FALSE(passesStatusTest("HTTP/1.1 500 Internal Server Error\r\n200 OK\r\n"));
    EXPECT_FALSE(passesStatusTest("200 OK\r\n"));
}

// The tag name matches in any case and the value is trimmed. A missing tag gives an empty string.
TEST(UpnpReply, ValueOfANameIgnoresCaseAndTrims) {
    const std::string text = "<NewExternalIPAddress> 203.0.113.7 </NewExternalIPAddress>";
    EXPECT_EQ(valueOf(text, "newexternalipaddress"), "203.0.113.7");
    EXPECT_EQ(valueOf(text, "Missing"), "");
    // An unclosed tag yields the rest of the text as its value.
    EXPECT_EQ(valueOf("<a>open", "a"), "open");
    // A bare word without angle brackets is not a tag, so it gives an empty string.
    EXPECT_EQ(valueOf("name without a tag", "name"), "");
}

struct LocationCase {
    const char* name;
    std::string reply;
    bool usable;
    std::string host;
    long port;
    std::string path;
};

// A usable location needs a passing status line, an http URL and a path. With no port given, the
// port is 80.
TEST(UpnpReply, DiscoveryRepliesGiveTheDescriptionsLocation) {
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::vector<LocationCase> cases = {
        {"host, port and path", ok + "Location: http://192.168.1.1:5000/rootDesc.xml\r\n\r\n", true, "192.168.1.1",
         5000, "/rootDesc.xml"},
        {"no port means 80", ok + "LOCATION:http://10.0.0.1/desc\r\n", true, "10.0.0.1", 80, "/desc"},
        {"host by name", ok + "location: HTTP://router.lan:49000/igd.xml\r\n", true, "router.lan", 49000, "/igd.xml"},
        {"failing status", "HTTP/1.1 404 Not Found\r\nLOCATION: http://1.2.3.4/x\r\n", false, "", 0, ""},
        {"no location", ok + "ST: upnp:rootdevice\r\n", false, "", 0, ""},
        {"no path", ok + "LOCATION: http://1.2.3.4:80\r\n", false, "", 0, ""},
        {"port not a number", ok + "LOCATION: http://1.2.3.4:8x/d\r\n", false, "", 0, ""},
        {"port out of range", ok + "LOCATION: http://1.2.3.4:70000/d\r\n", false, "", 0, ""},
        {"blank in the path", ok + "LOCATION: http://1.2.3.4/a b\r\n", false, "", 0, ""},
        {"a carriage return inside the location", ok + "LOCATION: http://1.2.3.4\rX: y/d\r\n", false, "", 0, ""},
        {"host with odd characters", ok + "LOCATION: http://a@b/d\r\n", false, "", 0, ""},
        {"very long path", ok + "LOCATION: http://1.2.3.4/" + std::string(5000, 'a') + "\r\n", false, "", 0, ""},
    };
    for (const LocationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto location = parseDiscoveryReply(c.reply);
        ASSERT_EQ(location.has_value(), c.usable);
        if (!location) continue;
        EXPECT_EQ(location->host, c.host);
        EXPECT_EQ(location->port, c.port);
        EXPECT_EQ(location->path, c.path);
    }
}

// The result is always ordered {PPP, IP}, whatever order the services appear in the text. Service
// names match in any case.
TEST(UpnpReply, ControlUrlsFollowTheirServiceNames) {
    const std::string both =
        "<service>urn:schemas-upnp-org:service:WANIPConnection:1<controlURL>/ip</controlURL></service>"
        "<service>urn:schemas-upnp-org:service:WANPPPConnection:1<controlURL>/ppp</controlURL></service>";
    EXPECT_EQ(parseControlUrls(both), (std::array<std::string, 2>{"/ppp", "/ip"}));
    const std::string ipOnly = "<serviceType>urn:schemas-upnp-org:service:wanipconnection:1</serviceType>"
                               "<controlURL>/ctl/IPConn</controlURL>";
    EXPECT_EQ(parseControlUrls(ipOnly), (std::array<std::string, 2>{"", "/ctl/IPConn"}));
    // A control URL holding CR LF is refused and its slot stays empty, so it can never reach a
    // request line.
    const std::string injected = "WANIPConnection:1<controlURL>/x\r\nHost: evil</controlURL>";
    EXPECT_EQ(parseControlUrls(injected)[1], "");
    // Text with no service names gives two empty strings.
    EXPECT_EQ(parseControlUrls("garbage"), (std::array<std::string, 2>{}));
}

TEST(UpnpRequests, SearchDatagramIsExact) {
    EXPECT_EQ(discoveryDatagram("upnp:rootdevice"),
              "M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nST:upnp:rootdevice\r\nMAN:\"ssdp:discover\"\r\n"
              "MX:3\r\n\r\n\r\n");
}

// Content-Length counts the body only. The CR LF pair appended after the body is not included.
TEST(UpnpRequests, ControlRequestCarriesItsBodyAndCountsIt) {
    const std::string request =
        controlRequest(ControlAction::GetExternalIPAddress, "WANIPConnection:1", "/ctl/IP", "10.0.0.1", 5000, {});
    const std::string body =
        "<?xml version=\"1.0\"?>\r\n<s:Envelope   xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"   "
        "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"> <s:Body><u:GetExternalIPAddress "
        "xmlns:u=\"urn:schemas-upnp-org:service:WANIPConnection:1\" /> </s:Body></s:Envelope>";
    EXPECT_EQ(request, "POST /ctl/IP HTTP/1.0\r\nHost: 10.0.0.1:5000\r\n"
                       "User-Agent: Mozilla/4.0 (compatible; UPnP/1.0; Windows 9x)\r\nContent-Type: text/xml\r\n"
                       "Content-Length: " +
                           std::to_string(body.size()) +
                           "\r\nConnection: Close\r\n"
                           "SOAPaction: urn:schemas-upnp-org:service:WANIPConnection:1#GetExternalIPAddress\r\n"
                           "Cache-Control: no-cache\r\nPragma: no-cache\r\n\r\n" +
                           body + "\r\n\r\n");
}

// AddPortMapping sends args.port as both the external and the internal port, always over TCP with
// lease 0.
TEST(UpnpRequests, MappingElementsNameTheirArguments) {
    ControlArguments args;
    args.port = 40123;
    args.internalClient = "192.168.1.20";
    EXPECT_EQ(actionElement(ControlAction::AddPortMapping, "WANPPPConnection:1", args),
              "  <u:AddPortMapping xmlns:u=\"urn:schemas-upnp-org:service:WANPPPConnection:1\">"
              "   <NewRemoteHost></NewRemoteHost>   <NewExternalPort>40123</NewExternalPort>"
              "   <NewProtocol>TCP</NewProtocol>   <NewInternalPort>40123</NewInternalPort>"
              "   <NewInternalClient>192.168.1.20</NewInternalClient>   <NewEnabled>1</NewEnabled>"
              "   <NewPortMappingDescription>QELPro</NewPortMappingDescription>"
              "   <NewLeaseDuration>0</NewLeaseDuration>  </u:AddPortMapping>");
    // The index is read only by GetGenericPortMappingEntry.
    args.index = 3;
    EXPECT_EQ(actionElement(ControlAction::GetGenericPortMappingEntry, "WANIPConnection:1", args),
              "  <u:GetGenericPortMappingEntry xmlns:u=\"urn:schemas-upnp-org:service:WANIPConnection:1\">"
              "   <NewPortMappingIndex>3</NewPortMappingIndex>  </u:GetGenericPortMappingEntry>");
    // DeletePortMapping carries just the remote host, the port and TCP, and ignores the index and
    // the client.
    EXPECT_EQ(actionElement(ControlAction::DeletePortMapping, "WANIPConnection:1", args),
              "  <u:DeletePortMapping xmlns:u=\"urn:schemas-upnp-org:service:WANIPConnection:1\">"
              "   <NewRemoteHost></NewRemoteHost>   <NewExternalPort>40123</NewExternalPort>"
              "   <NewProtocol>TCP</NewProtocol>  </u:DeletePortMapping>");
}

} // namespace
} // namespace qel::connectivity

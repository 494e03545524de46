/*
 * Tests UpnpClient's mapServerPort and removePortMappings against the scripted TestRouter that
 * UpnpFixture runs on a virtual clock. Each test builds a fresh fixture and scripts the router's
 * replies, faults, mappings or silence. It then runs the driver and checks the address field, the
 * requests the router recorded, the panel statuses, the messages and the virtual time spent.
 * Several tests start twice on one fixture to check what carries over between starts: the known
 * router, the chosen service, the remembered search target and the earlier mapping. Passing a
 * ListNatRoute to the fixture sends the work through the platform route instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connectivity/upnp_reply.h"
#include "texts/language.h"
#include "upnp_fixture.h"

namespace qel::connectivity::testing {
namespace {

TEST(UpnpClient, MapsThePortAndShowsTheRoutersPublicAddress) {
    UpnpFixture f;
    f.client.mapServerPort();
    EXPECT_EQ(f.fields.IPext, "203.0.113.7");
    EXPECT_EQ(f.router.descriptionRequests(), 1);
    const auto adds = f.router.requestsFor("AddPortMapping");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].path, "/ctl/PPP");
    EXPECT_EQ(argumentValue(adds[0].body, "NewInternalClient"), "192.168.1.20");
    EXPECT_EQ(argumentValue(adds[0].body, "NewExternalPort"), "40123");
    EXPECT_EQ(argumentValue(adds[0].body, "NewPortMappingDescription"), "QELPro");
    EXPECT_TRUE(f.client.state().upnpSoapMapped);
    EXPECT_EQ(f.client.state().upnpStep, StepStopped);
    EXPECT_TRUE(f.client.routerKnown());
    // The fixture starts storedTarget at -1, so 0 means the index of the first answered search
    // target was handed to storeLastGoodTarget.
    EXPECT_EQ(f.storedTarget, 0);
    // Only one countdown status appears because the first attempt was answered; compare the four
    // countdown steps when every attempt fails.
    EXPECT_EQ(f.statuses, (std::vector<std::string>{"Waiting", "12 sec max", "Connecting"}));
    EXPECT_TRUE(f.messages.empty());
    EXPECT_LT(f.elapsedMs(), 100.0);  // no attempt waited: the answer came at once
}

TEST(UpnpClient, PppFaultIsRetriedOnTheIpServiceWhichThenStays) {
    UpnpFixture f;
    // The "Action@Service" key scripts the fault for the PPP service's GetExternalIPAddress only,
    // so the same action on the IP service still gets the default answer.
    f.router.scripted["GetExternalIPAddress@WANPPPConnection:1"] = {TestRouter::faultReply(501, "Action Failed")};
    f.client.mapServerPort();
    EXPECT_EQ(f.fields.IPext, "203.0.113.7");
    // Index 1 is the IP service, matching the {PPP, IP} order that parseControlUrls returns.
    EXPECT_EQ(f.client.state().serviceIndex, 1);
    const auto asks = f.router.requestsFor("GetExternalIPAddress");
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(asks[0].service, "WANPPPConnection:1");
    EXPECT_EQ(asks[1].service, "WANIPConnection:1");
    EXPECT_EQ(asks[1].path, "/ctl/IP");  // blanks around the control URL are trimmed
    const auto adds = f.router.requestsFor("AddPortMapping");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].service, "WANIPConnection:1");
}

TEST(UpnpClient, DescriptionWithOnlyTheIpServiceSendsEverythingThere) {
    UpnpFixture f;
    f.router.description = TestRouter::defaultDescription(false, true);
    f.client.mapServerPort();
    EXPECT_EQ(f.fields.IPext, "203.0.113.7");
    for (const RouterRequest& r : f.router.requests) {
        if (r.method == "POST") {
            EXPECT_EQ(r.path, "/ctl/IP");
        }
    }
    // Only one address request goes out, so a service with no control URL in the description is
    // never asked.
    EXPECT_EQ(f.router.requestsFor("GetExternalIPAddress").size(), 1u);
}

struct FailedAddressCase {
    const char* name;
    std::string address;
};

// Each case has the router report an unusable public address. The address stays "No IP" and no
// mapping is tried.
TEST(UpnpClient, PrivateOrEmptyPublicAddressesAreFailures) {
    for (const FailedAddressCase& c : std::vector<FailedAddressCase>{
             {"private", "192.168.0.1"}, {"all zeros", "0.0.0.0"}, {"carrier grade private", "10.64.0.1"},
             {"empty", ""}}) {
        SCOPED_TRACE(c.name);
        UpnpFixture f;
        f.router.externalAddress = c.address;
        f.client.mapServerPort();
        EXPECT_EQ(f.fields.IPext, "No IP");
        EXPECT_EQ(f.client.state().foundAddress, "No IP");
        EXPECT_TRUE(f.router.requestsFor("AddPortMapping").empty());
        EXPECT_TRUE(f.messages.empty());
        // The router is known after the first search: the later attempts ask it directly.
        EXPECT_EQ(f.router.searches.size(), 1u);
        // The countdown drops by 4 seconds per attempt: 12, 8, 4 and 0 give four attempts. The
        // last wait ends at 12000 ms of virtual time.
        EXPECT_EQ(f.statuses, (std::vector<std::string>{"Waiting", "12 sec max", "8 sec max", "4 sec max", "0 sec max",
                                                        "Connecting"}));
        EXPECT_DOUBLE_EQ(f.elapsedMs(), 12000.0);
    }
}

TEST(UpnpClient, RefusedMappingIsReportedAndTheAddressStays) {
    UpnpFixture f;
    // Fault 718 answers AddPortMapping. The address reading that came before it still stands.
    f.router.scripted["AddPortMapping"] = {TestRouter::faultReply(718, "ConflictInMappingEntry")};
    f.client.mapServerPort();
    EXPECT_EQ(f.fields.IPext, "203.0.113.7");
    EXPECT_FALSE(f.client.state().upnpSoapMapped);
    EXPECT_EQ(f.messages, (std::vector<std::string>{"UPnP port mapping failed. Try again."}));
    // Messages and statuses come from the current language's texts, so the second run must show
    // the Croatian ones.
    setCurrentLanguage(Language::Croatian);
    f.router.scripted["AddPortMapping"] = {TestRouter::faultReply(718, "ConflictInMappingEntry")};
    f.fields.IPext = "No IP";
    f.client.mapServerPort();
    // The language is global, so it is put back straight after the call and does not leak into
    // later tests.
    setCurrentLanguage(Language::English);
    EXPECT_EQ(f.messages.back(), "UPnP mapiranje porta nije uspjelo. Pokušajte ponovo.");
    EXPECT_EQ(f.statuses.back(), "Spajanje");
}

// Only entries with our description, this computer's address (IPint) and protocol TCP may be
// deleted. That keeps 8080 (other description), 40111 (other computer) and 40112 (UDP).
TEST(UpnpClient, RemovalDeletesOnlyOurMappingsThatPointHere) {
    UpnpFixture f;
    f.router.mappings = {
        {8080, "192.168.1.30", "web server", "TCP"},
        {40111, "192.168.1.99", "QELPro", "TCP"},  // another computer's game behind the same router
        {40112, "192.168.1.20", "QELPro", "UDP"},
        {40113, "192.168.1.20", "QELPro", "TCP"},  // left by an earlier run of ours
    };
    f.client.mapServerPort();
    ASSERT_TRUE(f.client.state().upnpSoapMapped);
    f.client.removePortMappings();
    EXPECT_EQ(f.client.state().upnpStep, StepDeletionFinished);
    std::vector<std::string> deleted;
    for (const RouterRequest& r : f.router.requestsFor("DeletePortMapping"))
        deleted.push_back(argumentValue(r.body, "NewExternalPort"));
    // 40113 is deleted while listing, and 40123 is the mapping this run just added.
    EXPECT_EQ(deleted, (std::vector<std::string>{"40113", "40123"}));
    // 8080, 40111 and 40112 remain in their original order, so 40111 sits at index 1.
    ASSERT_EQ(f.router.mappings.size(), 3u);
    EXPECT_EQ(f.router.mappings[1].port, 40111);
    // Five entries listed, the sixth index answered with a fault.
    EXPECT_EQ(f.router.requestsFor("GetGenericPortMappingEntry").size(), 6u);
}

// The second start uses port 40200. It deletes the earlier 40123 mapping before adding the new
// one, so the router still holds exactly one mapping.
TEST(UpnpClient, SecondServerStartRemovesTheEarlierMappingFirst) {
    UpnpFixture f;
    f.client.mapServerPort();
    ASSERT_EQ(f.router.mappings.size(), 1u);
    f.fields.IPext = "No IP";
    f.fields.portek = "40200";
    f.client.mapServerPort();
    ASSERT_EQ(f.router.mappings.size(), 1u);
    EXPECT_EQ(f.router.mappings[0].port, 40200);
    EXPECT_EQ(f.router.requestsFor("DeletePortMapping").size(), 1u);
    EXPECT_EQ(f.router.searches.size(), 1u);  // the known router is asked directly
}

// Only "router.test" resolves, to loopback; any other name fails with error 11001.
TEST(UpnpClient, HostGivenByNameShowsTheAddressButMapsNothing) {
    UpnpFixture f;
    f.sockets.setLookupFunction([](const std::string& host) {
        LookupResult r;
        if (host == "router.test") r.address = "127.0.0.1";
        else r.error = 11001;
        return r;
    });
    f.router.discoveryReplies = {TestRouter::searchReply("http://router.test:" + std::to_string(f.router.httpPort()) +
                                                         "/rootDesc.xml")};
    f.client.mapServerPort();
    EXPECT_EQ(f.fields.IPext, "203.0.113.7");
    // A router reached through a resolved name shows its address but is not remembered, and
    // nothing is mapped through it.
    EXPECT_FALSE(f.client.routerKnown());
    EXPECT_TRUE(f.router.requestsFor("AddPortMapping").empty());
    f.fields.IPext = "No IP";
    f.client.mapServerPort();
    EXPECT_EQ(f.router.searches.size(), 2u);  // never known: every start searches again
}

TEST(UpnpClient, LocationNamingAnotherHostThanTheSenderIsIgnored) {
    UpnpFixture f;
    TestRouter elsewhere(f.reactor, "127.0.0.2");
    f.router.discoveryReplies = {TestRouter::searchReply("http://" + elsewhere.httpHostPort() + "/rootDesc.xml"),
                                 TestRouter::searchReply("http://{http}/rootDesc.xml")};
    f.client.mapServerPort();
    EXPECT_EQ(elsewhere.requests.size(), 0u);
    EXPECT_EQ(f.router.descriptionRequests(), 1);  // the honest reply that followed is taken
    EXPECT_EQ(f.fields.IPext, "203.0.113.7");
}

TEST(UpnpClient, NameThatLeadsAwayFromTheSenderIsDropped) {
    UpnpFixture f;
    TestRouter elsewhere(f.reactor, "127.0.0.2");
    f.sockets.setLookupFunction([](const std::string&) {
        LookupResult r;
        r.address = "127.0.0.2";
        return r;
    });
    f.router.discoveryReplies = {
        TestRouter::searchReply("http://far.test:" + std::to_string(elsewhere.httpPort()) + "/rootDesc.xml")};
    f.client.mapServerPort();
    EXPECT_TRUE(elsewhere.requests.empty());
    EXPECT_EQ(f.fields.IPext, "No IP");
}

// Nothing answers, so all four attempts run their full 4-second waits, 12000 ms in total.
TEST(UpnpClient, NoRouterMeansFourSearchesInTwelveSeconds) {
    UpnpFixture f;
    f.router.answerSearches = false;
    // The search targets start at the remembered index 2 and wrap around: 2, 3, 0, 1.
    f.client.setLastGoodTarget(2);
    f.client.mapServerPort();
    f.settle();
    EXPECT_EQ(f.fields.IPext, "No IP");
    EXPECT_TRUE(f.messages.empty());
    EXPECT_DOUBLE_EQ(f.elapsedMs(), 12000.0);
    EXPECT_EQ(f.searchTargets(), (std::vector<std::string>{SearchTargets[2], SearchTargets[3], SearchTargets[0],
                                                           SearchTargets[1]}));
}

// With the abort flag set, the waits take no virtual time. Every search still goes out, and settle
// lets the last one leave before the count.
TEST(UpnpClient, AbortCutsTheWaitsShortButEverySearchGoesOut) {
    UpnpFixture f;
    f.router.answerSearches = false;
    f.abortFlag = true;
    f.client.mapServerPort();
    f.settle();  // the last search leaves after the driver returned
    EXPECT_EQ(f.router.searches.size(), 4u);
    EXPECT_DOUBLE_EQ(f.elapsedMs(), 0.0);
}

// Searches leave at 0, 4 and 8 seconds. Answers are switched on at 6 seconds, so the third search,
// target 2, is the first one answered.
TEST(UpnpClient, SuccessfulTargetIsRememberedForTheNextRun) {
    UpnpFixture f;
    // The first two searches go unanswered; the third one's target is remembered.
    f.router.answerSearches = false;
    f.host.scheduleAfterMs(6000, [&] { f.router.answerSearches = true; });
    f.client.mapServerPort();
    EXPECT_EQ(f.fields.IPext, "203.0.113.7");
    EXPECT_EQ(f.client.state().lastGoodTarget, 2);
    EXPECT_EQ(f.storedTarget, 2);
}

struct GarbageCase {
    const char* name;
    std::vector<std::string> searchReplies;
    std::string description;
    std::deque<std::string> externalReplies;
};

// Each case feeds one kind of malformed input. The result must stay "No IP" with no mapping
// attempted.
TEST(UpnpClient, GarbageFromTheRouterIsIgnored) {
    const std::string longLine(70000, 'x');
    const std::vector<GarbageCase> cases = {
        {"search reply without a status line", {"LOCATION: http://{http}/d\r\n"}, "", {}},
        {"search reply of binary noise", {std::string("\0\xff\r\n\x01<>&amp;", 11)}, "", {}},
        {"description of noise", {}, "<<<>>>WANPPPConnection:1 controlURL<", {}},
        {"empty description", {}, "", {}},
        {"external address of noise", {}, "",
         {"HTTP/1.1 200 OK\r\n\r\n<NewExternalIPAddress>>>", "HTTP/1.1 200 OK\r\n" + longLine, "\r\n\r\n",
          "HTTP/1.1 200 OK\r\n<NewExternalIPAddress>1.2.3.4\r\nX: <y>", "HTTP/1.1 200 OK\r\n\0\0\0"}},
    };
    for (const GarbageCase& c : cases) {
        SCOPED_TRACE(c.name);
        UpnpFixture f;
        if (!c.searchReplies.empty()) f.router.discoveryReplies = c.searchReplies;
        // An empty description is otherwise read as "keep the default", so the empty case is
        // matched by name to really set one.
        if (!c.description.empty() || std::string(c.name) == "empty description") f.router.description = c.description;
        f.router.scripted["GetExternalIPAddress"] = c.externalReplies;
        f.client.mapServerPort();
        f.settle();
        EXPECT_EQ(f.fields.IPext, "No IP");
        EXPECT_TRUE(f.router.requestsFor("AddPortMapping").empty());
    }
}

// The router stops answering after the mapping. Removal then gives up after exactly 7 seconds of
// virtual time.
TEST(UpnpClient, RemovalGivesUpAfterSevenSecondsWhenTheRouterStopsAnswering) {
    UpnpFixture f;
    f.client.mapServerPort();
    ASSERT_TRUE(f.client.state().upnpSoapMapped);
    f.router.silent = true;
    const std::int64_t before = f.host.nowNs();
    f.client.removePortMappings();
    EXPECT_EQ(f.host.nowNs() - before, 7'000'000'000);
}

// Every index is answered with an entry that looks like ours. Listing must still stop after
// MaxListedEntries requests and finish the deletion step.
TEST(UpnpClient, EndlessMappingListsStopAtTheirLimit) {
    UpnpFixture f;
    f.client.mapServerPort();
    // A router that answers every index with one of our entries.
    std::deque<std::string> endless;
    for (int i = 0; i < 400; ++i)
        endless.push_back(TestRouter::okReply("GetGenericPortMappingEntry", "WANPPPConnection:1",
                                              "<NewExternalPort>40123</NewExternalPort><NewProtocol>TCP</NewProtocol>"
                                              "<NewInternalClient>192.168.1.20</NewInternalClient>"
                                              "<NewPortMappingDescription>QELPro</NewPortMappingDescription>"));
    f.router.scripted["GetGenericPortMappingEntry"] = endless;
    f.client.removePortMappings();
    f.settle();
    EXPECT_EQ(f.client.state().upnpStep, StepDeletionFinished);
    EXPECT_EQ(f.router.requestsFor("GetGenericPortMappingEntry").size(),
              static_cast<std::size_t>(UpnpClient::MaxListedEntries));
}

// An IP-only description makes the first start remember the router with service index 1.
TEST(UpnpClient, ResetConnectionDoesNotSpoilTheNextAttempt) {
    UpnpFixture f;
    f.router.description = TestRouter::defaultDescription(false, true);
    f.client.mapServerPort();
    ASSERT_TRUE(f.client.routerKnown());
    ASSERT_EQ(f.client.state().serviceIndex, 1);
    // The next start's first request meets a reset; the next attempt's request is answered.
    f.router.resetConnections = 1;
    f.fields.IPext = "No IP";
    f.client.mapServerPort();
    EXPECT_EQ(f.fields.IPext, "203.0.113.7");
    EXPECT_EQ(f.statuses.back(), "Connecting");
}

// The platform route holds a public address, so no search goes out. Before adding, 40002 is
// removed: it has our description and this computer's address. 40001 (other computer) and port 22
// (other description) stay.
TEST(UpnpClient, PlatformRouteWithAPublicAddressIsEnough) {
    ListNatRoute platform;
    platform.collection = {{"QELPro", 40001, 40001, "192.168.1.99", "198.51.100.20"},
                           {"QELPro", 40002, 40002, "192.168.1.20", "198.51.100.20"},
                           {"other", 22, 22, "192.168.1.20", "198.51.100.20"}};
    UpnpFixture f(&platform);
    f.client.mapServerPort();
    EXPECT_EQ(f.fields.IPext, "198.51.100.20");
    EXPECT_TRUE(f.router.searches.empty());
    EXPECT_EQ(platform.removed, (std::vector<long>{40002}));
    f.client.removePortMappings();
    // The later removal takes away the 40123 mapping this start added through the platform,
    // leaving two entries.
    EXPECT_EQ(platform.removed, (std::vector<long>{40002, 40123}));
    ASSERT_EQ(platform.collection.size(), 2u);  // the other computer's game and the other service stay
}

// A private external address from the platform route is not enough, so the address comes from the
// router through the client's own requests.
TEST(UpnpClient, PlatformRouteWithAPrivateAddressFallsBackToTheOwnClient) {
    ListNatRoute platform;
    platform.externalAddress = "10.1.1.1";
    UpnpFixture f(&platform);
    f.client.mapServerPort();
    EXPECT_EQ(f.fields.IPext, "203.0.113.7");
    f.client.removePortMappings();
    EXPECT_TRUE(platform.collection.empty());
    EXPECT_TRUE(f.router.mappings.empty());
}

// With no mapping tried before, removal sends nothing to the router.
TEST(UpnpClient, NothingIsRemovedWhenNoMappingWasTried) {
    UpnpFixture f;
    f.client.removePortMappings();
    EXPECT_TRUE(f.router.requests.empty());
}

} // namespace
} // namespace qel::connectivity::testing

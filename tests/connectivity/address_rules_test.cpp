/*
 * Tests the connectivity address rules: which dotted addresses count as public, how the
 * leading-number check reads text, and how IPcheckControl sorts a computer's addresses into its
 * external, internal and other properties. It also checks how AddressFields copies those values
 * and how a discovery setting is parsed. Most tests give IPcheckControl a lambda that returns a
 * fixed list, so their results do not depend on the machine; one reads the real interfaces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connectivity/address_fields.h"
#include "connectivity/address_rules.h"
#include "connectivity/ip_check_control.h"
#include "connectivity/server_addresses.h"

namespace qel::connectivity {
namespace {

struct PublicCase {
    const char* address;
    bool isPublic;
};

TEST(IsValidExtIP, TellsPublicAddressesFromReservedOnes) {
    // Pairs sit on both sides of block borders, such as 172.15 and 172.32 around 172.16 to 172.31,
    // and 198.19 against 198.20. The last rows fix how text that is not a valid dotted address is
    // judged.
    const std::vector<PublicCase> cases = {
        {"203.0.113.7", true},     {"8.8.8.8", true},          {"172.15.0.1", true},     {"172.32.0.1", true},
        {"172.16.0.1", false},     {"172.31.255.255", false},  {"198.18.0.1", false},    {"198.19.3.4", false},
        {"198.20.0.1", true},      {"100.64.0.1", true},       {"240.0.0.1", true},      {"254.1.1.1", true},
        {"192.0.2.5", false},      {"192.88.99.1", false},     {"192.88.98.1", true},    {"192.0.3.1", true},
        {"192.168.1.2", false},    {"192.169.1.2", true},      {"10.1.2.3", false},      {"127.0.0.1", false},
        {"169.254.3.4", false},    {"169.253.3.4", true},      {"224.0.0.1", false},     {"239.255.255.250", false},
        {"255.255.255.255", false}, {"0.0.0.0", false},        {"0.1.2.3", false},       {"No IP", false},
        {"Error", false},          {"", false},                {"11", true},             {"11.x.y.z", true},
        {"99999999999.1.1.1", true}, {" 10.0.0.1", false},
    };
    for (const PublicCase& c : cases) EXPECT_EQ(is_valid_extIP(c.address), c.isPublic) << c.address;
}

TEST(IsValidExtIP, BeginsWithANumberOtherThanZero) {
    EXPECT_TRUE(beginsWithNonZeroNumber("10.0.0.1"));
    // Leading spaces before the number are accepted.
    EXPECT_TRUE(beginsWithNonZeroNumber("  7"));
    EXPECT_FALSE(beginsWithNonZeroNumber("0.0.0.0"));
    EXPECT_FALSE(beginsWithNonZeroNumber("No IP"));
    EXPECT_FALSE(beginsWithNonZeroNumber("uknown"));
    EXPECT_FALSE(beginsWithNonZeroNumber(""));
}

struct CheckCase {
    const char* name;
    std::vector<std::string> addresses;  // empty: the addresses cannot be read
    std::string local;
    std::string external, internal, other;
    // What checkIPs should return; only the unreadable case expects false.
    bool result = true;
};

TEST(CheckIPs, FillsTheThreePropertiesFromTheComputersAddresses) {
    // Each row gives a name, the computer's addresses, the local address passed to checkIPs, then
    // the expected external, internal and other values; each other address ends in "\r\n", and "No
    // IP" means none of that kind.
    const std::vector<CheckCase> cases = {
        {"one private address that is the local one", {"192.168.1.5"}, "192.168.1.5", "No IP", "192.168.1.5", "No IP"},
        {"two private, the local one first", {"192.168.1.5", "10.0.0.7"}, "192.168.1.5", "No IP", "192.168.1.5",
         "10.0.0.7\r\n"},
        {"the local address is public and wins over a later public one", {"203.0.113.9", "198.51.100.4"},
         "203.0.113.9", "203.0.113.9", "No IP", "198.51.100.4\r\n"},
        {"a local address not in the list and not public", {"192.168.1.5", "10.0.0.7"}, "172.16.9.9", "No IP",
         "10.0.0.7", "192.168.1.5\r\n"},
        {"a public address of the computer and a private local one", {"10.0.0.7", "198.51.100.4"}, "10.0.0.7",
         "198.51.100.4", "10.0.0.7", "No IP"},
        {"the addresses cannot be read", {}, "10.0.0.7", "Error", "Error", "Error", false},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> addresses = c.addresses;
        IPcheckControl check([&]() -> std::optional<std::vector<std::string>> {
            // An empty list makes the source report unreadable addresses, so checkIPs fails and
            // sets all three properties to "Error".
            if (addresses.empty()) return std::nullopt;
            return addresses;
        });
        // Before any check, externalIP reads "Uknown".
        EXPECT_EQ(check.externalIP, "Uknown");
        EXPECT_EQ(check.checkIPs(c.local), c.result);
        EXPECT_EQ(check.externalIP, c.external);
        EXPECT_EQ(check.InternalIP, c.internal);
        EXPECT_EQ(check.OtherIPs, c.other);
        // A second check on unchanged addresses gives the same values.
        check.checkIPs(c.local);
        EXPECT_EQ(check.externalIP, c.external);
        EXPECT_EQ(check.InternalIP, c.internal);
        EXPECT_EQ(check.OtherIPs, c.other);
    }
}

TEST(CheckIPs, ReadsThisComputersInterfaces) {
    IPcheckControl check;
    // Uses the default source, so it needs only that this machine's interfaces can be read.
    ASSERT_TRUE(check.checkIPs("127.0.0.1"));
    EXPECT_NE(check.InternalIP, "Uknown");
    EXPECT_NE(check.OtherIPs, "");
}

TEST(AddressFields, ReadUknownUntilTheFirstCheckThenTakeItsValues) {
    AddressFields fields;
    EXPECT_EQ(fields.IPext, "uknown");
    EXPECT_EQ(fields.IPot, "uknown\r\n");
    IPcheckControl check([] { return std::optional<std::vector<std::string>>({"192.168.0.4", "10.1.1.1"}); });
    check.checkIPs("192.168.0.4");
    // The port 40123 is expected back in portek as text.
    fields.fillFrom(check, 40123);
    EXPECT_EQ(fields.IPext, "No IP");
    EXPECT_EQ(fields.IPint, "192.168.0.4");
    EXPECT_EQ(fields.IPot, "10.1.1.1\r\n");
    EXPECT_EQ(fields.portek, "40123");
}

} // namespace
} // namespace qel::connectivity

namespace qel::connectivity {
namespace {

TEST(DiscoverySetting, ReadsHostAndPortOrKeepsTheDefault) {
    const UpnpSettings loopback = discoverySetting("127.0.0.1:40999");
    EXPECT_EQ(loopback.discoveryHost, "127.0.0.1");
    EXPECT_EQ(loopback.discoveryPort, 40999);
    // Each bad input keeps the defaults: it is empty, lacks a port, has port zero, has a
    // non-numeric port, lacks a host, or has a port above 65535.
    for (const char* bad : {"", "127.0.0.1", "127.0.0.1:0", "127.0.0.1:x", ":1900", "h:70000"}) {
        const UpnpSettings s = discoverySetting(bad);
        EXPECT_EQ(s.discoveryHost, "255.255.255.255") << bad;
        EXPECT_EQ(s.discoveryPort, 1900) << bad;
    }
}

} // namespace
} // namespace qel::connectivity

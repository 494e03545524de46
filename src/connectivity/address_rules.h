#pragma once
// Which IPv4 address texts count as public, and the "begins with a number other than 0"
// test that the address fields and the router's answers are judged by.
#include <string_view>

namespace qel::connectivity {

// True when the text starts (after blanks) with a decimal number that is not 0: "10.0.0.1"
// and "192.168.1.2" do, "0.0.0.0", "No IP", "Error" and "" do not.
bool beginsWithNonZeroNumber(std::string_view text);

// True when the text is a public IPv4 address: not private, loopback, link-local,
// documentation, relay anycast, benchmarking, multicast, "this network" or the broadcast.
bool is_valid_extIP(std::string_view address);

} // namespace qel::connectivity

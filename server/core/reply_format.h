#pragma once
// The body of every Game Server reply: the mode's marker, records each ended by "@" and a
// line feed, and the closing "|".
#include <string>
#include <vector>

namespace qel::gs {

const char* markerFor(int seats);  // "QELGS2P" or "QELGS4P"
std::string replyBody(int seats, const std::vector<std::string>& records);

// The address file: where this server's script for the mode is, and how to call it.
std::string addressFileBody(int seats, const std::string& host, int port, const std::string& scriptPath,
                            bool post);

} // namespace qel::gs

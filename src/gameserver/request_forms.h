#pragma once
// The HTTP requests of the Game Server client, byte for byte, and the queries they carry.
#include <cstdint>
#include <string>

#include "gameserver/address_file.h"

namespace qel::gameserver {

// The address file request: the absolute URL in the request line and no Host header.
std::string addressFileRequest(const std::string& absoluteUrl);
// One request for query (which begins with "?") in the endpoint's method and version.
std::string scriptRequest(const Endpoint& endpoint, const std::string& query);

std::string createQuery();
std::string joinFriendQuery(const std::string& encodedGameId);
std::string joinStrangerQuery(const std::string& lastGameId);
std::string getMoveQuery(int playerNumber, const std::string& gameId, const std::string& passcode,
                         std::int64_t wanted);
// Four players: player orig asks for message `wanted` of player `polled`.
std::string getMoveQuery4(int orig, int polled, const std::string& gameId, const std::string& passcode,
                          std::int64_t wanted);
std::string postMoveQuery(int playerNumber, const std::string& gameId, const std::string& passcode,
                          const std::string& encodedText, std::int64_t number);

} // namespace qel::gameserver

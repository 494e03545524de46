/*
 * Builds the exact request text the Game Server client sends, with no shared state. The query
 * helpers produce "?action=..." strings, pasting each value in unchanged, so any encoding happens
 * before the call. scriptRequest wraps such a query in a GET or POST for an Endpoint.
 * addressFileRequest fetches by absolute URL instead.
 */
#include "gameserver/request_forms.h"

namespace qel::gameserver {
namespace {
const std::string userAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; .NET CLR 1.1.4322)";
const std::string crlf = "\r\n";
} // namespace

std::string addressFileRequest(const std::string& absoluteUrl) {
    // HTTP/1.0 with the full URL in the request line, so no Host header is added, and "Connection:
    // close" ends the connection after the reply.
    return "GET " + absoluteUrl + " HTTP/1.0" + crlf + userAgent + crlf + "Connection: close" + crlf + crlf + crlf;
}

std::string scriptRequest(const Endpoint& e, const std::string& query) {
    // GET keeps the query after the script path; POST moves it into the body below.
    if (!e.post())
        return "GET " + e.scriptPath + query + " HTTP/" + e.version + crlf + userAgent + crlf + "Host: " + e.host +
               crlf + "Connection: close" + crlf + crlf + crlf;
    // The body is the query without its leading "?": "?action=x" gives "action=x" and
    // Content-Length 8, and an empty query gives an empty body with Content-Length 0.
    const std::string body = query.empty() ? std::string() : query.substr(1);
    return "POST " + e.scriptPath + " HTTP/" + e.version + crlf + userAgent + crlf + "Host: " + e.host + crlf +
           "Content-Length: " + std::to_string(body.size()) + crlf +
           "Content-Type: application/x-www-form-urlencoded" + crlf + "Connection: close" + crlf + crlf + body +
           crlf + crlf;
}

std::string createQuery() { return "?action=create_for_friend"; }

std::string joinFriendQuery(const std::string& encodedGameId) {
    return "?action=join_with_friend&game_id=" + encodedGameId;
}

std::string joinStrangerQuery(const std::string& lastGameId) {
    return "?action=join_with_stranger&game_id=" + lastGameId;
}

std::string getMoveQuery(int playerNumber, const std::string& gameId, const std::string& passcode,
                         std::int64_t wanted) {
    // The number sent is the other player's, not the asker's: playerNumber 1 sends
    // player_number=2, and 2 sends 1.
    return "?action=get_move&player_number=" + std::to_string(3 - playerNumber) + "&game_id=" + gameId +
           "&game_passcode=" + passcode + "&getnar=" + std::to_string(wanted);
}

std::string getMoveQuery4(int orig, int polled, const std::string& gameId, const std::string& passcode,
                          std::int64_t wanted) {
    // Unlike the two-player form, polled goes out as given, and the asker is named separately in
    // player_orig.
    return "?action=get_move&player_orig=" + std::to_string(orig) + "&player_number=" + std::to_string(polled) +
           "&game_id=" + gameId + "&game_passcode=" + passcode + "&getnar=" + std::to_string(wanted);
}

std::string postMoveQuery(int playerNumber, const std::string& gameId, const std::string& passcode,
                          const std::string& encodedText, std::int64_t number) {
    // Here playerNumber is the poster's own number, not flipped as in getMoveQuery; putnar carries
    // the message number.
    return "?action=post_move&player_number=" + std::to_string(playerNumber) + "&game_id=" + gameId +
           "&game_passcode=" + passcode + "&comnd=" + encodedText + "&putnar=" + std::to_string(number);
}

} // namespace qel::gameserver

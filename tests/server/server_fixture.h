/*
 * Builds raw HTTP requests byte for byte and sends them through exchange to a GameServerProcess
 * owned by the ServerTest fixture. get and post wrap a query in the GET or POST form, using
 * server.port() for both the target and the Host header. create and joinFriend parse the reply
 * with joinedFrom into a Joined. postMove and getMove take their game id, passcode and seat from
 * that Joined, so a test creates or joins before it moves.
 */
#pragma once
// Requests in exactly the forms the game's client sends them, to a real server process.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "../support/gameserver_process.h"
#include "../support/raw_http.h"

namespace qel::testing {

inline const std::string userAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; .NET CLR 1.1.4322)";

inline std::string addressRequest(int port, const std::string& file) {
    return "GET http://127.0.0.1:" + std::to_string(port) + "/" + file + " HTTP/1.0\r\n" + userAgent +
           "\r\nConnection: close\r\n\r\n\r\n";
}

// The query is appended straight after the script, so it should begin with "?": "/qel2p" and
// "?action=x" give "GET /qel2p?action=x HTTP/1.1".
inline std::string getRequest(int port, const std::string& script, const std::string& query) {
    return "GET " + script + query + " HTTP/1.1\r\n" + userAgent + "\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nConnection: close\r\n\r\n\r\n";
}

// The body is the query without its "?", and an extra CR LF follows it.
inline std::string postRequest(int port, const std::string& script, const std::string& query) {
    // An empty query makes substr throw std::out_of_range. For "?a=1" the body is "a=1" and
    // Content-Length is 3, which leaves out the CR LF pairs after it.
    const std::string body = query.substr(1);
    return "POST " + script + " HTTP/1.1\r\n" + userAgent + "\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n\r\n" + body + "\r\n\r\n";
}

struct Joined {
    std::string gameId;
    std::string passcode;
    int player = 0;
};

// Reads a join reply the way the client does: tags anywhere in the records.
inline Joined joinedFrom(const std::string& body) {
    Joined j;
    std::smatch m;
    // regex_search takes the first match anywhere in the body, and the game id must be exactly
    // seven letters or digits. A tag that is absent leaves its field empty, or 0 for the player.
    if (std::regex_search(body, m, std::regex(":sysgameID([A-Za-z0-9]{7})"))) j.gameId = m[1];
    if (std::regex_search(body, m, std::regex(":sysgamecode([A-Za-z0-9]{1,33})"))) j.passcode = m[1];
    if (std::regex_search(body, m, std::regex(":sysplayer_number([0-9])"))) j.player = std::stoi(m[1]);
    return j;
}

class ServerTest : public ::testing::Test {
protected:
    explicit ServerTest(std::vector<std::string> args = {}) : server(std::move(args)) {}

    std::string get(const std::string& query, const std::string& script = "/qel2p") {
        return exchange(server.port(), getRequest(server.port(), script, query));
    }
    std::string post(const std::string& query, const std::string& script = "/qel2p") {
        return exchange(server.port(), postRequest(server.port(), script, query));
    }
    Joined create() { return joinedFrom(get("?action=create_for_friend")); }
    Joined joinFriend(const std::string& id) { return joinedFrom(get("?action=join_with_friend&game_id=" + id)); }

    std::string postMove(const Joined& j, int seq, const std::string& encoded) {
        return get("?action=post_move&player_number=" + std::to_string(j.player) + "&game_id=" + j.gameId +
                   "&game_passcode=" + j.passcode + "&comnd=" + encoded + "&putnar=" + std::to_string(seq));
    }
    // Asks as the other seat: 3 - player turns 1 into 2 and 2 into 1.
    std::string getMove(const Joined& j, int seq) {
        return get("?action=get_move&player_number=" + std::to_string(3 - j.player) + "&game_id=" + j.gameId +
                   "&game_passcode=" + j.passcode + "&getnar=" + std::to_string(seq));
    }

    GameServerProcess server;
};

} // namespace qel::testing

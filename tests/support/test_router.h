#pragma once
// A router of our own for the UPnP client's tests, on loopback and on the test's poll
// reactor: a UDP responder for the search and a small HTTP server that serves a device
// description and answers the control requests, by default like a real router keeping a
// table of mappings, or with replies the test scripts per action.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "sockets/reactor.h"

namespace qel::connectivity::testing {

struct RouterRequest {
    std::string method;
    std::string path;
    std::string soapAction;  // the action after "#", e.g. "AddPortMapping"
    std::string service;     // "WANIPConnection:1" or "WANPPPConnection:1"
    std::string head;
    std::string body;
};

struct RouterMapping {
    long port = 0;
    std::string client;
    std::string description;
    std::string protocol = "TCP";
};

class TestRouter {
public:
    explicit TestRouter(Reactor& reactor, const std::string& address = "127.0.0.1");
    ~TestRouter();
    TestRouter(const TestRouter&) = delete;
    TestRouter& operator=(const TestRouter&) = delete;

    long ssdpPort() const { return ssdpPort_; }
    long httpPort() const { return httpPort_; }
    // "127.0.0.1:port" of the HTTP server.
    std::string httpHostPort() const;

    // Datagrams sent back for each search; "{http}" becomes httpHostPort().
    std::vector<std::string> discoveryReplies;
    bool answerSearches = true;
    std::string description;
    std::string externalAddress = "203.0.113.7";
    std::vector<RouterMapping> mappings;
    // Replies used instead of the router's own, first come first used, by action and by
    // "action@service" (which wins).
    std::map<std::string, std::deque<std::string>> scripted;
    // Connections accepted and left without an answer.
    bool silent = false;
    // This many of the next connections are reset as soon as they are accepted.
    int resetConnections = 0;

    std::vector<std::string> searches;
    std::vector<RouterRequest> requests;
    int descriptionRequests() const;
    std::vector<RouterRequest> requestsFor(const std::string& action) const;

    static std::string okReply(const std::string& action, const std::string& service, const std::string& arguments);
    static std::string faultReply(int code, const std::string& text);
    static std::string defaultDescription(bool ppp, bool ip);
    static std::string searchReply(const std::string& location);

private:
    struct Connection {
        int fd = -1;
        std::string received;
    };
    void onDatagram();
    void onAccept();
    void onConnectionData(int fd);
    bool requestComplete(const std::string& text) const;
    void answer(int fd, const std::string& text);
    std::string reply(const RouterRequest& request);
    std::string routerAnswer(const RouterRequest& request);
    void closeConnection(int fd);

    Reactor& reactor_;
    std::string address_;
    int udp_ = -1;
    int listener_ = -1;
    long ssdpPort_ = 0;
    long httpPort_ = 0;
    std::map<int, Connection> connections_;
};

std::string argumentValue(const std::string& body, const std::string& name);

} // namespace qel::connectivity::testing

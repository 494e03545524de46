#pragma once
// Shared by the socket tests of both reactors: a loop driver, an event recorder and
// helpers that build a connected pair on loopback.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sockets/csocket_master.h"
#include "sockets/mod_socket_master.h"
#include "sockets/poll_reactor.h"
#include "sockets/socket_errors.h"

namespace qel::test {

// Runs whichever reactor the test uses.
class TestLoop {
public:
    virtual ~TestLoop() = default;
    virtual Reactor& reactor() = 0;
    virtual bool runUntil(const std::function<bool()>& done, int timeoutMs = 10000) = 0;
    virtual void runFor(int ms) = 0;
};

class PollLoop : public TestLoop {
public:
    Reactor& reactor() override { return poll; }
    bool runUntil(const std::function<bool()>& done, int timeoutMs = 10000) override {
        return poll.runUntil(done, timeoutMs);
    }
    void runFor(int ms) override { poll.runFor(ms); }
    PollReactor poll;
};

// Records every event of one socket, in order.
struct EventLog {
    std::vector<std::string> events;
    std::vector<SocketState> states;
    long lastBytesTotal = 0;
    long requestID = -1;
    int errorNumber = 0;
    std::string errorSource;
    std::string errorDescription;
    std::vector<std::pair<long, long>> progress;

    void attach(CSocketMaster& s) {
        s.events.CloseSck = [this] { events.push_back("CloseSck"); };
        s.events.Connect = [this] { events.push_back("Connect"); };
        s.events.ConnectionRequest = [this](long id) {
            requestID = id;
            events.push_back("ConnectionRequest");
        };
        s.events.DataArrival = [this](long total) {
            lastBytesTotal = total;
            events.push_back("DataArrival");
        };
        s.events.Error = [this](SocketErrorEvent& e) {
            errorNumber = e.Number;
            errorSource = e.Source;
            errorDescription = e.Description;
            events.push_back("Error");
        };
        s.events.SendComplete = [this] { events.push_back("SendComplete"); };
        s.events.SendProgress = [this](long sent, long remaining) {
            progress.emplace_back(sent, remaining);
            events.push_back("SendProgress");
        };
        s.onStateChange = [this](SocketState st) { states.push_back(st); };
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name;
        return n;
    }
    bool has(const std::string& name) const { return count(name) > 0; }
};

// Runs f and returns the number of the SocketError it raised, 0 when none.
inline int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const SocketError& e) {
        return e.number();
    }
    return 0;
}

// A listener that accepts every request into a new socket, and one client connected to it.
struct ConnectedPair {
    ConnectedPair(TestLoop& loop, modSocketMaster& module)
        : listener(module), server(module), client(module) {
        listener.events.ConnectionRequest = [this](long id) { server.Accept(id); };
        listener.Listen();
        client.Connect("127.0.0.1", listener.LocalPort());
        connected = loop.runUntil([this] {
            return server.State() == SocketState::Connected &&
                   client.State() == SocketState::Connected;
        });
    }
    CSocketMaster listener;
    CSocketMaster server;
    CSocketMaster client;
    bool connected = false;
};

// A port nobody listens on: the system chooses it for a listener that is closed again.
// A loopback port that refuses connections for as long as this lives: bound but never
// listening, so no other program on the machine can take it between the lookup and the test.
struct RefusingPort {
    explicit RefusingPort(modSocketMaster& module) : holder(module) {
        holder.Bind(0, "127.0.0.1");
        port = holder.LocalPort();
    }
    CSocketMaster holder;
    long port = 0;
};

inline std::vector<std::uint8_t> patternBytes(std::size_t size, unsigned seed) {
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return bytes;
}

} // namespace qel::test

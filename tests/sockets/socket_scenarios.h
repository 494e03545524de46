/*
 * Defines socket scenarios as inline functions that each take the loop and module of the fixture
 * running them. Each one builds CSocketMaster objects on the module, attaches EventLog objects to
 * record their events and states, and drives them with runUntil and runFor. QEL_SOCKET_SCENARIOS
 * turns every function into one TEST_F, so its fixture must have members named loop and module.
 * Accepting is done from a listener's ConnectionRequest handler, which passes the request id to
 * Accept on another socket or on the listener itself.
 */
#pragma once
// Behaviour every reactor must give the socket layer. The poll-reactor suite and the
// Qt-reactor suite both run these.
#include <sys/socket.h>

#include <algorithm>

#include "socket_test_support.h"

namespace qel::test {

// With no port set, Listen ends with a port above 0 and a descriptor of 0 or more. CloseSck then
// resets the port to 0 and the handle to -1.
inline void listenReportsChosenPort(TestLoop&, modSocketMaster& module) {
    CSocketMaster listener(module);
    listener.Listen();
    EXPECT_EQ(listener.State(), SocketState::Listening);
    EXPECT_GT(listener.LocalPort(), 0);
    EXPECT_GE(listener.SocketHandle(), 0);
    listener.CloseSck();
    EXPECT_EQ(listener.LocalPort(), 0) << "the chosen port is forgotten on close";
    EXPECT_EQ(listener.SocketHandle(), -1);
}

// A dotted address skips ResolvingHost, so the logged states are only Connecting and Connected,
// and the only event is Connect. The client's local port equals the server's remote port because
// both name the same connection.
inline void dottedAddressSkipsResolving(TestLoop& loop, modSocketMaster& module) {
    CSocketMaster listener(module);
    CSocketMaster server(module);
    listener.events.ConnectionRequest = [&](long id) { server.Accept(id); };
    listener.Listen();
    CSocketMaster client(module);
    EventLog log;
    log.attach(client);
    client.Connect("127.0.0.1", listener.LocalPort());
    ASSERT_TRUE(loop.runUntil([&] { return client.State() == SocketState::Connected; }));
    EXPECT_EQ(log.states, (std::vector{SocketState::Connecting, SocketState::Connected}));
    EXPECT_EQ(log.events, std::vector<std::string>{"Connect"});
    EXPECT_EQ(client.RemoteHostIP(), "127.0.0.1");
    EXPECT_EQ(client.RemotePort(), listener.LocalPort());
    EXPECT_EQ(client.LocalIP(), "127.0.0.1");
    EXPECT_EQ(client.LocalPort(), server.RemotePort());
}

inline void hostNamePassesThroughResolving(TestLoop& loop, modSocketMaster& module) {
    CSocketMaster listener(module);
    CSocketMaster server(module);
    listener.events.ConnectionRequest = [&](long id) { server.Accept(id); };
    listener.Listen();
    CSocketMaster client(module);
    EventLog log;
    log.attach(client);
    client.Connect("localhost", listener.LocalPort());
    // The lookup is in the background, so Connect returns already in ResolvingHost. The loop must
    // then pass through HostResolved and leave no pending lookup.
    EXPECT_EQ(client.State(), SocketState::ResolvingHost) << "the lookup runs in the background";
    ASSERT_TRUE(loop.runUntil([&] { return client.State() == SocketState::Connected; }));
    EXPECT_EQ(log.states, (std::vector{SocketState::ResolvingHost, SocketState::HostResolved,
                                       SocketState::Connecting, SocketState::Connected}));
    EXPECT_EQ(client.RemoteHostIP(), "127.0.0.1");
    EXPECT_EQ(module.pendingLookups(), 0u);
}

// The listener logs the request but has no handler that accepts. The caller gets Connect and then
// CloseSck, ending in Closing, and the module holds no leftover connection. Installing an
// accepting handler afterwards shows that the listener still works.
inline void unacceptedRequestIsClosed(TestLoop& loop, modSocketMaster& module) {
    CSocketMaster listener(module);
    EventLog listenerLog;
    listenerLog.attach(listener);
    listener.Listen();
    CSocketMaster refused(module);
    EventLog refusedLog;
    refusedLog.attach(refused);
    refused.Connect("127.0.0.1", listener.LocalPort());
    ASSERT_TRUE(loop.runUntil([&] { return refused.State() == SocketState::Closing; }))
        << "the caller learns that nobody took the connection";
    EXPECT_EQ(refusedLog.events, (std::vector<std::string>{"Connect", "CloseSck"}));
    EXPECT_EQ(listenerLog.count("ConnectionRequest"), 1);
    EXPECT_EQ(module.heldConnections(), 0u);
    EXPECT_EQ(listener.State(), SocketState::Listening);

    // The listener still hands out connections.
    CSocketMaster server(module);
    listener.events.ConnectionRequest = [&](long id) { server.Accept(id); };
    CSocketMaster second(module);
    second.Connect("127.0.0.1", listener.LocalPort());
    EXPECT_TRUE(loop.runUntil([&] { return server.State() == SocketState::Connected; }));
}

inline void dataBeforeAcceptArrivesInsideAccept(TestLoop& loop, modSocketMaster& module) {
    CSocketMaster listener(module);
    CSocketMaster server(module);
    CSocketMaster client(module);
    bool insideAccept = false;
    long arrivedInside = 0;
    std::string callerIP;
    long callerPort = 0;
    // DataArrival records the total only while Accept is running, so a non-zero value proves the
    // event fired inside Accept.
    server.events.DataArrival = [&](long total) {
        if (insideAccept) arrivedInside = total;
    };
    client.events.Connect = [&] { client.SendData("early bird"); };
    // The handler runs the loop re-entrantly. It waits until the client has connected, then 20 ms
    // more, so the 10 bytes of "early bird" are already waiting when Accept takes the connection.
    listener.events.ConnectionRequest = [&](long id) {
        callerIP = listener.RemoteHostIP();
        callerPort = listener.RemotePort();
        // The handler waits (as the program's handlers may) until the caller has sent.
        loop.runUntil([&] { return client.State() == SocketState::Connected; });
        loop.runFor(20);
        insideAccept = true;
        server.Accept(id);
        insideAccept = false;
    };
    // During the event, the listener's remote host and port describe the caller. The 0 set here is
    // expected back once the event is over.
    listener.setRemotePort(0);
    listener.Listen();
    client.Connect("127.0.0.1", listener.LocalPort());
    ASSERT_TRUE(loop.runUntil([&] { return server.State() == SocketState::Connected; }));
    EXPECT_EQ(arrivedInside, 10);
    std::string text;
    server.GetData(text);
    EXPECT_EQ(text, "early bird");
    EXPECT_EQ(callerIP, "127.0.0.1");
    EXPECT_EQ(callerPort, client.LocalPort());
    EXPECT_EQ(listener.RemotePort(), 0) << "restored after the event";
}

// Two players: the server closes its listener and takes the caller on the same socket.
inline void listenerAcceptsOnItself(TestLoop& loop, modSocketMaster& module) {
    CSocketMaster listener(module);
    listener.events.ConnectionRequest = [&](long id) {
        // Closing first frees the object, so Accept can take the connection on the same socket.
        // Nothing listens on the port any more, which is why the late connect below is refused.
        listener.CloseSck();
        listener.Accept(id);
    };
    listener.Bind(0, "127.0.0.1");
    listener.Listen();
    const long port = listener.LocalPort();
    CSocketMaster client(module);
    client.Connect("127.0.0.1", port);
    ASSERT_TRUE(loop.runUntil([&] {
        return listener.State() == SocketState::Connected &&
               client.State() == SocketState::Connected;
    }));
    EXPECT_EQ(listener.RemotePort(), client.LocalPort());
    EXPECT_EQ(listener.RemoteHostIP(), "127.0.0.1");
    std::string text;
    client.SendData("seat|");
    ASSERT_TRUE(loop.runUntil([&] { return listener.BytesReceived() == 5; }));
    listener.GetData(text);
    EXPECT_EQ(text, "seat|");
    CSocketMaster late(module);
    EventLog lateLog;
    lateLog.attach(late);
    late.Connect("127.0.0.1", port);
    ASSERT_TRUE(loop.runUntil([&] { return late.State() == SocketState::Error; }))
        << "nobody listens any more";
    EXPECT_EQ(lateLog.errorNumber, wsaConnectionRefused);
}

inline void emptySendSendsNothing(TestLoop& loop, modSocketMaster& module) {
    ConnectedPair pair(loop, module);
    ASSERT_TRUE(pair.connected);
    EventLog clientLog, serverLog;
    clientLog.attach(pair.client);
    serverLog.attach(pair.server);
    // An empty string_view and an empty span each produce no event on either side, as 100 ms of
    // running shows.
    pair.client.SendData(std::string_view());
    pair.client.SendData(std::span<const std::uint8_t>());
    loop.runFor(100);
    EXPECT_TRUE(clientLog.events.empty());
    EXPECT_TRUE(serverLog.events.empty());
}

// The peer sends 11 bytes and then closes. The server's last event is CloseSck and it stays
// Closing with all 11 bytes readable, while sending raises errWrongState. Only the owner's
// CloseSck takes it to Closed.
inline void peerCloseKeepsDataReadable(TestLoop& loop, modSocketMaster& module) {
    ConnectedPair pair(loop, module);
    ASSERT_TRUE(pair.connected);
    EventLog serverLog;
    serverLog.attach(pair.server);
    pair.client.SendData("last words|");
    pair.client.CloseSck();
    ASSERT_TRUE(loop.runUntil([&] { return pair.server.State() == SocketState::Closing; }));
    EXPECT_EQ(serverLog.events.back(), "CloseSck");
    EXPECT_EQ(pair.server.BytesReceived(), 11);
    std::string text;
    pair.server.GetData(text);
    EXPECT_EQ(text, "last words|");
    EXPECT_EQ(errorOf([&] { pair.server.SendData("x"); }), errWrongState);
    loop.runFor(50);
    EXPECT_EQ(pair.server.State(), SocketState::Closing) << "until the owner closes it";
    pair.server.CloseSck();
    EXPECT_EQ(pair.server.State(), SocketState::Closed);
}

// A refused connect ends in Error with no Connect event. Connect from Error raises
// errInvalidOperation, and CloseSck returns the socket to Closed.
inline void connectionRefused(TestLoop& loop, modSocketMaster& module) {
    const RefusingPort refusing(module);
    CSocketMaster client(module);
    EventLog log;
    log.attach(client);
    client.Connect("127.0.0.1", refusing.port);
    ASSERT_TRUE(loop.runUntil([&] { return client.State() == SocketState::Error; }));
    EXPECT_EQ(log.errorNumber, wsaConnectionRefused);
    EXPECT_EQ(log.errorDescription, "Connection refused.");
    EXPECT_FALSE(log.has("Connect"));
    EXPECT_EQ(errorOf([&] { client.Connect(); }), errInvalidOperation) << "only CloseSck leaves";
    client.CloseSck();
    EXPECT_EQ(client.State(), SocketState::Closed);
}

// Both ends send `size` bytes at once and read everything that arrives.
inline void largeTransferBothWays(TestLoop& loop, modSocketMaster& module, std::size_t size) {
    ConnectedPair pair(loop, module);
    ASSERT_TRUE(pair.connected);
    const auto fromClient = patternBytes(size, 1);
    const auto fromServer = patternBytes(size, 2);
    std::vector<std::uint8_t> atServer, atClient;
    auto reader = [](CSocketMaster& s, std::vector<std::uint8_t>& into) {
        return [&s, &into](long) {
            std::vector<std::uint8_t> chunk;
            s.GetData(chunk);
            into.insert(into.end(), chunk.begin(), chunk.end());
        };
    };
    pair.server.events.DataArrival = reader(pair.server, atServer);
    pair.client.events.DataArrival = reader(pair.client, atClient);
    EventLog clientLog;
    clientLog.attach(pair.client);
    pair.client.events.DataArrival = reader(pair.client, atClient);
    pair.client.SendData(fromClient);
    pair.server.SendData(fromServer);
    // The loop stops once both sides have at least size bytes. The further 20 ms lets any surplus
    // bytes arrive, so the equality checks would catch them. The macro passes 6u << 20, which is
    // 6291456 bytes.
    ASSERT_TRUE(loop.runUntil([&] { return atServer.size() >= size && atClient.size() >= size; },
                              60000));
    loop.runFor(20);
    EXPECT_TRUE(atServer == fromClient);
    EXPECT_TRUE(atClient == fromServer);
    EXPECT_EQ(clientLog.count("SendComplete"), 1);
    ASSERT_FALSE(clientLog.progress.empty());
    // Summing the sent column of every progress pair must give exactly size. There must be one
    // SendComplete, and the last pair must report 0 left.
    EXPECT_EQ(clientLog.progress.back().second, 0) << "the last progress reports nothing left";
    long total = 0;
    for (auto [sent, remaining] : clientLog.progress) total += sent;
    EXPECT_EQ(total, static_cast<long>(size)) << "progress counts every byte once";
}

inline void receiveCapStopsEndlessPeer(TestLoop& loop, modSocketMaster& module) {
    ConnectedPair pair(loop, module);
    ASSERT_TRUE(pair.connected);
    // The cap is 262144 bytes, and the client sends 4 << 20 = 4194304 without the server ever
    // reading. The server must fail with wsaNoBufferSpace from RecvDataToBuffer and raise Error
    // only once. The EXPECT_LE bound allows at most the cap plus the whole 4 MiB send.
    pair.server.setReceiveLimit(256 * 1024);
    EventLog serverLog;
    serverLog.attach(pair.server);
    // The owner never reads; the peer sends far more than the cap.
    pair.client.SendData(patternBytes(4 << 20, 3));
    ASSERT_TRUE(loop.runUntil([&] { return pair.server.State() == SocketState::Error; }));
    EXPECT_EQ(serverLog.errorNumber, wsaNoBufferSpace);
    EXPECT_EQ(serverLog.errorSource, "CSocketMaster.RecvDataToBuffer");
    loop.runFor(100);
    EXPECT_LE(pair.server.BytesReceived(), 256 * 1024 + 4 * 1024 * 1024);
    EXPECT_EQ(serverLog.count("Error"), 1) << "reading stops once the cap is passed";
    pair.server.CloseSck();
    EXPECT_EQ(pair.server.State(), SocketState::Closed);
}

// Bind opens a without a peer. b has only a remote host and port set and is opened by its first
// SendData. "ping čž" is 7 characters and arrives as 7 bytes. a replies to b's port.
inline void udpRoundTrip(TestLoop& loop, modSocketMaster& module) {
    CSocketMaster a(module), b(module);
    a.setProtocol(SocketProtocol::Udp);
    b.setProtocol(SocketProtocol::Udp);
    a.Bind(0, "127.0.0.1");
    EXPECT_EQ(a.State(), SocketState::Open);
    EventLog aLog, bLog;
    aLog.attach(a);
    bLog.attach(b);
    b.setRemoteHost("127.0.0.1");
    b.setRemotePort(a.LocalPort());
    b.SendData("ping čž");
    EXPECT_EQ(b.State(), SocketState::Open) << "the first send creates and binds the socket";
    ASSERT_TRUE(loop.runUntil([&] { return aLog.has("DataArrival"); }));
    EXPECT_EQ(aLog.lastBytesTotal, 7) << "one byte per character on the wire";
    std::string text;
    a.GetData(text);
    EXPECT_EQ(text, "ping čž");
    EXPECT_EQ(a.RemoteHostIP(), "127.0.0.1");

    a.setRemoteHost("127.0.0.1");
    a.setRemotePort(b.LocalPort());
    a.SendData("pong");
    ASSERT_TRUE(loop.runUntil([&] { return bLog.has("DataArrival"); }));
    b.GetData(text);
    EXPECT_EQ(text, "pong");

    // getsockopt must report SO_BROADCAST as set on b's socket.
    int broadcast = 0;
    socklen_t length = sizeof broadcast;
    ASSERT_EQ(getsockopt(b.SocketHandle(), SOL_SOCKET, SO_BROADCAST, &broadcast, &length), 0);
    EXPECT_EQ(broadcast, 1);
}

// Every scenario above, for a suite that runs them under its reactor.
#define QEL_SOCKET_SCENARIOS(Fixture)                                                       \
    TEST_F(Fixture, ListenOnPortZeroReportsTheChosenPort) {                                 \
        qel::test::listenReportsChosenPort(loop, module);                                   \
    }                                                                                       \
    TEST_F(Fixture, DottedAddressSkipsResolving) {                                          \
        qel::test::dottedAddressSkipsResolving(loop, module);                               \
    }                                                                                       \
    TEST_F(Fixture, HostNamePassesThroughResolvingStates) {                                 \
        qel::test::hostNamePassesThroughResolving(loop, module);                            \
    }                                                                                       \
    TEST_F(Fixture, UnacceptedRequestIsClosedAndListenerGoesOn) {                           \
        qel::test::unacceptedRequestIsClosed(loop, module);                                 \
    }                                                                                       \
    TEST_F(Fixture, DataBeforeAcceptArrivesInsideAccept) {                                  \
        qel::test::dataBeforeAcceptArrivesInsideAccept(loop, module);                       \
    }                                                                                       \
    TEST_F(Fixture, ListenerClosesAndAcceptsOnItself) {                                    \
        qel::test::listenerAcceptsOnItself(loop, module);                                   \
    }                                                                                       \
    TEST_F(Fixture, EmptySendDataSendsNothing) { qel::test::emptySendSendsNothing(loop, module); } \
    TEST_F(Fixture, PeerCloseLeavesClosingWithDataReadable) {                               \
        qel::test::peerCloseKeepsDataReadable(loop, module);                                \
    }                                                                                       \
    TEST_F(Fixture, ConnectionRefusedGivesErrorState) {                                     \
        qel::test::connectionRefused(loop, module);                                         \
    }                                                                                       \
    TEST_F(Fixture, LargeTransferBothWaysIsByteExact) {                                     \
        qel::test::largeTransferBothWays(loop, module, 6u << 20);                           \
    }                                                                                       \
    TEST_F(Fixture, ReceiveCapStopsEndlessPeer) {                                           \
        qel::test::receiveCapStopsEndlessPeer(loop, module);                                \
    }                                                                                       \
    TEST_F(Fixture, UdpRoundTripOnLoopback) { qel::test::udpRoundTrip(loop, module); }

} // namespace qel::test

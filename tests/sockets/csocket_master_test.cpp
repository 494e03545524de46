// CSocketMaster under the poll reactor: misuse, lookups, faults of the peer, reading and
// writing values.
#include <sys/socket.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "socket_test_support.h"
#include "sockets/socket_control.h"

namespace qel::test {
namespace {

// loop is declared before module because module is built from loop.poll. It is therefore
// constructed first and destroyed last.
class SocketTest : public ::testing::Test {
protected:
    PollLoop loop;
    modSocketMaster module{loop.poll};
};

// The listener stays Listening while each call in the table is made. errorOf's result is compared
// with the number the call should raise, where 0 would mean none. The last two checks show that a
// rejected call leaves the state and the chosen port as they were.
TEST_F(SocketTest, OperationsInTheWrongStateRaise40020AndChangeNothing) {
    CSocketMaster listener(module);
    listener.Listen();
    const long port = listener.LocalPort();
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Connect", [&] { listener.Connect("127.0.0.1", 1000); }},
        {"Listen", [&] { listener.Listen(); }},
        {"Accept", [&] { listener.Accept(3); }},
        {"Bind", [&] { listener.Bind(0); }},
        {"Protocol", [&] { listener.setProtocol(SocketProtocol::Udp); }},
        {"LocalPort", [&] { listener.setLocalPort(5); }},
        {"RemoteHost", [&] { listener.setRemoteHost("x"); }},
        {"RemotePort", [&] { listener.setRemotePort(5); }},
    };
    // The case name is streamed into the failure message, so a failing row names itself.
    for (const auto& [name, call] : cases) EXPECT_EQ(errorOf(call), errInvalidOperation) << name;
    EXPECT_EQ(listener.State(), SocketState::Listening);
    EXPECT_EQ(listener.LocalPort(), port);
}

// Ports outside 1 to 65535 raise errOutOfRange, whether given as numbers or as text, and so does a
// bind address that cannot be used. Text that is not a number at all, such as "http", raises
// errUnsupportedType. None of these calls leaves the socket holding a descriptor: the handle is
// still -1.
TEST_F(SocketTest, BadArgumentsRaise40014Or40018) {
    CSocketMaster s(module);
    const std::pair<const char*, std::function<void()>> outOfRange[] = {
        {"port 0", [&] { s.Connect("127.0.0.1", 0); }},
        {"port 65536", [&] { s.Connect("127.0.0.1", 65536); }},
        {"text port 70000", [&] { s.Connect("127.0.0.1", "70000"); }},
        {"local port", [&] { s.setLocalPort(65536); }},
        {"remote port", [&] { s.setRemotePort(-2); }},
        {"bind port", [&] { s.Bind(-1); }},
        {"bind address", [&] { s.Bind(0, "no such address"); }},
    };
    for (const auto& [name, call] : outOfRange) EXPECT_EQ(errorOf(call), errOutOfRange) << name;
    EXPECT_EQ(errorOf([&] { s.Connect("127.0.0.1", "http"); }), errUnsupportedType);
    EXPECT_EQ(errorOf([&] { s.Bind("x1"); }), errUnsupportedType);
    EXPECT_EQ(s.State(), SocketState::Closed);
    EXPECT_EQ(s.SocketHandle(), -1);
}

// A socket that was never opened and one that is only listening both refuse to send, read or peek.
TEST_F(SocketTest, SendingOrReadingWithoutAConnectionRaises40006) {
    CSocketMaster closed(module);
    CSocketMaster listener(module);
    listener.Listen();
    std::string text;
    for (CSocketMaster* s : {&closed, &listener}) {
        EXPECT_EQ(errorOf([&] { s->SendData("hello"); }), errWrongState);
        EXPECT_EQ(errorOf([&] { s->GetData(text); }), errWrongState);
        EXPECT_EQ(errorOf([&] { s->PeekData(text); }), errWrongState);
    }
}

TEST_F(SocketTest, UnknownHostEndsInErrorState) {
    // The replaced lookup fails every name, so Connect never reaches Connecting. The states go
    // straight from ResolvingHost to Error, and the error names ConnectToIP as its source.
    module.setLookupFunction([](const std::string&) { return LookupResult{wsaHostNotFound, {}}; });
    CSocketMaster client(module);
    EventLog log;
    log.attach(client);
    client.Connect("nowhere.invalid", 4000);
    ASSERT_TRUE(loop.runUntil([&] { return client.State() == SocketState::Error; }));
    EXPECT_EQ(log.states, (std::vector{SocketState::ResolvingHost, SocketState::Error}));
    EXPECT_EQ(log.errorNumber, wsaHostNotFound);
    EXPECT_EQ(log.errorSource, "CSocketMaster.ConnectToIP");
    EXPECT_EQ(log.errorDescription, "Host not found.");
}

// A lookup that answers only once released. Its state is shared with the lookup threads,
// which are detached and may still be leaving the wait after the test has ended.
struct HeldLookup {
    // Shared by the test and every lookup thread, so the mutex, condition and flag stay valid for
    // as long as either side holds the pointer.
    struct Gate {
        std::mutex mutex;
        std::condition_variable cv;
        bool released = false;
    };
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    LookupFunction function() const {
        // The gate is captured by value, so each lookup thread keeps its own reference to the
        // shared state.
        return [gate = gate](const std::string&) {
            std::unique_lock<std::mutex> lock(gate->mutex);
            // The predicate wait also covers a release that happens before this thread starts
            // waiting, and spurious wakeups.
            gate->cv.wait(lock, [&gate] { return gate->released; });
            return LookupResult{0, "127.0.0.1"};
        };
    }
    // The flag is set under the mutex so that no waiter can miss it, and notify_all wakes every
    // held lookup: two in the test below.
    void release() const {
        std::lock_guard<std::mutex> lock(gate->mutex);
        gate->released = true;
        gate->cv.notify_all();
    }
};

// Two connects to the same name are both held, so two lookups are pending. Closing one of them
// drops the count to 1 at once, even though its thread is still blocked. After release, only the
// live client goes on to connect.
TEST_F(SocketTest, ASlowLookupDoesNotHoldUpTheLoopAndCloseForgetsIt) {
    HeldLookup held;
    module.setLookupFunction(held.function());
    CSocketMaster listener(module);
    CSocketMaster server(module);
    listener.events.ConnectionRequest = [&](long id) { server.Accept(id); };
    listener.Listen();

    CSocketMaster abandoned(module);
    abandoned.Connect("slow.example", listener.LocalPort());
    CSocketMaster client(module);
    client.Connect("slow.example", listener.LocalPort());
    EXPECT_EQ(module.pendingLookups(), 2u);
    int ticks = 0;
    // A repeating 5 ms timer counts loop iterations while both lookups are held.
    loop.poll.addTimer(5, true, [&] { ++ticks; });
    // Counted, not timed: the lookups stay held until released, so any number of ticks shows
    // the loop going on; a fixed wait would miss them on a loaded machine.
    EXPECT_TRUE(loop.runUntil([&] { return ticks >= 3; }))
        << "the loop runs while the names are looked up";
    EXPECT_EQ(client.State(), SocketState::ResolvingHost);

    abandoned.CloseSck();
    EXPECT_EQ(abandoned.State(), SocketState::Closed);
    EXPECT_EQ(module.pendingLookups(), 1u);
    held.release();
    ASSERT_TRUE(loop.runUntil([&] { return client.State() == SocketState::Connected; }));
    EXPECT_EQ(abandoned.State(), SocketState::Closed) << "a late answer is ignored";
    EXPECT_EQ(module.pendingLookups(), 0u);
}

TEST_F(SocketTest, ResetByPeerGivesError10054) {
    ConnectedPair pair(loop, module);
    ASSERT_TRUE(pair.connected);
    EventLog log;
    log.attach(pair.client);
    // l_onoff 1 with l_linger 0 makes close drop the connection with a reset instead of a normal
    // shutdown.
    const linger abort{1, 0};
    setsockopt(pair.server.SocketHandle(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    pair.server.CloseSck();
    // The client sees 10054 while reading. The further 50 ms shows that no second Error event
    // follows.
    ASSERT_TRUE(loop.runUntil([&] { return pair.client.State() == SocketState::Error; }));
    EXPECT_EQ(log.errorNumber, wsaConnectionReset);
    EXPECT_EQ(log.errorSource, "CSocketMaster.RecvDataToBuffer");
    loop.runFor(50);
    EXPECT_EQ(log.count("Error"), 1) << "a failed socket goes quiet";
}

TEST_F(SocketTest, SilentPeerLeavesBothSidesConnectedAndQuiet) {
    ConnectedPair pair(loop, module);
    ASSERT_TRUE(pair.connected);
    EventLog serverLog, clientLog;
    serverLog.attach(pair.server);
    clientLog.attach(pair.client);
    // 150 ms of idle time on an open connection must raise no event on either side.
    loop.runFor(150);
    EXPECT_TRUE(serverLog.events.empty());
    EXPECT_TRUE(clientLog.events.empty());
    EXPECT_EQ(pair.server.State(), SocketState::Connected);
    EXPECT_EQ(pair.server.BytesReceived(), 0);
}

TEST_F(SocketTest, HalfCloseByPeerStillDeliversEverythingSent) {
    ConnectedPair pair(loop, module);
    ASSERT_TRUE(pair.connected);
    std::string received;
    pair.server.events.DataArrival = [&](long) {
        std::string part;
        pair.server.GetData(part);
        received += part;
    };
    pair.client.SendData("half|");
    ::shutdown(pair.client.SocketHandle(), SHUT_WR);
    ASSERT_TRUE(loop.runUntil([&] { return pair.server.State() == SocketState::Closing; }));
    EXPECT_EQ(received, "half|");
    EXPECT_EQ(pair.client.State(), SocketState::Connected);
}

// owned accepts the connection, and its DataArrival handler destroys it from inside its own event.
// The loop must keep running after that. The client then reaches Closing, showing that the
// destroyed socket's connection is closed.
TEST_F(SocketTest, OwnerMayDestroyTheSocketInsideItsEvent) {
    ConnectedPair pair(loop, module);
    ASSERT_TRUE(pair.connected);
    auto owned = std::make_unique<CSocketMaster>(module);
    CSocketMaster listener(module);
    listener.events.ConnectionRequest = [&](long id) { owned->Accept(id); };
    listener.Listen();
    owned->events.DataArrival = [&](long) { owned.reset(); };
    CSocketMaster client(module);
    client.events.Connect = [&] { client.SendData("bye"); };
    client.Connect("127.0.0.1", listener.LocalPort());
    ASSERT_TRUE(loop.runUntil([&] { return owned == nullptr; }));
    ASSERT_TRUE(loop.runUntil([&] { return client.State() == SocketState::Closing; }));
    EXPECT_EQ(module.liveSockets(), 5u);
}

TEST_F(SocketTest, AcceptOfAHandleOwnedByAnotherSocketRaises40006) {
    ConnectedPair pair(loop, module);
    ASSERT_TRUE(pair.connected);
    CSocketMaster thief(module);
    // The handle already belongs to pair.server, so Accept refuses it and the thief stays Closed.
    EXPECT_EQ(errorOf([&] { thief.Accept(pair.server.SocketHandle()); }), errWrongState);
    EXPECT_EQ(thief.State(), SocketState::Closed);
}

// Six bytes are buffered. Peeking 2 gives "ab" and consumes nothing, so reading 4 still starts at
// "a" and leaves 2. A negative length raises errOutOfRange. A length larger than the buffer
// returns what is left ("ef"), and an empty buffer yields "".
TEST_F(SocketTest, GetDataAndPeekDataHonourMaxLen) {
    ConnectedPair pair(loop, module);
    ASSERT_TRUE(pair.connected);
    pair.client.SendData("abcdef");
    ASSERT_TRUE(loop.runUntil([&] { return pair.server.BytesReceived() == 6; }));
    std::string text;
    pair.server.PeekData(text, 2);
    EXPECT_EQ(text, "ab");
    pair.server.GetData(text, 4);
    EXPECT_EQ(text, "abcd");
    EXPECT_EQ(pair.server.BytesReceived(), 2);
    EXPECT_EQ(errorOf([&] { pair.server.GetData(text, -1); }), errOutOfRange);
    pair.server.GetData(text, 100);
    EXPECT_EQ(text, "ef");
    pair.server.GetData(text);
    EXPECT_EQ(text, "");
}

TEST_F(SocketTest, TextGoesOutAsCodePage1250AndValuesInMachineOrder) {
    ConnectedPair pair(loop, module);
    ASSERT_TRUE(pair.connected);
    pair.client.SendData("čćžšđ");
    pair.client.SendValue(std::int32_t{-5});
    pair.client.SendValue(true);
    pair.client.SendValue(2.5);
    // Five letters at one byte each, 4 bytes for the int32, 2 for the bool and 8 for the double:
    // 19 bytes in all.
    ASSERT_TRUE(loop.runUntil([&] { return pair.server.BytesReceived() == 5 + 4 + 2 + 8; }));
    std::vector<std::uint8_t> bytes;
    pair.server.GetData(bytes, 5);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xE8, 0xE6, 0x9E, 0x9A, 0xF0}));
    std::int32_t number = 0;
    bool flag = false;
    double real = 0;
    std::int64_t tooBig = 0;
    EXPECT_TRUE(pair.server.PeekValue(number));
    EXPECT_TRUE(pair.server.GetValue(number));
    EXPECT_EQ(number, -5);
    std::int16_t raw = 0;
    // Peeking the bool's two bytes as an int16 shows all bits set.
    EXPECT_TRUE(pair.server.PeekValue(raw));
    EXPECT_EQ(raw, -1) << "true is all ones";
    EXPECT_TRUE(pair.server.GetValue(flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(pair.server.GetValue(real));
    EXPECT_EQ(real, 2.5);
    pair.client.SendValue(std::uint8_t{7});
    ASSERT_TRUE(loop.runUntil([&] { return pair.server.BytesReceived() == 1; }));
    // One byte is buffered but an int64 needs 8, so GetValue fails and leaves the byte in place.
    EXPECT_FALSE(pair.server.GetValue(tooBig)) << "too few bytes buffered";
    EXPECT_EQ(pair.server.BytesReceived(), 1);
}

TEST_F(SocketTest, SmallSendReportsProgressThenComplete) {
    ConnectedPair pair(loop, module);
    ASSERT_TRUE(pair.connected);
    EventLog log;
    log.attach(pair.client);
    pair.client.SendData("twelve bytes");
    // The events are checked right after SendData, without running the loop, so both fire inside
    // the call. The progress pair reads 12 bytes sent and 0 left.
    EXPECT_EQ(log.events, (std::vector<std::string>{"SendProgress", "SendComplete"}));
    EXPECT_EQ(log.progress, (std::vector<std::pair<long, long>>{{12, 0}}));
}

// For UDP, reading with no datagram waiting raises 10040 and clears the output. Connect on UDP
// moves straight to Open. A read of 4 from the 8-byte datagram returns "data" and discards the
// rest.
TEST_F(SocketTest, UdpReadWithNothingWaitingOrMaxLenZeroRaises10040) {
    CSocketMaster a(module), b(module);
    a.setProtocol(SocketProtocol::Udp);
    b.setProtocol(SocketProtocol::Udp);
    a.Bind(0, "127.0.0.1");
    std::string text = "old";
    EXPECT_EQ(errorOf([&] { a.GetData(text); }), wsaMessageTooLong);
    EXPECT_EQ(text, "");
    b.Connect("127.0.0.1", a.LocalPort());
    EXPECT_EQ(b.State(), SocketState::Open);
    b.SendData("datagram");
    ASSERT_TRUE(loop.runUntil([&] { return a.BytesReceived() == 8; }));
    EXPECT_EQ(errorOf([&] { a.GetData(text, 0); }), wsaMessageTooLong);
    a.GetData(text, 4);
    EXPECT_EQ(text, "data") << "the rest of a datagram read in part is gone";
    EXPECT_EQ(a.BytesReceived(), 0);
}

TEST_F(SocketTest, UdpDatagramToAHostNameWaitsForTheLookup) {
    // Only "peer" resolves. Both sends are made before the lookup answers and must still arrive in
    // order.
    module.setLookupFunction([](const std::string& host) {
        return host == "peer" ? LookupResult{0, "127.0.0.1"} : LookupResult{wsaHostNotFound, {}};
    });
    CSocketMaster a(module), b(module);
    a.setProtocol(SocketProtocol::Udp);
    b.setProtocol(SocketProtocol::Udp);
    a.Bind(0, "127.0.0.1");
    b.setRemoteHost("peer");
    b.setRemotePort(a.LocalPort());
    b.SendData("one");
    b.SendData("two");
    std::vector<std::string> got;
    a.events.DataArrival = [&](long) {
        std::string text;
        a.GetData(text);
        got.push_back(text);
    };
    ASSERT_TRUE(loop.runUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two"}));
}

TEST_F(SocketTest, ClearingCancelDisplayShowsTheErrorBox) {
    std::string shownText, shownTitle;
    module.showErrorBox = [&](const std::string& text, const std::string& title) {
        shownText = text;
        shownTitle = title;
    };
    CSocketMaster client(module);
    // Clearing CancelDisplay lets the error box show the error's description along with a title
    // that is not empty.
    client.events.Error = [](SocketErrorEvent& e) { e.CancelDisplay = false; };
    const RefusingPort refusing(module);
    client.Connect("127.0.0.1", refusing.port);
    ASSERT_TRUE(loop.runUntil([&] { return client.State() == SocketState::Error; }));
    EXPECT_EQ(shownText, "Connection refused.");
    EXPECT_FALSE(shownTitle.empty());
}

TEST_F(SocketTest, RegistryTracksObjectsHandlesAndTheControl) {
    {
        Socket control(module);
        EXPECT_EQ(Socket::designWidth, 420);
        control.setTag("seat 1");
        control.Listen();
        EXPECT_EQ(module.liveSockets(), 1u);
        EXPECT_EQ(module.registeredHandles(), 1u);
        EXPECT_EQ(module.ownerOf(control.SocketHandle()), &control);
        EXPECT_EQ(control.Tag(), "seat 1");
    }
    EXPECT_EQ(module.liveSockets(), 0u);
    EXPECT_EQ(module.registeredHandles(), 0u);
    EXPECT_EQ(loop.poll.watchedCount(), 0u);
}

} // namespace
} // namespace qel::test

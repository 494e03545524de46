// The socket layer on the Qt reactor: the same loopback scenarios as under the poll reactor,
// the reactor's own timers and posts, and a Qt server talking to a poll client on another
// thread.
#include <QApplication>
#include <QTest>

#include <atomic>
#include <thread>

#include "../sockets/socket_scenarios.h"
#include "presentation/qt/qt_reactor.h"

namespace qel::test {
namespace {

// Creates the single QApplication on first use and never deletes it. Without a platform chosen in
// the environment it picks offscreen, so the tests need no display; argc and argv are static
// because QApplication keeps references to them.
void ensureApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives for the whole test run
}

// Runs the shared socket scenarios on the Qt event loop: runUntil processes events until done
// returns true and gives false if timeoutMs passes first.
class QtLoop : public TestLoop {
public:
    QtLoop() { ensureApplication(); }
    Reactor& reactor() override { return *qt; }
    bool runUntil(const std::function<bool()>& done, int timeoutMs = 10000) override {
        return QTest::qWaitFor(done, timeoutMs);
    }
    void runFor(int ms) override { QTest::qWait(ms); }
    std::unique_ptr<QtReactor> qt = std::make_unique<QtReactor>();
};

class QtSockets : public ::testing::Test {
protected:
    QtLoop loop;
    modSocketMaster module{*loop.qt};
};

QEL_SOCKET_SCENARIOS(QtSockets)

TEST_F(QtSockets, TimersAndPostsRunOnTheUiThread) {
    int once = 0, repeated = 0;
    loop.qt->addTimer(5, false, [&] { ++once; });
    Reactor::TimerHandle handle = 0;
    // handle is captured by reference and filled in before the loop runs, so the third tick
    // cancels its own timer.
    handle = loop.qt->addTimer(1, true, [&] {
        if (++repeated == 3) loop.qt->cancelTimer(handle);
    });
    std::thread::id ranOn;
    // The post comes from another thread; the check on ranOn shows the callback still runs on the
    // thread that runs the loop.
    std::thread poster([&] { loop.qt->post([&] { ranOn = std::this_thread::get_id(); }); });
    poster.join();
    ASSERT_TRUE(loop.runUntil([&] { return once == 1 && repeated == 3 && ranOn != std::thread::id(); }));
    // The extra 30 ms shows that nothing ticks again after the one-shot timer and the cancel.
    loop.runFor(30);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(QtSockets, ClosedSocketsLeaveNoNotifiersBehind) {
    {
        ConnectedPair pair(loop, module);
        ASSERT_TRUE(pair.connected);
        // While the pair is open the reactor watches three notifiers; once the pair's scope ends,
        // every one must be gone.
        EXPECT_EQ(loop.qt->watchedCount(), 3u);
    }
    EXPECT_EQ(loop.qt->watchedCount(), 0u);
}

// Splits "a|b|" into messages; keeps an unfinished tail in `pending`.
std::vector<std::string> cutMessages(std::string& pending, const std::string& more) {
    // Example: pending "ab", more "c|d|e" gives {"abc", "d"} and leaves "e" in pending; input
    // without '|' gives nothing and is only kept.
    pending += more;
    std::vector<std::string> out;
    std::size_t end;
    while ((end = pending.find('|')) != std::string::npos) {
        out.push_back(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
    return out;
}

// A client on its own thread with its own poll reactor, as a second table would run.
void runPollClient(long port, int rounds, std::vector<std::string>& replies, bool& closedCleanly) {
    PollReactor reactor;
    modSocketMaster module(reactor);
    CSocketMaster client(module);
    std::string pending;
    int sent = 0;
    // sent grows before it is formatted, so the first message reads "ping 1 š|".
    auto sendNext = [&] { client.SendData("ping " + std::to_string(++sent) + " š|"); };
    client.events.Connect = sendNext;
    client.events.DataArrival = [&](long) {
        std::string text;
        client.GetData(text);
        for (const std::string& m : cutMessages(pending, text)) {
            replies.push_back(m);
            // The reply to the last round stops the reactor instead of sending, which ends run().
            if (sent < rounds) sendNext();
            else reactor.stop();
        }
    };
    client.events.Error = [&](SocketErrorEvent&) { reactor.stop(); };
    // A 20 s one-shot stops the loop if the exchange stalls.
    reactor.addTimer(20000, false, [&] { reactor.stop(); });  // never hang the suite
    client.Connect("127.0.0.1", port);
    reactor.run();
    // Read before CloseSck, so this shows the link was still up when the rounds ended.
    closedCleanly = client.State() == SocketState::Connected;
    client.CloseSck();
}

TEST_F(QtSockets, QtServerAndPollClientOnAnotherThreadExchangeMessages) {
    constexpr int rounds = 20;
    CSocketMaster listener(module);
    CSocketMaster server(module);
    std::vector<std::string> heard;
    std::string pending;
    bool peerLeft = false;
    listener.events.ConnectionRequest = [&](long id) { server.Accept(id); };
    server.events.DataArrival = [&](long) {
        std::string text;
        server.GetData(text);
        for (const std::string& m : cutMessages(pending, text)) {
            heard.push_back(m);
            // Each pong carries the count of messages heard so far, so the client can check the
            // order.
            server.SendData("pong " + std::to_string(heard.size()) + "|");
        }
    };
    server.events.CloseSck = [&] { peerLeft = true; };
    listener.Listen();

    std::vector<std::string> replies;
    bool clientConnected = false;
    std::thread clientThread(runPollClient, listener.LocalPort(), rounds, std::ref(replies),
                             std::ref(clientConnected));
    // The loop runs until the client's close reaches the server, so the client thread has sent and
    // received all it will. The join comes before any assertion so that replies and
    // clientConnected are not read while that thread still writes them.
    const bool finished = loop.runUntil([&] { return peerLeft; }, 30000);
    clientThread.join();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(clientConnected);
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(rounds));
    ASSERT_EQ(replies.size(), static_cast<std::size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        EXPECT_EQ(heard[i], "ping " + std::to_string(i + 1) + " š");
        EXPECT_EQ(replies[i], "pong " + std::to_string(i + 1));
    }
    EXPECT_EQ(server.State(), SocketState::Closing);
}

} // namespace
} // namespace qel::test

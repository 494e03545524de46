// Two players through a real qel-gameserver, one of them the table window: the "Game Server"
// menu creates a private game, the address and GameID prompts, the chat in both directions
// (a č arrives unchanged), and leaving. The other player is a headless table on its own
// thread that joins with the GameID the window shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "../support/gameserver_process.h"
#include "gameserver/game_server_client.h"
#include "gui_application.h"
#include "net/headless_seat.h"
#include "players/computer_player.h"
#include "presentation/chat_model.h"
#include "presentation/qt/game_server_front.h"
#include "presentation/qt/network_front.h"
#include "presentation/qt/table_app.h"
#include "presentation/qt/table_area.h"
#include "presentation/scene_hit.h"
#include "quick_host.h"

namespace qel {
namespace {

// Substring test used on chat transcripts.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Short channel, watchdog and closing intervals, so exchanges finish well inside the tests'
// timeouts. The window and both friend kinds use the same values.
gameserver::GameServerTiming quickTiming() {
    gameserver::GameServerTiming t;
    t.channelMs = 5;
    t.watchdogUnitMs = 100;
    t.closingWaitMs = 100;
    return t;
}

// The friend: joins the game whose id it is given, answers the window's line, reports what
// it read.
// A headless seat on a thread of its own; stop() ends its loops and waits for the thread. Each
// kind stops in its own destructor, while its members still exist.
class SeatThread {
public:
    // Asks the running seat's loops to stop through the published pointer, then waits for the
    // thread. With no seat, only the join happens; a thread that was never started is skipped.
    void stop() {
        if (net::HeadlessSeat* seat = seat_.load()) seat->stopRequested = true;
        if (thread_.joinable()) thread_.join();
    }

protected:
    std::thread thread_;
    // Points at the seat on the thread's own stack only between its creation and the end of its
    // run; it is null at all other times.
    std::atomic<net::HeadlessSeat*> seat_{nullptr};
};

class FriendThread : public SeatThread {
public:
    FriendThread(int port, std::string gameId) : port_(port), gameId_(std::move(gameId)) {}
    ~FriendThread() { stop(); }

    // Set on the friend's thread and polled by the test thread.
    std::atomic<bool> joined{false}, heardWindow{false}, sawLeave{false};
    // Returns a copy taken under mutex_, because the thread replaces transcript_ on every loop
    // round.
    std::string transcript() {
        std::lock_guard lock(mutex_);
        return transcript_;
    }

    void start() {
        thread_ = std::thread([this] {
            net::HeadlessSeatConfig config;
            config.name = "Friend";
            config.giveUpSeconds = 60;
            net::HeadlessSeat seat(config);
            gameserver::GameServerClient client(seat.table, seat.link, seat.sockets);
            client.timing = quickTiming();
            client.addressFolder = "http://127.0.0.1:" + std::to_string(port_) + "/";
            // When the join asks for a GameID, the answer is always the one given to the
            // constructor.
            client.outputs.askGameId = [this] { return std::optional<std::string>(gameId_); };
            seat_ = &seat;
            // The join entry is chosen once, before the loop. The loop's predicate then checks
            // progress and decides when to stop.
            client.chooseGameServerEntry(gameserver::JoinFriend2);
            bool answered = false;
            seat.runUntil([&] {
                joined = client.gsJoined();
                {
                    std::lock_guard lock(mutex_);
                    transcript_ = seat.result.transcript;
                }
                // Answers once, when the window's line arrives. answered takes sendTypedText's
                // result, so a failed send is tried again on the next round.
                if (!answered && contains(seat.result.transcript, "<< :hello \xC4\x8D")) {
                    heardWindow = true;
                    answered = seat.link.sendTypedText("hi there");
                }
                // The loop ends once the window's leaving has been reported.
                if (contains(seat.result.transcript, "* Other player is offline.")) sawLeave = true;
                return sawLeave.load();
            });
            // Cleared before the seat is destroyed at the end of the lambda.
            seat_ = nullptr;
        });
    }
private:
    int port_;
    std::string gameId_;
    std::mutex mutex_;
    std::string transcript_;
};

// The friend of a whole match: a headless table whose computer plays every card. It joins the
// game whose id it is given, or creates one and tells its id; then it plays the match to its
// end.
class MatchFriend : public SeatThread {
public:
    MatchFriend(int port, std::string gameId, GameKind game) : port_(port), gameId_(std::move(gameId)), game_(game) {}
    ~MatchFriend() { stop(); }

    std::atomic<bool> finished{false};
    net::HeadlessResult result;
    std::string createdGameId() {
        std::lock_guard lock(mutex_);
        return created_;
    }

    void start() {
        thread_ = std::thread([this] {
            // An empty gameId_ means this friend creates the game and takes the server seat.
            const bool creates = gameId_.empty();
            net::HeadlessSeatConfig config;
            config.server = creates;
            config.name = "Friend";
            config.seed = 29;
            config.game = game_;
            config.giveUpSeconds = 240;
            net::HeadlessSeat seat(config);
            gameserver::GameServerClient client(seat.table, seat.link, seat.sockets);
            client.timing = quickTiming();
            client.addressFolder = "http://127.0.0.1:" + std::to_string(port_) + "/";
            client.outputs.askGameId = [this] { return std::optional<std::string>(gameId_); };
            // seat.run() calls this to connect. It picks the entry, waits until joined or until
            // the entry is dropped, and a creator publishes its id for the test thread.
            seat.connectThrough = [&] {
                client.chooseGameServerEntry(creates ? gameserver::CreatePrivate2 : gameserver::JoinFriend2);
                // checkedEntry() below zero ends the wait when the join fails, as the wrong-GameID
                // test also relies on.
                const bool joined = seat.runUntil([&] { return client.gsJoined() || client.checkedEntry() < 0; });
                if (creates && client.gsJoined()) {
                    std::lock_guard lock(mutex_);
                    created_ = client.gameId();
                }
                // The creator's table starts once the other player's greeting is there.
                return joined && client.gsJoined() && (!creates || seat.runUntil([&] { return client.gsPeerPresent(); }));
            };
            seat_ = &seat;
            net::HeadlessResult r = seat.run();
            // The closing line waits on the ring until the server has it.
            seat.runUntil([&] { return !client.ring().waiting(); });
            seat_ = nullptr;
            // result is stored before finished is set, so a test that saw finished reads a
            // complete result.
            result = std::move(r);
            finished = true;
        });
    }
private:
    int port_;
    std::string gameId_;
    GameKind game_;
    std::mutex mutex_;
    std::string created_;
};

class GameServerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureGuiApplication();
        // Written before TableApp is built, so the app sees them from its start.
        store.values["Resolution"] = "0";
        store.values["Shuffle"] = "0";
        host = std::make_unique<test::QuickHost>(17, 40);
        app = std::make_unique<TableApp>(store, 17, host.get());
        app->showMessage = [this](const QString& text) { messages.push_back(text.toStdString()); };
        app->screen = [] { return ScreenSize{1280, 1024}; };
        // A computer player is attached to the table's state, host and pacer before startTable().
        computer = std::make_unique<ComputerPlayer>(app->table().state(), app->host(), app->table().pacer());
        app->table().setComputerPlayer(computer.get());
        app->startTable();
        // The short timing is set after startTable and before any Game Server entry is triggered.
        app->gameServer().client().timing = quickTiming();
        // Replaces the address prompt. It counts its calls and points at the test server's port.
        app->gameServer().askAddress = [this] {
            ++addressAsked;
            return std::optional<std::string>("http://127.0.0.1:" + std::to_string(server.port()) + "/");
        };
    }
    void TearDown() override {
        // The friend threads are stopped first; then the table is closed and both windows hidden.
        if (peer) peer->stop();
        if (matchFriend) matchFriend->stop();
        app->closeTable();
        app->window().hide();
        app->chatWindow().hide();
    }
    // Runs the main thread's event loop, where the window's network work happens, until done()
    // holds. Returns false if the deadline passes first, which is 60 seconds by default.
    bool pumpUntil(const std::function<bool()>& done, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QTest::qWait(2);
        }
        return true;
    }
    Scene& scene() { return app->scene(); }
    TableState& state() { return app->table().state(); }
    void click(const SceneElement& e) {
        // Clicks the element's centre, in tableArea coordinates.
        QTest::mouseClick(app->window().tableArea(), Qt::LeftButton, {}, QPoint(e.x + e.width / 2, e.y + e.height / 2));
    }
    void clickListItem(const SceneList& list, int item) {
        const ItemBox b = listItemBox(list, item);
        QTest::mouseClick(app->window().tableArea(), Qt::LeftButton, {}, QPoint(b.x + b.width / 2, b.y + b.height / 2));
    }
    void clickHandCard(int i) {
        const SceneElement& e = scene().Drzim[static_cast<std::size_t>(i)];
        // Clicks 10 pixels in from the card's left edge, or at its centre when it is narrower than
        // 20. For example, a card 15 wide is clicked at x+7.
        QTest::mouseClick(app->window().tableArea(), Qt::LeftButton, {}, QPoint(e.x + std::min(10, e.width / 2), e.y + e.height / 2));
    }
    // One click of whatever the table offers the person; counts the tricks gathered.
    void playStep(int& tricks) {
        // The branches are tried in priority order: split, continue, next trick, trump, then a
        // card. Each call makes at most one kind of click.
        if (scene().picSplit.visible) {
            click(scene().cmdSplit);
        } else if (scene().cmdCont.visible && scene().cmdCont.enabled) {
            click(scene().cmdCont);
        } else if (scene().Command3.visible && state().trickComplete) {
            // One trick is counted per click on Command3 while the trick is complete.
            ++tricks;
            click(scene().Command3);
        } else if (scene().picTrump.visible) {
            // Takes the first enabled suit and confirms it with cmdTrump.
            for (int suit = 0; suit < 4; ++suit) {
                if (!scene().cad[static_cast<std::size_t>(suit)].element.enabled) continue;
                click(scene().cad[static_cast<std::size_t>(suit)].element);
                click(scene().cmdTrump);
                break;
            }
        } else if (state().myTurn) {
            // The cards are tried left to right; one that may not be played is refused.
            const int row = state().game == GameKind::Briscola ? 4 : 10;
            for (int i = 0; i < row && state().myTurn; ++i)
                if (scene().Drzim[static_cast<std::size_t>(i)].visible) clickHandCard(i);
        }
    }
    const std::string& transcript() { return app->network().chatModel().transcript(); }
    // Menu actions are named "cgs2(n)", with n the entry's position; constants such as
    // gameserver::CreatePrivate2 are used as those positions.
    QAction* entry(int position) { return app->window().menuAction("cgs2(" + std::to_string(position) + ")"); }

    // Declared first, so it is destroyed last, after the app and the friend threads that talk to
    // it.
    qel::testing::GameServerProcess server;
    MemorySettings store;
    std::unique_ptr<test::QuickHost> host;
    std::unique_ptr<TableApp> app;
    std::unique_ptr<ComputerPlayer> computer;
    std::unique_ptr<FriendThread> peer;
    std::unique_ptr<MatchFriend> matchFriend;
    std::vector<std::string> messages;
    int addressAsked = 0;
};

TEST_F(GameServerWindow, CreateAPrivateGameChatWithTheFriendAndLeave) {
    EXPECT_TRUE(app->window().menuAction("gmsrvre")->isEnabled());
    EXPECT_TRUE(entry(1)->isEnabled());
    EXPECT_TRUE(entry(5)->isEnabled()) << "a private four-player game";
    EXPECT_FALSE(entry(8)->isEnabled());

    // No address yet: the first choice asks for it and keeps it in the settings.
    entry(1)->trigger();
    EXPECT_EQ(addressAsked, 1);
    // The address returned by the hook is stored under GameServerAddressKey.
    EXPECT_EQ(store.values[GameServerAddressKey], "http://127.0.0.1:" + std::to_string(server.port()) + "/");
    // While a game is active, entry 0 is disabled and entry 8 enabled.
    EXPECT_FALSE(entry(0)->isEnabled());
    EXPECT_TRUE(entry(8)->isEnabled());
    EXPECT_TRUE(entry(1)->isChecked());
    ASSERT_TRUE(pumpUntil([&] { return app->gameServer().client().gsJoined(); }));
    const std::string gameId = app->gameServer().client().gameId();
    // The window's transcript shows the id it received, and that id is what the friend is given.
    EXPECT_TRUE(contains(transcript(), "* Private game (2P)\r\n* GameID:" + gameId));
    EXPECT_TRUE(contains(transcript(), "* You are the server player."));
    EXPECT_EQ(app->network().chatModel().status(), "Game Server");
    EXPECT_TRUE(app->chatWindow().isVisible());

    peer = std::make_unique<FriendThread>(server.port(), gameId);
    peer->start();
    ASSERT_TRUE(pumpUntil([&] { return app->gameServer().client().gsPeerPresent(); }));
    EXPECT_TRUE(contains(transcript(), "* Play."));

    // Typed text goes out in the Game Server's two-player form; the friend's reply comes back.
    ASSERT_TRUE(app->network().link().sendTypedText("hello \xC4\x8D"));
    // The window's own line is echoed locally after "[] :"; the reply arrives marked "<< (C):".
    EXPECT_TRUE(contains(transcript(), "[] :hello \xC4\x8D"));
    ASSERT_TRUE(pumpUntil([&] { return contains(transcript(), "<< (C):hi there"); }));
    EXPECT_TRUE(peer->heardWindow.load());

    // Disconnect: the friend is told, the menu is free again.
    entry(8)->trigger();
    EXPECT_TRUE(entry(1)->isEnabled());
    EXPECT_FALSE(entry(8)->isEnabled());
    EXPECT_FALSE(entry(1)->isChecked());
    // Leaving returns connectionKind to Direct.
    EXPECT_EQ(app->table().state().connectionKind, ConnectionKind::Direct);
    // Waits at most 20 seconds; on failure, the friend's transcript is printed.
    EXPECT_TRUE(pumpUntil([&] { return peer->sawLeave.load(); }, 20)) << peer->transcript();
}

TEST_F(GameServerWindow, AWrongGameIdEndsWithTheServersTextAndTheMenuFree) {
    // Replaces the GameID prompt with an id the server does not know.
    app->gameServer().askGameId = [] { return std::optional<std::string>("Nope123"); };
    entry(2)->trigger();
    // checkedEntry() below zero marks the failed join.
    ASSERT_TRUE(pumpUntil([&] { return app->gameServer().client().checkedEntry() < 0; }));
    EXPECT_TRUE(contains(transcript(), "There is no game with this GameID.")) << transcript();
    EXPECT_TRUE(entry(2)->isEnabled());
    EXPECT_FALSE(app->gameServer().client().gsJoined());
}

TEST_F(GameServerWindow, StartWithAnotherPlayerModeLeavesTheGameServerAndTellsTheFriend) {
    entry(gameserver::CreatePrivate2)->trigger();
    gameserver::GameServerClient& client = app->gameServer().client();
    ASSERT_TRUE(pumpUntil([&] { return client.gsJoined(); }));
    peer = std::make_unique<FriendThread>(server.port(), client.gameId());
    peer->start();
    ASSERT_TRUE(pumpUntil([&] { return client.gsPeerPresent(); }));

    // "Against the computer", then OK: a game of one's own, the Game Server left.
    clickListItem(scene().pm, static_cast<int>(PlayerMode::Single));
    click(scene().cmdStart);
    // Starting a single-player game takes the table off the Game Server and back to Direct.
    EXPECT_EQ(state().connectionKind, ConnectionKind::Direct);
    EXPECT_FALSE(client.gsJoined());
    EXPECT_LT(client.checkedEntry(), 0);
    EXPECT_TRUE(entry(gameserver::CreatePrivate2)->isEnabled());
    EXPECT_FALSE(entry(gameserver::CreatePrivate2)->isChecked());
    EXPECT_FALSE(entry(gameserver::Disconnect)->isEnabled());
    EXPECT_FALSE(scene().picIsland.visible);
    EXPECT_TRUE(scene().cmdCont.visible) << "the game against the computer starts";
    EXPECT_TRUE(pumpUntil([&] { return peer->sawLeave.load(); }, 20)) << peer->transcript();
}

TEST_F(GameServerWindow, TheWindowPaintsAndTakesClicksBeforeAGameServerRequestGoesOut) {
    gameserver::GameServerClient& client = app->gameServer().client();
    // This replacement returns the same address without counting calls.
    app->gameServer().askAddress = [this] {
        return std::optional<std::string>("http://127.0.0.1:" + std::to_string(server.port()) + "/");
    };
    // An event already queued when the entry is chosen runs before the address is asked for.
    bool seenBeforeRequest = false;
    // Queued before the trigger, it runs during the trigger's first yield and records whether no
    // request had gone out yet.
    QTimer::singleShot(0, [&] { seenBeforeRequest = client.channelIdle(0) && client.addressAttempts() == 0; });
    entry(gameserver::CreatePrivate2)->trigger();
    EXPECT_TRUE(seenBeforeRequest);
    // Once the trigger returns, the address request is under way.
    EXPECT_FALSE(client.channelIdle(0)) << "the address file is being fetched";
    ASSERT_TRUE(pumpUntil([&] { return client.gsJoined(); }));

    entry(gameserver::Disconnect)->trigger();

    // A Disconnect clicked while the step yields: no join goes out.
    QTimer::singleShot(0, [&] { entry(gameserver::Disconnect)->trigger(); });
    entry(gameserver::CreatePrivate2)->trigger();
    EXPECT_EQ(state().connectionKind, ConnectionKind::Direct);
    // channelIdle(0) being true means no join request is outstanding.
    EXPECT_TRUE(client.channelIdle(0));
    EXPECT_TRUE(entry(gameserver::CreatePrivate2)->isEnabled());
}

struct WindowMatchCase {
    const char* name;
    GameKind game;
    bool windowCreates;  // the window creates the private game, or joins the friend's
    bool onVictoryBreak;  // the creator's "On victory break"
};

// Lets gtest print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& os, const WindowMatchCase& c) { return os << c.name; }

class GameServerWindowMatch : public GameServerWindow, public ::testing::WithParamInterface<WindowMatchCase> {
protected:
    void SetUp() override {
        // Written before the base SetUp builds the TableApp, so the app sees it when built.
        store.values["On_victory"] = GetParam().onVictoryBreak ? "True" : "False";
        GameServerWindow::SetUp();
    }
};

TEST_P(GameServerWindowMatch, AWholeMatchClickedInTheWindowAgainstAFriendThroughTheServer) {
    const WindowMatchCase& c = GetParam();
    gameserver::GameServerClient& client = app->gameServer().client();
    if (c.windowCreates) {
        entry(gameserver::CreatePrivate2)->trigger();
        ASSERT_TRUE(pumpUntil([&] { return client.gsJoined(); }));
        matchFriend = std::make_unique<MatchFriend>(server.port(), client.gameId(), c.game);
        matchFriend->start();
    } else {
        matchFriend = std::make_unique<MatchFriend>(server.port(), std::string(), c.game);
        matchFriend->start();
        // A joining window waits until the friend has created its game and published the id.
        ASSERT_TRUE(pumpUntil([&] { return !matchFriend->createdGameId().empty(); }));
        const std::string id = matchFriend->createdGameId();
        // The id is captured by value, so the prompt keeps it after this block ends.
        app->gameServer().askGameId = [id] { return std::optional<std::string>(id); };
        entry(gameserver::JoinFriend2)->trigger();
    }
    ASSERT_TRUE(pumpUntil([&] { return client.gsJoined() && client.gsPeerPresent(); })) << transcript();

    // The game kind's enum value is used as the list item index.
    clickListItem(scene().Karticke, static_cast<int>(c.game));
    click(scene().cmdStart);
    ASSERT_FALSE(scene().picIsland.visible);
    int tricks = 0;
    // Each round makes one playStep click and then pumps events. It ends when the game-over
    // element shows without Command3, or after 90 seconds.
    const bool over = pumpUntil([&] {
        if (scene().gameover.visible && !scene().Command3.visible) return true;
        playStep(tricks);
        return false;
    }, 90);
    ASSERT_TRUE(over) << "stalled after " << tricks << " tricks; split " << scene().picSplit.visible << " continue "
                      << scene().cmdCont.visible << scene().cmdCont.enabled << " next " << scene().Command3.visible
                      << " trump " << scene().picTrump.visible << " my turn " << state().myTurn << " wait label "
                      << scene().Label11.visible << " in trick " << state().trickCount << "\n" << transcript();
    // The person says goodbye, as the friend does after its match.
    ASSERT_TRUE(app->network().link().sendTypedText("Thanks, bye bye."));
    // The friend finishes only after its closing line has left the ring, so the wait allows up to
    // 120 seconds.
    ASSERT_TRUE(pumpUntil([&] { return matchFriend->finished.load(); }, 120)) << "the friend never finished";
    const net::HeadlessResult& r = matchFriend->result;
    EXPECT_FALSE(r.gaveUp) << r.status << "\n" << r.transcript;
    ASSERT_EQ(r.matches.size(), 1u);
    // The scores are mirrored: the friend's own score is the window's second, and the reverse.
    EXPECT_EQ(r.matches[0].matchScore[0], state().matchScore[1]);
    EXPECT_EQ(r.matches[0].matchScore[1], state().matchScore[0]);
    if (c.game == GameKind::Briscola) {
        // In Briscola, the winner's match score is expected to be 4.
        EXPECT_EQ(std::max(state().matchScore[0], state().matchScore[1]), 4);
    }
    // At least ten tricks must be counted for each hand the friend recorded.
    EXPECT_GE(tricks, 10 * static_cast<int>(r.matches[0].hands.size())) << "the person gathered tricks of every hand";
}

// Briscola is run with the window creating and joining, each with and without On victory break;
// Tressette and Madrasso have one case each.
const WindowMatchCase windowMatches[] = {
    {"briscola_window_creates", GameKind::Briscola, true, false},
    {"briscola_window_joins", GameKind::Briscola, false, false},
    {"briscola_on_victory_break", GameKind::Briscola, true, true},
    {"briscola_joins_on_victory_break", GameKind::Briscola, false, true},
    {"tressette_window_joins", GameKind::Tressette, false, true},
    {"madrasso_window_creates", GameKind::Madrasso, true, true},
};

INSTANTIATE_TEST_SUITE_P(Games, GameServerWindowMatch, ::testing::ValuesIn(windowMatches),
                         [](const ::testing::TestParamInfo<WindowMatchCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace qel

// Two players through a real qel-gameserver, one of them the table window: the "Game Server"
// menu creates a private game, the address and GameID prompts, the chat in both directions
// (a č arrives unchanged), and leaving. The other player is a headless table on its own
// thread that joins with the GameID the window shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QTest>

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
#include "quick_host.h"

namespace qel {
namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

gameserver::GameServerTiming quickTiming() {
    gameserver::GameServerTiming t;
    t.channelMs = 5;
    t.watchdogUnitMs = 100;
    t.closingWaitMs = 100;
    return t;
}

// The friend: joins the game whose id it is given, answers the window's line, reports what
// it read.
class FriendThread {
public:
    FriendThread(int port, std::string gameId) : port_(port), gameId_(std::move(gameId)) {}
    ~FriendThread() { stop(); }

    std::atomic<bool> joined{false}, heardWindow{false}, sawLeave{false};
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
            client.outputs.askGameId = [this] { return std::optional<std::string>(gameId_); };
            seat_ = &seat;
            client.chooseGameServerEntry(gameserver::JoinFriend2);
            bool answered = false;
            seat.runUntil([&] {
                joined = client.gsJoined();
                {
                    std::lock_guard lock(mutex_);
                    transcript_ = seat.result.transcript;
                }
                if (!answered && contains(seat.result.transcript, "<< :hello \xC4\x8D")) {
                    heardWindow = true;
                    answered = seat.link.sendTypedText("hi there");
                }
                if (contains(seat.result.transcript, "* Other player is offline.")) sawLeave = true;
                return sawLeave.load();
            });
            seat_ = nullptr;
        });
    }
    void stop() {
        if (net::HeadlessSeat* seat = seat_.load()) seat->stopRequested = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    int port_;
    std::string gameId_;
    std::thread thread_;
    std::atomic<net::HeadlessSeat*> seat_{nullptr};
    std::mutex mutex_;
    std::string transcript_;
};

class GameServerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureGuiApplication();
        store.values["Resolution"] = "0";
        store.values["Shuffle"] = "0";
        host = std::make_unique<test::QuickHost>(17, 40);
        app = std::make_unique<TableApp>(store, 17, host.get());
        app->showMessage = [this](const QString& text) { messages.push_back(text.toStdString()); };
        app->screen = [] { return ScreenSize{1280, 1024}; };
        computer = std::make_unique<ComputerPlayer>(app->table().state(), app->host(), app->table().pacer());
        app->table().setComputerPlayer(computer.get());
        app->startTable();
        app->gameServer().client().timing = quickTiming();
        app->gameServer().askAddress = [this] {
            ++addressAsked;
            return std::optional<std::string>("http://127.0.0.1:" + std::to_string(server.port()) + "/");
        };
    }
    void TearDown() override {
        if (peer) peer->stop();
        app->closeTable();
        app->window().hide();
        app->chatWindow().hide();
    }
    bool pumpUntil(const std::function<bool()>& done, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QTest::qWait(2);
        }
        return true;
    }
    const std::string& transcript() { return app->network().chatModel().transcript(); }
    QAction* entry(int position) { return app->window().menuAction("cgs2(" + std::to_string(position) + ")"); }

    qel::testing::GameServerProcess server;
    MemorySettings store;
    std::unique_ptr<test::QuickHost> host;
    std::unique_ptr<TableApp> app;
    std::unique_ptr<ComputerPlayer> computer;
    std::unique_ptr<FriendThread> peer;
    std::vector<std::string> messages;
    int addressAsked = 0;
};

TEST_F(GameServerWindow, CreateAPrivateGameChatWithTheFriendAndLeave) {
    EXPECT_TRUE(app->window().menuAction("gmsrvre")->isEnabled());
    EXPECT_TRUE(entry(1)->isEnabled());
    EXPECT_FALSE(entry(5)->isEnabled()) << "four players through the Game Server come later";
    EXPECT_FALSE(entry(8)->isEnabled());

    // No address yet: the first choice asks for it and keeps it in the settings.
    entry(1)->trigger();
    EXPECT_EQ(addressAsked, 1);
    EXPECT_EQ(store.values[GameServerAddressKey], "http://127.0.0.1:" + std::to_string(server.port()) + "/");
    EXPECT_FALSE(entry(0)->isEnabled());
    EXPECT_TRUE(entry(8)->isEnabled());
    EXPECT_TRUE(entry(1)->isChecked());
    ASSERT_TRUE(pumpUntil([&] { return app->gameServer().client().gsJoined(); }));
    const std::string gameId = app->gameServer().client().gameId();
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
    EXPECT_TRUE(contains(transcript(), "[] :hello \xC4\x8D"));
    ASSERT_TRUE(pumpUntil([&] { return contains(transcript(), "<< (C):hi there"); }));
    EXPECT_TRUE(peer->heardWindow.load());

    // Disconnect: the friend is told, the menu is free again.
    entry(8)->trigger();
    EXPECT_TRUE(entry(1)->isEnabled());
    EXPECT_FALSE(entry(8)->isEnabled());
    EXPECT_FALSE(entry(1)->isChecked());
    EXPECT_EQ(app->table().state().connectionKind, ConnectionKind::Direct);
    EXPECT_TRUE(pumpUntil([&] { return peer->sawLeave.load(); }, 20)) << peer->transcript();
}

TEST_F(GameServerWindow, AWrongGameIdEndsWithTheServersTextAndTheMenuFree) {
    app->gameServer().askGameId = [] { return std::optional<std::string>("Nope123"); };
    entry(2)->trigger();
    ASSERT_TRUE(pumpUntil([&] { return app->gameServer().client().checkedEntry() < 0; }));
    EXPECT_TRUE(contains(transcript(), "There is no game with this GameID.")) << transcript();
    EXPECT_TRUE(entry(2)->isEnabled());
    EXPECT_FALSE(app->gameServer().client().gsJoined());
}

} // namespace
} // namespace qel

// Two-player direct play in the real table window: the window is clicked as a person would
// (start screen, connection panel, chat, cards), its opponent is a headless table on its own
// thread with its own poll reactor, and the two talk over loopback.
#include "texts/texts.h"
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "gui_application.h"
#include "net/headless_four_seat.h"
#include "net/headless_seat.h"
#include "players/computer_player.h"
#include "presentation/qt/address_frames_widget.h"
#include "support/test_router.h"
#include "texts/language.h"
#include "presentation/chat_model.h"
#include "texts/texts.h"
#include "presentation/qt/chat_window.h"
#include "presentation/qt/connection_panel_widget.h"
#include "presentation/qt/lobby_widget.h"
#include "presentation/qt/network_front.h"
#include "presentation/qt/table_app.h"
#include "presentation/qt/table_area.h"
#include "presentation/scene_hit.h"
#include "quick_host.h"

namespace qel {
namespace {

constexpr int ClockSpeed = 40;
constexpr auto GiveUp = std::chrono::seconds(60);  // a stalled exchange fails instead of hanging

QPoint centre(const SceneElement& e) { return {e.x + e.width / 2, e.y + e.height / 2}; }
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The opponent: a headless seat whose computer plays every card, run on its own thread.
class PeerThread {
public:
    explicit PeerThread(net::HeadlessSeatConfig config) : config_(std::move(config)) {}
    ~PeerThread() { stop(); }

    // The reply the peer sends once the window's line has reached it.
    std::string awaitedLine, reply;
    std::atomic<bool> replied{false};
    std::atomic<bool> finished{false};

    void start() {
        thread_ = std::thread([this] {
            net::HeadlessSeat seat(config_);
            seat_ = &seat;
            seat.everyTurn = [this, &seat] {
                if (!replied && !awaitedLine.empty() && contains(seat.result.transcript, awaitedLine)) {
                    seat.link.sendChatLine(reply);
                    replied = true;
                }
            };
            result_ = seat.run();
            seat_ = nullptr;
            finished = true;
        });  // the seat, and with it the connection, ends with the thread
    }
    void requestStop() {
        if (net::HeadlessSeat* seat = seat_.load()) seat->stopRequested = true;
    }
    const net::HeadlessResult& stop() {
        requestStop();
        if (thread_.joinable()) thread_.join();
        return result_;
    }

private:
    net::HeadlessSeatConfig config_;
    std::thread thread_;
    std::atomic<net::HeadlessSeat*> seat_{nullptr};
    net::HeadlessResult result_;
};

class NetworkTable : public testing::Test {
protected:
    void SetUp() override {
        test::ensureGuiApplication();
        store.values["Resolution"] = "0";
        store.values["Shuffle"] = "0";
        store.values["On_victory"] = "0";  // every hand to its last trick
        host = std::make_unique<test::QuickHost>(17, ClockSpeed);
        app = std::make_unique<TableApp>(store, 17, host.get());
        // The router search and the public-address page stay on loopback: a router of our
        // own answers on the window's own reactor.
        router = std::make_unique<connectivity::testing::TestRouter>(front().reactor());
        store.values["UpnpSearch"] = "127.0.0.1:" + std::to_string(router->ssdpPort());
        store.values["IpPage"] = "http://127.0.0.1:9/ip";
        app->showMessage = [this](const QString& text) { messages.push_back(text.toStdString()); };
        app->screen = [] { return ScreenSize{1280, 1024}; };
        computer = std::make_unique<ComputerPlayer>(app->table().state(), app->host(), app->table().pacer());
        app->table().setComputerPlayer(computer.get());
        app->startTable();
        front().link().listenAddress = "127.0.0.1";  // tests listen on loopback only
    }

    void TearDown() override {
        app->closeTable();
        if (peer) peer->stop();
        app->window().hide();
        app->chatWindow().hide();
    }

    NetworkFront& front() { return app->network(); }
    Scene& scene() { return app->scene(); }
    TableState& state() { return app->table().state(); }
    ConnectionPanelWidget& panel() { return *front().panelWidget(); }
    const std::string& transcript() { return front().chatModel().transcript(); }
    const std::string& status() { return front().chatModel().status(); }

    void click(const SceneElement& e) { QTest::mouseClick(app->window().tableArea(), Qt::LeftButton, {}, centre(e)); }
    void clickListItem(const SceneList& list, int item) {
        const ItemBox b = listItemBox(list, item);
        QTest::mouseClick(app->window().tableArea(), Qt::LeftButton, {}, QPoint(b.x + b.width / 2, b.y + b.height / 2));
    }
    void clickHandCard(int i) {
        const SceneElement& e = scene().Drzim[static_cast<std::size_t>(i)];
        QTest::mouseClick(app->window().tableArea(), Qt::LeftButton, {}, QPoint(e.x + std::min(10, e.width / 2), e.y + e.height / 2));
    }

    // Runs the window's events until done() holds; false when the peer never got there.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + GiveUp;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QTest::qWait(2);
        }
        return true;
    }

    // Start screen: the game and "Network mode, 2 players", then OK.
    void startNetworkMode(GameKind game) {
        clickListItem(scene().Karticke, static_cast<int>(game));
        clickListItem(scene().pm, static_cast<int>(PlayerMode::Network2));
        click(scene().cmdStart);
    }

    // Start screen: the game and "Network mode, 4 players", then the connection panel filled in
    // as the server "Host" on loopback; fourPort holds the port once the panel's OK has run.
    void fillFourPlayerServerPanel(GameKind game) {
        clickListItem(scene().Karticke, static_cast<int>(game));
        clickListItem(scene().pm, static_cast<int>(PlayerMode::Network4));
        click(scene().cmdStart);
        ASSERT_TRUE(panel().isVisible()) << "four players open the connection panel";
        QTest::mouseClick(panel().serverBox(), Qt::LeftButton, {}, QPoint(6, panel().serverBox()->height() / 2));
        panel().nameBox()->clear();
        QTest::keyClicks(panel().nameBox(), "Host");
        net::FourPlayerLink& four = front().fourLink();
        four.listenAddress = "127.0.0.1";
        auto checkAddresses = four.outputs.checkAddresses;
        four.outputs.checkAddresses = [this, checkAddresses](const std::string& ip, long p) {
            checkAddresses(ip, p);
            fourPort = p;
        };
    }
    long fourPort = 0;

    // On the person's turn: the hand's cards clicked in order until one is taken; true if one was.
    bool playFirstAcceptedCard() {
        for (int i = 0; i < 10 && state().myTurn; ++i)
            if (scene().Drzim[static_cast<std::size_t>(i)].visible) clickHandCard(i);
        return !state().myTurn;
    }

    // Whatever the table offers the person, clicked until the first hand has ended.
    struct HandLog {
        int ownCards = 0;
        int peerCards = 0;  // cards of full tricks that this side did not play
        int tricks = 0;
    };
    // One step of the person's play: cut, gather a full trick, or play a card on its turn.
    void playStep(HandLog& log, int& ownThisTrick) {
        if (scene().picSplit.visible) {
            click(scene().cmdSplit);
        } else if (scene().Command3.visible && state().trickComplete) {
            ++log.tricks;
            log.peerCards += state().trickCount - ownThisTrick;
            ownThisTrick = 0;
            click(scene().Command3);
        } else if (state().myTurn) {
            for (int i = 0; i < 4 && state().myTurn; ++i) {
                if (!scene().Drzim[static_cast<std::size_t>(i)].visible) continue;
                clickHandCard(i);
                if (!state().myTurn) {
                    ++log.ownCards;
                    ++ownThisTrick;
                }
            }
        }
    }
    bool playFirstHand(HandLog& log) {
        bool handStarted = false;
        int ownThisTrick = 0;
        return pumpUntil([&] {
            if (scene().gameover.visible) return true;
            if (scene().cmdCont.visible && scene().cmdCont.enabled) {
                if (handStarted) return true;  // the next hand's Continue: the first is over
                handStarted = true;
                click(scene().cmdCont);
                return false;
            }
            playStep(log, ownThisTrick);
            return false;
        });
    }

    MemorySettings store;
    std::unique_ptr<test::QuickHost> host;
    std::unique_ptr<TableApp> app;
    std::unique_ptr<ComputerPlayer> computer;
    std::unique_ptr<PeerThread> peer;
    std::unique_ptr<connectivity::testing::TestRouter> router;  // ends before the window's reactor
    std::vector<std::string> messages;
};

net::HeadlessSeatConfig peerConfig(bool server) {
    net::HeadlessSeatConfig c;
    c.server = server;
    c.name = "Peer";
    c.seed = 23;
    c.giveUpSeconds = 90;
    return c;
}

TEST_F(NetworkTable, ServerWindowLinksChatsPlaysAHandAndSeesThePeerLeave) {
    startNetworkMode(GameKind::Briscola);
    // The connection panel over the start screen, with the default name and a client's fields.
    ASSERT_TRUE(panel().isVisible());
    EXPECT_TRUE(scene().picIsland.visible);
    EXPECT_EQ(panel().nameBox()->text().toStdString(), app->playerName());
    EXPECT_FALSE(panel().serverBox()->isChecked());
    EXPECT_TRUE(panel().addressBox()->isVisible());
    QTest::mouseClick(panel().serverBox(), Qt::LeftButton, {}, QPoint(6, panel().serverBox()->height() / 2));
    EXPECT_TRUE(panel().serverBox()->isChecked());
    EXPECT_FALSE(panel().addressBox()->isVisible());
    EXPECT_TRUE(panel().automaticBox()->isChecked());
    panel().nameBox()->clear();
    QTest::keyClicks(panel().nameBox(), "Host");

    // OK listens; the peer is started once the port is known, and the status loop runs inside
    // the click until the link is up.
    std::string waitingSeen;
    std::string portSeen;
    bool framesShown = false;
    long listened = 0;
    auto checkAddresses = front().link().outputs.checkAddresses;
    front().link().outputs.checkAddresses = [&](const std::string& ip, long port) {
        checkAddresses(ip, port);
        waitingSeen = front().waitingLabel()->text().toStdString();
        portSeen = front().addressFrames()->portek()->text().toStdString();
        framesShown = front().addressFrames()->isVisible();
        listened = port;
        net::HeadlessSeatConfig c = peerConfig(false);
        c.port = port;
        peer = std::make_unique<PeerThread>(c);
        peer->awaitedLine = "Host:Are you there?";
        peer->reply = "Yes, here.";
        peer->start();
    };
    QTest::mouseClick(panel().okButton(), Qt::LeftButton);
    ASSERT_TRUE(peer);
    EXPECT_TRUE(contains(waitingSeen, "Your computer runs as the server.")) << waitingSeen;
    EXPECT_TRUE(framesShown);
    EXPECT_EQ(portSeen, std::to_string(listened));
    ASSERT_TRUE(pumpUntil([&] { return contains(transcript(), "Peer:*connected*"); })) << transcript();
    EXPECT_EQ(status(), "Connected");
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(front().waitingLabel()->isVisible());
    EXPECT_TRUE(app->chatWindow().isVisible());
    EXPECT_TRUE(scene().picIsland.visible);  // the game-choice screen again

    // A typed line (bars and line breaks dropped) and a prepared message.
    QPlainTextEdit* input = app->chatWindow().inputBox();
    app->chatWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->chatWindow()));
    input->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(input->toPlainText(), QString());  // the placeholder goes at the first focus
    QTest::keyClicks(input, "Good | luck");
    QTest::keyClick(input, Qt::Key_Return);
    QTest::mouseClick(app->chatWindow().sendButton(), Qt::LeftButton);
    EXPECT_TRUE(contains(transcript(), "[] Host:Good  luck")) << transcript();
    EXPECT_EQ(input->toPlainText(), QString());
    ASSERT_TRUE(app->window().menuAction("sme(10)")->isEnabled());
    app->window().menuAction("sme(10)")->trigger();
    EXPECT_TRUE(contains(transcript(), "[] Host:Are you there?"));

    // Start and Continue on this side; the peer's computer answers every card.
    click(scene().cmdStart);
    ASSERT_FALSE(scene().picIsland.visible);
    HandLog log;
    ASSERT_TRUE(playFirstHand(log)) << "stalled at trick " << log.tricks;
    EXPECT_EQ(log.tricks, 20);
    EXPECT_EQ(log.ownCards, 20);
    EXPECT_EQ(log.peerCards, 20);
    EXPECT_EQ(state().handPoints[0] + state().handPoints[1], 120);
    ASSERT_TRUE(pumpUntil([&] { return peer->replied.load() && contains(transcript(), "Peer:Yes, here."); }));

    // The peer leaves: "Connection closed", and New game returns to the start screen.
    const net::HeadlessResult& seen = peer->stop();
    EXPECT_TRUE(contains(seen.transcript, "Host:*connected*"));
    EXPECT_TRUE(contains(seen.transcript, "Host:Good  luck")) << seen.transcript;
    EXPECT_TRUE(contains(seen.transcript, "Host:Are you there?"));
    ASSERT_TRUE(pumpUntil([&] { return status() == "Connection closed"; })) << status();
    const int beeps = host->beeps;
    app->window().menuAction("op1(0)")->trigger();
    EXPECT_EQ(host->beeps, beeps);
    EXPECT_TRUE(scene().picIsland.visible);
    EXPECT_TRUE(app->chatWindow().isVisible());  // the transcript stays readable
    // Network mode again offers the panel for a new connection.
    click(scene().cmdStart);
    EXPECT_TRUE(panel().isVisible());
}

TEST_F(NetworkTable, APartnerLeavingMidHandBringsTheStartScreenBackWithTheMessage) {
    startNetworkMode(GameKind::Briscola);
    QTest::mouseClick(panel().serverBox(), Qt::LeftButton, {}, QPoint(6, panel().serverBox()->height() / 2));
    auto checkAddresses = front().link().outputs.checkAddresses;
    front().link().outputs.checkAddresses = [&](const std::string& ip, long port) {
        checkAddresses(ip, port);
        net::HeadlessSeatConfig c = peerConfig(false);
        c.port = port;
        peer = std::make_unique<PeerThread>(c);
        peer->start();
    };
    QTest::mouseClick(panel().okButton(), Qt::LeftButton);
    ASSERT_TRUE(peer);
    ASSERT_TRUE(pumpUntil([&] { return contains(transcript(), "Peer:*connected*"); }));
    click(scene().cmdStart);
    click(scene().cmdCont);
    HandLog log;
    int own = 0;
    ASSERT_TRUE(pumpUntil([&] {
        playStep(log, own);
        return log.tricks >= 3;
    }));
    ASSERT_FALSE(scene().picIsland.visible) << "in the middle of the hand";

    peer->stop();  // the partner's program ends
    ASSERT_TRUE(pumpUntil([&] { return scene().picIsland.visible; })) << "the table waited for ever";
    EXPECT_EQ(status(), "Connection closed");
    ASSERT_TRUE(pumpUntil([&] { return !messages.empty(); }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], text(Tx::PeerLeftTheGame));
    EXPECT_TRUE(state().abortFlag) << "every wait of the hand ended";
    for (const auto& e : scene().Drzim) EXPECT_FALSE(e.visible);
    EXPECT_FALSE(scene().cmdCont.visible && !scene().picIsland.visible);
    click(scene().cmdStart);
    EXPECT_TRUE(panel().isVisible()) << "a new connection can be made";
}

TEST_F(NetworkTable, ConnectionPanelCaptions) {
    startNetworkMode(GameKind::Briscola);
    ASSERT_TRUE(panel().isVisible());
    QStringList shown;
    for (const QLabel* label : panel().findChildren<QLabel*>()) shown << label->text();
    for (const QGroupBox* box : panel().findChildren<QGroupBox*>()) shown << box->title();
    for (const QCheckBox* box : panel().findChildren<QCheckBox*>()) shown << box->text();
    for (const char* caption : {" Network mode runs over TCP/IP protocol (LAN, Internet). You have to select one computer "
                                "as a server and the others as the client. On the clients side you should specify "
                                "server's address and the port number.",
                                "Select the server or the client:", "Your name:", "Server's address and the port:",
                                "Address:", "This computer is the server", "Define a port", "Automatic"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(caption))) << caption;
}

TEST_F(NetworkTable, EscapeCancelsTheConnectionPanelAndLeavesTheChatForTheTable) {
    startNetworkMode(GameKind::Briscola);
    ASSERT_TRUE(panel().isVisible());
    // Escape from the panel's name field: the start screen as New game leaves it, ready again.
    QTest::keyClick(panel().nameBox(), Qt::Key_Escape);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(front().panelShown());
    EXPECT_TRUE(scene().picIsland.visible);
    EXPECT_TRUE(scene().cmdStart.enabled);
    // Escape on the bare start screen changes nothing.
    QTest::keyClick(app->window().tableArea(), Qt::Key_Escape);
    EXPECT_TRUE(scene().picIsland.visible);
    // The panel opens again with OK.
    startNetworkMode(GameKind::Briscola);
    EXPECT_TRUE(panel().isVisible());
    // Escape in the chat window's input box hands the keyboard back to the table window.
    app->chatWindow().show();
    app->chatWindow().activateWindow();
    app->chatWindow().inputBox()->setFocus();
    QTest::keyClick(app->chatWindow().inputBox(), Qt::Key_Escape);
    EXPECT_TRUE(pumpUntil([&] { return QApplication::activeWindow() == &app->window(); }));
    EXPECT_TRUE(panel().isVisible());  // the chat's Escape leaves the panel alone
}

TEST_F(NetworkTable, ClientWindowNeedsAnAddressConnectsAndItsClosingReachesThePeer) {
    std::promise<long> listening;
    net::HeadlessSeatConfig c = peerConfig(true);
    c.onListening = [&listening](long port) { listening.set_value(port); };
    peer = std::make_unique<PeerThread>(c);
    peer->start();
    auto port = listening.get_future();
    ASSERT_EQ(port.wait_for(GiveUp), std::future_status::ready);
    const long serverPort = port.get();

    startNetworkMode(GameKind::Briscola);
    ASSERT_TRUE(panel().isVisible());
    // A client without an address: a beep, and the panel stays.
    const int beeps = host->beeps;
    QTest::mouseClick(panel().okButton(), Qt::LeftButton);
    EXPECT_EQ(host->beeps, beeps + 1);
    EXPECT_TRUE(panel().isVisible());
    QTest::keyClicks(panel().addressBox(), " 127.0.0.1 ");
    QTest::keyClicks(panel().portBox(), QString::number(serverPort));
    QTest::mouseClick(panel().okButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return contains(transcript(), "Peer:*connected*") && scene().picIsland.visible; }));
    EXPECT_EQ(status(), "Connected");
    EXPECT_TRUE(app->chatWindow().isVisible());

    // Continue on the client waits for the server's deck; a few tricks go by.
    click(scene().cmdStart);
    ASSERT_TRUE(pumpUntil([&] { return scene().cmdCont.visible && scene().cmdCont.enabled; }));
    HandLog log;
    int ownThisTrick = 0;
    click(scene().cmdCont);
    ASSERT_TRUE(pumpUntil([&] {
        playStep(log, ownThisTrick);
        return log.tricks >= 3;
    }));
    EXPECT_EQ(log.peerCards, 3);
    // New game on a connected client is the server's to make.
    app->window().menuAction("op1(0)")->trigger();
    EXPECT_TRUE(contains(transcript(), "* Only the server player can make new game."));
    EXPECT_FALSE(scene().picIsland.visible);

    // Closing the window closes the connection; the peer reads it as the player leaving.
    app->window().close();
    const auto deadline = std::chrono::steady_clock::now() + GiveUp;
    while (!peer->finished.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(peer->finished.load()) << "the peer never noticed";
    const net::HeadlessResult& seen = peer->stop();
    EXPECT_EQ(seen.status, "Connection closed");
}

TEST_F(NetworkTable, PreparedMessageMenusCarryTheirTextsAndSendNothingWithoutALink) {
    for (std::size_t i = 0; i < preparedEnglish.size(); ++i) {
        QAction* entry = app->window().menuAction(indexedName("sme", static_cast<int>(i)));
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->text().toStdString(), preparedEnglish[i]);
        EXPECT_TRUE(entry->isEnabled());
    }
    for (std::size_t i = 0; i < preparedCroatian.size(); ++i) {
        QAction* entry = app->window().menuAction(indexedName("sme2", static_cast<int>(i)));
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->text().toStdString(), preparedCroatian[i]);
    }
    // The Game Server stays off.
    EXPECT_FALSE(app->window().menuAction("cgs2(8)")->isEnabled());  // no Game Server game to leave
    app->window().menuAction("sme(0)")->trigger();
    EXPECT_EQ(transcript(), "");
    // Send with the placeholder still in the box: emptied, a beep, nothing sent.
    const int beeps = host->beeps;
    QTest::mouseClick(app->chatWindow().sendButton(), Qt::LeftButton);
    EXPECT_EQ(host->beeps, beeps + 1);
    EXPECT_EQ(app->chatWindow().inputBox()->toPlainText(), QString());
    // Typed text without a link stays in the box.
    QTest::keyClicks(app->chatWindow().inputBox(), "anyone?");
    QTest::mouseClick(app->chatWindow().sendButton(), Qt::LeftButton);
    EXPECT_EQ(app->chatWindow().inputBox()->toPlainText(), QStringLiteral("anyone?"));
    EXPECT_EQ(transcript(), "");
}

TEST_F(NetworkTable, FourPlayerServerWindowFillsTheLobbyApprovesAndPlaysAHandWithThreeHeadlessSeats) {
    ASSERT_NO_FATAL_FAILURE(fillFourPlayerServerPanel(GameKind::Tressette));
    click(scene().cmdStart);  // nothing: the panel has its own OK
    QTest::mouseClick(panel().okButton(), Qt::LeftButton);
    const long port = fourPort;
    ASSERT_GT(port, 0);
    net::FourPlayerLink& four = front().fourLink();

    // Three computers join; one name carries markup, which must stay plain text.
    std::vector<std::thread> seats;
    std::atomic<bool> stopAll{false};
    std::atomic<int> signalsHeard{0};
    const char* names[3] = {"Ana", "<b>Ivo</b>", "Eva"};
    for (int c = 0; c < 3; ++c) {
        net::FourSeatConfig config;
        config.port = port;
        config.name = names[c];
        config.seed = 31 + static_cast<std::uint64_t>(c);
        config.giveUpSeconds = 90;
        config.stop = &stopAll;
        seats.emplace_back([config, &signalsHeard] {
            net::HeadlessFourSeat seat(config);
            auto keep = seat.link.outputs.transcript;
            seat.link.outputs.transcript = [&, keep](const std::string& line) {
                keep(line);
                if (line.find("Host:*Busso*") != std::string::npos) ++signalsHeard;
            };
            seat.run();
        });
    }
    auto stopClients = [&] {
        stopAll = true;
        for (auto& t : seats)
            if (t.joinable()) t.join();
    };
    const bool full = pumpUntil([&] {
        if (four.lobby().size() < 4) return false;
        for (const auto& e : four.lobby().entries())
            if (e.text.find(' ') == std::string::npos) return false;
        return true;
    });
    if (!full) stopClients();
    ASSERT_TRUE(full);
    LobbyWidget& lobby = *front().lobbyWidget();
    EXPECT_TRUE(lobby.isVisible());
    ASSERT_EQ(lobby.list()->count(), 4);
    bool markupShownAsText = false;
    for (int k = 0; k < 4; ++k)
        markupShownAsText = markupShownAsText || lobby.list()->item(k)->text().endsWith(QStringLiteral(" <b>Ivo</b>"));
    EXPECT_TRUE(markupShownAsText);
    EXPECT_EQ(status(), "4 connected");
    // The server's own entry may be moved but not disconnected.
    const int own = *four.lobby().positionOfTag(0);
    lobby.list()->setCurrentRow(own);
    EXPECT_EQ(lobby.menuEnabled(), (std::vector<bool>{true, true, true, true, false}));
    lobby.onSetAs(own, 0);
    EXPECT_EQ(*four.lobby().positionOfTag(0), 0);

    QTest::mouseClick(lobby.okButton(), Qt::LeftButton);
    EXPECT_EQ(status(), "All connected");
    EXPECT_FALSE(lobby.isVisible());
    EXPECT_EQ(state().mySeat, 0);
    EXPECT_TRUE(contains(transcript(), " are playing together versus "));
    EXPECT_TRUE(app->cards().isReady()) << "the cards are drawn without the start screen's OK";

    // One hand clicked through by the person at seat 0.
    bool sawDiagram = false, sawOwnTurnMark = false, started = false, sawSignals = false;
    std::string ownChairTip, diagramTip;
    ChatWindow& chat = app->chatWindow();
    auto signalsShown = [&] {
        std::string shown;
        for (int k = 0; k < SignalCount; ++k)
            if (chat.signalPicture(k)->isVisible()) shown += chat.signalPicture(k)->toolTip().toStdString() + ";";
        return shown;
    };
    EXPECT_EQ(signalsShown(), "") << "no signals before the four-player Tressette hand";
    int ownThisTrick = 0;
    HandLog log;
    const bool played = pumpUntil([&] {
        if (scene().stolica[4].visible && !sawDiagram) {
            sawDiagram = true;
            ownChairTip = app->window().tableArea()->tooltipAt(centre(scene().stolica[2]));
            diagramTip = app->window().tableArea()->tooltipAt(centre(scene().stolica[4]));
        }
        if (signalsShown() == "Busso;Volo;Striscio;") sawSignals = true;
        if (contains(scene().igimena.text, "Host >> my turn")) sawOwnTurnMark = true;
        if (scene().gameover.visible) return true;
        if (scene().cmdCont.visible && scene().cmdCont.enabled) {
            if (started) return true;
            started = true;
            click(scene().cmdCont);
            return false;
        }
        if (state().myTurn) {
            if (playFirstAcceptedCard()) ++log.ownCards;
            return false;
        }
        playStep(log, ownThisTrick);
        return false;
    });
    // A signal picture sends its tooltip between stars to the three others.
    if (played) {
        QTest::mouseClick(chat.signalPicture(0), Qt::LeftButton);
        EXPECT_TRUE(contains(transcript(), "[] Host:*Busso*"));
        EXPECT_TRUE(pumpUntil([&] { return signalsHeard.load() == 3; })) << signalsHeard.load();
    }
    stopClients();
    ASSERT_TRUE(played);
    EXPECT_EQ(log.ownCards, 10);
    EXPECT_EQ(log.tricks, 10);
    EXPECT_TRUE(sawDiagram);
    EXPECT_TRUE(sawOwnTurnMark);
    EXPECT_TRUE(sawSignals);
    EXPECT_EQ(ownChairTip, "Host") << "each chair names its player";
    EXPECT_EQ(diagramTip, text(Tx::SeatDiagramTooltip));
}

// A player who leaves in the middle of a four-player hand: the count drops, the seats are
// cleared, the hand waits until the server's New game; then the lobby holds the three who
// stayed, a newcomer fills the empty seat, and after the approval the four play a hand.
TEST_F(NetworkTable, FourPlayersRefillTheSeatOfAPlayerWhoLeftMidHandAndPlayAgain) {
    ASSERT_NO_FATAL_FAILURE(fillFourPlayerServerPanel(GameKind::Briscola));
    QTest::mouseClick(panel().okButton(), Qt::LeftButton);
    const long port = fourPort;
    ASSERT_GT(port, 0);
    net::FourPlayerLink& four = front().fourLink();

    // Every seat has its own stop, so that one of them can leave alone.
    std::vector<std::thread> seats;
    std::vector<std::unique_ptr<std::atomic<bool>>> stops;
    auto join = [&](const char* name, std::uint64_t seed) {
        stops.push_back(std::make_unique<std::atomic<bool>>(false));
        net::FourSeatConfig config;
        config.port = port;
        config.name = name;
        config.seed = seed;
        config.giveUpSeconds = 120;
        config.stop = stops.back().get();
        seats.emplace_back([config] {
            net::HeadlessFourSeat seat(config);
            seat.run();
        });
    };
    auto stopAll = [&] {
        for (auto& stop : stops) *stop = true;
        for (auto& t : seats)
            if (t.joinable()) t.join();
    };
    auto lobbyFull = [&] {
        if (four.lobby().size() < 4) return false;
        for (const auto& e : four.lobby().entries())
            if (e.text.find(' ') == std::string::npos) return false;
        return true;
    };
    join("Ana", 41);
    join("Ivo", 42);
    join("Eva", 43);
    if (!pumpUntil(lobbyFull)) stopAll();
    ASSERT_TRUE(lobbyFull());
    LobbyWidget& lobby = *front().lobbyWidget();
    QTest::mouseClick(lobby.okButton(), Qt::LeftButton);
    ASSERT_EQ(status(), "All connected");

    // Two tricks of the hand, then Eva's program ends. The window's flow may be inside a wait
    // for her card: what follows is checked and done from inside it.
    HandLog log;
    int ownThisTrick = 0;
    bool started = false, evaLeft = false, newGameChosen = false;
    int rowsAfterLeaving = -1;
    bool seatsClearedAfterLeaving = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        if (!evaLeft || newGameChosen || status() != "3 connected") return;
        rowsAfterLeaving = lobby.list()->count();
        seatsClearedAfterLeaving = !scene().igimena.visible && !scene().stolica[4].visible;
        newGameChosen = true;
        app->window().menuAction("op1(0)")->trigger();  // the server's New game
    });
    watch.start(10);
    const bool left = pumpUntil([&] {
        if (newGameChosen) return true;
        if (log.tricks >= 2 && !evaLeft) {
            *stops[2] = true;
            evaLeft = true;
        }
        if (evaLeft) return false;
        if (scene().cmdCont.visible && scene().cmdCont.enabled && !started) {
            started = true;
            click(scene().cmdCont);
            return false;
        }
        if (state().myTurn) {
            playFirstAcceptedCard();
            return false;
        }
        playStep(log, ownThisTrick);
        return false;
    });
    if (!left) stopAll();
    ASSERT_TRUE(left);
    EXPECT_EQ(rowsAfterLeaving, 3) << "the lobby keeps the server and the two who stayed";
    EXPECT_TRUE(seatsClearedAfterLeaving);

    // New game: the start screen; its OK opens the lobby, which waits for a fourth player.
    ASSERT_TRUE(pumpUntil([&] { return scene().picIsland.visible && !app->table().flowRunning(); }));
    click(scene().cmdStart);
    EXPECT_FALSE(scene().picIsland.visible);
    EXPECT_TRUE(lobby.isVisible()) << "the server sees the lobby again";
    EXPECT_EQ(lobby.list()->count(), 3);
    std::vector<std::string> stayed;
    for (int k = 0; k < lobby.list()->count(); ++k) stayed.push_back(lobby.list()->item(k)->text().toStdString());
    for (const char* name : {"Host", "Ana", "Ivo"})
        EXPECT_TRUE(std::any_of(stayed.begin(), stayed.end(), [&](const std::string& row) { return contains(row, name); }))
            << name;
    QTest::mouseClick(lobby.okButton(), Qt::LeftButton);  // three are not enough
    EXPECT_NE(status(), "All connected");

    join("Luka", 44);
    const bool refilled = pumpUntil(lobbyFull);
    if (!refilled) stopAll();
    ASSERT_TRUE(refilled);
    QTest::mouseClick(lobby.okButton(), Qt::LeftButton);
    EXPECT_EQ(status(), "All connected");
    EXPECT_FALSE(lobby.isVisible());

    // The four play a whole hand. Should it never get going, the window's flow waits inside
    // the Continue click: the server's New game then ends that wait, and the test fails.
    HandLog second;
    started = false;
    ownThisTrick = 0;
    bool handOver = false, stuck = false;
    QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(GiveUp), &app->window(), [&] {
        if (handOver) return;
        stuck = true;
        app->window().menuAction("op1(0)")->trigger();
    });
    const bool played = pumpUntil([&] {
        if (stuck) return true;
        if (scene().cmdCont.visible && scene().cmdCont.enabled) {
            if (started) return true;
            started = true;
            click(scene().cmdCont);
            return false;
        }
        if (scene().gameover.visible) return true;
        if (state().myTurn) {
            playFirstAcceptedCard();
            return false;
        }
        playStep(second, ownThisTrick);
        return false;
    });
    handOver = true;
    stopAll();
    ASSERT_TRUE(played);
    EXPECT_FALSE(stuck) << "the hand after the refilled lobby never ended; tricks: " << second.tricks;
    EXPECT_EQ(second.tricks, 10);
}

} // namespace
} // namespace qel

namespace qel {
namespace {

class AddressFrames : public NetworkTable {};

// Runs check() on the window's loop every few milliseconds until it returns true, from
// inside whatever wait the window is in.
void whenReady(QObject* context, std::function<bool()> check) {
    auto* timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, check = std::move(check)] {
        if (check()) timer->deleteLater();
    });
    timer->start(10);
}

TEST_F(AddressFrames, ServerBehindARouterShowsItsAddressesMapsThePortAndRemovesItOnClose) {
    front().addresses().check = connectivity::IPcheckControl(
        [] { return std::optional<std::vector<std::string>>({"10.8.0.3", "192.168.1.20"}); });
    startNetworkMode(GameKind::Briscola);
    QTest::mouseClick(panel().serverBox(), Qt::LeftButton, {}, QPoint(6, panel().serverBox()->height() / 2));
    AddressFramesWidget& frames = *front().addressFrames();
    std::string copied;
    bool checked = false;
    const auto giveUp = std::chrono::steady_clock::now() + GiveUp;
    // The server waits for a peer inside the OK click; the checks run inside that wait, and
    // closing the window ends it.
    whenReady(&app->window(), [&] {
        const bool mapped = !router->mappings.empty() && frames.IPext()->text() != QStringLiteral("No IP");
        if (!mapped && std::chrono::steady_clock::now() < giveUp) return false;
        EXPECT_TRUE(frames.isVisible());
        EXPECT_EQ(frames.IPext()->text().toStdString(), "203.0.113.7");
        EXPECT_EQ(frames.IPint()->text().toStdString(), "192.168.1.20");
        EXPECT_EQ(frames.IPot()->toPlainText().toStdString(), "10.8.0.3\n");
        EXPECT_EQ(frames.Extl()->text().toStdString(), "EXTERNAL IP:");
        EXPECT_EQ(frames.IPext()->toolTip().toStdString(), "Double click to copy to clipboard.");
        EXPECT_FALSE(frames.geometry().intersects(front().waitingLabel()->geometry()));
        if (!router->mappings.empty()) {
            EXPECT_EQ(router->mappings[0].client, "192.168.1.20");
            EXPECT_EQ(std::to_string(router->mappings[0].port), frames.portek()->text().toStdString());
        }
        // The attempt that got the address is remembered (which one depends on the machine's load).
        EXPECT_EQ(store.values["Wen"], std::to_string(front().addresses().upnp.state().lastGoodTarget));
        QTest::mouseDClick(frames.IPext(), Qt::LeftButton);
        copied = QGuiApplication::clipboard()->text().toStdString();
        checked = true;
        app->closeTable();
        return true;
    });
    QTest::mouseClick(panel().okButton(), Qt::LeftButton);
    EXPECT_TRUE(checked);
    EXPECT_EQ(copied, "203.0.113.7");
    EXPECT_TRUE(router->mappings.empty());
    EXPECT_EQ(router->requestsFor("DeletePortMapping").size(), 1u);
}

TEST_F(AddressFrames, FindExternalAddressAsksFirstThenOpensThePage) {
    std::vector<std::string> opened;
    front().openBrowser = [&](const QString& url) {
        opened.push_back(url.toStdString());
        return true;
    };
    std::string asked;
    std::function<void()> yes;
    front().askYesNo = [&](const QString& title, const QString& text, std::function<void()> onYes) {
        EXPECT_EQ(title.toStdString(), "QEL Pro");
        asked = text.toStdString();
        yes = std::move(onYes);
    };
    app->window().onMenu("fep");
    EXPECT_TRUE(contains(asked, "If QEL Pro fails to find your external IP address")) << asked;
    EXPECT_TRUE(contains(asked, "such as 127.0.0.1.")) << asked;
    EXPECT_TRUE(opened.empty());  // nothing before the answer; No leaves it so
    ASSERT_TRUE(yes);
    yes();
    EXPECT_EQ(opened, (std::vector<std::string>{"http://127.0.0.1:9/ip"}));
}

TEST_F(AddressFrames, CaptionsAndTheHintFollowTheLanguage) {
    AddressFramesWidget& frames = *front().addressFrames();
    std::string asked;
    front().askYesNo = [&](const QString&, const QString& text, std::function<void()>) { asked = text.toStdString(); };
    setCurrentLanguage(Language::Croatian);  // what the menu's language choice sets
    app->window().onMenu("lang(0)");
    EXPECT_EQ(frames.Extl()->text().toStdString(), "VANJSKA IP:");
    EXPECT_EQ(frames.portek()->toolTip().toStdString(), "Dvoklik za kopiranje.");
    app->window().onMenu("fep");
    EXPECT_TRUE(contains(asked, "Ako QEL Pro ne uspije pronaći Vašu vanjsku IP adresu")) << asked;
    setCurrentLanguage(Language::English);
    app->window().onMenu("lang(1)");
    EXPECT_EQ(frames.Extl()->text().toStdString(), "EXTERNAL IP:");
    EXPECT_EQ(frames.portek()->toolTip().toStdString(), "Double click to copy to clipboard.");
}

} // namespace
} // namespace qel

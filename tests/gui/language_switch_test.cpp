// The menu "Language" in the window: a switch in the middle of a hand of each game gives every
// fixed text the other language (scene, menus, title, chat window, engine words) and leaves the
// game as it was; the choice is stored and the next start honours it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>

#include "gui_application.h"
#include "players/computer_player.h"
#include "presentation/qt/address_frames_widget.h"
#include "presentation/qt/connection_panel_widget.h"
#include "presentation/qt/lobby_widget.h"
#include "presentation/qt/network_front.h"
#include "presentation/qt/table_app.h"
#include "presentation/qt/table_area.h"
#include "presentation/scene_hit.h"
#include "quick_host.h"
#include "texts/texts.h"

namespace qel {
namespace {

// Integer halving picks the click point: an element at x 10 with width 31 gives x 25, one pixel
// left of the true middle, which still falls inside it.
QPoint centre(const SceneElement& e) { return {e.x + e.width / 2, e.y + e.height / 2}; }

// Every fixed text the scene shows, by the name of its control.
std::map<std::string, std::string> fixedTexts(const Scene& s) {
    // Keys are control names, so an English and a Croatian map built from the same scene line up
    // key by key, and a failed check names the control that kept its text.
    std::map<std::string, std::string> t = {
        {"Command3", s.Command3.text},       {"cmdCont", s.cmdCont.text},
        {"gameover", s.gameover.text},       {"Label3", s.Label3.text},
        {"Label11", s.Label11.text},         {"Label1", s.Label1.text},
        {"Label2", s.Label2.text},           {"zadnja", s.zadnja.text},
        {"Option1", s.Option1.element.text}, {"Option2", s.Option2.element.text},
        {"Option3", s.Option3.element.text}, {"fraTrump", s.picTrump.text},
        {"fraChooseGame", s.Karticke.element.text}, {"fraPlayingWay", s.pm.element.text},
        {"imgBall tooltip", s.imgBall.tooltip},     {"title", s.titleSuffix},
    };
    // List items get indexed keys such as "Karticke2"; the counts must stay the same across the
    // switch, or the later at() lookups throw.
    for (std::size_t i = 0; i < s.Karticke.items.size(); ++i) t["Karticke" + std::to_string(i)] = s.Karticke.items[i];
    for (std::size_t i = 0; i < s.pm.items.size(); ++i) t["pm" + std::to_string(i)] = s.pm.items[i];
    return t;
}

// What of the game the switch must not touch.
struct GameSnapshot {
    std::array<Card, 20> hands{};
    std::array<Card, 4> trick{};
    Suit trumpSuit = EmptySlot;
    int talonCount = 0;
    std::string punti0, punti1;
    bool myTurn = false;
    // The defaulted comparison covers every card, the trump, the talon, both score texts and the
    // turn mark, so any change to them made by the switch fails the check.
    bool operator==(const GameSnapshot&) const = default;
};

struct GameCase {
    const char* name;
    GameKind game;
    const char* variantEntry;  // ticked before the start
};

std::ostream& operator<<(std::ostream& os, const GameCase& c) { return os << c.name; }

class LanguageSwitch : public testing::TestWithParam<GameCase> {
protected:
    // Both the stored "Lang" value "1" and the current language are set to English before the
    // window is built, so every case starts in English whatever ran before it.
    void SetUp() override {
        test::ensureGuiApplication();
        setCurrentLanguage(Language::English);
        store.values["Lang"] = "1";
        startApp();
    }
    // The current language is set through a free function, not through the app, so it is put back
    // here to keep the next test from starting in Croatian.
    void TearDown() override {
        stopApp();
        setCurrentLanguage(Language::English);
    }

    // Order matters: the host must exist before the app that takes its pointer, and the computer
    // player must be attached before startTable runs.
    void startApp() {
        host = std::make_unique<test::QuickHost>(77, 40);
        app = std::make_unique<TableApp>(store, 77, host.get());
        app->showMessage = [](const QString&) {};
        app->screen = [] { return ScreenSize{1280, 1024}; };
        computer = std::make_unique<ComputerPlayer>(app->table().state(), app->host(), app->table().pacer());
        app->table().setComputerPlayer(computer.get());
        app->startTable();
    }
    // Raising abortFlag before the reset lets any wait still inside the table's flow end; host and
    // computer stay alive until the next startApp replaces them.
    void stopApp() {
        if (!app) return;
        app->table().state().abortFlag = true;
        app->window().hide();
        app.reset();
    }

    Scene& scene() { return app->scene(); }
    TableState& state() { return app->table().state(); }
    void click(QPoint at) { QTest::mouseClick(app->window().tableArea(), Qt::LeftButton, {}, at); }
    void click(const SceneElement& e) { click(centre(e)); }
    void clickListItem(const SceneList& list, int item) {
        const ItemBox b = listItemBox(list, item);
        click(QPoint(b.x + b.width / 2, b.y + b.height / 2));
    }
    // The caption as read, without its mnemonic mark.
    QString menuText(const char* entry) {
        // A literal ampersand is written "&&": it is parked as character 1, the single mnemonic
        // marks are removed, then it is restored, so "Save && &Quit" reads "Save & Quit" and
        // "&Igra" reads "Igra".
        return app->window().menuAction(entry)->text().replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace(
            QChar(1), QChar('&'));
    }

    // From the start screen to the person's first turn of the first hand.
    void playToFirstTurn(const GameCase& c) {
        // The variant must be ticked before the game is picked; only Tressette uses one here.
        if (c.variantEntry) app->window().menuAction(c.variantEntry)->trigger();
        clickListItem(scene().Karticke, static_cast<int>(c.game));
        clickListItem(scene().pm, 0);
        click(scene().cmdStart);
        click(scene().cmdCont);
        // A cut offer or the turn mark may come first, depending on who deals, so each step waits
        // for either one, for up to 20 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return scene().picSplit.visible || scene().imgBall.visible; }, 20000));
        if (scene().picSplit.visible) click(scene().cmdSplit);
        ASSERT_TRUE(QTest::qWaitFor([&] { return scene().picTrump.visible || scene().imgBall.visible; }, 20000));
        // For the trump choice, the first enabled option is taken, which is enough to reach the
        // person's turn.
        if (scene().picTrump.visible) {
            for (const SceneOption& o : scene().cad)
                if (o.element.enabled) {
                    click(o.element);
                    break;
                }
            click(scene().cmdTrump);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return scene().imgBall.visible; }, 20000));
    }

    GameSnapshot snapshot() {
        GameSnapshot g;
        for (std::size_t i = 0; i < g.hands.size(); ++i) g.hands[i] = state().hands[i];
        for (std::size_t i = 0; i < 4; ++i) g.trick[i] = state().trick[i];
        g.trumpSuit = state().trumpSuit;
        g.talonCount = state().talonCount;
        g.punti0 = scene().punti[0].text();
        g.punti1 = scene().punti[1].text();
        // The turn is read from the ball's visibility, so a switch that hid or showed the ball
        // would also break equality.
        g.myTurn = scene().imgBall.visible;
        return g;
    }

    MemorySettings store;
    std::unique_ptr<test::QuickHost> host;
    std::unique_ptr<TableApp> app;
    std::unique_ptr<ComputerPlayer> computer;
};

TEST_P(LanguageSwitch, InTheMiddleOfAHandEveryTextChangesAndTheGameDoesNot) {
    const GameCase& c = GetParam();
    playToFirstTurn(c);
    // A failed ASSERT inside playToFirstTurn only leaves that helper, so the test stops here on
    // its own.
    if (HasFatalFailure()) return;
    const auto english = fixedTexts(scene());
    const GameSnapshot before = snapshot();
    const std::string declarations = scene().Label4.text;  // worded again in the new language
    EXPECT_EQ(menuText("mnuGame"), "Game");

    app->window().menuAction("lang(0)")->trigger();

    EXPECT_TRUE(isCroatian());
    EXPECT_EQ(store.values.at("Lang"), "0");
    EXPECT_TRUE(app->window().menuAction("lang(0)")->isChecked());
    EXPECT_FALSE(app->window().menuAction("lang(1)")->isChecked());
    const auto croatian = fixedTexts(scene());
    // Each English text must change; a control whose wording happened to be the same in both
    // languages would fail here.
    for (const auto& [control, text] : english) EXPECT_NE(croatian.at(control), text) << control << " kept \"" << text << "\"";
    EXPECT_EQ(croatian.at("Command3"), "Pokupi");
    EXPECT_EQ(croatian.at("Karticke2"), "Trijumf");
    const std::pair<const char*, const char*> menus[] = {
        {"mnuGame", "Igra"}, {"mnuOpt", "Opcije"}, {"mnuDetails", "Detalji"}, {"mnuHelp", "Pomoć"},
        {"op1(0)", "Nova igra *"}, {"eeek", "Jezik"}, {"lang(1)", "Engleski"}, {"kare(0)", "Ugrađene Triestine"},
        {"gmsrvre", "Game Server"}, {"kare(7)", "Sarde"}, {"sme(0)", "What do you want to play now?"}};
    for (const auto& [entry, caption] : menus) EXPECT_EQ(menuText(entry), QString::fromUtf8(caption)) << entry;
    // The mnemonics are chosen again for the new captions, and survive the next refresh.
    app->window().refreshMenus();
    // Before refreshMenus the mnemonic marks were stripped by menuText; here the raw text shows
    // that "&" was put back in front of the first letter.
    EXPECT_EQ(app->window().menuAction("mnuGame")->text(), "&Igra");
    EXPECT_EQ(app->window().menuAction("mnuOpt")->text(), "&Opcije");
    // The array is indexed by the GameKind value, so it relies on the order Briscola, Tressette,
    // Madrasso, the same order the game list uses.
    const Tx titles[3] = {Tx::TitleBriscola, Tx::TitleTressette, Tx::TitleMadrasso};
    EXPECT_TRUE(app->window().title().endsWith(QString::fromUtf8(textIn(Language::Croatian, titles[static_cast<int>(c.game)]))))
        << app->window().title().toStdString();
    EXPECT_EQ(app->chatWindow().sendButton()->caption(), QString::fromUtf8("Šalji"));
    EXPECT_EQ(app->table().words.declarations.aces, "asa");
    if (c.game == GameKind::Madrasso) {
        // rfind with position 0 only matches at the start, so this is a starts-with check on the
        // trump label.
        EXPECT_EQ(scene().lblTrump.text.rfind("ADUT:\n", 0), 0u) << scene().lblTrump.text;
    }
    EXPECT_EQ(snapshot(), before);

    // The hand goes on in the new language, and back.
    app->window().menuAction("lang(1)")->trigger();
    // Switching back must restore the exact English map, the declarations line and the menu
    // captions, while the game itself stays as it was.
    EXPECT_EQ(fixedTexts(scene()), english);
    EXPECT_EQ(scene().Label4.text, declarations);
    EXPECT_EQ(menuText("mnuGame"), "Game");
    EXPECT_EQ(snapshot(), before);
}

// The name generator takes the case's name, so the printed tests read as
// "Games/LanguageSwitch.…/Briscola" and so on.
INSTANTIATE_TEST_SUITE_P(Games, LanguageSwitch,
                         testing::Values(GameCase{"Briscola", GameKind::Briscola, nullptr},
                                         GameCase{"Tressette41", GameKind::Tressette, "op222(1)"},
                                         GameCase{"Madrasso", GameKind::Madrasso, nullptr}),
                         [](const testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

TEST_F(LanguageSwitch, TheChoiceIsStoredAndTheNextStartHonoursIt) {
    app->window().menuAction("lang(0)")->trigger();
    // Resetting the language to English after stopping leaves the fixture's store, which still
    // holds "Lang" "0", as the only thing that can bring Croatian back at the next start.
    stopApp();
    setCurrentLanguage(Language::English);
    startApp();
    EXPECT_TRUE(isCroatian());
    EXPECT_TRUE(app->window().menuAction("lang(0)")->isChecked());
    EXPECT_EQ(scene().Karticke.element.text, "Izaberite igru:");
    EXPECT_EQ(menuText("mnuOpt"), "Opcije");
    EXPECT_EQ(app->chatWindow().sendButton()->caption(), QString::fromUtf8("Šalji"));
}

TEST_F(LanguageSwitch, DeclarationWordsStayEnglishForTheGameServersFourPlayerAutomaticGames) {
    // With group entry cgs2(4) ticked, the declaration words stay English after the switch while
    // the own prefix still becomes Croatian; entry cgs2(0) together with a new trigger brings
    // "asa" back.
    app->menu().tickInGroup("cgs2(4)");
    app->window().menuAction("lang(0)")->trigger();
    EXPECT_EQ(app->table().words.declarations.aces, "aces");
    EXPECT_EQ(app->table().words.declarations.without, "w/o");
    EXPECT_EQ(app->table().words.declarations.ownPrefix, "Vi:");
    app->menu().tickInGroup("cgs2(0)");
    app->window().menuAction("lang(0)")->trigger();
    EXPECT_EQ(app->table().words.declarations.aces, "asa");
}

// The network's panels are made once and kept; the switch re-captions them whether shown or not,
// and the status texts the links handed over as strings follow too.
TEST_F(LanguageSwitch, TheNetworkPanelsAndGameServerEntriesFollowTheSwitch) {
    NetworkFront& net = app->network();
    // Both status texts are set in English before the switch, the first one with a count argument,
    // so the switch has to re-word strings that were handed over rather than just re-caption
    // widgets.
    net.chatModel().setStatus(text(Tx::ConnectedCount, {{"count", "3"}}));
    net.panel().statusText = text(Tx::StateListening);

    app->window().menuAction("lang(0)")->trigger();

    auto hr = [](Tx key) { return QString::fromUtf8(textIn(Language::Croatian, key)); };
    ConnectionPanelWidget& panel = *net.panelWidget();
    EXPECT_EQ(panel.serverBox()->text(), hr(Tx::ThisComputerIsServer));
    EXPECT_EQ(panel.automaticBox()->text(), hr(Tx::AutomaticPort));
    EXPECT_EQ(panel.okButton()->text(), hr(Tx::StartOk));
    QStringList panelLabels;
    // findChildren searches recursively, so labels inside the group boxes count too; only their
    // presence is checked, not their order.
    for (const QLabel* l : panel.findChildren<QLabel*>()) panelLabels << l->text();
    for (Tx key : {Tx::NetworkPanelText, Tx::SelectServerOrClient, Tx::YourName, Tx::AddressLabel, Tx::PortLabel})
        EXPECT_TRUE(panelLabels.contains(hr(key))) << textIn(Language::Croatian, key);
    QStringList frames;
    for (const QGroupBox* g : panel.findChildren<QGroupBox*>()) frames << g->title();
    EXPECT_TRUE(frames.contains(hr(Tx::ServerAddressAndPort)));
    EXPECT_TRUE(frames.contains(hr(Tx::DefineAPort)));

    QStringList lobbyLabels;
    for (const QLabel* l : net.lobbyWidget()->findChildren<QLabel*>()) lobbyLabels << l->text();
    EXPECT_TRUE(lobbyLabels.contains(hr(Tx::ChoosePlayingOrder)));
    EXPECT_EQ(net.lobbyWidget()->okButton()->text(), hr(Tx::BoxOk));
    EXPECT_EQ(net.approvalLabel()->text(), hr(Tx::WaitingForApproval));

    QStringList addressLabels;
    for (const QLabel* l : net.addressFrames()->findChildren<QLabel*>()) addressLabels << l->text();
    for (Tx key : {Tx::ExternalIp, Tx::InternalIp, Tx::OtherIps, Tx::PortCaption})
        EXPECT_TRUE(addressLabels.contains(hr(key))) << textIn(Language::Croatian, key);
    EXPECT_EQ(net.addressFrames()->IPext()->toolTip(), hr(Tx::CopyTooltip));

    for (const auto& [entry, key] : std::initializer_list<std::pair<const char*, Tx>>{
             {"cgs2(0)", Tx::MenuGsAuto2}, {"cgs2(2)", Tx::MenuGsJoin2}, {"cgs2(5)", Tx::MenuGsCreate4},
             {"cgs2(8)", Tx::MenuGsDisconnect}, {"cgs2(9)", Tx::MenuGsAddress}})
        EXPECT_EQ(menuText(entry), hr(key)) << entry;

    // The count 3 must survive the re-wording, since the Croatian text is built from the same
    // argument.
    EXPECT_EQ(net.chatModel().status(), textIn(Language::Croatian, Tx::ConnectedCount, {{"count", "3"}}));
    EXPECT_EQ(net.panel().statusText, textIn(Language::Croatian, Tx::StateListening));
    // The chat window's label must show the model's re-worded status, not a copy kept from before
    // the switch.
    EXPECT_EQ(app->chatWindow().statusLabel()->text().toStdString(), net.chatModel().status());
}

} // namespace
} // namespace qel

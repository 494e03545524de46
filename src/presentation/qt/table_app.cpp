/*
 * Connects the Qt front end to the table flow. The constructor links window, chat, scene and table
 * callbacks to the app's handlers and creates the network and game server fronts. startTable runs
 * the startup steps in the order startupOrder gives, and closeTable runs the shutdown steps once.
 * Scene changes come back through sceneChanged, which refreshes the title, status text, menus and
 * table area. Deck or graphics-mode changes lead to prepareCards or relayout. settings_ is filled
 * during startup, and later steps read it.
 */
#include "presentation/qt/table_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

#include "presentation/deck_tooltips.h"
#include "presentation/qt/game_server_front.h"
#include "presentation/qt/network_front.h"
#include "presentation/qt/placeholder_cards.h"
#include "presentation/qt/platform_services.h"
#include "presentation/qt/sound_player.h"
#include "presentation/qt/statistics_window.h"
#include "presentation/qt/table_area.h"
#include "presentation/qt/xp_box.h"
#include "presentation/language_switch.h"
#include "presentation/startup.h"
#include "presentation/statistics_keeper.h"
#include "presentation/table_input.h"
#include "presentation/table_status.h"
#include "presentation/window_frame.h"
#include "texts/texts.h"

namespace qel {

// When no host is passed, the app's own qtHost_, built from the seed, serves as the host.
TableApp::TableApp(SettingsStore& store, std::uint64_t seed, Host* host)
    : store_(store),
      qtHost_(seed),
      host_(host ? *host : qtHost_),
      options_(&store),
      table_(host_, scene_, options_),
      menuController_(menu_, options_, store, *this),
      chat_(nullptr),
      deckMenu_(&store),
      decks_(deckMenu_) {
    // Every plain message: the skinned box, type 0, titled with the product name.
    showMessage = [this](const QString& text) { XPBox(&window_, text, QString::fromUtf8(ProductName), 0, 0); };
    // screen and chooseBackgroundFile are replaceable functions. By default they ask the platform
    // through the main window.
    screen = [this] { return screenSize(&window_); };
    chooseBackgroundFile = [this](const QString& title) { return chooseFile(&window_, title); };
    window_.setScene(&scene_);
    window_.setChatWindow(&chat_);
    window_.onTableHit = [this](SceneHit hit) { tableHit(hit); };
    // A menu click can change ticks and enabled states, so the menus are rebuilt after each click.
    window_.onMenu = [this](const std::string& name) {
        menuController_.click(name);
        window_.refreshMenus();
    };
    window_.onTableKey = [this](TableKey key, int digit) { tableKey(key, digit); };
    // Escape on the connection panel cancels it as New game does; in the chat window it gives
    // the keyboard back to the table.
    window_.onEscape = [this] {
        if (network_ && network_->panelShown()) window_.onMenu("op1(0)");
    };
    chat_.onEscape = [this] {
        window_.activateWindow();
        window_.setFocus();
    };
    table_.onRefused = [this](Refusal what, int index) { refused(what, index); };
    window_.onClosing = [this] { closeTable(); };
    window_.chatSituation = [this] {
        ChatSituation s;
        s.playerMode = static_cast<int>(table_.state().playerMode);
        return s;
    };
    scene_.onChanged = [this] { sceneChanged(); };
    // The card names the flow asks for reach the scene, and so the table area's tooltips.
    table_.onHandTooltips = [this] { refreshHandTooltips(scene_, table_.state(), tooltipOptions()); };
    table_.onTableTooltips = [this] { refreshTableTooltips(scene_, tooltipOptions()); };
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Statistics are kept in the QELPro folder under the user's generic data location.
    setStatisticsPath((dataFolder + QStringLiteral("/QELPro/statistics.txt")).toStdString());
    table_.onHandEnded = [this] { statistics_->handEnded(table_.state()); };
    table_.setAnimator(&animator_);
    refusalTimer_.setSingleShot(true);
    // The refusal timer is single-shot. It hides the refusal text RefusalShownMs after the last
    // refusal, and each new refusal restarts it.
    QObject::connect(&refusalTimer_, &QTimer::timeout, [this] {
        scene_.refusalText.visible = false;
        window_.tableArea()->update();
    });
    // The network front needs the table, the chat and the table area. The game server front is
    // created after it because it takes *network_.
    network_ = std::make_unique<NetworkFront>(table_, chat_, window_.tableArea());
    network_->attachWindow(window_, menu_, [this] { return playerName_; });
    network_->showMessage = [this](const QString& text) { showMessage(text); };
    network_->askYesNo = [this](const QString& title, const QString& text, std::function<void()> onYes) {
        if (XPBox(&window_, text, title, 1, 0) == 6 && onYes) onYes();
    };
    gameServer_ = std::make_unique<GameServerFront>(table_, *network_, store_);
    gameServer_->attachWindow(window_, menu_);
    gameServer_->showMessage = [this](const QString& text) { showMessage(text); };
}

void TableApp::setStatisticsPath(const std::string& path) {
    // The parent folder is created first, so the keeper can write its file on the first run.
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    statistics_ = std::make_unique<StatisticsKeeper>(path);
    // The keeper's messages go to the same skinned message box as every other plain message.
    statistics_->onMessage = [this](const std::string& text) { showMessage(QString::fromStdString(text)); };
}

void TableApp::showStatistics() {
    // The box lives on the stack only for the duration of exec. statsWindow_ points to it only
    // during that time, and onReset captures it by reference.
    StatisticsWindow box(&window_);
    statsWindow_ = &box;
    box.onReset = [this, &box] {
        statistics_->reset();
        box.showStatistics(statistics_->stats());
    };
    box.showStatistics(statistics_->stats());
    box.exec();
    statsWindow_ = nullptr;
}

TableApp::~TableApp() {
    // The scene and the host hold callbacks that capture this. Clearing them stops calls back into
    // the app while its members are being destroyed.
    scene_.onChanged = nullptr;
    qtHost_.soundSink = nullptr;
}

TableGeometry TableApp::geometry() const {
    TableGeometry g = tableGeometryFor(graphicsMode_);
    // Once card pictures are ready, their real size replaces the mode's default card size.
    if (cards().isReady()) {
        g.cardWidth = cards().cardSize().width();
        g.cardHeight = cards().cardSize().height();
    }
    return g;
}

void TableApp::startTable() {
    StartupSteps s;
    s.networkStartValues = [this] {
        // settings_ is filled here from the store and the program folder. Later steps read the
        // language, background, resolution and options from it.
        settings_ = readAppSettings(store_, programFolder().toStdString());
        network_->useSettings(settings_, store_);
    };
    s.captionAndHook = [this] {
        window_.setWindowTitle(QString::fromLatin1(ProductName));
        window_.setWindowIcon(QIcon(QStringLiteral(":/icons/qel.png")));
    };
    s.networkDefaults = [this] { window_.setChatWanted(false); };
    s.chatLookSettings = [this] {
        menuController_.applySettings(settings_);
        chatTransparencyChanged();
    };
    s.hideAndCreate = [this] {
        chat_.hide();
        sound_ = std::make_unique<SoundPlayer>();
        // The sound sink is reached through the host, so it checks that the player exists before
        // playing.
        qtHost_.soundSink = [this](int number) {
            if (sound_) sound_->play(number);
        };
    };
    s.firstRunLanguage = [this] {
        // Croatian is chosen only on the first run, and only when the locale asks for it. It is
        // then ticked, stored and put into settings_ as language 0.
        if (settings_.firstRun && localeWantsCroatian(localeLanguageName().toStdString())) {
            menu_.tickInGroup("lang(0)");
            saveNumberSetting(store_, "Lang", 0);
            settings_.lang = 0;
        }
    };
    s.startLists = [this] {
        scene_.Karticke.chosen = 0;
        scene_.pm.chosen = 0;
    };
    s.seedAndPlayerName = [this] { playerName_ = defaultPlayerName(host_); };
    s.engineWords = [this] { window_.drawTitle(QString::fromStdString(versionText())); };
    s.defaultDeckAndAdaptable = [this] {
        menu_.tickInGroup("kare(0)");
        menu_.tickInGroup(indexedName("rezol", AdaptableChoice));
    };
    s.readLanguage = [this] { menu_.tickInGroup(indexedName("lang", settings_.lang)); };
    s.readBackground = [this] {
        menu_.tickInGroup(indexedName("wood", settings_.background));
        // A custom picture depends on the mode; it is painted when the mode is applied.
        if (settings_.background != BackgroundCustom) paintBackground();
    };
    s.readOptions = [this] {
        menuController_.applySettings(settings_);
        table_.soundOn = settings_.sound;
        sortCardsChanged();
        animationOptionsChanged();
    };
    s.customDeckNames = [this] {
        deckMenu_.loadCustomDeckNames(DeckPreparation::defaultDecksFolder().toStdString());
        // Custom deck captions fill the menu slots from FirstCustomDeck to LastCustomDeck, both
        // included.
        for (int i = DeckMenu::FirstCustomDeck; i <= DeckMenu::LastCustomDeck; ++i)
            menu_.setCaption(indexedName("kare", i), deckMenu_.caption(i));
    };
    s.readDeck = [this] {
        deckMenu_.chooseStoredDeck();
        menu_.tickInGroup(indexedName("kare", deckMenu_.selectedDeck()));
    };
    s.applyGraphicsMode = [this] { applyGraphicsMode(settings_.resolution); };
    s.engineOptions = [this] {
        window_.buildMenus(menu_);
    };
    s.applyLanguage = [this] { switchLanguage(settings_.lang); };
    // The start screen is shown before placeAndShow, so the window first appears with it.
    s.showStartScreen = [this] { table_.startUp(); };
    s.placeAndShow = [this] {
        window_.placeOnScreen();
        refreshTitle();
        window_.show();
        window_.moveAllForms();
    };
    runSteps(startupOrder(s));
}

void TableApp::closeTable() {
    // Closing can be requested more than once, for example through the window's closing callback.
    // Only the first call runs the shutdown steps.
    if (closed_) return;
    closed_ = true;
    ShutdownSteps s;
    s.stopMessagesSoundsHook = [this] {
        closeOpenBoxes();
        if (sound_) sound_->stopAll();
    };
    s.quitTwoPlayerAndGameServer = [this] {
        gameServer_->closeForExit();
        network_->closeForExit();
    };
    s.removePortMapping = [this] { network_->removePortMappings(); };
    // Setting the abort flag on the shared state stops the four-player game server's work.
    s.abortAndCloseGameServer4 = [this] { table_.state().abortFlag = true; };
    s.endProgram = [] { QCoreApplication::quit(); };
    runSteps(shutdownOrder(s));
}

void TableApp::tableHit(const SceneHit& hit) {
    // The help OK is handled here and is never forwarded to the table flow.
    if (hit.kind == HitKind::HelpOk) {
        hideHelp();
        return;
    }
    forwardHit(table_, hit);
    // The start screen's OK prepares the chosen deck's pictures for the mode.
    if (hit.kind == HitKind::StartOk && !scene_.picIsland.visible) prepareCards();
}

void TableApp::tableKey(TableKey key, int digit) {
    // ownRow is 4 in Briscola outside a four-player network game, and 10 in every other case.
    // keyHit turns the key into a hit on the scene using it.
    const int ownRow = table_.state().game == GameKind::Briscola && table_.state().playerMode != PlayerMode::Network4 ? 4 : 10;
    const SceneHit hit = keyHit(scene_, ownRow, key, digit);
    if (hit.kind != HitKind::None) tableHit(hit);
    else window_.tableArea()->update();  // only the keyboard focus moved
}

void TableApp::refused(Refusal what, int index) {
    // The refusal text appears at once, and the timer started below hides it again.
    showRefusal(scene_, what, index);
    window_.tableArea()->update();
    refusalTimer_.start(RefusalShownMs);
}

void TableApp::prepareCards() {
    // Deck preparation failures reach the user through the common message box.
    decks_.showMessage = [this](const std::string& text) { showMessage(QString::fromStdString(text)); };
    decks_.prepareDeck(deckMenu_.selectedDeck(), graphicsMode_, modeScaleOf(graphicsMode_));
    menu_.tickInGroup(indexedName("kare", deckMenu_.selectedDeck()));  // a failed deck falls back
    // Placeholder cards are drawn only when the deck's pictures are not ready and the placeholders
    // are missing or were drawn for another mode. For example, with a failed deck, switching from
    // mode 1 to mode 2 redraws them at mode 2's card size.
    if (!decks_.pictures().isReady() && (cardsMode_ != graphicsMode_ || !cards_.isReady())) {
        const PixelSize size = cardSizeFor(graphicsMode_);
        drawPlaceholderCards(cards_, QSize(size.width, size.height));
        cardsMode_ = graphicsMode_;
    }
    // The window then paints from the deck's pictures or from the placeholders, whichever cards()
    // returns.
    window_.setCardPictures(&cards());
    window_.refreshMenus();
    relayout();
}

void TableApp::relayout() {
    const TableGeometry g = geometry();
    // The animator, the layout and the card placement all use the same geometry, so cards end up
    // where the layout puts them.
    animator_.setGeometry(g);
    layoutTable(scene_, g);
    placeCards(scene_, g, table_.state().game, table_.state().playerMode == PlayerMode::Network4);
    window_.tableArea()->update();
}

void TableApp::refreshTitle() {
    // The version text is the title on the start screen, or whenever the scene has no title
    // suffix.
    const bool onStartScreen = scene_.picIsland.visible || scene_.titleSuffix.empty();
    window_.drawTitle(QString::fromStdString(onStartScreen ? versionText() : scene_.titleSuffix));
}

void TableApp::sceneChanged() {
    // An animation frame changes only positions and pictures: repaint, leave the menus.
    if (scene_.animating) {
        window_.tableArea()->update();
        return;
    }
    // Card positions are the animator's (it leaves every card at its laid-out place); here
    // only what depends on the flow's state is refreshed.
    if (scene_.picIsland.visible != startScreenShown_) {
        startScreenShown_ = scene_.picIsland.visible;
        refreshTitle();
        // Four players leave the start screen without its OK (the link hides it once the
        // lobby is approved): the deck's pictures are prepared then too.
        if (!startScreenShown_) prepareCards();
    } else if (!scene_.picIsland.visible) {
        refreshTitle();
    }
    // Only in a steady scene are the match result, the waiting text, the Tressette signals, the
    // menu states and the option ticks brought up to date, before the repaint.
    refreshMatchResult(scene_, table_.state());
    refreshStatusText();
    if (network_) network_->offerSignals(scene_.tressetteSignals);
    menuController_.setMenusEnabled(scene_.optionsMenuEnabled, scene_.graphicsMenuEnabled,
                                    scene_.backgroundMenuEnabled, scene_.viewScoresMenuEnabled);
    menuController_.syncFromOptions();
    window_.refreshMenus();
    window_.tableArea()->update();
}

// In a network game: whose move or whose Next the table waits for.
void TableApp::refreshStatusText() {    const std::string waiting =
        waitingText(table_.state(), scene_, table_.net().connected(), table_.net().waitsForPeerNext());
    // The status line shows only when there is something to wait for.
    scene_.statusText.visible = !waiting.empty();
    scene_.statusText.text = waiting;
}

void TableApp::newGame() { table_.newGame(); }

void TableApp::applyGraphicsMode(int choice) {
    const ScreenSize screenNow = screen();
    // A warning is shown only for a fixed mode larger than the screen allows. The choice still
    // goes to chooseGraphicsMode, whose result is the mode actually used.
    if (choice != AdaptableChoice && choice >= 0 && choice < GraphicsModeCount && choice > largestModeForScreen(screenNow))
        showMessage(QString::fromStdString(screenTooSmallMessage()));
    const ModeChoice result = menuController_.chooseGraphicsMode(choice, screenNow);
    graphicsMode_ = result.graphicsMode;
    window_.setGraphicsMode(graphicsMode_);
    // A larger mode can push the window past the screen edge, so its position is checked again.
    keepWindowOnScreen();
    // A custom background depends on the mode, so it is repainted for the new one.
    if (tickedBackground() == BackgroundCustom) paintBackground();
    relayout();
    window_.moveAllForms();
    window_.drawTitle(QString::fromStdString(versionText()));
    window_.refreshMenus();
}

void TableApp::keepWindowOnScreen() {
    const ScreenSize screenNow = screen();
    const QRect frame = window_.geometry();
    const Rect placed = keepOnScreen({frame.x(), frame.y(), frame.width(), frame.height()},
                                     {0, 0, screenNow.width, screenNow.height});
    // The window moves only when keepOnScreen changed its position. Its size is left alone.
    if (placed.x != frame.x() || placed.y != frame.y()) window_.move(placed.x, placed.y);
}

void TableApp::chatTransparencyChanged() { chat_.applyTransparency(menu_.checked("tcw")); }

TooltipOptions TableApp::tooltipOptions() const {
    const Options& o = options_.options();
    // Hand tooltips follow the "stool" tick. The second option holds when either op26 or op27 is
    // checked.
    return {menu_.checked("stool"), o.op26.checked || o.op27.checked};
}

void TableApp::tooltipsChanged() {
    table_.refreshHandTooltips();
    table_.refreshTableTooltips();
}

void TableApp::viewScoresChanged() { table_.viewScoresClicked(); }
void TableApp::learnModeChanged() { table_.learnModeClicked(); }
void TableApp::computerInsteadOfYouChanged() { table_.computerInsteadOfYouClicked(); }
void TableApp::deckChosen(int index) { deckMenu_.chooseDeck(index); }

void TableApp::soundChanged() { table_.soundOn = menu_.checked("zvukic"); }

void TableApp::animationOptionsChanged() {
    animator_.shuffleAnimation = menu_.checked("mimi");
    animator_.sortAnimation = menu_.checked("qus");
}

void TableApp::sortCardsChanged() { table_.sortCards = menu_.checked("soca"); }

void TableApp::showHelp() {
    std::string page;
    for (Tx paragraph : {Tx::Help1, Tx::Help2, Tx::Help3, Tx::Help4, Tx::Help5, Tx::Help6})
        page += (page.empty() ? "" : "\n\n") + text(paragraph);
    scene_.lblHelp.text = page;
    scene_.cmdHelp.text = text(Tx::BoxOk);
    scene_.cmdHelp.look = ButtonLook::Normal;
    scene_.picHelp.visible = true;
    window_.tableArea()->update();
}

void TableApp::hideHelp() {
    scene_.picHelp.visible = false;
    window_.tableArea()->update();
}

void TableApp::openHomePage() {
    // When the browser cannot be opened, the user is told in the message box.
    if (!openInBrowser(QString::fromStdString(settings_.homePage))) showMessage(QString::fromStdString(text(Tx::HomePageNotOpened)));
}

void TableApp::preparedMessageChosen(const std::string& text) { network_->sendPreparedMessage(text); }

void TableApp::languageChosen(int index) { switchLanguage(index); }

void TableApp::switchLanguage(int index) {
    LanguageTargets t;
    t.menu = &menu_;
    t.store = &store_;
    t.scene = &scene_;
    t.table = &table_;
    // The chat model comes from the network front, which the constructor has already created.
    t.chat = &network_->chatModel();
    t.decks = &deckMenu_;
    // After a language switch the menus, network texts and title are redrawn, and sceneChanged
    // rebuilds the status and result texts in the new language.
    t.refreshWindow = [this] {
        window_.refreshMenus();
        network_->languageChanged();
        refreshTitle();
        sceneChanged();
    };
    applyLanguage(index, t);
}

} // namespace qel

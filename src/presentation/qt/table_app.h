#pragma once
// The table window put together: settings, host, scene, engine flow, menus, window, chat
// window, card pictures and sounds, with the start-up and shutdown in their order. main()
// makes one; GUI tests make one over an in-memory settings store.
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "engine/options.h"
#include "engine/table.h"
#include "presentation/app_settings.h"
#include "presentation/menu_controller.h"
#include "presentation/deck_menu.h"
#include "presentation/deck_tooltips.h"
#include "presentation/menu_model.h"
#include "presentation/qt/card_pictures.h"
#include "presentation/qt/chat_window.h"
#include "presentation/qt/deck_preparation.h"
#include "presentation/qt/qt_host.h"
#include "presentation/qt/table_background.h"
#include "presentation/qt/table_window.h"
#include "presentation/scene/scene.h"
#include "presentation/scene_animator.h"
#include "presentation/table_layout.h"

namespace qel {

class SoundPlayer;
class NetworkFront;
class GameServerFront;
class StatisticsKeeper;
class StatisticsWindow;

class TableApp : public MenuActions {
public:
    // host: the clock and generator the table runs on; none: the app's own QtHost. Tests pass
    // one whose clock runs faster, so that whole matches fit in a test.
    TableApp(SettingsStore& store, std::uint64_t seed, Host* host = nullptr);
    ~TableApp() override;

    // startTable: every start-up step in order; ends with the window shown.
    void startTable();
    // closeTable: every shutdown step in order (also run when the window closes).
    void closeTable();

    TableWindow& window() { return window_; }
    ChatWindow& chatWindow() { return chat_; }
    Table& table() { return table_; }
    Scene& scene() { return scene_; }
    Host& host() { return host_; }
    QtHost& qtHost() { return qtHost_; }
    MenuModel& menu() { return menu_; }
    MenuController& menuController() { return menuController_; }
    NetworkFront& network() { return *network_; }
    GameServerFront& gameServer() { return *gameServer_; }
    // The pictures the table shows: the prepared deck, or stand-ins while none could be made.
    const CardPictures& cards() const { return decks_.pictures().isReady() ? decks_.pictures() : cards_; }
    const AppSettings& settings() const { return settings_; }
    const std::string& playerName() const { return playerName_; }
    TableGeometry geometry() const;

    // How long a refused action's sign stays beside its place.
    static constexpr int RefusalShownMs = 1500;

    // The message box (XPBox, type 0); replaced by tests.
    std::function<void(const QString&)> showMessage;
    // Where the screen size comes from (tests pretend other screens).
    std::function<ScreenSize()> screen;
    // The file dialog of "Insert" (custom background): the chosen path, or empty on cancel.
    std::function<QString(const QString& title)> chooseBackgroundFile;

    // paintBackground: the ticked background into the table area, with its label colours.
    void paintBackground();
    const TableBackground& background() const { return background_; }
    const std::string& customBackgroundPath() const { return customPath_; }

    // MenuActions
    void newGame() override;
    void applyGraphicsMode(int choice) override;
    void chatTransparencyChanged() override;
    void tooltipsChanged() override;
    void viewScoresChanged() override;
    void learnModeChanged() override;
    void computerInsteadOfYouChanged() override;
    void soundChanged() override;
    void deckChosen(int index) override;
    void animationOptionsChanged() override;
    void sortCardsChanged() override;
    void openHomePage() override;
    void showHelp() override;
    void hideHelp();
    void enterCustomBackgroundPath() override;
    void setDefaultCustomBackground() override;
    void backgroundChosen(int index) override;
    void labelColoursChanged() override;
    void stretchChanged() override;
    void preparedMessageChosen(const std::string& text) override;
    void showStatistics() override;
    void languageChosen(int index) override;

    // The statistics file; by default statistics.txt in the user's data folder for QEL Pro.
    void setStatisticsPath(const std::string& path);
    StatisticsKeeper& statistics() { return *statistics_; }
    // The open Statistics window, or none.
    StatisticsWindow* statisticsWindow() const { return statsWindow_; }

private:
    // After a change of size the window keeps its corner, but stays on the screen.
    void keepWindowOnScreen();
    // "Show cards tooltips", and whether the opposite hand lies face up.
    TooltipOptions tooltipOptions() const;
    void sceneChanged();
    void tableHit(const SceneHit& hit);
    void prepareCards();
    void relayout();
    void refreshTitle();
    void refreshStatusText();
    void tableKey(TableKey key, int digit);
    void refused(Refusal what, int index);
    void switchLanguage(int index);
    int tickedBackground() const;
    void loadCustomBackground();
    void fallBackToWood1();

    SettingsStore& store_;
    QtHost qtHost_;
    Host& host_;
    Scene scene_;
    OptionsModel options_;
    Table table_;
    SceneAnimator animator_;
    MenuModel menu_;
    MenuController menuController_;
    TableWindow window_;
    ChatWindow chat_;
    DeckMenu deckMenu_;
    DeckPreparation decks_;
    CardPictures cards_;  // stand-ins
    std::unique_ptr<SoundPlayer> sound_;
    AppSettings settings_;
    std::string playerName_;
    TableBackground background_;
    std::string customPath_;  // the custom picture's path; empty: read "Custompic" again
    int graphicsMode_ = 0;
    int cardsMode_ = -1;
    bool closed_ = false;
    bool startScreenShown_ = true;
    QTimer refusalTimer_;
    std::unique_ptr<StatisticsKeeper> statistics_;
    StatisticsWindow* statsWindow_ = nullptr;
    std::unique_ptr<NetworkFront> network_;  // late: it hooks into the window and the table
    std::unique_ptr<GameServerFront> gameServer_;  // on the network front's sockets and link
};

} // namespace qel

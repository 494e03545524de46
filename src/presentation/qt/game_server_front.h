#pragma once
// Two or four players through the Game Server in the window: the "Game Server" menu's entries, the
// GameID and address prompts, the setting that says where the Game Server is, and the chat
// window's part. The client itself knows no widgets; its texts and questions land here.
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "engine/settings_store.h"
#include "engine/table.h"
#include "gameserver/game_server_client.h"

namespace qel {

class MenuModel;
class NetworkFront;
class TableWindow;

// The setting with the Game Server's address (where its address files are served from).
inline constexpr const char* GameServerAddressKey = "GameServerAddress";

class GameServerFront {
public:
    GameServerFront(Table& table, NetworkFront& network, SettingsStore& store);
    ~GameServerFront();
    GameServerFront(const GameServerFront&) = delete;
    GameServerFront& operator=(const GameServerFront&) = delete;

    // Takes the menu's Game Server entries and the chat window's visibility rule.
    void attachWindow(TableWindow& window, MenuModel& menu);
    // Closing the program: the other player is told, then the sockets close.
    void closeForExit();

    // The message box (plain text).
    std::function<void(const QString&)> showMessage;
    // The prompts; the defaults are the program's input boxes. Tests replace them.
    std::function<std::optional<std::string>()> askGameId;
    std::function<std::optional<std::string>()> askAddress;
    std::function<std::optional<std::string>()> askName;

    gameserver::GameServerClient& client() { return client_; }

private:
    void chooseEntry(int position);
    // Start with a player mode other than the Game Server's leaves the Game Server.
    void leaveForOtherMode();
    bool ensureAddress();
    void changeAddress();
    void refreshMenu();
    std::optional<std::string> promptGameId();
    std::optional<std::string> promptAddress();
    std::optional<std::string> promptName();
    std::optional<std::string> promptFor(qel::Tx prompt, qel::Tx title);

    Table& table_;
    NetworkFront& network_;
    SettingsStore& store_;
    gameserver::GameServerClient client_;
    TableWindow* window_ = nullptr;
    MenuModel* menu_ = nullptr;
};

} // namespace qel

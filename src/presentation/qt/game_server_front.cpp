/*
 * Connects the Game Server client to the Qt window. The client's outputs are wired to the chat
 * model, the message box and the prompts, and the menu entries cgs2(0) to cgs2(9) are routed to
 * the client. attachWindow wraps the window's chatSituation, onTableHit and onMenu and still calls
 * whatever was set before. The menu state is recomputed from the client after each choice and
 * whenever the client reports a change. The address comes from the settings at construction and is
 * written back when a valid one is typed.
 */
#include "presentation/qt/game_server_front.h"

#include <QInputDialog>
#include <QLineEdit>

#include "presentation/menu_model.h"
#include "presentation/qt/network_front.h"
#include "presentation/qt/table_window.h"
#include "presentation/qt/xp_box.h"
#include "presentation/scene_hit.h"
#include "presentation/window_frame.h"
#include "texts/texts.h"

namespace qel {
namespace {

constexpr int entryCount = 10;
constexpr int addressEntry = 9;

std::string entryName(int position) { return "cgs2(" + std::to_string(position) + ")"; }

} // namespace

GameServerFront::GameServerFront(Table& table, NetworkFront& network, SettingsStore& store)
    : table_(table), network_(network), store_(store), client_(table, &network.link(), &network.fourLink(), network.sockets()) {
    // An unset setting gives an empty address, so ensureAddress asks for one before the first
    // entry is used.
    client_.addressFolder = store_.readOr(GameServerAddressKey, "");
    askGameId = [this] { return promptGameId(); };
    askAddress = [this] { return promptAddress(); };
    askName = [this] { return promptName(); };
    gameserver::GameServerOutputs& o = client_.outputs;
    o.showMessage = [this](const std::string& text) {
        if (showMessage) showMessage(QString::fromStdString(text));
    };
    o.statusLine = [this](const std::string& text) { network_.chatModel().setStatus(text); };
    // Goes through the members, so a cleared prompt answers nullopt instead of calling an empty
    // function.
    o.askGameId = [this] { return askGameId ? askGameId() : std::nullopt; };
    o.askName = [this] { return askName ? askName() : std::nullopt; };
    o.chatWindowShown = [this] { network_.showChatWindow(); };
    o.menuChanged = [this] { refreshMenu(); };
}

// Clears the client's callbacks, which capture this, before the client member is destroyed.
GameServerFront::~GameServerFront() { client_.outputs = gameserver::GameServerOutputs{}; }

void GameServerFront::attachWindow(TableWindow& window, MenuModel& menu) {
    window_ = &window;
    menu_ = &menu;
    // Each wrapper captures the callback it replaces and calls it too, so several fronts can hook
    // the same window one after another.
    auto situation = window.chatSituation;
    window.chatSituation = [this, situation] {
        ChatSituation s = situation ? situation() : ChatSituation{};
        s.gameServerKind = table_.state().connectionKind != ConnectionKind::Direct;
        s.gameServerPlaying = client_.gsJoined();
        return s;
    };
    auto tableHit = window.onTableHit;
    window.onTableHit = [this, tableHit](SceneHit hit) {
        // Leaving runs before the earlier handler sees the start-screen OK.
        if (hit.kind == HitKind::StartOk) leaveForOtherMode();
        if (tableHit) tableHit(hit);
    };
    auto menuChoice = window.onMenu;
    window.onMenu = [this, menuChoice](const std::string& name) {
        // rfind at position 0 is a prefix test; other names, or a negative position from
        // indexOfName, go to the earlier handler.
        const int position = name.rfind("cgs2(", 0) == 0 ? indexOfName(name) : -1;
        if (position < 0) {
            if (menuChoice) menuChoice(name);
            return;
        }
        // Entry 9 edits the address instead of going to the client.
        if (position == addressEntry) changeAddress();
        else chooseEntry(position);
        refreshMenu();
    };
    refreshMenu();
}

void GameServerFront::closeForExit() { client_.closeForExit(); }

void GameServerFront::leaveForOtherMode() {
    const Scene& scene = table_.scene();
    // Acts only on the start screen and while no game flow runs.
    if (!scene.picIsland.visible || table_.flowRunning()) return;
    const ConnectionKind kind = table_.state().connectionKind;
    if (kind == ConnectionKind::Direct) return;
    const PlayerMode own = kind == ConnectionKind::GameServer4 ? PlayerMode::Network4 : PlayerMode::Network2;
    // A start in the Game Server's own player mode keeps the connection.
    if (scene.pm.chosen == static_cast<int>(own)) return;
    client_.leaveForOtherMode();
    refreshMenu();
}

void GameServerFront::chooseEntry(int position) {
    // Every entry except Disconnect needs an address; when none is stored the player is asked, and
    // cancelling stops the choice.
    if (position != gameserver::Disconnect && !ensureAddress()) return;
    client_.chooseGameServerEntry(position);
}

bool GameServerFront::ensureAddress() {
    if (!client_.addressFolder.empty()) return true;
    changeAddress();
    return !client_.addressFolder.empty();
}

void GameServerFront::changeAddress() {
    const auto typed = askAddress ? askAddress() : std::nullopt;
    if (!typed) return;
    // A rejected text is reported and the old address stays, both in the client and in the
    // settings.
    if (!gameserver::parseAddressFolder(*typed)) {
        if (showMessage) showMessage(QString::fromStdString(text(Tx::GsAddressMissing)));
        return;
    }
    client_.addressFolder = *typed;
    store_.write(GameServerAddressKey, *typed);
}

void GameServerFront::refreshMenu() {
    if (!menu_) return;
    for (int i = 0; i < entryCount; ++i) {
        // Positions 3 and 7 are neither enabled nor checked here.
        if (i == 3 || i == 7) continue;
        bool enabled = client_.entriesEnabled();
        if (i == gameserver::Disconnect) enabled = client_.disconnectEnabled();
        menu_->setEnabled(entryName(i), enabled);
        // Only entries 0 to 6 carry a check mark: the one equal to checkedEntry.
        if (i <= 6) menu_->setChecked(entryName(i), client_.checkedEntry() == i);
    }
    menu_->setEnabled("gmsrvre", true);
    if (window_) window_->refreshMenus();
}

std::optional<std::string> GameServerFront::promptGameId() { return promptFor(Tx::GsEnterGameId, Tx::GsEnterGameIdTitle); }

std::optional<std::string> GameServerFront::promptName() { return promptFor(Tx::GsEnterName, Tx::GsEnterNameTitle); }

// The input box at the window's corner; nullopt when the player cancels or leaves it empty.
std::optional<std::string> GameServerFront::promptFor(Tx prompt, Tx title) {
    // Without a window, the box is placed at (0, 0).
    const QPoint at = window_ ? window_->pos() : QPoint();
    const QString caption = QString::fromUtf8(ProductName) + QString::fromStdString(text(title));
    const QString typed = InputBoxXP(window_, QString::fromStdString(text(prompt)), caption, at.x(), at.y());
    if (typed.isEmpty()) return std::nullopt;
    return typed.toStdString();
}

std::optional<std::string> GameServerFront::promptAddress() {
    // An address is longer than the skinned input box takes: a plain prompt.
    bool ok = false;
    const QString title = QString::fromUtf8(ProductName) + QString::fromStdString(text(Tx::GsAddressTitle));
    // The dialog opens with the current address filled in.
    const QString typed = QInputDialog::getText(window_, title, QString::fromStdString(text(Tx::GsAddressPrompt)),
                                                QLineEdit::Normal, QString::fromStdString(client_.addressFolder), &ok);
    if (!ok) return std::nullopt;
    // Surrounding spaces are removed; OK with an empty field still returns an empty string for
    // changeAddress to judge.
    return typed.trimmed().toStdString();
}

} // namespace qel

#pragma once
// Two-player direct play in the window: the Qt reactor and sockets, the two-player link that
// is the table's NetSeam, the chat window's contents and the connection panel, for one table
// and its window. The link knows no widgets; this is where its texts and requests land and
// where the panel's OK, the Send button and the prepared messages reach it.
#include <QPointer>
#include <QString>

#include <functional>
#include <string>

#include "connectivity/server_addresses.h"
#include "engine/table.h"
#include "net/four_player_link.h"
#include "net/mode_seam.h"
#include "net/two_player_link.h"
#include "presentation/chat_model.h"
#include "presentation/connection_panel.h"
#include "presentation/qt/qt_reactor.h"
#include "presentation/scene_hit.h"
#include "sockets/mod_socket_master.h"

class QLabel;
class QWidget;

namespace qel {

class AddressFramesWidget;
struct AppSettings;
class ChatWindow;
class ConnectionPanelWidget;
class SettingsStore;
class LobbyWidget;
class MenuModel;
class TableWindow;

class NetworkFront {
public:
    // panelParent: the table area, where the connection panel and its status label sit.
    NetworkFront(Table& table, ChatWindow& chat, QWidget* panelParent);
    ~NetworkFront();
    NetworkFront(const NetworkFront&) = delete;
    NetworkFront& operator=(const NetworkFront&) = delete;

    // Joins the table window: the chat window's visibility rule learns about the connection,
    // the start screen's OK leaves two-player mode when another mode is chosen, and the menu
    // entries this layer reads ("Show IP addresses in the chat", "Try UPnP port mapping",
    // New game) are followed. playerName gives the default name of the panel's name box.
    void attachWindow(TableWindow& window, const MenuModel& menu, std::function<std::string()> playerName);

    // Closing the program: the peer sees the connection close; every wait ends.
    void closeForExit();
    // Closing the program: the router's mappings made during the run go (at most 7 s).
    void removePortMappings();
    // The stored values this layer reads ("Wen", where the router search goes, the page of
    // "Find external IP address") and where it stores "Wen" again.
    void useSettings(const AppSettings& settings, SettingsStore& store);
    // "Find external IP address": the hint in a Yes/No box, then the page in the browser.
    void findExternalAddress();
    // The language changed: the connection panel's captions and the waiting text again.
    void languageChanged();
    // A prepared message from the menus: sent when linked, else nothing happens.
    // The chat window's Tressette signal pictures (the flow says when they are offered).
    void offerSignals(bool offered);
    void sendPreparedMessage(const std::string& text);
    // The Send button of the chat window.
    void pressSend();
    // OK of the connection panel.
    void openConnection();

    // Shows a message to the user (the table app's message box).
    std::function<void(const QString&)> showMessage;
    // A Yes/No box (title, text); onYes runs when Yes is chosen.
    std::function<void(const QString& title, const QString& text, std::function<void()> onYes)> askYesNo;
    // Opens a web page in the user's browser.
    std::function<bool(const QString&)> openBrowser;

    net::TwoPlayerLink& link() { return link_; }
    modSocketMaster& sockets() { return sockets_; }
    // Places and shows the chat window, as when a connection is made.
    void showChatWindow() { linkMade(); }
    net::FourPlayerLink& fourLink() { return four_; }
    LobbyWidget* lobbyWidget() const;
    // Label14: "Waiting for the server's approval...".
    QLabel* approvalLabel() const;
    ChatModel& chatModel() { return chatModel_; }
    ConnectionPanel& panel() { return panel_; }
    connectivity::ServerAddresses& addresses() { return addresses_; }
    QtReactor& reactor() { return reactor_; }
    AddressFramesWidget* addressFrames() const;
    const std::string& publicAddressPage() const { return publicAddressPage_; }
    ConnectionPanelWidget* panelWidget() const;
    bool panelShown() const { return panel_.visible; }
    // The waiting text, the port listened on and the status under the hidden panel.
    QLabel* waitingLabel() const;
    bool connecting() const { return connecting_; }
    bool partnerJoined() const { return partnerJoined_; }

private:
    void hookLinkOutputs(net::LinkOutputs& o);
    void hookFourOutputs();
    void refreshLobby();
    void placeLobby();
    bool fourMode() const;
    void showPanel(bool shown);
    void panelStatusChanged(const std::string& text);
    void addressesChecked(const std::string& localIP, long localPort);
    void mapServerPort();
    void hookUpnpOutputs();
    void copyField(QLabel* field);
    void linkMade();
    void refreshWaitingLabel();
    void placeOverStartScreen();
    // What the table window hears before and after the table does.
    bool mayHandTableHit(const SceneHit& hit);
    void followMenu(const std::string& name);

    Table& table_;
    ChatWindow& chat_;
    QtReactor reactor_;
    modSocketMaster sockets_{reactor_};
    net::TwoPlayerLink link_{table_, sockets_};
    connectivity::ServerAddresses addresses_{table_.host(), sockets_, table_.state().abortFlag};
    net::FourPlayerLink four_{table_, sockets_};
    net::ModeSeam mode_{table_.state(), link_, four_};
    ChatModel chatModel_;
    ConnectionPanel panel_;
    QPointer<ConnectionPanelWidget> panelWidget_;
    QPointer<QLabel> waitingLabel_;
    QPointer<AddressFramesWidget> addressFrames_;
    SettingsStore* store_ = nullptr;
    std::string publicAddressPage_;
    QPointer<LobbyWidget> lobby_;
    QPointer<QLabel> approvalLabel_;
    TableWindow* window_ = nullptr;
    const MenuModel* menu_ = nullptr;
    std::function<std::string()> playerName_;
    bool nameGiven_ = false;
    bool waitingShown_ = false;
    bool connecting_ = false;
    bool partnerJoined_ = false;
};

} // namespace qel

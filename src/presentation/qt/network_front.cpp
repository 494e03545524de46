/*
 * Ties the two-player link, the four-player star and the address and UPnP helpers to the window's
 * widgets: the connection panel, the waiting text, the address frames, the lobby and the approval
 * label. The constructor wires each network object's outputs to methods here, and the destructor
 * clears them again because they capture this. attachWindow wraps the window's chat situation,
 * table-hit and menu callbacks, which adds network state and lets a start-screen click close a
 * link. panel_, waitingShown_ and partnerJoined_ are shared state, and refreshWaitingLabel
 * recomputes what is visible from them after each change.
 */
#include "presentation/qt/network_front.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "net/panel_choice.h"
#include "net/panel_fields.h"
#include "texts/retranslate.h"
#include "texts/texts.h"
#include "presentation/app_settings.h"
#include "presentation/menu_model.h"
#include "presentation/qt/address_frames_widget.h"
#include "presentation/qt/chat_window.h"
#include "presentation/qt/connection_panel_widget.h"
#include "presentation/qt/platform_services.h"
#include "presentation/qt/lobby_widget.h"
#include "presentation/qt/skinned_panel.h"
#include "presentation/qt/table_window.h"
#include "presentation/window_frame.h"

namespace qel {
namespace {

// The link writes Windows line ends; a label wants plain ones.
QString labelText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // Example: "Waiting\r\nfor" becomes "Waiting\nfor".
    shown.remove(QLatin1Char('\r'));
    return shown;
}

} // namespace

NetworkFront::NetworkFront(Table& table, ChatWindow& chat, QWidget* panelParent)
    : table_(table),
      chat_(chat),
      panelWidget_(new ConnectionPanelWidget(panel_, panelParent)),
      waitingLabel_(new PanelLabel(panelParent)),
      addressFrames_(new AddressFramesWidget(panelParent)),
      lobby_(new LobbyWidget(panelParent)),
      approvalLabel_(new PanelLabel(panelParent)) {
    // The table uses mode_ as its net seam until the destructor clears it.
    table_.setNetSeam(&mode_);
    chat_.setModel(&chatModel_);
    chat_.onSend = [this] { pressSend(); };
    // A signal button sends a ready-made line instead of the typed text.
    chat_.onSignal = [this](int k) { sendPreparedMessage(signalMessage(k)); };
    panelWidget_->onOk = [this] { openConnection(); };
    waitingLabel_->setWordWrap(true);
    waitingLabel_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    waitingLabel_->hide();
    addressFrames_->hide();
    addressFrames_->onCopyRequest = [this](QLabel* field) { copyField(field); };
    openBrowser = [](const QString& url) { return openInBrowser(url); };
    hookUpnpOutputs();
    lobby_->hide();
    approvalLabel_->setTextFormat(Qt::PlainText);
    approvalLabel_->setText(QString::fromStdString(text(Tx::WaitingForApproval)));
    approvalLabel_->hide();
    lobby_->onSetAs = [this](int selected, int k) { four_.setAs(selected, k); };
    lobby_->onDisconnect = [this](int selected) { four_.disconnectEntry(selected); };
    lobby_->onOk = [this] {
        if (four_.approve()) lobby_->hide();
    };
    // Both links share one set of handlers, so their texts land in the same chat and panel.
    hookLinkOutputs(link_.outputs);
    hookLinkOutputs(four_.outputs);
    hookFourOutputs();
    // Everything starts hidden; showPanel(false) also settles the waiting label and address
    // frames.
    showPanel(false);
}

NetworkFront::~NetworkFront() {
    // Each output set is reset while its owner still exists, so no callback reaches this object
    // during teardown.
    link_.outputs = net::LinkOutputs{};
    addresses_.upnp.outputs = connectivity::UpnpOutputs{};
    if (addressFrames_) addressFrames_->onCopyRequest = nullptr;
    four_.outputs = net::LinkOutputs{};
    four_.fourOutputs = net::FourOutputs{};
    table_.setNetSeam(nullptr);
    chat_.onSend = nullptr;
    chat_.onSignal = nullptr;
    chat_.setModel(nullptr);
    if (panelWidget_) panelWidget_->onOk = nullptr;
}

ConnectionPanelWidget* NetworkFront::panelWidget() const { return panelWidget_; }
QLabel* NetworkFront::waitingLabel() const { return waitingLabel_; }
AddressFramesWidget* NetworkFront::addressFrames() const { return addressFrames_; }
LobbyWidget* NetworkFront::lobbyWidget() const { return lobby_; }
QLabel* NetworkFront::approvalLabel() const { return approvalLabel_; }

// Read on each call, so chat and connection requests follow the table's current player mode.
bool NetworkFront::fourMode() const { return table_.state().playerMode == PlayerMode::Network4; }

void NetworkFront::hookFourOutputs() {
    net::FourOutputs& o = four_.fourOutputs;
    o.lobbyChanged = [this] { refreshLobby(); };
    o.lobbyShown = [this](bool shown) {
        if (!lobby_) return;
        // The lobby is placed and filled before it becomes visible.
        placeLobby();
        refreshLobby();
        lobby_->setVisible(shown);
        if (shown) lobby_->raise();
    };
    o.waitingLabelShown = [this](bool shown) {
        if (!approvalLabel_) return;
        placeLobby();
        approvalLabel_->setVisible(shown);
        if (shown) approvalLabel_->raise();
    };
    o.messageBox = [this](const std::string& text) {
        if (showMessage) showMessage(QString::fromStdString(text));
    };
}

void NetworkFront::refreshLobby() {
    if (!lobby_) return;
    std::vector<LobbyRow> rows;
    // Entries with tag 0 are marked as own and cannot be disconnected.
    for (const net::LobbyEntry& e : four_.lobby().entries()) rows.push_back({e.text, e.tag == 0});
    // One less than countConnected is passed: a countConnected of 3 gives 2 and enables the first
    // three Set as entries.
    lobby_->connectedClients = four_.countConnected() - 1;
    lobby_->setRows(rows);
}

void NetworkFront::placeLobby() {
    if (!lobby_ || !approvalLabel_) return;
    QWidget* parent = lobby_->parentWidget();
    if (!parent) return;
    // The lobby is at most 300 x 190, shrunk to leave 20 pixels of width and 60 of height free; in
    // an 800 x 600 parent it sits at (250, 205).
    const QSize size(std::min(300, parent->width() - 20), std::min(190, parent->height() - 60));
    lobby_->setGeometry(QRect(QPoint((parent->width() - size.width()) / 2, (parent->height() - size.height()) / 2), size));
    approvalLabel_->adjustSize();
    // Centred, two pixels to the left, and 5 pixels above the parent's bottom.
    approvalLabel_->move((parent->width() - approvalLabel_->width()) / 2 - 2, parent->height() - approvalLabel_->height() - 5);
}

void NetworkFront::hookLinkOutputs(net::LinkOutputs& o) {
    o.transcript = [this](const std::string& text) { chatModel_.appendToTranscript(text); };
    o.statusLine = [this](const std::string& text) { chatModel_.setStatus(text); };
    o.panelStatus = [this](const std::string& text) { panelStatusChanged(text); };
    o.panelWaitingText = [this](const std::string& text) {
        // Kept in panel_ so refreshWaitingLabel and languageChanged can use it later.
        panel_.waitingText = text;
        waitingShown_ = true;
        refreshWaitingLabel();
    };
    o.connectionPanelShown = [this](bool shown) { showPanel(shown); };
    o.chatWindowShown = [this] { linkMade(); };
    o.checkAddresses = [this](const std::string& localIP, long localPort) { addressesChecked(localIP, localPort); };
    o.mapServerPort = [this] { mapServerPort(); };
    o.peerLeft = [this] {
        // Cleared at once; only the message box is deferred.
        partnerJoined_ = false;
        // The box is a wait of its own: it opens once the link's handling has returned.
        QTimer::singleShot(0, panelWidget_, [this] {
            if (showMessage) showMessage(QString::fromStdString(text(Tx::PeerLeftTheGame)));
        });
    };
}

void NetworkFront::hookUpnpOutputs() {
    connectivity::UpnpOutputs& o = addresses_.upnp.outputs;
    o.panelStatus = [this](const std::string& text) { panelStatusChanged(text); };
    o.fieldsChanged = [this] {
        if (addressFrames_) addressFrames_->refresh(addresses_.fields);
    };
    o.showMessage = [this](const std::string& text) {
        if (showMessage) showMessage(QString::fromStdString(text));
    };
    o.storeLastGoodTarget = [this](int target) {
        // Saved only after useSettings has provided a store.
        if (store_) saveNumberSetting(*store_, "Wen", target);
    };
}

void NetworkFront::useSettings(const AppSettings& settings, SettingsStore& store) {
    store_ = &store;
    // Seeds the UPnP helper with the stored target and search setting; the store is kept for later
    // saves.
    addresses_.upnp.setLastGoodTarget(settings.wen);
    addresses_.upnp.settings = connectivity::discoverySetting(settings.upnpSearch);
    publicAddressPage_ = settings.publicAddressPage;
}


void NetworkFront::attachWindow(TableWindow& window, const MenuModel& menu, std::function<std::string()> playerName) {
    window_ = &window;
    menu_ = &menu;
    playerName_ = std::move(playerName);

    auto situation = window.chatSituation;
    window.chatSituation = [this, situation] {
        ChatSituation s = situation ? situation() : ChatSituation{};
        // A connected socket in either mode counts.
        s.directSocketConnected = link_.winsock().State() == SocketState::Connected || four_.connected();
        s.partnerJoined = partnerJoined_;
        return s;
    };
    auto tableHit = window.onTableHit;
    window.onTableHit = [this, tableHit](SceneHit hit) {
        // mayHandTableHit runs first; when it returns false, the earlier handler never sees the
        // hit.
        if (mayHandTableHit(hit) && tableHit) tableHit(hit);
    };
    auto menuChoice = window.onMenu;
    window.onMenu = [this, menuChoice](const std::string& name) {
        // The earlier handler runs before followMenu.
        if (menuChoice) menuChoice(name);
        followMenu(name);
    };
}

void NetworkFront::closeForExit() {
    link_.closeForExit();
    four_.closeForExit();
    // The waiting text is hidden once both links have closed.
    waitingShown_ = false;
    refreshWaitingLabel();
}

void NetworkFront::removePortMappings() {
    addresses_.upnp.appClosing = true;
    addresses_.upnp.removePortMappings();
}

void NetworkFront::findExternalAddress() {
    const QString page = QString::fromStdString(publicAddressPage_);
    // The hint names the page's host, or the whole text when it has no host.
    const QString service = QUrl(page).host().isEmpty() ? page : QUrl(page).host();
    const QString hint = QString::fromStdString(
        text(Tx::FindExternalHint, {{"product", ProductName}, {"service", service.toStdString()}}));
    // Without a yes/no box, nothing is asked or opened.
    if (!askYesNo) return;
    askYesNo(QString::fromUtf8(ProductName), hint, [this, page] {
        if (openBrowser) openBrowser(page);  // a page that cannot be opened is not reported
    });
}

void NetworkFront::sendPreparedMessage(const std::string& text) {
    if (fourMode()) four_.sendChatLine(text);
    else link_.sendChatLine(text);
}

void NetworkFront::offerSignals(bool offered) { chatModel_.offerSignals(offered); }

void NetworkFront::pressSend() {
    // pressSend hands the typed text to this lambda; a false result means nothing was typed, which
    // beeps.
    const bool hadText = chatModel_.pressSend([this](const std::string& text) {
        return fourMode() ? four_.sendTypedText(text) : link_.sendTypedText(text);
    });
    if (!hadText) table_.host().beep();
}

void NetworkFront::openConnection() {
    // The status loop runs inside this click; a second OK meanwhile would nest another.
    if (connecting_) return;
    // mayHandTableHit also reads this flag and refuses the start-screen OK with a beep while it is
    // set.
    connecting_ = true;
    if (fourMode()) {
        // The star reads the option at each connect; the two-player link gets it when the panel
        // opens or ipad is chosen.
        if (menu_) four_.showAddressInChat = menu_->checked("ipad");
        four_.openConnection(net::choiceFrom(panel_));
    } else {
        link_.openConnection(net::choiceFrom(panel_));
    }
    connecting_ = false;
    // The status may have changed during the loop.
    refreshWaitingLabel();
}

void NetworkFront::showPanel(bool shown) {
    if (shown) {
        // The name box starts with the default player name; "Automatic" follows the UPnP option.
        if (!nameGiven_ && playerName_) {
            // Runs once per front because nameGiven_ is set even when the default name is empty;
            // later openings keep what the player typed.
            const std::string name = playerName_();
            if (!name.empty()) panel_.setName(name);
            nameGiven_ = true;
            if (menu_) panel_.tryUpnpChanged(menu_->checked("tpnp"));
        }
        if (menu_) link_.showAddressInChat = menu_->checked("ipad");
        // The lobby opens again: nobody has joined yet.
        partnerJoined_ = false;
        waitingShown_ = false;
        panel_.waitingText.clear();
        panel_.statusText.clear();
        panel_.portShown.clear();
        // Placed before showing, over the current start screen.
        placeOverStartScreen();
    }
    // A hidden panel lets refreshWaitingLabel show the waiting text when waitingShown_ is set.
    panel_.visible = shown;
    if (!panelWidget_) return;
    panelWidget_->refresh();
    if (shown) {
        panelWidget_->raise();
        panelWidget_->nameBox()->setFocus();
    }
    refreshWaitingLabel();
}

void NetworkFront::panelStatusChanged(const std::string& text) {
    if (panel_.statusText == text) return;  // the status loop repeats it on every turn
    panel_.statusText = text;
    refreshWaitingLabel();
}

void NetworkFront::addressesChecked(const std::string& localIP, long localPort) {
    // A port of 0 or less shows no port.
    panel_.portShown = localPort > 0 ? std::to_string(localPort) : std::string();
    addresses_.checkAddresses(localIP, localPort);
    if (addressFrames_) {
        addressFrames_->applyLanguage();
        addressFrames_->refresh(addresses_.fields);
    }
    refreshWaitingLabel();
}

void NetworkFront::mapServerPort() {
    addresses_.tryUpnp = !menu_ || menu_->checked("tpnp");
    addresses_.mapServerPort();
}

void NetworkFront::copyField(QLabel* field) {
    // QPointer turns null if the label is deleted during the wait below.
    QPointer<QLabel> shown(field);
    shown->setStyleSheet(QStringLiteral("color: rgb(0, 192, 0)"));
    // The label stays green for one second; an abort or a deleted label ends the copy there.
    table_.pacer().waitMs(1000);
    if (table_.state().abortFlag || !shown) return;
    shown->setStyleSheet(QStringLiteral("color: black"));
    // The clipboard is emptied before the label's text is put on it.
    copyToClipboard(QString());
    copyToClipboard(shown->text());
}

void NetworkFront::linkMade() {
    partnerJoined_ = true;
    waitingShown_ = false;
    refreshWaitingLabel();
    // Once the window's layout is ready, moveAllForms is called; otherwise the chat is shown
    // directly.
    if (window_ && window_->layoutReady()) window_->moveAllForms();
    else chat_.show();
}

void NetworkFront::languageChanged() {
    const Language language = currentLanguage();
    if (panelWidget_) panelWidget_->retranslate();
    if (lobby_) lobby_->applyLanguage();
    if (approvalLabel_) approvalLabel_->setText(QString::fromStdString(text(Tx::WaitingForApproval)));
    if (addressFrames_) addressFrames_->applyLanguage();
    // Texts the links handed over as strings are read again in the new language.
    if (!panel_.waitingText.empty()) panel_.waitingText = net::waitingText(panel_.Check1);
    // Status texts are mapped to the new language by retranslated.
    panel_.statusText = retranslated(panel_.statusText, language);
    chatModel_.setStatus(retranslated(chatModel_.status(), language));
    if (lobby_ && (lobby_->isVisible() || approvalLabel_->isVisible())) placeLobby();
    refreshWaitingLabel();
}

void NetworkFront::refreshWaitingLabel() {
    if (!waitingLabel_) return;
    // The waiting text never shows over the open panel: it needs waitingShown_ and a hidden panel.
    const bool shown = waitingShown_ && !panel_.visible;
    if (shown) {
        QString text = labelText(panel_.waitingText);
        text += QStringLiteral("\n\n") + labelText(panel_.statusText);
        // Set only on change, because status updates arrive on every turn of the loop.
        if (waitingLabel_->text() != text) waitingLabel_->setText(text);
        waitingLabel_->raise();
    }
    // isVisibleTo the parent reads the widget's own shown state, whether or not the window itself
    // is visible.
    if (waitingLabel_->isVisibleTo(waitingLabel_->parentWidget()) != shown) waitingLabel_->setVisible(shown);
    // The address frames come and go with the waiting text.
    if (addressFrames_) {
        if (shown) addressFrames_->raise();
        if (addressFrames_->isVisibleTo(addressFrames_->parentWidget()) != shown) addressFrames_->setVisible(shown);
    }
}

void NetworkFront::placeOverStartScreen() {
    if (!panelWidget_ || !waitingLabel_) return;
    const Scene& scene = table_.scene();
    const SceneElement& island = scene.picIsland;
    QRect box(island.x, island.y, island.width, island.height);
    if (QWidget* parent = panelWidget_->parentWidget()) box = box.intersected(parent->rect());
    // Nothing is placed when the island lies wholly outside the parent.
    if (box.isEmpty()) return;
    // Example: a 640 x 480 box gives a margin of 40 and a top of 80, so the panel is inset 40 at
    // the sides, 80 at the top and 20 at the bottom.
    const int margin = box.width() / 16;
    const int top = box.height() / 6;
    // The panel takes the start screen's lists and OK (it has its own); the waiting text
    // leaves the start screen's OK free, the way back to the panel.
    panelWidget_->setGeometry(box.adjusted(margin, top, -margin, -margin / 2));
    // The start OK's top limits the text only when it lies below the panel's top; otherwise the
    // box's bottom does.
    const int okTop = scene.cmdStart.y > box.y() + top ? scene.cmdStart.y : box.bottom();
    // The waiting text ends above the address frames, which keep their own places.
    const QRect islandBox(island.x, island.y, island.width, island.height);
    int textBottom = okTop - 8;
    if (addressFrames_) {
        // islandBox is the unclipped island, so the frames keep their places when the window is
        // smaller.
        addressFrames_->placeInside(islandBox);
        textBottom = std::min(textBottom, addressFrames_->y() - 6);
    }
    // The height runs from the top offset to textBottom: 8 above the OK or 6 above the frames,
    // whichever is higher.
    waitingLabel_->setGeometry(QRect(box.x() + margin, box.y() + top, box.width() - 2 * margin, textBottom - box.y() - top));
}

bool NetworkFront::mayHandTableHit(const SceneHit& hit) {
    // Only the start screen's OK is filtered; every other hit passes.
    if (hit.kind != HitKind::StartOk) return true;
    const Scene& scene = table_.scene();
    if (!scene.picIsland.visible) return true;
    if (connecting_) {
        table_.host().beep();
        return false;
    }
    // Start with another player mode closes the four-player star.
    if (scene.pm.chosen != static_cast<int>(PlayerMode::Network4) && !table_.flowRunning() &&
        four_.countConnected() + (four_.connection(0).State() == SocketState::Closed ? 0 : 1) > 1) {
        four_.leaveFourPlayerMode();
        if (lobby_) lobby_->hide();
        if (approvalLabel_) approvalLabel_->hide();
    }
    // Start with another player mode closes the two-player link.
    if (scene.pm.chosen != static_cast<int>(PlayerMode::Network2) && !table_.flowRunning() &&
        link_.winsock().State() != SocketState::Closed) {
        link_.leaveTwoPlayerMode();
        partnerJoined_ = false;
        waitingShown_ = false;
        refreshWaitingLabel();
    }
    // The hit is passed on in every case, so the chosen mode still starts.
    return true;
}

void NetworkFront::followMenu(const std::string& name) {
    if (!menu_) return;
    if (name == "ipad") {
        link_.showAddressInChat = menu_->checked("ipad");
    } else if (name.rfind("lang(", 0) == 0) {
        if (addressFrames_) addressFrames_->applyLanguage();
    } else if (name == "fep") {
        findExternalAddress();
        four_.showAddressInChat = menu_->checked("ipad");
    } else if (name == "tpnp") {
        panel_.tryUpnpChanged(menu_->checked("tpnp"));
        if (panelWidget_ && panel_.visible) panelWidget_->refresh();
    } else if (name == "op1(0)" && table_.scene().picIsland.visible) {
        // New game goes back to the start screen: the panel and the waiting text go with it.
        waitingShown_ = false;
        if (panel_.visible) showPanel(false);
        else refreshWaitingLabel();
    }
}

} // namespace qel

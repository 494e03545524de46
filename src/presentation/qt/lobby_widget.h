#pragma once
// The server's lobby panel (Frame10): who has joined, in seat order, with the pop-up menu
// ("Set as first player" ... "Disconnect") and the OK that approves the seats. Entries are
// shown as plain text: they hold names other computers sent. A skinned panel with a skinned
// list and OK.
#include "presentation/qt/skinned_panel.h"

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace qel {

struct LobbyRow {
    std::string text;
    bool own = false;  // the server's own entry: it cannot be disconnected
};

class LobbyWidget : public SkinnedPanel {
public:
    explicit LobbyWidget(QWidget* parent);

    void setRows(const std::vector<LobbyRow>& rows);
    // The heading and OK in the current language (the pop-up menu reads it when it opens).
    void applyLanguage();
    // Connected clients: the first (clients + 1) "Set as" entries are enabled.
    int connectedClients = 0;

    std::function<void(int selected, int position)> onSetAs;
    std::function<void(int selected)> onDisconnect;
    std::function<void()> onOk;

    QListWidget* list() const { return list_; }
    QPushButton* okButton() const { return ok_; }
    // The pop-up menu's entries for the current selection: four "Set as" and "Disconnect".
    std::vector<bool> menuEnabled() const;
    void popUpAt(const QPoint& where);

private:
    QLabel* heading_;
    QListWidget* list_;
    QPushButton* ok_;
    std::vector<LobbyRow> rows_;
};

} // namespace qel

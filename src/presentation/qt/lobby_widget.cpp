/*
 * Builds the four-player lobby panel and its right-click menu, and reports the player's choices
 * through onSetAs, onDisconnect and onOk. setRows keeps a copy of the rows so menuEnabled can tell
 * which row is the server's own. The menu's enabled states are worked out each time it opens, from
 * the selection and connectedClients.
 */
#include "presentation/qt/lobby_widget.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

#include "presentation/qt/skinned_list.h"
#include "presentation/qt/skinned_push_button.h"
#include "texts/texts.h"

namespace qel {
namespace {
const Tx setAsTexts[4] = {Tx::MenuSetFirst, Tx::MenuSetSecond, Tx::MenuSetThird, Tx::MenuSetFourth};
QString caption(Tx key) { return QString::fromStdString(text(key)); }
}

LobbyWidget::LobbyWidget(QWidget* parent)
    : SkinnedPanel(parent),
      heading_(new QLabel(this)),
      list_(new QListWidget(this)),
      ok_(new SkinnedPushButton(ButtonSkin::Silver, this)) {
    // Plain text, so the heading is never read as markup.
    heading_->setTextFormat(Qt::PlainText);
    skinList(*list_);
    applyLanguage();
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);  // inside the panel's frame
    layout->addWidget(heading_);
    layout->addWidget(list_);
    layout->addWidget(ok_, 0, Qt::AlignRight);
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (onOk) onOk();
    });
    connect(list_, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popUpAt(list_->viewport()->mapToGlobal(p)); });
}

void LobbyWidget::applyLanguage() {
    heading_->setText(caption(Tx::ChoosePlayingOrder));
    ok_->setText(caption(Tx::BoxOk));
}

void LobbyWidget::setRows(const std::vector<LobbyRow>& rows) {
    rows_ = rows;
    // The selected index survives the rebuild if the new list still has that many rows; it keeps
    // the position, not the player.
    const int selected = list_->currentRow();
    list_->clear();
    // QListWidgetItem text is never interpreted as markup.
    for (const LobbyRow& r : rows) list_->addItem(QString::fromStdString(r.text));
    if (selected >= 0 && selected < list_->count()) list_->setCurrentRow(selected);
}

std::vector<bool> LobbyWidget::menuEnabled() const {
    std::vector<bool> on(5, false);
    const int selected = list_->currentRow();
    // With no selection every entry stays disabled.
    if (selected < 0 || selected >= static_cast<int>(rows_.size())) return on;
    // Example: two connected clients enable Set as first, second and third; with none, only Set as
    // first.
    for (int k = 0; k < 4 && k < connectedClients + 1; ++k) on[static_cast<std::size_t>(k)] = true;
    // The server's own row cannot be disconnected.
    on[4] = !rows_[static_cast<std::size_t>(selected)].own;
    return on;
}

void LobbyWidget::popUpAt(const QPoint& where) {
    const std::vector<bool> on = menuEnabled();
    QMenu menu;
    for (int k = 0; k < 4; ++k) {
        QAction* a = menu.addAction(caption(setAsTexts[k]));
        a->setEnabled(on[static_cast<std::size_t>(k)]);
        connect(a, &QAction::triggered, this, [this, k] {
            // Reports the row selected when the action fires, with the seat index 0 to 3.
            if (onSetAs) onSetAs(list_->currentRow(), k);
        });
    }
    menu.addSeparator();
    QAction* d = menu.addAction(caption(Tx::MenuLobbyDisconnect));
    d->setEnabled(on[4]);
    connect(d, &QAction::triggered, this, [this] {
        if (onDisconnect) onDisconnect(list_->currentRow());
    });
    // exec runs a modal loop and returns when the menu closes; the menu and its actions go with
    // this scope.
    menu.exec(where);
}

} // namespace qel

/*
 * A frameless window that draws its own title bar and holds the table area, a hidden plain menu
 * bar that owns the real menus, and a skinned pull-down bar that opens them. Menus are built from
 * a MenuModel, with each entry's QAction kept by name in actions_. Clicks are reported by name
 * through onMenu, and refreshMenus copies captions, enabled states and ticks back from the model.
 * The window fixes its size to the graphics mode, handles title dragging and its own close and
 * minimise buttons, and keeps the chat window placed beside it. Until placeOnScreen sets
 * layoutReady_, moves and resizes leave the chat window alone.
 */
#include "presentation/qt/table_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QWindow>
#include <optional>

#include "presentation/menu_mnemonics.h"
#include "presentation/menu_model.h"
#include "presentation/qt/chat_window.h"
#include "presentation/qt/control_skins.h"
#include "presentation/qt/pull_down_menu_bar.h"
#include "presentation/qt/table_area.h"

namespace qel {

// The frame pictures are drawn once here and reused on every paint.
TableWindow::TableWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), pictures_(FramePictures::draw()) {
    setWindowTitle(QString::fromLatin1(ProductName));
    forma_ = new TableArea(this);
    // onTableHit is looked up at each hit, so it can be set after construction.
    forma_->onHit = [this](SceneHit hit) {
        if (onTableHit) onTableHit(hit);
    };
    // The plain menu bar only holds the menus; the skinned bar opens them.
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    menuBar_->hide();
    menuBar_->setStyleSheet(skinnedMenuStyle());  // handed down to the menus it holds
    pullDown_ = new PullDownMenuBar(this);
    pullDown_->setHideBorder(true);
    pullDown_->setColours(QColor(255, 255, 255), QColor(128, 128, 128));
    pullDown_->onClick = [this](int n) { pullDownClicked(n); };
    // The table is played from the keyboard too: the window keeps the focus for itself.
    setFocusPolicy(Qt::StrongFocus);
    // Clicks on the table area hand the focus to the window, so keyPressEvent receives the table
    // keys.
    forma_->setFocusProxy(this);
    // Mode 0 gives the window a size at once; placeOnScreen later reapplies the real mode.
    setGraphicsMode(0);
}

TableWindow::~TableWindow() = default;

void TableWindow::setScene(Scene* scene) { forma_->setScene(scene); }

void TableWindow::setCardPictures(const CardPictures* cards) { forma_->setCardPictures(cards); }

// Walks the model's children of parent recursively. Submenus and bar items become QMenus, and
// other entries become QActions that are checkable unless they are plain actions. shown maps each
// entry name to its caption with mnemonic, and at() throws std::out_of_range for a name it lacks.
void TableWindow::addMenuEntries(QWidget* menu, const std::string& parent,
                                 const std::map<std::string, std::string>& shown) {
    for (const MenuEntry* e : menuModel_->childrenOf(parent)) {
        // At the top level menu is the plain bar, not a QMenu, so separators only go into menus.
        auto* asMenu = qobject_cast<QMenu*>(menu);
        if (e->separatorBefore && asMenu) asMenu->addSeparator();
        const QString caption = QString::fromStdString(shown.at(e->name));
        const std::string name = e->name;
        if (e->kind == MenuKind::Submenu || e->kind == MenuKind::BarItem) {
            auto* sub = new QMenu(caption, menu);
            actions_[name] = sub->menuAction();
            addMenuEntries(sub, name, shown);
            // For a bar item without children the QMenu only served to check for entries: a plain
            // action on the bar replaces it in actions_ and the QMenu is deleted.
            if (e->kind == MenuKind::BarItem && menuModel_->childrenOf(name).empty()) {
                // A bar item without entries (Help) acts on its own click.
                auto* action = new QAction(caption, menuBar_);
                actions_[name] = action;
                connect(action, &QAction::triggered, this, [this, name] {
                    if (onMenu) onMenu(name);
                });
                menuBar_->addAction(action);
                delete sub;
                continue;
            }
            if (asMenu) asMenu->addMenu(sub);
            else menuBar_->addMenu(sub);
            continue;
        }
        auto* action = new QAction(caption, menu);
        action->setCheckable(e->kind != MenuKind::Action);
        actions_[name] = action;
        // The model decides the tick; the view only reports the click and shows the result.
        connect(action, &QAction::triggered, this, [this, name] {
            if (onMenu) onMenu(name);
            // Refreshing after onMenu shows the model's tick, which overrides the toggle Qt
            // applied on the click.
            refreshMenus();
        });
        if (asMenu) asMenu->addAction(action);
    }
}

void TableWindow::buildMenus(const MenuModel& menu) {
    menuModel_ = &menu;
    menuBar_->clear();
    actions_.clear();
    const std::map<std::string, std::string> shown = shownMenuCaptions(menu);
    addMenuEntries(menuBar_, "", shown);
    barItems_.clear();
    // The previous shortcuts are deleted before one new shortcut is made for each bar item.
    for (const auto& [n, key] : barKeys_) delete key;
    barKeys_.clear();
    int n = 0;
    for (const MenuEntry* e : menu.childrenOf(""))
        if (e->kind == MenuKind::BarItem) {
            // Bar items are numbered from 1 in model order; n is the item's place on the skinned
            // bar and barItems_ maps it back to the entry name.
            barItems_[++n] = e->name;
            pullDown_->setItem(QString::fromStdString(shown.at(e->name)), n);
            // The hidden plain bar takes no keys, so the skinned bar's letters are window shortcuts.
            auto* key = new QShortcut(this);
            key->setContext(Qt::WindowShortcut);
            connect(key, &QShortcut::activated, this, [this, n] { pullDownByKey(n); });
            barKeys_[n] = key;
            // The filter lets Left and Right in a bar item's menu step to the neighbouring menus
            // (see eventFilter).
            if (QAction* action = menuAction(e->name); action && action->menu()) action->menu()->installEventFilter(this);
        }
    refreshMenus();
}

// n is a skinned-bar item number; an unknown number is ignored, and an item without a menu reports
// its own name through onMenu.
void TableWindow::pullDownClicked(int n) {
    const auto item = barItems_.find(n);
    if (item == barItems_.end()) return;
    QAction* action = menuAction(item->second);
    if (!action || !action->menu()) {
        if (onMenu) onMenu(item->second);
        return;
    }
    QMenu* menu = action->menu();
    // Closing the menu, by a choice, Escape or a click elsewhere, gives the bar its normal look.
    connect(menu, &QMenu::aboutToHide, pullDown_, &PullDownMenuBar::endHighlight, Qt::UniqueConnection);
    menu->popup(pullDown_->popupPoint());
    // openingByKey_ is only true while pullDownByKey runs chooseFromKeyboard; a mouse opening
    // leaves no entry active.
    if (!openingByKey_) return;
    // Down makes the first entry active without opening its submenu (setActiveAction would).
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &down);
}

void TableWindow::pullDownByKey(int n) {
    openingByKey_ = true;
    pullDown_->chooseFromKeyboard(n);
    openingByKey_ = false;
}

bool TableWindow::stepToNeighbourMenu(QMenu* from, int step) {
    int at = 0;
    for (const auto& [n, name] : barItems_)
        if (QAction* a = menuAction(name); a && a->menu() == from) at = n;
    // A menu that is not one of the bar's, such as a submenu, gives 0, and false lets the key take
    // its normal effect.
    if (at == 0) return false;
    const int count = static_cast<int>(barItems_.size());
    // The next item that opens a menu and is enabled, going round the bar.
    for (int k = 1; k < count; ++k) {
        // Adding count*k keeps the left operand non-negative when step is -1. With 4 items, at 1
        // and step -1: (0 - 1 + 4) % 4 + 1 = 4, so Left wraps to the last item; with at 4 and step
        // 1: (3 + 1 + 4) % 4 + 1 = 1.
        const int n = (at - 1 + step * k + count * k) % count + 1;
        QAction* a = menuAction(barItems_[n]);
        if (!a || !a->menu() || !pullDown_->model().items()[static_cast<std::size_t>(n)].enabled) continue;
        from->hide();
        pullDownByKey(n);
        return true;
    }
    return false;
}

bool TableWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* menu = qobject_cast<QMenu*>(watched);
    // Only key presses in the watched bar menus are handled here; returning true swallows the key.
    if (!menu || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Right on an entry with its own submenu opens that submenu, as usual.
    const bool intoSubmenu = menu->activeAction() && menu->activeAction()->menu();
    // Left in a bar menu always tries the neighbour on the left; when no enabled neighbour opens a
    // menu, false lets the menu handle the key.
    if (key->key() == Qt::Key_Left) return stepToNeighbourMenu(menu, -1);
    if (key->key() == Qt::Key_Right && !intoSubmenu) return stepToNeighbourMenu(menu, 1);
    return QWidget::eventFilter(watched, event);
}

void TableWindow::refreshMenus() {
    // Before buildMenus there is no model and nothing to refresh.
    if (!menuModel_) return;
    // Captions follow the model (a new language, a custom deck's name) with their mnemonics.
    const std::map<std::string, std::string> shown = shownMenuCaptions(*menuModel_);
    for (const MenuEntry& e : menuModel_->entries()) {
        auto it = actions_.find(e.name);
        if (it == actions_.end()) continue;
        it->second->setText(QString::fromStdString(shown.at(e.name)));
        it->second->setEnabled(e.enabled);
        // Only checkable actions take the model's tick; plain actions and submenus ignore it.
        if (it->second->isCheckable()) it->second->setChecked(e.checked);
    }
    refreshBarItems(shown);
}

void TableWindow::refreshBarItems(const std::map<std::string, std::string>& shown) {
    for (const auto& [n, name] : barItems_) {
        const MenuEntry* e = menuModel_->find(name);
        if (!e) continue;
        const std::string& caption = shown.at(name);
        // The skinned bar is only given a new caption when its text actually changed.
        if (pullDown_->model().items()[static_cast<std::size_t>(n)].text != caption)
            pullDown_->setItem(QString::fromStdString(caption), n);
        pullDown_->enableItem(n, e->enabled);
        // The window shortcut follows the caption, Alt plus its marked letter, so a new language
        // moves the key with the caption.
        barKeys_[n]->setKey(QKeySequence::mnemonic(QString::fromStdString(caption)));
    }
}

QAction* TableWindow::menuAction(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void TableWindow::setGraphicsMode(int mode) {
    // A mode outside 0 to GraphicsModeCount - 1 falls back to 0.
    graphicsMode_ = mode >= 0 && mode < GraphicsModeCount ? mode : 0;
    modeScale_ = modeScaleOf(graphicsMode_);
    fitWindowToMode();
    const PixelSize area = tableAreaFor(graphicsMode_);
    // The table area takes the mode's width below the title and menu strip, and the rest of the
    // window's height.
    forma_->setGeometry(0, TitleAndMenuHeight, area.width, height() - TitleAndMenuHeight);
    forma_->setModeScale(modeScale_);
    layoutTitleBar();
}

// Returns true only when it resized the window, which also places the chat window. It returns
// false while dragging, when minimised, or when the size is already fixed at the target, and
// moveAllForms then places the chat window itself.
bool TableWindow::fitWindowToMode() {
    if (titleDragging_ || isMinimized()) return false;
    const PixelSize target = windowSizeFor(graphicsMode_);
    // Equal minimum and maximum sizes show the size is already fixed, not merely equal to the
    // target for now.
    if (width() == target.width && height() == target.height && minimumSize() == maximumSize()) return false;
    setFixedSize(target.width, target.height);
    placeChatWindow();
    return true;
}

void TableWindow::layoutTitleBar() {
    if (isMinimized()) return;
    frame_ = qel::layoutTitleBar(width());
    const Rect& bar = frame_.menuBar;
    menuBar_->setGeometry(bar.x, bar.y, bar.width, bar.height);
    pullDown_->setGeometry(bar.x, bar.y, bar.width, bar.height);
    // Only the title strip, plus one row, is repainted.
    update(0, 0, width(), TitleBarHeight + 1);
}

void TableWindow::drawTitle(const QString& text) {
    title_ = QString::fromStdString(titleText(text.toStdString()));
    update(0, 0, width(), TitleBarHeight + 1);
}

void TableWindow::placeOnScreen() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The window's own screen is used, else the primary screen, else a 640×480 area when there is
    // none.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 640, 480);
    const double baseHeight = graphicsModes()[static_cast<std::size_t>(graphicsMode_)].windowBaseHeight;
    // positioning_ keeps moveAllForms out of this move. layoutReady_ is set afterwards, and
    // setGraphicsMode then reapplies the size and layout now that chat placement is allowed.
    positioning_ = true;
    move(area.x() + (area.width() - width()) / 2,
         area.y() + static_cast<int>((area.height() - baseHeight - 57.33) / 2));
    positioning_ = false;
    layoutReady_ = true;
    setGraphicsMode(graphicsMode_);
}

void TableWindow::moveAllForms() {
    // Runs on every move and on resizes. It does nothing before the first placement, during
    // placeOnScreen's own move, or once closing has begun.
    if (!layoutReady_ || positioning_ || closing_) return;
    if (!fitWindowToMode()) placeChatWindow();
    if (!chat_ || !chatSituation) return;
    ChatSituation s = chatSituation();
    // The window supplies what it knows itself (the wish, the chat's visibility, the minimised
    // state); chatSituation supplies the rest, and chatVisibilityFor decides.
    s.chatWanted = chatWanted_;
    s.chatVisible = chat_->isVisible();
    s.tableMinimised = isMinimized();
    switch (chatVisibilityFor(s)) {
    case ChatVisibility::Hide: chat_->hide(); break;
    case ChatVisibility::Show:
        chat_->show();
        placeChatWindow();
        break;
    case ChatVisibility::Keep: break;
    }
}

void TableWindow::placeChatWindow() {
    if (!chat_) return;
    // Without a chatSituation callback the placement counts as single-player.
    const bool single = !chatSituation || chatSituation().playerMode == 0;
    const QRect g = frameGeometry();
    const auto target = placer_.place({g.x(), g.y(), g.width(), g.height()}, isMinimized(), chat_->isVisible(), single,
                                      chat_->width(), chat_->height());
    // When place returns nothing, the chat window stays where it is.
    if (target) chat_->setGeometry(target->x, target->y, target->width, target->height);
}

void TableWindow::minimiseTable() {
    // Records whether the chat was showing, so that changeEvent can bring it back when the table
    // is restored.
    chatWanted_ = chat_ && chat_->isVisible();
    if (chat_) chat_->hide();
    showMinimized();
}

void TableWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int X = width();
    const FrameLayout& f = frame_;
    p.drawPixmap(f.middle.x, f.middle.y, f.middle.width, f.middle.height, pictures_.um);
    p.drawPixmap(f.leftEnd.x, f.leftEnd.y, pictures_.ul);
    // The right end is the left-end picture mirrored horizontally.
    p.drawPixmap(f.rightEnd.x, f.rightEnd.y, pictures_.ul.transformed(QTransform().scale(-1, 1)));
    p.drawPixmap(f.minButton.x, f.minButton.y, pictures_.min);
    p.drawPixmap(f.closeButton.x, f.closeButton.y, pictures_.clos);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    // The title is clipped 4 pixels before the minimise button.
    const int textWidth = f.minButton.x - f.titleTextX - 4;
    // White text on a black shadow one pixel up and to the left.
    p.setPen(Qt::black);
    p.drawText(QRect(f.titleTextX, 1, textWidth, TitleBarHeight - 2), Qt::AlignVCenter | Qt::AlignLeft, title_);
    p.setPen(Qt::white);
    p.drawText(QRect(f.titleTextX + 1, 2, textWidth, TitleBarHeight - 2), Qt::AlignVCenter | Qt::AlignLeft, title_);
    // The strip between the title bar and the table area gets a flat colour; the menu bars are
    // laid over it.
    p.fillRect(0, TitleBarHeight, X, TitleAndMenuHeight - TitleBarHeight, QColor(236, 228, 205));
}

void TableWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton) return;
    // The close and minimise buttons are checked before the drag area, so a press on them never
    // starts a drag.
    if (frame_.closeButton.contains(at.x(), at.y())) {
        close();
        return;
    }
    if (frame_.minButton.contains(at.x(), at.y())) {
        minimiseTable();
        return;
    }
    if (!titleDragging_ && inTitleDragArea(at.x(), at.y(), width())) {
        titleDragging_ = true;
        manualDrag_ = false;
        dragPoint_ = event->globalPosition().toPoint();
    }
}

void TableWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || !titleDragging_) return;
    const QPoint global = event->globalPosition().toPoint();
    // A move back onto the press point does nothing, so a plain click on the title never starts a
    // system move.
    if (global == dragPoint_) return;
    if (!manualDrag_) {
        // Hand the move to the platform's own window-moving loop, as a press on a native caption.
        if (windowHandle() && windowHandle()->startSystemMove()) {
            titleDragging_ = false;
            placeChatWindow();
            return;
        }
        manualDrag_ = true;  // no such loop here: follow the pointer until the button is released
    }
    // Each step moves by the pointer's change since the last event and places the chat window
    // along.
    move(pos() + (global - dragPoint_));
    dragPoint_ = global;
    placeChatWindow();
}

void TableWindow::mouseReleaseEvent(QMouseEvent*) {
    titleDragging_ = false;
    manualDrag_ = false;
}

void TableWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    moveAllForms();
}

void TableWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizes while minimised, before placement or during a drag leave the forms alone.
    if (isMinimized() || !layoutReady_ || titleDragging_) return;
    moveAllForms();
}

void TableWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only state changes that leave the window not minimised matter, and only after placement.
    if (event->type() != QEvent::WindowStateChange || isMinimized() || !layoutReady_) return;
    // Restored: the chat window comes back when it was showing before the minimise.
    moveAllForms();
    // The chat window is brought back to its state before the minimise.
    if (chat_ && chat_->isVisible() != chatWanted_) {
        chat_->setVisible(chatWanted_);
        if (chatWanted_) placeChatWindow();
    }
    // chatWanted_ only stays true while the chat window is actually showing.
    if (chat_ && !chat_->isVisible()) chatWanted_ = false;
}

namespace {

// Maps a key without Alt, Control or Meta to a table key. Digits carry their value (Key_7 gives
// Digit, 7) and every other key carries 0; Shift is allowed, so Backtab arrives.
std::optional<std::pair<TableKey, int>> tableKeyOf(const QKeyEvent& e) {
    // With modifiers the key belongs to the menus (Alt) or the system.
    if (e.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return std::nullopt;
    const int k = e.key();
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return std::pair{TableKey::Digit, k - Qt::Key_0};
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return std::pair{TableKey::Enter, 0};
    case Qt::Key_Space: return std::pair{TableKey::Space, 0};
    case Qt::Key_Left: return std::pair{TableKey::Left, 0};
    case Qt::Key_Right: return std::pair{TableKey::Right, 0};
    case Qt::Key_Up: return std::pair{TableKey::Up, 0};
    case Qt::Key_Down: return std::pair{TableKey::Down, 0};
    case Qt::Key_Tab: return std::pair{TableKey::Tab, 0};
    case Qt::Key_Backtab: return std::pair{TableKey::BackTab, 0};
    default: return std::nullopt;
    }
}

} // namespace

void TableWindow::keyPressEvent(QKeyEvent* event) {
    // Escape without modifiers goes to onEscape when it is set; otherwise tableKeyOf has no
    // mapping for it and it reaches QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && onEscape) {
        event->accept();
        onEscape();
        return;
    }
    const auto key = tableKeyOf(*event);
    // Unmapped keys, or any key with no listener, get QWidget's default handling.
    if (!key || !onTableKey) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    onTableKey(key->first, key->second);
}

// Returning false stops Tab and Backtab from moving the focus, so they arrive in keyPressEvent as
// table keys.
bool TableWindow::focusNextPrevChild(bool) { return false; }

void TableWindow::closeEvent(QCloseEvent* event) {
    // closing_ makes onClosing and the chat window's close run once even if the window gets
    // several close events, and it keeps moveAllForms quiet meanwhile; the close is always
    // accepted.
    if (!closing_) {
        closing_ = true;
        if (onClosing) onClosing();
        if (chat_) chat_->close();
    }
    event->accept();
}

} // namespace qel

#pragma once
// frmQEL, the borderless table window: its own title bar (drag to move, minimise, close), the
// menu bar built from the menu model, and the table area that paints the scene. It knows no
// game rules: clicks leave through onTableHit and onMenu, closing through onClosing.
#include <QWidget>
#include <functional>
#include <map>

#include "presentation/chat_placement.h"
#include "presentation/graphics_modes.h"
#include "presentation/qt/frame_pictures.h"
#include "presentation/scene_hit.h"
#include "presentation/table_keys.h"
#include "presentation/window_frame.h"

class QMenu;
class QMenuBar;
class QAction;
class QShortcut;

namespace qel {

class CardPictures;
class ChatWindow;
class PullDownMenuBar;
class MenuModel;
class TableArea;
struct Scene;

class TableWindow : public QWidget {
    Q_OBJECT
public:
    explicit TableWindow(QWidget* parent = nullptr);
    ~TableWindow() override;

    void setScene(Scene* scene);
    void setCardPictures(const CardPictures* cards);
    void setChatWindow(ChatWindow* chat) { chat_ = chat; }
    ChatWindow* chatWindow() const { return chat_; }

    // Builds the menu bar from the model; refreshMenus shows its current ticks and states.
    void buildMenus(const MenuModel& menu);
    void refreshMenus();

    // The graphics mode: window size, table area, title bar.
    void setGraphicsMode(int mode);
    int graphicsMode() const { return graphicsMode_; }
    double modeScale() const { return modeScale_; }
    // Gives the window the size of the mode; false when it already had it.
    bool fitWindowToMode();
    void layoutTitleBar();
    // Paints "QEL Pro (Lumo) " and text in the title bar.
    void drawTitle(const QString& text);
    QString title() const { return title_; }

    // Centres the window as start-up does and marks the layout ready.
    void placeOnScreen();
    bool layoutReady() const { return layoutReady_; }

    // Re-fits the window, places the chat window and shows or hides it.
    void moveAllForms();
    void placeChatWindow();
    bool chatWanted() const { return chatWanted_; }
    void setChatWanted(bool wanted) { chatWanted_ = wanted; }

    TableArea* tableArea() const { return forma_; }
    QMenuBar* menuBar() const { return menuBar_; }
    // The skinned menu bar the user sees; the menus it opens are the hidden bar's menus.
    PullDownMenuBar* pullDownMenu() const { return pullDown_; }
    // A click on item n of the skinned bar: opens that menu below it, or acts (Help).
    void pullDownClicked(int n);
    // Alt and the marked letter of item n: the same, with the menu's first entry active.
    void pullDownByKey(int n);
    QAction* menuAction(const std::string& name) const;
    const FrameLayout& frame() const { return frame_; }
    bool titleDragging() const { return titleDragging_; }

    void minimiseTable();

    std::function<void(SceneHit)> onTableHit;
    // A key meant for the table (Enter, Space, arrows, Tab, digits); digit with TableKey::Digit.
    std::function<void(TableKey key, int digit)> onTableKey;
    // Escape on the table (also from a field of a panel over it that leaves the key unused).
    std::function<void()> onEscape;
    std::function<void(const std::string&)> onMenu;
    std::function<void()> onClosing;
    // What moveAllForms needs to know about the game and the network.
    std::function<ChatSituation()> chatSituation;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab belongs to the table's start screen, not to moving between widgets.
    bool focusNextPrevChild(bool next) override;
    // Left and Right in an open menu of the skinned bar step to the menu beside it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addMenuEntries(QWidget* menu, const std::string& parent, const std::map<std::string, std::string>& shown);
    void refreshBarItems(const std::map<std::string, std::string>& shown);
    bool stepToNeighbourMenu(QMenu* from, int step);

    const MenuModel* menuModel_ = nullptr;
    TableArea* forma_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    PullDownMenuBar* pullDown_ = nullptr;
    std::map<int, std::string> barItems_;  // item number of the skinned bar -> menu name
    std::map<int, QShortcut*> barKeys_;     // item number -> its Alt+letter
    bool openingByKey_ = false;
    ChatWindow* chat_ = nullptr;
    std::map<std::string, QAction*> actions_;
    FramePictures pictures_;
    FrameLayout frame_;
    QString title_;
    int graphicsMode_ = 0;
    double modeScale_ = 1.0;
    bool layoutReady_ = false;
    bool positioning_ = false;
    bool titleDragging_ = false;
    bool manualDrag_ = false;
    QPoint dragPoint_;
    bool chatWanted_ = false;
    ChatPlacer placer_;
    bool closing_ = false;
};

} // namespace qel

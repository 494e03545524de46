// The window's skinned controls: the buttons' looks under the mouse, the skinned menu bar, the
// help page, the chat window's outline and transparency, and the transparent "Send" button.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include <functional>

#include "gui_application.h"
#include "presentation/menu_mnemonics.h"
#include "presentation/menu_model.h"
#include "presentation/qt/chat_window.h"
#include "presentation/qt/control_skins.h"
#include "presentation/qt/pull_down_menu_bar.h"
#include "presentation/qt/shaped_outline.h"
#include "presentation/qt/skinned_button_transp.h"
#include "presentation/qt/table_app.h"
#include "presentation/qt/table_area.h"
#include "presentation/qt/table_window.h"

namespace qel {
namespace {

QPoint centre(const SceneElement& e) { return {e.x + e.width / 2, e.y + e.height / 2}; }

void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

class SkinnedFixture : public testing::Test {
protected:
    void SetUp() override {
        test::ensureGuiApplication();
        app = std::make_unique<TableApp>(store, 7);
        app->showMessage = [this](const QString& text) { messages.push_back(text.toStdString()); };
        app->screen = [] { return ScreenSize{1152, 864}; };
        app->startTable();
    }

    MemorySettings store;
    std::vector<std::string> messages;
    std::unique_ptr<TableApp> app;
};

TEST_F(SkinnedFixture, AButtonHoversPressesAndGoesBackToNormalWhenTheMouseMovesAway) {
    TableArea* area = app->window().tableArea();
    Scene& s = app->scene();
    ASSERT_TRUE(s.picIsland.visible);
    const QPoint ok = centre(s.cmdStart);
    send(area, QEvent::MouseMove, ok);
    EXPECT_EQ(s.cmdStart.look, ButtonLook::Hovered);
    send(area, QEvent::MouseMove, QPoint(s.picIsland.x + 5, s.picIsland.y + 5));  // the start screen around it
    EXPECT_EQ(s.cmdStart.look, ButtonLook::Normal);
    EXPECT_TRUE(s.cmdStart.miceout);

    // Pressed, then released outside: no click, normal face, the start screen stays.
    send(area, QEvent::MouseButtonPress, ok, Qt::LeftButton);
    EXPECT_EQ(s.cmdStart.look, ButtonLook::Pressed);
    send(area, QEvent::MouseButtonRelease, QPoint(s.picIsland.x + 5, s.picIsland.y + 5), Qt::LeftButton);
    EXPECT_EQ(s.cmdStart.look, ButtonLook::Normal);
    EXPECT_TRUE(s.picIsland.visible);

    // The face drawn for each look differs where the skin does.
    const QImage normal = composeButtonFace(buttonSkin(ButtonSkin::Amber), 100, ButtonLook::Normal);
    const QImage hovered = composeButtonFace(buttonSkin(ButtonSkin::Amber), 100, ButtonLook::Hovered);
    const QImage pressed = composeButtonFace(buttonSkin(ButtonSkin::Amber), 100, ButtonLook::Pressed);
    EXPECT_EQ(normal.size(), QSize(100, 24));
    EXPECT_NE(normal, hovered);
    EXPECT_NE(normal, pressed);
}

TEST_F(SkinnedFixture, TheSkinnedMenuBarOpensItsMenusBelowTheItemAndHelpShowsThePage) {
    PullDownMenuBar* bar = app->window().pullDownMenu();
    ASSERT_EQ(bar->model().itemCount(), 4);
    EXPECT_FALSE(app->window().menuBar()->isVisible());
    const PullDownItem details = bar->model().items()[3];
    EXPECT_EQ(details.text, "&Details");
    const QPoint onDetails(details.left + details.width / 2, 10);
    send(bar, QEvent::MouseMove, onDetails);
    EXPECT_EQ(bar->model().highlighted(), 3);
    QTest::mouseClick(bar, Qt::LeftButton, {}, onDetails);
    QMenu* menu = app->window().menuAction("mnuDetails")->menu();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(bar->popupPoint(), bar->mapToGlobal(QPoint(details.left - 1 - 2, 21)));  // the screen may move the menu
    menu->hide();

    const PullDownItem help = bar->model().items()[4];
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(help.left + 3, 10));
    Scene& s = app->scene();
    ASSERT_TRUE(s.picHelp.visible);
    EXPECT_NE(s.lblHelp.text.find("QEL Pro"), std::string::npos);
    // Its "OK" hides it; the start screen beneath is untouched.
    QTest::mouseClick(app->window().tableArea(), Qt::LeftButton, {}, centre(s.cmdHelp));
    EXPECT_FALSE(s.picHelp.visible);
    EXPECT_TRUE(s.picIsland.visible);
}

// The letter a caption marks with "&" (its key), as the open menu reads it.
Qt::Key markedKey(const std::string& shown) {
    const std::size_t at = shown.find('&');
    return static_cast<Qt::Key>(QChar(shown.at(at + 1)).toUpper().unicode());
}

QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

TEST_F(SkinnedFixture, AltAndTheUnderlinedLetterOpenTheSkinnedBarsMenusAndLettersInsideChoose) {
    TableWindow& w = app->window();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    PullDownMenuBar* bar = w.pullDownMenu();
    const MenuModel& menu = app->menu();
    const auto shown = shownMenuCaptions(menu);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(bar->model().items()[static_cast<std::size_t>(n)].text, shown.at(menu.childrenOf("")[n - 1]->name));

    // Alt+D opens Details below its item with its first entry active; the letters inside choose,
    // also through a submenu.
    QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
    QMenu* details = w.menuAction("mnuDetails")->menu();
    ASSERT_EQ(openMenu(), details);
    EXPECT_EQ(bar->model().highlighted(), 3);
    EXPECT_EQ(details->activeAction(), w.menuAction("op24"));
    const bool sound = menu.checked("zvukic");
    QTest::keyClick(details, markedKey(shown.at("zvukic")));
    EXPECT_NE(menu.checked("zvukic"), sound);
    EXPECT_FALSE(details->isVisible());
    QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
    QTest::keyClick(details, markedKey(shown.at("pdg")));
    QMenu* backgrounds = w.menuAction("pdg")->menu();
    ASSERT_EQ(openMenu(), backgrounds);
    QTest::keyClick(backgrounds, markedKey(shown.at("wood(1)")));
    EXPECT_TRUE(menu.checked("wood(1)"));
    EXPECT_EQ(openMenu(), nullptr);

    // Left and Right step along the bar, round its ends, past Help (which has no menu); Right on
    // an entry with a submenu opens the submenu instead.
    QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
    QTest::keyClick(openMenu(), Qt::Key_Right);
    EXPECT_EQ(openMenu(), w.menuAction("mnuGame")->menu());
    EXPECT_EQ(bar->model().highlighted(), 1);
    EXPECT_FALSE(details->isVisible());
    QTest::keyClick(openMenu(), Qt::Key_Left);
    EXPECT_EQ(openMenu(), details);
    QTest::keyClick(openMenu(), Qt::Key_Left);
    QMenu* options = w.menuAction("mnuOpt")->menu();
    ASSERT_EQ(openMenu(), options);
    EXPECT_EQ(bar->model().highlighted(), 2);
    ASSERT_EQ(options->activeAction(), w.menuAction("igra1"));
    QTest::keyClick(openMenu(), Qt::Key_Right);
    EXPECT_EQ(openMenu(), w.menuAction("igra1")->menu());
    QTest::keyClick(openMenu(), Qt::Key_Left);  // back out of the submenu only
    EXPECT_FALSE(w.menuAction("igra1")->menu()->isVisible());
    EXPECT_EQ(openMenu(), options);
    QTest::keyClick(openMenu(), Qt::Key_Escape);
    ASSERT_EQ(openMenu(), nullptr);

    // Alt+H shows the help page.
    QTest::keyClick(&w, Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(app->scene().picHelp.visible);

    // A new language marks its own letters at the refresh, and the old ones open nothing.
    w.menuAction("lang(0)")->trigger();
    EXPECT_EQ(bar->model().items()[1].text, "&Igra");
    QTest::keyClick(&w, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(openMenu(), nullptr);
    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(openMenu(), w.menuAction("mnuGame")->menu());
    openMenu()->hide();
}

// The item of an open menu stays lit only while its menu is open: closing the menu by a
// choice, by Escape or by its shortcut's Escape gives the bar back the look it had before.
TEST_F(SkinnedFixture, TheSkinnedMenuBarReturnsToItsNormalLookWhenItsMenuCloses) {
    TableWindow& w = app->window();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    PullDownMenuBar* bar = w.pullDownMenu();
    const QImage normal = bar->grab().toImage();
    const PullDownItem details = bar->model().items()[3];
    const QPoint onDetails(details.left + details.width / 2, 10);
    QMenu* menu = w.menuAction("mnuDetails")->menu();
    const auto shown = shownMenuCaptions(app->menu());
    const bool sound = app->menu().checked("zvukic");

    struct Case {
        const char* label;
        bool byKey;
        std::function<void()> close;
    } cases[] = {
        {"a click, then an entry chosen", false, [&] { QTest::keyClick(menu, markedKey(shown.at("zvukic"))); }},
        {"a click, then Escape", false, [&] { QTest::keyClick(menu, Qt::Key_Escape); }},
        {"Alt and its letter, then Escape", true, [&] { QTest::keyClick(menu, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.byKey) {
            QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
        } else {
            send(bar, QEvent::MouseMove, onDetails);
            QTest::mouseClick(bar, Qt::LeftButton, {}, onDetails);
        }
        ASSERT_EQ(openMenu(), menu);
        EXPECT_EQ(bar->model().highlighted(), 3);
        EXPECT_TRUE(bar->model().highlight().visible);
        EXPECT_NE(bar->grab().toImage(), normal) << "lit while its menu is open";
        c.close();
        ASSERT_EQ(openMenu(), nullptr);
        EXPECT_EQ(bar->model().highlighted(), 0);
        EXPECT_FALSE(bar->model().highlight().visible);
        EXPECT_EQ(bar->grab().toImage(), normal);
    }
    EXPECT_NE(app->menu().checked("zvukic"), sound) << "the entry was chosen";

    // The mouse over an item lights it as before; leaving the bar ends that look too.
    send(bar, QEvent::MouseMove, onDetails);
    EXPECT_EQ(bar->model().highlighted(), 3);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(bar, &leave);
    EXPECT_FALSE(bar->model().highlight().visible);
    EXPECT_EQ(bar->grab().toImage(), normal);
}


TEST(PullDownMenuBarLook, TheMarkedLetterIsUnderlinedAndTheMarkItselfTakesNoRoom) {
    test::ensureGuiApplication();
    PullDownMenuBar marked, plain;
    for (PullDownMenuBar* bar : {&marked, &plain}) {
        bar->resize(200, 21);
        bar->setColours(Qt::white, QColor(128, 128, 128));
    }
    marked.setItem(QStringLiteral("&Game"), 1);
    plain.setItem(QStringLiteral("Game"), 1);
    EXPECT_EQ(marked.model().items()[1].width, plain.model().items()[1].width);
    const QImage withLine = marked.grab().toImage();
    const QImage without = plain.grab().toImage();
    // The two differ only in a line below the text, in the text's colour.
    int changed = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 200; ++x)
            if (withLine.pixel(x, y) != without.pixel(x, y)) {
                ++changed;
                EXPECT_GT(y, 10) << x;
            }
    EXPECT_GT(changed, 3);
}

TEST(ShapedOutline, RunsOfNonKeyPixelsRowByRowMakeTheRegion) {
    test::ensureGuiApplication();
    const QColor key(163, 73, 164);
    // Row 0: key, 2 pixels, key, 1 pixel (ends at the last column). Row 1: all key. Row 2: all in.
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x : {0, 3}) image.setPixelColor(x, 0, key);
    for (int x = 0; x < 5; ++x) image.setPixelColor(x, 1, key);
    const QRegion region = regionOutsideKey(image, key);
    QRegion expected;
    expected += QRect(1, 0, 2, 1);
    expected += QRect(4, 0, 1, 1);
    expected += QRect(0, 2, 5, 1);
    EXPECT_EQ(region, expected);
}

TEST(ChatLook, TheChatWindowIsCutToItsPictureAndTransparencyIsConstantAlpha210) {
    test::ensureGuiApplication();
    ChatWindow chat;
    chat.resize(200, 300);
    chat.show();
    const QRegion mask = chat.mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));      // a rounded corner
    EXPECT_FALSE(mask.contains(QPoint(199, 299)));
    EXPECT_TRUE(mask.contains(QPoint(100, 150)));
    EXPECT_TRUE(mask.contains(QPoint(100, 0)));     // the top edge between the corners
    chat.applyTransparency(true);
    EXPECT_NEAR(chat.windowOpacity(), 210.0 / 255.0, 0.01);
    chat.applyTransparency(false);
    EXPECT_DOUBLE_EQ(chat.windowOpacity(), 1.0);
}

TEST(TransparentButton, PressShowsThePressedFaceAndOnlyAReleaseOverItClicks) {
    test::ensureGuiApplication();
    SkinableButtonTransp button;
    button.resize(80, 24);
    button.setCaption(QStringLiteral("Send"));
    button.show();
    int clicks = 0;
    button.onClick = [&] {
        EXPECT_FALSE(button.isEnabled());  // no second click can enter meanwhile
        ++clicks;
    };
    EXPECT_FALSE(button.mask().contains(QPoint(0, 0)));  // magenta corner
    EXPECT_TRUE(button.mask().contains(QPoint(40, 12)));
    send(&button, QEvent::MouseButtonPress, QPoint(40, 12), Qt::LeftButton);
    EXPECT_EQ(button.look(), ButtonLook::Pressed);
    send(&button, QEvent::MouseButtonRelease, QPoint(200, 12), Qt::LeftButton);
    EXPECT_EQ(button.look(), ButtonLook::Normal);
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 12));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.isEnabled());
}

} // namespace
} // namespace qel

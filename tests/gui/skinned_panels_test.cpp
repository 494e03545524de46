// The network and lobby panels in the skinned look: skinned buttons with hover, press and
// release looks, the lobby's skinned list with its keyboard, and no plain button or check box
// left on them.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

#include "gui_application.h"
#include "presentation/connection_panel.h"
#include "presentation/qt/connection_panel_widget.h"
#include "presentation/qt/lobby_widget.h"
#include "presentation/qt/skinned_list.h"
#include "presentation/qt/skinned_panel.h"
#include "presentation/qt/skinned_push_button.h"

namespace qel {
namespace {

void mouse(QWidget* w, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons();
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

void enter(QWidget* w) {
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(w, &event);
}

TEST(SkinnedPushButton, HoversWhileTheMouseIsOverPressesWhileHeldAndClicksOnlyWhenReleasedOverIt) {
    test::ensureGuiApplication();
    SkinnedPushButton button(ButtonSkin::Silver);
    button.setText(QStringLiteral("OK"));
    button.resize(90, 24);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    EXPECT_EQ(button.look(), ButtonLook::Normal);
    enter(&button);
    EXPECT_EQ(button.look(), ButtonLook::Hovered);
    mouse(&button, QEvent::MouseButtonPress, QPoint(40, 12));
    EXPECT_EQ(button.look(), ButtonLook::Pressed);
    mouse(&button, QEvent::MouseMove, QPoint(300, 12));
    mouse(&button, QEvent::MouseButtonRelease, QPoint(300, 12));
    EXPECT_EQ(clicks, 0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.look(), ButtonLook::Normal);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 12));
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);

    // Each look is drawn with its own face.
    auto drawn = [&] { return button.grab().toImage(); };
    const QImage normal = drawn();
    enter(&button);
    EXPECT_NE(drawn(), normal);
    button.setEnabled(false);
    EXPECT_EQ(button.look(), ButtonLook::Normal);
}

// Every push button and check box on a panel is a skinned one.
void expectOnlySkinnedControls(const QWidget& panel, const char* name) {
    for (const QPushButton* b : panel.findChildren<QPushButton*>())
        EXPECT_NE(dynamic_cast<const SkinnedPushButton*>(b), nullptr) << name << ": plain button " << b->text().toStdString();
    for (const QCheckBox* c : panel.findChildren<QCheckBox*>())
        EXPECT_NE(dynamic_cast<const SkinnedCheckBox*>(c), nullptr) << name << ": plain check box " << c->text().toStdString();
    for (const QListWidget* l : panel.findChildren<QListWidget*>())
        EXPECT_NE(dynamic_cast<SkinnedListRows*>(l->itemDelegate()), nullptr) << name << ": plain list";
    EXPECT_NE(dynamic_cast<const SkinnedPanel*>(&panel), nullptr) << name;
}

TEST(SkinnedPanels, TheNetworkAndLobbyPanelsHoldOnlySkinnedControls) {
    test::ensureGuiApplication();
    QWidget table;
    ConnectionPanel model;
    ConnectionPanelWidget network(model, &table);
    LobbyWidget lobby(&table);
    expectOnlySkinnedControls(network, "network panel");
    expectOnlySkinnedControls(lobby, "lobby panel");
}

TEST(SkinnedPanels, TheLobbyListDrawsItsRowsFromTheSkinAndKeepsItsKeyboard) {
    test::ensureGuiApplication();
    LobbyWidget lobby(nullptr);
    lobby.resize(300, 260);
    lobby.setRows({{"1. Ana (server)", true}, {"2. Ivo", false}, {"3. <b>Maja</b>", false}});
    lobby.show();
    QListWidget* list = lobby.list();
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 24);

    // The chosen row has the skin's chosen look; the others its normal look, alike.
    const QImage shot = list->viewport()->grab().toImage();
    auto at = [&](int row) { return shot.pixel(12, list->visualItemRect(list->item(row)).center().y()); };
    EXPECT_EQ(at(0), at(1));
    EXPECT_NE(at(2), at(0));
    // The menu's entries still follow the chosen row: the server's own entry cannot be disconnected.
    lobby.connectedClients = 2;
    EXPECT_TRUE(lobby.menuEnabled()[4]);
    list->setCurrentRow(0);
    EXPECT_FALSE(lobby.menuEnabled()[4]);
}

} // namespace
} // namespace qel

#pragma once
// frmXPbox: the program's own skinned message and input box, and the two calls that show it.
//
// The box is modal for the user (no click or key reaches the table or the chat window while it
// is open) but it is a wait like the table's own: it runs a nested event loop, so socket
// events, timers and the Game Server's channels go on being handled inside it. Whatever waits
// beneath it on the stack resumes when it closes; its deadlines were measured from its own start,
// so a wait that ran out meanwhile returns at once.
#include <QDialog>
#include <QRegion>
#include <QString>

#include "presentation/xp_box_layout.h"

class QLineEdit;
class QLabel;

namespace qel {

class XPBoxDialog : public QDialog {
    Q_OBJECT
public:
    // A message box of type 0 ("OK") or 1 ("Yes"/"No").
    XPBoxDialog(QWidget* owner, const QString& message, const QString& title, int type);
    // An input box at the given screen position.
    XPBoxDialog(QWidget* owner, const QString& message, const QString& title, int left, int top);
    ~XPBoxDialog() override;

    xpbox::Pressed pressed() const { return pressed_; }
    QString inputText() const { return inputText_; }
    bool isInputBox() const { return input_; }
    QLineEdit* inputField() const { return field_; }
    // The button rectangles in the dialog's pixels (for painting, clicks and tests).
    QRect firstButton() const { return px(layout_.first); }
    QRect secondButton() const { return px(layout_.second); }
    QString firstCaption() const { return firstCaption_; }
    QString secondCaption() const { return secondCaption_; }
    QString promptText() const { return prompt_; }
    bool hasSecondButton() const { return layout_.second.width > 0; }
    // The rounded outline the window is cut to.
    QRegion outline() const { return outline_; }

    // Presses a button as a click on it would.
    void pressFirst();
    void pressSecond();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setUp(const QString& title);
    void placePrompt(int maxWidthPx);
    void applyLayout();
    void cutOutline();
    static QRect px(const xpbox::Box& b);
    int buttonAt(const QPoint& at) const;  // 1 first, 2 second, 0 none

    bool input_ = false;
    int type_ = xpbox::TypeOk;
    QString title_;
    QString prompt_;
    QString firstCaption_;
    QString secondCaption_;
    xpbox::BoxLayout layout_;
    xpbox::Pressed pressed_ = xpbox::Pressed::None;
    QString inputText_;
    QLineEdit* field_ = nullptr;
    int hover_ = 0;     // the button showing its "over" look
    int pushed_ = 0;    // the button held down
    xpbox::TitleDrag drag_;
    QRegion outline_;
};

// XPBox: 6 for "OK" or "Yes", 7 for "No" (and Escape in a type 0 box), 0 when closed otherwise.
// The colour is accepted and not used.
int XPBox(QWidget* owner, const QString& message, const QString& title, int type, int colour = 0);
// InputBoxXP: the typed text (at most 12 characters), or an empty text when cancelled.
QString InputBoxXP(QWidget* owner, const QString& message, const QString& title, int left, int top, int colour = 0);

// Closes every open box with no button (result 0): the table window is closing.
void closeOpenBoxes();

} // namespace qel

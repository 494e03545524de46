/*
 * Runs the skinned modal message box and input box. Each constructor measures the prompt and
 * breaks it to a share of the screen width. It then gets a layout in twips from the xpbox layout
 * functions, converts it to pixels, fixes the window size and cuts the window outline from per-row
 * insets. Mouse events track which button is hovered and pushed, and dragging by the title bar
 * moves the box; Enter and Escape, including those typed in the line edit, end the box through
 * pressFirst or pressSecond. Every box joins a shared list in setUp and leaves it in its
 * destructor, so closeOpenBoxes can end all open boxes.
 */
#include "presentation/qt/xp_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "texts/texts.h"

namespace qel {

namespace {

using namespace xpbox;

constexpr int TitleBarPx = 26;
constexpr int BorderPx = 3;
const QColor Background(206, 206, 206);
const QColor TitleText(0, 0, 128);
const QColor FieldRectangle(176, 208, 240);

// A function-local static, so the list exists on first use. It holds every constructed box until
// that box's destructor removes it.
std::vector<XPBoxDialog*>& openBoxes() {
    static std::vector<XPBoxDialog*> boxes;
    return boxes;
}

// The family list is a preference order: Verdana first, then DejaVu Sans where Verdana is missing.
QFont boxFont(bool bold) {
    QFont f;
    f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

// The layout functions work in twips. Pixel sizes are multiplied by TwipsPerPixel on the way in,
// and px divides them on the way out.
int toTwips(int px) { return px * TwipsPerPixel; }

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// Width of the widest line and height of all lines, in twips.
TextSize measure(const QString& text) {
    // Measured with the regular font, not the bold one. For example, two lines with the widest at
    // 120 px and a line spacing of 13 give 120 and 26 px, each times TwipsPerPixel.
    const QFontMetrics m(boxFont(false));
    int width = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) width = std::max(width, m.horizontalAdvance(line));
    return {toTwips(width), toTwips(static_cast<int>(lines.size()) * m.lineSpacing())};
}

int screenWidthPx(const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // Without an owner the primary screen is used; with no screen at all the width falls back to
    // 1024 px.
    return screen ? screen->geometry().width() : 1024;
}

} // namespace

// Any type other than TypeYesNo becomes TypeOk. The parent is the owner's top-level window, not
// the owner itself.
XPBoxDialog::XPBoxDialog(QWidget* owner, const QString& message, const QString& title, int type)
    : QDialog(owner ? owner->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint), type_(type == TypeYesNo ? TypeYesNo : TypeOk) {
    prompt_ = message + QStringLiteral("  ");
    firstCaption_ = qs(textIn(currentLanguage(), type_ == TypeYesNo ? Tx::BoxYes : Tx::BoxOk));
    if (type_ == TypeYesNo) secondCaption_ = qs(textIn(currentLanguage(), Tx::BoxNo));
    setUp(title);
    // The prompt, including its two appended spaces, is broken to at most three quarters of the
    // screen width; a 1280 px screen gives 960 px.
    placePrompt(screenWidthPx(owner) * 3 / 4);
    // This must follow placePrompt, because it measures the already broken text.
    layout_ = layoutMessageBox(measure(prompt_), type_);
    applyLayout();
    // Type 0 keeps the input field just below the visible area: it holds the keyboard focus,
    // so Enter and Escape reach the box.
    if (type_ == TypeOk) field_->move(0, height() + 10);
    else field_->hide();
    if (owner) {
        const QRect o = owner->window()->frameGeometry();
        // Centres the box on the owner window's frame. For example, a frame at x 100 and 800 wide
        // with a box 300 wide gives x = 100 + 250 = 350.
        move(o.x() + (o.width() - width()) / 2, o.y() + (o.height() - height()) / 2);
    }
}

// The input box always offers OK and Cancel and breaks its prompt at half the screen width. It is
// placed at left and top, then kept inside the screen's available area.
XPBoxDialog::XPBoxDialog(QWidget* owner, const QString& message, const QString& title, int left, int top)
    : QDialog(owner ? owner->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint), input_(true) {
    prompt_ = message;
    firstCaption_ = qs(textIn(currentLanguage(), Tx::BoxOk));
    secondCaption_ = qs(textIn(currentLanguage(), Tx::BoxCancel));
    setUp(title);
    placePrompt(screenWidthPx(owner) / 2);
    layout_ = layoutInputBox(measure(prompt_), toTwips(field_->sizeHint().height()));
    applyLayout();
    QRect place(left, top, width(), height());
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        // The std::max keeps the clamp's bounds in order when the box is wider than the screen;
        // the box then sits at the left edge.
        place.moveLeft(std::clamp(place.x(), avail.left(), std::max(avail.left(), avail.right() - width())));
        place.moveTop(std::clamp(place.y(), avail.top(), std::max(avail.top(), avail.bottom() - height())));
    }
    move(place.topLeft());
}

XPBoxDialog::~XPBoxDialog() {
    auto& boxes = openBoxes();
    // Leaving the list here means closeOpenBoxes never reaches a destroyed box.
    boxes.erase(std::remove(boxes.begin(), boxes.end(), this), boxes.end());
}

// Both constructors call this before placing the prompt, because field_ must exist: the input
// layout reads its size hint and the message box moves or hides it.
void XPBoxDialog::setUp(const QString& title) {
    openBoxes().push_back(this);
    title_ = title;
    setModal(true);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Background);
    setPalette(pal);
    setFont(boxFont(false));
    setWindowTitle(title);
    field_ = new QLineEdit(this);
    field_->setFrame(false);
    field_->setFont(boxFont(false));
    field_->setMaxLength(InputMaxLength);
    // With this filter, Enter and Escape typed in the field reach this dialog's keyPressEvent.
    field_->installEventFilter(this);
}

void XPBoxDialog::placePrompt(int maxWidthPx) {
    const TextSize size = measure(prompt_);
    const std::string broken = breakPrompt(prompt_.toStdString(), size.width, toTwips(maxWidthPx));
    prompt_ = QString::fromStdString(broken);
}

// Integer division truncates, so twips that do not fill a whole pixel are dropped.
QRect XPBoxDialog::px(const Box& b) {
    return {b.x / TwipsPerPixel, b.y / TwipsPerPixel, b.width / TwipsPerPixel, b.height / TwipsPerPixel};
}

void XPBoxDialog::applyLayout() {
    setFixedSize(layout_.width / TwipsPerPixel, layout_.height / TwipsPerPixel);
    if (input_) {
        const QRect frame = px(layout_.inputFrame);
        const QRect field = px(layout_.inputField);
        // The field's height comes from its own size hint, not from the layout.
        field_->setGeometry(frame.x() + field.x(), frame.y() + field.y(), field.width(), field_->sizeHint().height());
    }
    cutOutline();
}

// Builds the mask one pixel row at a time. Row r keeps the width minus its left and right insets,
// and a row with nothing left is skipped.
void XPBoxDialog::cutOutline() {
    QRegion outline;
    const std::vector<RowInset> rows = outlineRows(width(), height());
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const RowInset& in = rows[static_cast<std::size_t>(r)];
        const int w = width() - in.left - in.right;
        if (w > 0) outline += QRect(in.left, r, w, 1);
    }
    outline_ = outline;
    // The offscreen platform cannot cut windows (it says so on every try); the outline is kept.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) setMask(outline);
}

// Focus goes to the field on every show, so key presses arrive through the event filter.
void XPBoxDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    field_->setFocus();
}

void XPBoxDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rect(), Background);

    // Title bar: left piece, stretched middle, right piece; then the side and bottom borders.
    QLinearGradient bar(0, 0, 0, TitleBarPx);
    bar.setColorAt(0, QColor(236, 243, 253));
    bar.setColorAt(0.5, QColor(196, 214, 243));
    bar.setColorAt(1, QColor(160, 186, 230));
    p.fillRect(QRect(0, 0, width(), TitleBarPx), bar);
    p.fillRect(QRect(0, 0, 9, TitleBarPx), QColor(120, 150, 210, 90));                 // TitleLeft
    p.fillRect(QRect(width() - 9, 0, 9, TitleBarPx), QColor(120, 150, 210, 90));       // TitleRight
    const QColor edge(96, 124, 180);
    p.fillRect(QRect(0, TitleBarPx, BorderPx, height() - TitleBarPx), edge);           // BLeft
    p.fillRect(QRect(width() - BorderPx, TitleBarPx, BorderPx, height() - TitleBarPx), edge);  // BRight
    p.fillRect(QRect(0, height() - BorderPx, width(), BorderPx), edge);                 // Bottom

    // Caption1 on Caption2: dark blue over a white copy shifted right.
    p.setFont(boxFont(true));
    const QRect titleBox(10, 0, width() - 20, TitleBarPx);
    p.setPen(Qt::white);
    // The white copy is drawn first, shifted right by 25 twips in whole pixels plus one, so the
    // dark blue text lies over it.
    p.drawText(titleBox.translated(25 / TwipsPerPixel + 1, 0), Qt::AlignVCenter | Qt::AlignLeft, title_);
    p.setPen(TitleText);
    p.drawText(titleBox, Qt::AlignVCenter | Qt::AlignLeft, title_);

    p.setFont(boxFont(false));
    p.setPen(Qt::black);
    // The rectangle is widened 40 px to the right of the laid-out prompt area.
    p.drawText(px(layout_.prompt).adjusted(0, 0, 40, 0), Qt::AlignLeft | Qt::AlignTop, prompt_);

    auto button = [&](const QRect& r, const QString& caption, int index) {
        // A rectangle with no width draws nothing.
        if (r.width() <= 0) return;
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        // The pressed look shows only while the pushed button is also under the pointer, so
        // dragging off a button shows it raised again.
        const bool down = pushed_ == index && hover_ == index;
        g.setColorAt(0, down ? QColor(205, 205, 200) : QColor(255, 255, 255));
        g.setColorAt(1, down ? QColor(240, 240, 236) : QColor(214, 208, 197));
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath path;
        path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.fillPath(path, g);
        p.setPen(QPen(QColor(0, 60, 116), 1));
        p.drawPath(path);
        if (hover_ == index && !down) {  // the "over" look
            p.setPen(QPen(QColor(248, 179, 48), 2));
            p.drawRoundedRect(QRectF(r).adjusted(2, 2, -2, -2), 2, 2);
        }
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::black);
        p.drawText(r.translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, caption);
    };
    button(firstButton(), firstCaption_, 1);
    button(secondButton(), secondCaption_, 2);

    if (input_) {
        p.setPen(FieldRectangle);
        p.drawRect(field_->geometry().adjusted(-2, -2, 1, 1));
    }
}

// Returns 1 or 2 for a button and 0 for neither; the second button counts only when
// hasSecondButton says it exists.
int XPBoxDialog::buttonAt(const QPoint& at) const {
    if (firstButton().contains(at)) return 1;
    if (hasSecondButton() && secondButton().contains(at)) return 2;
    return 0;
}

void XPBoxDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    pushed_ = buttonAt(at);
    // A press outside both buttons and within the title bar starts a drag, in global coordinates
    // so the moving window does not shift the reference.
    if (pushed_ == 0 && at.y() < TitleBarPx) {
        const QPoint g = event->globalPosition().toPoint();
        drag_.press(g.x(), g.y());
    }
    update();
}

void XPBoxDialog::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int over = buttonAt(at);
    if (over != hover_) {
        hover_ = over;
        update();
    }
    if (drag_.active() && (event->buttons() & Qt::LeftButton)) {
        const QPoint g = event->globalPosition().toPoint();
        // moveTo yields an offset only while dragging; the window moves by that offset.
        if (const auto delta = drag_.moveTo(g.x(), g.y())) move(pos() + QPoint(delta->first, delta->second));
    }
}

void XPBoxDialog::mouseReleaseEvent(QMouseEvent* event) {
    // Any release ends a drag. A click counts only when the left button comes up over the same
    // button it went down on, so sliding off cancels it.
    drag_.release();
    const int released = buttonAt(event->position().toPoint());
    const int was = pushed_;
    pushed_ = 0;
    update();
    if (event->button() != Qt::LeftButton || released == 0 || released != was) return;
    if (released == 1) pressFirst();
    else pressSecond();
}

// The input box keeps the field's text, and the message box records Yes or Ok; either way the
// dialog ends with result 1.
void XPBoxDialog::pressFirst() {
    if (input_) inputText_ = field_->text();
    else pressed_ = type_ == TypeYesNo ? Pressed::Yes : Pressed::Ok;
    done(1);
}

// Escape also arrives here, so Escape on an Ok box records No. The input box clears its text, so
// InputBoxXP returns an empty string for Cancel.
void XPBoxDialog::pressSecond() {
    if (input_) {
        inputText_.clear();
        pressed_ = Pressed::Cancel;
    } else {
        pressed_ = Pressed::No;
    }
    done(0);
}

void XPBoxDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A question is answered by its buttons only: Enter must not say "Yes" by accident.
        if (type_ == TypeOk || input_) pressFirst();
        // On a yes-no box Enter is swallowed here and does not reach QDialog.
        return;
    case Qt::Key_Escape:
        pressSecond();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool XPBoxDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
            keyPressEvent(key);
            // Returning true keeps the line edit from acting on these keys itself.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The box lives on the stack for the duration of exec. The beep sounds before it shows, and
// resultOf maps the recorded press to the return value.
int XPBox(QWidget* owner, const QString& message, const QString& title, int type, int /*colour*/) {
    XPBoxDialog box(owner, message, title, type);
    QApplication::beep();
    box.exec();
    return resultOf(box.pressed());
}

QString InputBoxXP(QWidget* owner, const QString& message, const QString& title, int left, int top, int /*colour*/) {
    XPBoxDialog box(owner, message, title, left, top);
    box.exec();
    return box.inputText();
}

void closeOpenBoxes() {
    // Iterates over a copy, so boxes that leave the list while ending cannot disturb the loop. A
    // box ended this way records no press of its own.
    const std::vector<XPBoxDialog*> boxes = openBoxes();
    for (XPBoxDialog* box : boxes) box->done(0);
}

} // namespace qel

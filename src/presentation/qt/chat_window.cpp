/*
 * ChatWindow builds a frameless tool window with a transcript box, a status label, six hidden
 * signal buttons, an input box and a Send button, and mirrors a ChatModel into them. setModel
 * hooks the model's onChanged to refresh, which copies the transcript, status, input, send caption
 * and signal visibility into the widgets. While refresh writes, updating_ stops the input box's
 * textChanged from sending the model's own value back to it. User actions leave through the
 * onSend, onEscape and onSignal callbacks and through the model's setInput and inputFocused. The
 * window's shape comes from a painted background whose key-coloured corners a mask cuts away,
 * rebuilt on each resize.
 */
#include "presentation/qt/chat_window.h"

#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "presentation/chat_model.h"
#include "presentation/chat_placement.h"
#include "texts/texts.h"
#include "presentation/qt/shaped_outline.h"
#include "presentation/qt/skinned_button_transp.h"

namespace qel {
namespace {

// Our own small pictures of the signals: a knocking fist's rings (Busso, Tučem), a card flying
// off (Volo, Batim), a card drawn along the cloth (Striscio, Strišo).
QPixmap signalPixmap(int k) {
    // motifs maps a signal index to its picture: 0 and 3 knock, 1 and 5 fly, 2 and 4 slide; for
    // example k = 4 draws Slide.
    enum Motif { Knock, Fly, Slide };
    constexpr Motif motifs[6] = {Knock, Fly, Slide, Knock, Slide, Fly};
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 35, 10), 1.5));
    p.setBrush(QColor(245, 235, 205));
    switch (motifs[k]) {
    case Knock:
        p.drawEllipse(QPointF(14, 14), 5, 5);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(14, 14), 9, 9);
        p.drawEllipse(QPointF(14, 14), 12.5, 12.5);
        break;
    case Fly:
        // The card is drawn rotated -25 degrees about (16, 12); resetTransform puts the motion
        // lines back in plain pixmap coordinates.
        p.translate(16, 12);
        p.rotate(-25);
        p.drawRoundedRect(QRectF(-6, -8, 12, 16), 2, 2);
        p.resetTransform();
        p.drawLine(QPointF(3, 22), QPointF(9, 18));
        p.drawLine(QPointF(3, 26), QPointF(11, 22));
        break;
    case Slide:
        p.drawRoundedRect(QRectF(15, 6, 11, 15), 2, 2);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(2, 24), QPointF(24, 24));
        p.drawLine(QPointF(2, 14), QPointF(12, 14));
        break;
    }
    return pixmap;
}

} // namespace

// The colour painted outside the rounded corners; resizeEvent builds the window mask from the
// pixels that are not this colour.
const QColor ChatWindow::OutlineKey(163, 73, 164);

namespace {

// The window's background: a dark frame with rounded corners, the key colour outside them.
QImage drawChatBackground(QSize size) {
    // RGB32 makes every pixel opaque, so each one either equals the key exactly or does not.
    QImage image(size, QImage::Format_RGB32);
    image.fill(ChatWindow::OutlineKey);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(58, 40, 24));
    g.setColorAt(1, QColor(30, 22, 14));
    p.setPen(QColor(150, 110, 60));
    p.setBrush(g);
    // No antialiasing: every corner pixel is the key or the frame, never a blend.
    p.drawRoundedRect(QRect(0, 0, size.width() - 1, size.height() - 1), 14, 14);
    return image;
}

} // namespace

// A tool window with no system frame, so the painted background and the mask alone give its look.
ChatWindow::ChatWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      txtChat_(new QPlainTextEdit(this)),
      lblStatus_(new QLabel(this)),
      TxtInput_(new QPlainTextEdit(this)),
      cmdSend_(new SkinableButtonTransp(this)),
      lblZero_(new QLabel(QStringLiteral("QEL Pro"), this)) {
    setWindowTitle(QStringLiteral("QEL Pro"));
    resize(ChatWindowWidth, ChatWindowHeight);
    txtChat_->setReadOnly(true);
    txtChat_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtInput_->setMaximumHeight(64);
    // Focus arriving in the input box reaches eventFilter, which tells the model.
    TxtInput_->installEventFilter(this);
    lblStatus_->setWordWrap(true);
    // The labels sit on the window's dark frame: light text keeps them readable.
    for (QLabel* label : {lblZero_, lblStatus_}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(240, 225, 190));
        label->setPalette(palette);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(4);
    layout->addWidget(lblZero_);
    layout->addWidget(txtChat_, 1);
    layout->addWidget(lblStatus_);
    auto* signalRow = new QHBoxLayout;
    signalRow->setSpacing(4);
    // Six signal buttons, hidden until refresh shows those the model marks; a click passes the
    // button's index k to onSignal.
    for (int k = 0; k < 6; ++k) {
        auto* picture = new QToolButton(this);
        picture->setIcon(QIcon(signalPixmap(k)));
        picture->setIconSize(QSize(28, 28));
        picture->setAutoRaise(true);
        picture->setObjectName(QStringLiteral("striso%1").arg(k));
        picture->hide();
        connect(picture, &QToolButton::clicked, this, [this, k] {
            if (onSignal) onSignal(k);
        });
        signalRow->addWidget(picture);
        striso_[static_cast<std::size_t>(k)] = picture;
    }
    signalRow->addStretch(1);
    layout->addLayout(signalRow);
    layout->addWidget(TxtInput_);
    layout->addWidget(cmdSend_);
    // Typing goes straight into the model; updating_ is set while refresh writes the model's input
    // back, so that write is not echoed.
    connect(TxtInput_, &QPlainTextEdit::textChanged, this, [this] {
        if (model_ && !updating_) model_->setInput(TxtInput_->toPlainText().toStdString());
    });
    cmdSend_->setCaption(QString::fromStdString(qel::text(Tx::ChatSend)));
    cmdSend_->setIndb(1);
    cmdSend_->onClick = [this] {
        if (onSend) onSend();
    };
}

// The window replaces the model's onChanged with its own refresh and does not own the model; with
// a null model, refresh returns at once and the widgets keep their last contents.
void ChatWindow::setModel(ChatModel* model) {
    model_ = model;
    if (model_) model_->onChanged = [this] { refresh(); };
    refresh();
}

void ChatWindow::refresh() {
    if (!model_) return;
    updating_ = true;
    const QString transcript = QString::fromStdString(model_->transcript());
    // Comparing first keeps an unchanged transcript from being reset, which would also move the
    // view.
    if (txtChat_->toPlainText() != transcript) {
        txtChat_->setPlainText(transcript);
        // The caret and the view stay at the end, where the newest line is.
        txtChat_->moveCursor(QTextCursor::End);
        txtChat_->verticalScrollBar()->setValue(txtChat_->verticalScrollBar()->maximum());
    }
    lblStatus_->setText(QString::fromStdString(model_->status()));
    const QString input = QString::fromStdString(model_->input());
    // Setting the box only when the text differs keeps setPlainText from resetting the caret while
    // the user types.
    if (TxtInput_->toPlainText() != input) TxtInput_->setPlainText(input);
    cmdSend_->setCaption(QString::fromUtf8(model_->sendCaption()));
    // Tooltips are set again on every refresh; visibility follows the model's signalShown for each
    // index.
    for (int k = 0; k < SignalCount; ++k) {
        QToolButton* picture = striso_[static_cast<std::size_t>(k)];
        picture->setToolTip(QString::fromUtf8(signalNames[static_cast<std::size_t>(k)]));
        picture->setVisible(model_->signalShown(k));
    }
    updating_ = false;
}

bool ChatWindow::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed here and then passed on unchanged.
    if (watched == TxtInput_ && event->type() == QEvent::FocusIn && model_) model_->inputFocused();
    return QWidget::eventFilter(watched, event);
}

void ChatWindow::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed only when onEscape is set; otherwise it gets the default handling.
    if (event->key() == Qt::Key_Escape && onEscape) {
        event->accept();
        onEscape();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChatWindow::resizeEvent(QResizeEvent*) {
    // The background is redrawn at the new size and the mask is rebuilt from it, so the outline
    // follows the size.
    background_ = drawChatBackground(size());
    setMask(regionOutsideKey(background_, OutlineKey));
}

void ChatWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A paint can arrive before the first resize, so the background is redrawn if its size is
    // stale.
    if (background_.size() != size()) background_ = drawChatBackground(size());
    p.drawImage(0, 0, background_);
}

// 210/255 is about 0.82 opacity.
void ChatWindow::applyTransparency(bool transparent) { setWindowOpacity(transparent ? 210.0 / 255.0 : 1.0); }

} // namespace qel

#include "presentation/qt/chat_window.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "presentation/chat_model.h"
#include "presentation/chat_placement.h"
#include "texts/texts.h"

namespace qel {

ChatWindow::ChatWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      txtChat_(new QPlainTextEdit(this)),
      lblStatus_(new QLabel(this)),
      TxtInput_(new QPlainTextEdit(this)),
      cmdSend_(new QPushButton(QString::fromStdString(qel::text(Tx::ChatSend)), this)),
      lblZero_(new QLabel(QStringLiteral("QEL Pro"), this)) {
    setWindowTitle(QStringLiteral("QEL Pro"));
    resize(ChatWindowWidth, ChatWindowHeight);
    txtChat_->setReadOnly(true);
    txtChat_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtInput_->setMaximumHeight(64);
    TxtInput_->installEventFilter(this);
    lblStatus_->setWordWrap(true);
    // The labels sit on the window's dark frame: light text keeps them readable.
    for (QLabel* label : {lblZero_, lblStatus_}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(240, 225, 190));
        label->setPalette(palette);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(lblZero_);
    layout->addWidget(txtChat_, 1);
    layout->addWidget(lblStatus_);
    layout->addWidget(TxtInput_);
    layout->addWidget(cmdSend_);
    connect(TxtInput_, &QPlainTextEdit::textChanged, this, [this] {
        if (model_ && !updating_) model_->setInput(TxtInput_->toPlainText().toStdString());
    });
    connect(cmdSend_, &QPushButton::clicked, this, [this] {
        if (onSend) onSend();
    });
}

void ChatWindow::setModel(ChatModel* model) {
    model_ = model;
    if (model_) model_->onChanged = [this] { refresh(); };
    refresh();
}

void ChatWindow::refresh() {
    if (!model_) return;
    updating_ = true;
    const QString transcript = QString::fromStdString(model_->transcript());
    if (txtChat_->toPlainText() != transcript) {
        txtChat_->setPlainText(transcript);
        // The caret and the view stay at the end, where the newest line is.
        txtChat_->moveCursor(QTextCursor::End);
        txtChat_->verticalScrollBar()->setValue(txtChat_->verticalScrollBar()->maximum());
    }
    lblStatus_->setText(QString::fromStdString(model_->status()));
    const QString input = QString::fromStdString(model_->input());
    if (TxtInput_->toPlainText() != input) TxtInput_->setPlainText(input);
    cmdSend_->setText(QString::fromUtf8(model_->sendCaption()));
    updating_ = false;
}

bool ChatWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtInput_ && event->type() == QEvent::FocusIn && model_) model_->inputFocused();
    return QWidget::eventFilter(watched, event);
}

void ChatWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && onEscape) {
        event->accept();
        onEscape();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChatWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(40, 30, 20));
    p.setPen(QColor(120, 90, 50));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace qel

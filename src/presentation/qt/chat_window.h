#pragma once
// frmSatelit, the chat side window: the transcript, the status line, the input box and Send,
// shown over a ChatModel. It sits against the table window's right edge; its skinned look is
// painted behind plain widgets.
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

#include "presentation/qt/skinned_button_transp.h"

class QLabel;
class QToolButton;
class QPlainTextEdit;

namespace qel {

class ChatModel;

class ChatWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChatWindow(QWidget* parent = nullptr);

    // The model whose contents the window shows; the window follows its changes.
    void setModel(ChatModel* model);
    // Send pressed: the owner calls ChatModel::pressSend with the link's sending.
    std::function<void()> onSend;
    // Escape in the window: the keyboard goes back to the table.
    std::function<void()> onEscape;
    // A Tressette signal picture k (0..5) clicked.
    std::function<void(int)> onSignal;

    QPlainTextEdit* transcriptBox() const { return txtChat_; }
    QLabel* statusLabel() const { return lblStatus_; }
    QPlainTextEdit* inputBox() const { return TxtInput_; }
    SkinableButtonTransp* sendButton() const { return cmdSend_; }

    // The outline is cut to the background picture: its key-coloured corners are outside.
    static const QColor OutlineKey;
    // applyChatTransparency: constant opacity 210 of 255, or opaque.
    void applyTransparency(bool transparent);
    QToolButton* signalPicture(int k) const { return striso_[static_cast<std::size_t>(k)]; }

    // Copies the model into the widgets (also after each model change).
    void refresh();

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChatModel* model_ = nullptr;
    QPlainTextEdit* txtChat_;
    QLabel* lblStatus_;
    QPlainTextEdit* TxtInput_;
    SkinableButtonTransp* cmdSend_;
    QImage background_;
    QLabel* lblZero_;
    std::array<QToolButton*, 6> striso_{};
    bool updating_ = false;
};

} // namespace qel

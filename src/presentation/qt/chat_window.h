#pragma once
// frmSatelit, the chat side window: a borderless window that sits against the table window's
// right edge. Its contents come with network play; for now it is an empty panel.
#include <QWidget>

namespace qel {

class ChatWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChatWindow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace qel

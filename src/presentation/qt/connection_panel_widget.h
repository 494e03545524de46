#pragma once
// The connection panel as plain widgets over a ConnectionPanel: name, "This computer is the
// server", the server's address and port or the listening port, OK and the status texts, on a
// skinned panel with a skinned OK.
#include "presentation/qt/skinned_panel.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qel {

struct ConnectionPanel;

class ConnectionPanelWidget : public SkinnedPanel {
    Q_OBJECT
public:
    explicit ConnectionPanelWidget(ConnectionPanel& panel, QWidget* parent = nullptr);

    // OK: the owner opens the connection (TwoPlayerLink::openConnection(choiceFrom(panel))).
    std::function<void()> onOk;
    // The captions in the current language.
    void retranslate();
    // Copies the model into the widgets (after the link changed its texts).
    void refresh();

    QLineEdit* nameBox() const { return Chater_; }
    QCheckBox* serverBox() const { return Check1_; }
    QLineEdit* addressBox() const { return txtIP_; }
    QLineEdit* portBox() const { return txtPort_; }
    QCheckBox* automaticBox() const { return Check2_; }
    QLineEdit* listenPortBox() const { return txtport2_; }
    QPushButton* okButton() const { return ok_; }
    QLabel* statusLabel() const { return status_; }

private:
    void showFrames();

    ConnectionPanel& panel_;
    QLineEdit* Chater_;
    QCheckBox* Check1_;
    QGroupBox* addressFrame_;
    QLineEdit* txtIP_;
    QLineEdit* txtPort_;
    QGroupBox* portFrame_;
    QCheckBox* Check2_;
    QLineEdit* txtport2_;
    QPushButton* ok_;
    QLabel* waiting_;
    QLabel* status_;
    QLabel* explanation_;
    QLabel* selectRole_;
    bool updating_ = false;
};

} // namespace qel

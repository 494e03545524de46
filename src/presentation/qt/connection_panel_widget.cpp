/*
 * ConnectionPanelWidget shows and edits a ConnectionPanel model that it holds by reference. User
 * edits flow to the model through one store lambda, which copies every field at once and then
 * updates which frames are visible. refresh goes the other way, copying the model's fields and
 * texts into the widgets with updating_ set so that those writes do not call store. retranslate
 * fills the captions, including the form row labels, and OK is handed out through onOk.
 */
#include "presentation/qt/connection_panel_widget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/connection_panel.h"
#include "presentation/qt/skinned_push_button.h"
#include "texts/texts.h"

namespace qel {

ConnectionPanelWidget::ConnectionPanelWidget(ConnectionPanel& panel, QWidget* parent)
    : SkinnedPanel(parent),
      panel_(panel),
      Chater_(new QLineEdit(this)),
      Check1_(new SkinnedCheckBox(this)),
      addressFrame_(new QGroupBox(QString(), this)),
      txtIP_(new QLineEdit(addressFrame_)),
      txtPort_(new QLineEdit(addressFrame_)),
      portFrame_(new QGroupBox(QString(), this)),
      Check2_(new SkinnedCheckBox(portFrame_)),
      txtport2_(new QLineEdit(portFrame_)),
      ok_(new SkinnedPushButton(ButtonSkin::Silver, this)),
      waiting_(new QLabel(this)),
      status_(new QLabel(this)),
      explanation_(new QLabel(this)),
      selectRole_(new QLabel(this)) {
    // The name box stops at MaxNameCharacters characters.
    Chater_->setMaxLength(static_cast<int>(MaxNameCharacters));
    // Both port boxes accept only integers in the range 0 to 65535.
    txtPort_->setValidator(new QIntValidator(0, 65535, txtPort_));
    txtport2_->setValidator(new QIntValidator(0, 65535, txtport2_));
    waiting_->setWordWrap(true);

    auto* address = new QFormLayout(addressFrame_);
    // The row labels start empty; retranslate fills them in through setLabel.
    address->addRow(new QLabel, txtIP_);
    address->addRow(new QLabel, txtPort_);
    auto* port = new QFormLayout(portFrame_);
    port->addRow(Check2_);
    port->addRow(new QLabel, txtport2_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);  // inside the panel's frame
    explanation_->setWordWrap(true);
    layout->addWidget(explanation_);
    layout->addWidget(selectRole_);
    auto* name = new QFormLayout;
    name->addRow(new QLabel, Chater_);
    layout->addLayout(name);
    layout->addWidget(Check1_);
    layout->addWidget(addressFrame_);
    layout->addWidget(portFrame_);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    layout->addWidget(waiting_);
    layout->addWidget(status_);

    // Whichever field changed, all six are stored; the name goes through setName, the rest are set
    // directly.
    auto store = [this] {
        if (updating_) return;
        panel_.setName(Chater_->text().toStdString());
        panel_.Check1 = Check1_->isChecked();
        panel_.txtIP = txtIP_->text().toStdString();
        panel_.txtPort = txtPort_->text().toStdString();
        panel_.Check2 = Check2_->isChecked();
        panel_.txtport2 = txtport2_->text().toStdString();
        showFrames();
    };
    // textEdited fires only for user edits, not for refresh's setText, but toggled does fire on
    // setChecked, which is why store checks updating_.
    for (QLineEdit* box : {Chater_, txtIP_, txtPort_, txtport2_}) connect(box, &QLineEdit::textEdited, this, store);
    for (QCheckBox* box : {Check1_, Check2_}) connect(box, &QCheckBox::toggled, this, store);
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (onOk) onOk();
    });
    retranslate();
    refresh();
}

// The listen-port box is disabled rather than hidden when the model says so.
void ConnectionPanelWidget::showFrames() {
    addressFrame_->setVisible(panel_.addressFrameVisible());
    portFrame_->setVisible(panel_.portFrameVisible());
    txtport2_->setEnabled(panel_.listenPortVisible());
}

void ConnectionPanelWidget::retranslate() {
    auto t = [](Tx key) { return QString::fromStdString(text(key)); };
    // The row labels of the forms, found by the field they stand before.
    auto setLabel = [this](QWidget* field, const QString& caption) {
        // Every form layout under the widget is searched; labelForField gives null in a form that
        // lacks the field, so only the matching row's label changes.
        for (auto* form : findChildren<QFormLayout*>())
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(field))) label->setText(caption);
    };
    explanation_->setText(t(Tx::NetworkPanelText));
    selectRole_->setText(t(Tx::SelectServerOrClient));
    Check1_->setText(t(Tx::ThisComputerIsServer));
    addressFrame_->setTitle(t(Tx::ServerAddressAndPort));
    portFrame_->setTitle(t(Tx::DefineAPort));
    Check2_->setText(t(Tx::AutomaticPort));
    ok_->setText(t(Tx::StartOk));
    setLabel(txtIP_, t(Tx::AddressLabel));
    setLabel(txtPort_, t(Tx::PortLabel));
    setLabel(txtport2_, t(Tx::PortLabel));
    setLabel(Chater_, t(Tx::YourName));
}

void ConnectionPanelWidget::refresh() {
    updating_ = true;
    Chater_->setText(QString::fromStdString(panel_.Chater));
    Check1_->setChecked(panel_.Check1);
    txtIP_->setText(QString::fromStdString(panel_.txtIP));
    txtPort_->setText(QString::fromStdString(panel_.txtPort));
    Check2_->setChecked(panel_.Check2);
    // A non-empty portShown takes precedence over the typed listening port.
    txtport2_->setText(QString::fromStdString(panel_.portShown.empty() ? panel_.txtport2 : panel_.portShown));
    waiting_->setText(QString::fromStdString(panel_.waitingText));
    status_->setText(QString::fromStdString(panel_.statusText));
    showFrames();
    // The panel's own visibility follows the model.
    setVisible(panel_.visible);
    updating_ = false;
}

} // namespace qel

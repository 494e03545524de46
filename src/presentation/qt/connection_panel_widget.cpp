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
#include "texts/texts.h"

namespace qel {
namespace {

QString caption(Tx key) { return QString::fromStdString(text(key)); }

} // namespace

ConnectionPanelWidget::ConnectionPanelWidget(ConnectionPanel& panel, QWidget* parent)
    : QWidget(parent),
      panel_(panel),
      Chater_(new QLineEdit(this)),
      Check1_(new QCheckBox(caption(Tx::ThisComputerIsServer), this)),
      addressFrame_(new QGroupBox(caption(Tx::ServerAddressAndPort), this)),
      txtIP_(new QLineEdit(addressFrame_)),
      txtPort_(new QLineEdit(addressFrame_)),
      portFrame_(new QGroupBox(caption(Tx::DefineAPort), this)),
      Check2_(new QCheckBox(caption(Tx::AutomaticPort), portFrame_)),
      txtport2_(new QLineEdit(portFrame_)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      waiting_(new QLabel(this)),
      status_(new QLabel(this)) {
    Chater_->setMaxLength(static_cast<int>(MaxNameCharacters));
    txtPort_->setValidator(new QIntValidator(0, 65535, txtPort_));
    txtport2_->setValidator(new QIntValidator(0, 65535, txtport2_));
    waiting_->setWordWrap(true);

    auto* address = new QFormLayout(addressFrame_);
    address->addRow(caption(Tx::AddressLabel), txtIP_);
    address->addRow(caption(Tx::PortLabel), txtPort_);
    auto* port = new QFormLayout(portFrame_);
    port->addRow(Check2_);
    port->addRow(QStringLiteral("Port: "), txtport2_);
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(caption(Tx::NetworkPanelText), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    layout->addWidget(new QLabel(caption(Tx::SelectServerOrClient), this));
    auto* name = new QFormLayout;
    name->addRow(caption(Tx::YourName), Chater_);
    layout->addLayout(name);
    layout->addWidget(Check1_);
    layout->addWidget(addressFrame_);
    layout->addWidget(portFrame_);
    layout->addWidget(ok_);
    layout->addWidget(waiting_);
    layout->addWidget(status_);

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
    for (QLineEdit* box : {Chater_, txtIP_, txtPort_, txtport2_}) connect(box, &QLineEdit::textEdited, this, store);
    for (QCheckBox* box : {Check1_, Check2_}) connect(box, &QCheckBox::toggled, this, store);
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (onOk) onOk();
    });
    refresh();
}

void ConnectionPanelWidget::showFrames() {
    addressFrame_->setVisible(panel_.addressFrameVisible());
    portFrame_->setVisible(panel_.portFrameVisible());
    txtport2_->setEnabled(panel_.listenPortVisible());
}

void ConnectionPanelWidget::refresh() {
    updating_ = true;
    Chater_->setText(QString::fromStdString(panel_.Chater));
    Check1_->setChecked(panel_.Check1);
    txtIP_->setText(QString::fromStdString(panel_.txtIP));
    txtPort_->setText(QString::fromStdString(panel_.txtPort));
    Check2_->setChecked(panel_.Check2);
    txtport2_->setText(QString::fromStdString(panel_.portShown.empty() ? panel_.txtport2 : panel_.portShown));
    waiting_->setText(QString::fromStdString(panel_.waitingText));
    status_->setText(QString::fromStdString(panel_.statusText));
    showFrames();
    setVisible(panel_.visible);
    updating_ = false;
}

} // namespace qel

/*
 * Builds three bordered frames over the start screen: external and internal address, other
 * addresses, and port. They hold caption and value labels and a read-only text box. Positions come
 * from fixed twip boxes at 15 twips per pixel, converted with truncation. The constructor sets the
 * captions and places the frames at the panel's origin, so the widget is complete before its owner
 * calls placeInside. refresh copies the values of an AddressFields into the frames. A double click
 * on one of the three value labels is passed to onCopyRequest.
 */
#include "presentation/qt/address_frames_widget.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

#include "connectivity/address_fields.h"
#include "presentation/qt/control_skins.h"
#include "texts/texts.h"

namespace qel {
namespace {

// 1440 / 15 gives 96 pixels per inch.
constexpr int TwipsPerPixel = 15;
const QColor CaptionColour(128, 0, 0);
const QColor FrameColour(224, 224, 224);
const QColor OtherBoxColour(192, 255, 255);

// The frames' boxes inside the start screen panel, in 1/1440 inch.
const QRect AddressFrameTwips(1680, 3120, 2220, 1515);
// The other frame ends at y 4170 and the port frame starts at 4080, so they overlap by 90 twips,
// which is 6 pixels.
const QRect OtherFrameTwips(3960, 3120, 2025, 1050);
const QRect PortFrameTwips(3960, 4080, 2025, 555);

QFont verdana(double points) {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QFrame* makeFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("addressFrame"));
    // The frames' own grey with the skin's thin brown edge.
    frame->setStyleSheet(QStringLiteral("QFrame#addressFrame { background: %1; border: 1px solid #785428; border-radius: 4px; }")
                             .arg(FrameColour.name()));
    return frame;
}

QLabel* makeCaption(QFrame* frame) {
    auto* label = new QLabel(frame);
    label->setFont(verdana(6.75));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, CaptionColour);
    label->setPalette(palette);
    return label;
}

QLabel* makeValue(QFrame* frame) {
    // This text is shown until the first refresh.
    auto* label = new QLabel(QStringLiteral("uknown"), frame);
    label->setFont(verdana(8.25));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: black"));
    return label;
}

// The link's and the check's line ends are Windows ones; the text box wants plain ones.
QString plainLines(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // Removing each "\r" turns "\r\n" into "\n".
    shown.remove(QLatin1Char('\r'));
    return shown;
}

} // namespace

QRect AddressFramesWidget::twipsToPixels(int x, int y, int width, int height) {
    // Integer division truncates each value. For example, 1515 twips give 101 pixels and 2220 give
    // 148.
    return QRect(x / TwipsPerPixel, y / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel);
}

AddressFramesWidget::AddressFramesWidget(QWidget* parent)
    : QWidget(parent),
      addressFrame_(makeFrame(this)),
      portFrame_(makeFrame(this)),
      otherFrame_(makeFrame(this)),
      Extl_(makeCaption(addressFrame_)),
      IPext_(makeValue(addressFrame_)),
      Intl_(makeCaption(addressFrame_)),
      IPint_(makeValue(addressFrame_)),
      Porteklab_(makeCaption(portFrame_)),
      portek_(makeValue(portFrame_)),
      Otherl_(makeCaption(otherFrame_)),
      IPot_(new QPlainTextEdit(otherFrame_)) {
    IPot_->setReadOnly(true);
    IPot_->setFont(verdana(6.75));
    IPot_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    IPot_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    IPot_->setPlainText(QStringLiteral("uknown\n"));
    IPot_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: black; border: 1px solid #785428; }")
                             .arg(OtherBoxColour.name()) +
                         skinnedScrollBarStyle());

    // Inside the frames, in pixels.
    const int w = AddressFrameTwips.width() / TwipsPerPixel;
    Extl_->setGeometry(6, 4, w - 12, 14);
    IPext_->setGeometry(4, 20, w - 8, 18);
    Intl_->setGeometry(6, 52, w - 12, 14);
    IPint_->setGeometry(4, 68, w - 8, 18);
    const int side = OtherFrameTwips.width() / TwipsPerPixel;
    Otherl_->setGeometry(6, 3, side - 12, 13);
    // The box is 127 pixels wide and 70 - 21 = 49 pixels high.
    IPot_->setGeometry(4, 17, side - 8, OtherFrameTwips.height() / TwipsPerPixel - 21);
    Porteklab_->setGeometry(6, 2, side - 12, 13);
    portek_->setGeometry(4, 15, side - 8, 18);

    // The other-addresses frame reaches a little into the port frame; the port's caption stays
    // in sight.
    portFrame_->raise();
    // Only these three labels feed eventFilter, so only they can raise a copy request.
    for (QLabel* field : {IPext_, IPint_, portek_}) field->installEventFilter(this);
    applyLanguage();
    placeInside(QRect());
}

void AddressFramesWidget::applyLanguage() {
    Extl_->setText(QString::fromStdString(text(Tx::ExternalIp)));
    Intl_->setText(QString::fromStdString(text(Tx::InternalIp)));
    Otherl_->setText(QString::fromStdString(text(Tx::OtherIps)));
    Porteklab_->setText(QString::fromStdString(text(Tx::PortCaption)));
    const QString tip = QString::fromStdString(text(Tx::CopyTooltip));
    for (QLabel* field : {IPext_, IPint_, portek_}) field->setToolTip(tip);
}

void AddressFramesWidget::placeInside(const QRect& island) {
    // This widget spans the three frames; each frame sits at its own place within it.
    const QRect address = twipsToPixels(AddressFrameTwips.x(), AddressFrameTwips.y(), AddressFrameTwips.width(),
                                        AddressFrameTwips.height());
    const QRect other =
        twipsToPixels(OtherFrameTwips.x(), OtherFrameTwips.y(), OtherFrameTwips.width(), OtherFrameTwips.height());
    const QRect port =
        twipsToPixels(PortFrameTwips.x(), PortFrameTwips.y(), PortFrameTwips.width(), PortFrameTwips.height());
    // The frames come to address (112, 208, 148x101), other (264, 208, 135x70) and port (264, 272,
    // 135x37). Together they span (112, 208) with a size of 287x101.
    const QRect span = address.united(other).united(port);
    // A null island has its top left at (0, 0), so the constructor's call leaves the span at the
    // panel's own coordinates.
    setGeometry(span.translated(island.topLeft()));
    // Offsetting by the span puts the address frame at (0, 0), the other frame at (152, 0) and the
    // port frame at (152, 64) inside this widget.
    addressFrame_->setGeometry(address.translated(-span.topLeft()));
    otherFrame_->setGeometry(other.translated(-span.topLeft()));
    portFrame_->setGeometry(port.translated(-span.topLeft()));
}

void AddressFramesWidget::refresh(const connectivity::AddressFields& fields) {
    IPext_->setText(QString::fromStdString(fields.IPext));
    IPint_->setText(QString::fromStdString(fields.IPint));
    portek_->setText(QString::fromStdString(fields.portek));
    const QString other = plainLines(fields.IPot);
    // Comparing first avoids resetting the box, and with it its scroll position, when nothing
    // changed.
    if (IPot_->toPlainText() != other) IPot_->setPlainText(other);
}

bool AddressFramesWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QLabel* field : {IPext_, IPint_, portek_}) {
            // Without a handler set, the click falls through to QWidget::eventFilter.
            if (watched == field && onCopyRequest) {
                onCopyRequest(field);
                // Returning true consumes the double click.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qel

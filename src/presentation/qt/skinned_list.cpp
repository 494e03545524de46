/*
 * Skinned list rows. skinList installs the row delegate and makes the list and its viewport
 * transparent, so the panel shows through. The delegate paints each row from the skin's row
 * picture in its chosen or plain look, with bold centred text, the hover colour under the mouse
 * and a dotted frame on the focused row.
 */
#include "presentation/qt/skinned_list.h"

#include <QListWidget>
#include <QPainter>

#include "presentation/qt/control_skins.h"

namespace qel {

void SkinnedListRows::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRect box = option.rect;
    const bool chosen = option.state & QStyle::State_Selected;
    painter->drawImage(box.topLeft(), composeListRow(box.width(), chosen));
    QFont f = option.font;
    f.setBold(true);
    painter->setFont(f);
    painter->setPen(option.state & QStyle::State_MouseOver ? QColor(QRgb(ListHoverRgb)) : QColor(Qt::white));
    // Names come from other computers: drawn as plain text, cut short when too long.
    const QString text = QFontMetrics(f).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, box.width() - 30);
    painter->drawText(box, Qt::AlignCenter, text);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(QColor(255, 255, 255, 200), 1, Qt::DotLine));
        painter->drawRoundedRect(QRectF(box).adjusted(6.5, 4.5, -7.5, -5.5), 3, 3);
    }
}

QSize SkinnedListRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Every row is 24 pixels high and as wide as the view offers, which matches the uniform item
    // sizes that skinList turns on.
    return {option.rect.width(), 24};
}

void skinList(QListWidget& list) {
    list.setItemDelegate(new SkinnedListRows(&list));
    list.setFrameShape(QFrame::NoFrame);
    // Mouse tracking makes the view report State_MouseOver without a button held, which the
    // delegate needs for the hover colour.
    list.setMouseTracking(true);
    list.setUniformItemSizes(true);
    list.setSpacing(0);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel shows between and below the rows.
    list.setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; outline: none; }"));
    list.viewport()->setAutoFillBackground(false);
}

} // namespace qel

#pragma once
// ctrl_ListObject for a list of widgets (the lobby's players): rows drawn from the list skin,
// the chosen row in its own look, white text, the row under the mouse in the hover colour. The
// list keeps its keyboard (arrows, Home, End) and its pop-up menu.
#include <QStyledItemDelegate>

class QListWidget;

namespace qel {

class SkinnedListRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The text colour of the row under the mouse.
inline constexpr unsigned ListHoverRgb = 0xffe678;

// Draws list's rows from the skin, on the panel behind it.
void skinList(QListWidget& list);

} // namespace qel

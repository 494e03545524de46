/*
 * Lays the bar's items out left to right in a 1-based vector and tracks which one is highlighted.
 * setItem fixes each item's position and shifts the later items along; itemAt, mouseMove and
 * highlightItem turn the mouse position or a keyboard choice into the highlight box used for the
 * pop-up point.
 */
#include "presentation/pull_down_menu.h"

namespace qel {

void PullDownMenuModel::setItem(int n, const std::string& text, int textWidth) {
    if (n < 1) return;
    // Setting item 3 first also creates empty items 1 and 2, each with width 0.
    if (static_cast<int>(items_.size()) <= n) items_.resize(static_cast<std::size_t>(n) + 1);
    PullDownItem& item = items_[static_cast<std::size_t>(n)];
    item.text = text;
    item.width = textWidth + 10;
    const PullDownItem& before = items_[static_cast<std::size_t>(n) - 1];
    // Each item starts 5 pixels after the one before it. If item 1 has a text width of 40, it gets
    // left 5 and width 50, so item 2 starts at 60.
    item.left = n == 1 ? 5 : before.left + before.width + 5;
    // Items after n move along with it.
    for (std::size_t k = static_cast<std::size_t>(n) + 1; k < items_.size(); ++k)
        items_[k].left = items_[k - 1].left + items_[k - 1].width + 5;
    if (n == 1) {
        highlighted_ = 0;
        highlight_.visible = false;
    }
}

void PullDownMenuModel::enableItem(int n, bool enabled) {
    if (n >= 1 && n < static_cast<int>(items_.size())) items_[static_cast<std::size_t>(n)].enabled = enabled;
}

int PullDownMenuModel::itemAt(int x, int y, int barHeight) const {
    // Points above or below the bar hit no item, whatever x is.
    if (y < 0 || y >= barHeight) return 0;
    for (int n = 1; n < static_cast<int>(items_.size()); ++n) {
        const PullDownItem& item = items_[static_cast<std::size_t>(n)];
        if (x >= item.left && x < item.left + item.width) return n;
    }
    return 0;
}

bool PullDownMenuModel::mouseMove(int x, int y, int barHeight) { return highlightItem(itemAt(x, y, barHeight)); }

bool PullDownMenuModel::highlightItem(int n) {
    // Returns false when the item is already highlighted, so the caller can skip a redraw.
    if (n < 1 || n > itemCount() || n == highlighted_) return false;
    highlighted_ = n;
    const PullDownItem& item = items_[static_cast<std::size_t>(n)];
    highlight_.visible = true;
    highlight_.left = item.left - 1;
    highlight_.width = item.width + 2;
    return true;
}

void PullDownMenuModel::endHighlight() {
    highlighted_ = 0;
    highlight_.visible = false;
}

} // namespace qel

#pragma once
// ctrl_PullDownMenu as plain state: the bar's items side by side, the highlight that follows
// the mouse, and the point below the highlighted item where its menu opens.
#include <string>
#include <vector>

namespace qel {

struct PullDownItem {
    std::string text;  // as shown, with "&" before the letter that opens it with Alt
    int left = 0;
    int width = 0;
    bool enabled = true;  // a disabled item is drawn in italics
};

// The highlight behind the item under the mouse: from 1 pixel left of the item, 2 wider.
struct PullDownHighlight {
    bool visible = false;
    int left = 0, top = 2, width = 0, height = 17;
};

class PullDownMenuModel {
public:
    // Item n (1 for the first shown): its text and width (text + 10 pixels), placed 5 pixels
    // after item n - 1. Setting item 1 forgets the last highlighted item.
    void setItem(int n, const std::string& text, int textWidth);
    void enableItem(int n, bool enabled);
    const std::vector<PullDownItem>& items() const { return items_; }  // index 0 unused
    int itemCount() const { return static_cast<int>(items_.size()) - 1; }

    // The item at x (within the bar's height), or 0 for none.
    int itemAt(int x, int y, int barHeight) const;
    // Mouse over the bar: highlights the item under it. True when the highlight moved.
    bool mouseMove(int x, int y, int barHeight);
    // Highlights item n as the mouse would (a menu opened from the keyboard). True when it moved.
    bool highlightItem(int n);
    // The bar goes back to its normal look: the menu opened from it has closed, or the mouse
    // has left it. The pop-up point stays where it was.
    void endHighlight();
    int highlighted() const { return highlighted_; }
    const PullDownHighlight& highlight() const { return highlight_; }
    // pSelectionLeft, pSelectionBottom in 1/1440 inch, kept for the owner.
    int selectionLeftTwips() const { return highlight_.left * 15 - 30; }
    int selectionBottomTwips() const { return (highlight_.top + highlight_.height) * 15 + 30; }
    // Where a menu opened from the highlighted item appears, in the bar's owner's pixels.
    int popupX(int barLeft) const { return barLeft + selectionLeftTwips() / 15; }
    int popupY(int barTop) const { return barTop + selectionBottomTwips() / 15; }

private:
    std::vector<PullDownItem> items_{PullDownItem{}};
    int highlighted_ = 0;
    PullDownHighlight highlight_;
};

} // namespace qel

#pragma once
// The skins of the table's own controls, drawn in code: button strips (normal, hovered and
// pressed faces side by side, 72 x 24 each), the transparent-cornered strip of the chat's
// "Send", the list rows, the panel frame. tools/skingen writes them out as PNG files.
#include <QColor>
#include <QImage>
#include <QString>

class QPainter;
class QRect;

#include "presentation/skinned_button.h"

namespace qel {

enum class ButtonSkin {
    Amber,   // the help page's "OK"; also "Continue" and the start screen's "OK"
    Silver,  // the lobby's approval button; also the cut, trump and network "OK"
    Night,   // "Next"
};

// 216 x 24: normal at x 0, hovered at 72, pressed at 144.
const QImage& buttonSkin(ButtonSkin skin);
// The caption colour that goes with a skin.
QColor buttonCaptionColour(ButtonSkin skin);
// 144 x 24: normal at x 0, pressed at 72; magenta (255, 0, 255) is transparent.
const QImage& transparentButtonSkin();
inline const QColor TransparentKey(255, 0, 255);

// A face as wide as the button, 24 high, put together from the strip's pieces. The
// transparent kind's magenta stays in the face; its owner turns it into a mask.
QImage composeButtonFace(const QImage& strip, int width, ButtonLook look, ButtonKind kind = ButtonKind::Plain);

// List rows, 24 high each: normal at y 0, chosen at y 48; each row a left end (20 wide, x 0),
// a middle tile (20 wide, x 20) and a right end (23 wide, x 44). 67 x 72.
const QImage& listSkin();
// Panel frame pieces: top strip at y 0 (corner x 0, tiles x 20, right corner x 53), sides from
// y 10 (left x 0, right x 63), bottom strip at y 65. 73 x 75.
const QImage& panelSkin();

// One list row as wide as the list, 24 high: the chosen look or the normal one.
QImage composeListRow(int width, bool chosen);
// The colour inside a skinned panel, and its text colour.
inline const QColor PanelFill(246, 238, 218);
inline const QColor PanelInk(30, 30, 30);
// The menus the skinned menu bar opens, in the panel's colours: cream entries, an amber
// highlight, a brown edge (a style sheet for the widget that holds the menus).
QString skinnedMenuStyle();
// Scroll bars of the fields and lists on the table: a thin amber handle, no arrow buttons.
QString skinnedScrollBarStyle();
// ctrl_Panel: the frame of 10-pixel strips from the panel skin around box, filled inside.
void drawSkinnedPanel(QPainter& p, const QRect& box);

} // namespace qel

#pragma once
// frmXPbox without the widgets: result codes, the breaking of long prompts, the sizes and
// places of the box's parts, its rounded outline and the dragging by its title. Sizes are in
// 1/1440 inch (twips) as the box is designed; the Qt dialog converts them to pixels.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qel {

namespace xpbox {

// The button that closed the box.
enum class Pressed { None = 0, Ok = 1, Yes = 2, No = 3, Cancel = 4 };

// XPBox's answer for the button: OK or Yes 6, No 7, Cancel 2, closed otherwise 0.
int resultOf(Pressed pressed);

inline constexpr int TypeOk = 0;     // "OK" only
inline constexpr int TypeYesNo = 1;  // "Yes" and "No"
inline constexpr int InputMaxLength = 12;

inline constexpr int TwipsPerPixel = 15;
inline constexpr int ButtonWidth = 1095;
inline constexpr int ButtonHeight = 345;
inline constexpr int PromptTop = 540;     // below the title bar
inline constexpr int MinWidth = 1695;
inline constexpr int MinHeight = 615;

// Width of the prompt's longest line and height of all its lines, in twips.
struct TextSize {
    int width = 0;
    int height = 0;
};

// Cuts a prompt wider than maxWidth into lines of at most that width. The width of one
// character is estimated as the prompt's width over its length (in characters, not bytes); a
// break moves back to the last blank of its line so that words are not split, and the blank
// becomes the line break. A word longer than a line is cut where the line ends.
std::string breakPrompt(const std::string& prompt, int promptWidth, int maxWidth);

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

struct BoxLayout {
    int width = 0, height = 0;
    Box prompt;
    Box first;           // "OK" or "Yes"
    Box second;          // "No" or "Cancel"; width 0 when the box has one button
    Box inputFrame;      // the input box's field frame; width 0 when hidden
    Box inputField;      // inside the frame
};

// A message box of type 0 or 1 around a prompt of the given size.
BoxLayout layoutMessageBox(TextSize prompt, int type);
// An input box around a prompt of the given size, with an input field of the given height.
BoxLayout layoutInputBox(TextSize prompt, int fieldHeight);

// The window's outline in pixels: for each row, how many pixels lie outside on the left and
// on the right (row 0 lies wholly outside: both equal the width).
struct RowInset {
    int left = 0;
    int right = 0;
};
std::vector<RowInset> outlineRows(int widthPx, int heightPx);

// Dragging by the title: the box follows the pointer, moving on every second pointer event by
// all the distance gathered since its last move, so its own movement cannot feed back.
class TitleDrag {
public:
    void press(int globalX, int globalY);
    void release() { active_ = false; }
    bool active() const { return active_; }
    // The distance to move the box now, if any.
    std::optional<std::pair<int, int>> moveTo(int globalX, int globalY);

private:
    bool active_ = false;
    bool skip_ = false;
    int lastX_ = 0, lastY_ = 0;
};

} // namespace xpbox
} // namespace qel

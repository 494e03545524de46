/*
 * Computes what the message and input boxes need apart from their widgets. It covers the result
 * code for a pressed button, line breaks for a prompt that is too wide, twip rectangles for each
 * part of both box kinds, and a pixel outline per row with rounded corners. The free functions
 * share no state. Only TitleDrag keeps state, set by press, stepped by moveTo and cleared by
 * release.
 */
#include "presentation/xp_box_layout.h"

#include <algorithm>

namespace qel::xpbox {

// Ok and Yes share 6, and None falls out of the switch to the same 0 as any other value.
int resultOf(Pressed pressed) {
    switch (pressed) {
    case Pressed::Ok:
    case Pressed::Yes: return 6;
    case Pressed::No: return 7;
    case Pressed::Cancel: return 2;
    case Pressed::None: break;
    }
    return 0;
}

namespace {

// The prompt as characters: each entry is one UTF-8 sequence.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
        // 11110xxx four; a continuation byte or other invalid lead counts as one character of its
        // own.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off at the end of the text is taken as far as it goes, never past the
        // end.
        len = std::min(len, text.size() - i);
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

} // namespace

std::string breakPrompt(const std::string& prompt, int promptWidth, int maxWidth) {
    const std::vector<std::string> chars = characters(prompt);
    // An empty prompt, one that already fits, or a non-positive maxWidth leaves the text
    // untouched.
    if (chars.empty() || promptWidth <= maxWidth || maxWidth <= 0) return prompt;
    const double charWidth = static_cast<double>(promptWidth) / static_cast<double>(chars.size());
    // E.g. 40 characters measuring 6000 give 150 per character, so maxWidth 4000 allows 26 per
    // line; the floor of 1 keeps the loop advancing however narrow maxWidth is.
    const std::size_t perLine = std::max<std::size_t>(1, static_cast<std::size_t>(maxWidth / charWidth));

    std::string out;
    std::size_t start = 0;
    while (chars.size() - start > perLine) {
        std::size_t cut = start + perLine;  // first character of the next line
        std::size_t blank = cut;
        while (blank > start && chars[blank] != " ") --blank;
        std::size_t next = cut;
        if (blank > start) {
            cut = blank;       // the blank becomes the line break
            next = blank + 1;
        }
        for (std::size_t i = start; i < cut; ++i) out += chars[i];
        out += '\n';
        start = next;
    }
    for (std::size_t i = start; i < chars.size(); ++i) out += chars[i];
    return out;
}

BoxLayout layoutMessageBox(TextSize prompt, int type) {
    BoxLayout l;
    const bool two = type == TypeYesNo;
    l.prompt = {300, PromptTop, prompt.width, prompt.height};
    // 600 twips of margin around the prompt, and never narrower than 2000.
    l.width = std::max(prompt.width + 600, 2000);
    // Room for the buttons: 2 × 1095 + 300 = 2490 for two, 1095 + 200 = 1295 for one.
    l.width = std::max(l.width, two ? 2 * ButtonWidth + 300 : ButtonWidth + 200);
    l.height = PromptTop + prompt.height + 500 + ButtonHeight;
    l.width = std::max(l.width, MinWidth);
    l.height = std::max(l.height, MinHeight);

    const int buttonTop = l.prompt.y + l.prompt.height + 250;
    if (two) {
        // Three equal gaps share the width left over, e.g. width 2490 leaves 300, so each gap is
        // 100.
        const int gap = (l.width - 2 * ButtonWidth) / 3;
        l.first = {gap, buttonTop, ButtonWidth, ButtonHeight};
        l.second = {gap + ButtonWidth + gap, buttonTop, ButtonWidth, ButtonHeight};
    } else {
        l.first = {(l.width - ButtonWidth) / 2, buttonTop, ButtonWidth, ButtonHeight};
    }
    return l;
}

BoxLayout layoutInputBox(TextSize prompt, int fieldHeight) {
    BoxLayout l;
    l.prompt = {100, PromptTop, prompt.width, prompt.height};
    // The buttons sit right of the prompt, so the width adds the prompt, 200 of margin, one button
    // and 100 at the right edge.
    l.width = std::max(prompt.width + 200 + ButtonWidth + 100, 2000);
    l.height = PromptTop + prompt.height + fieldHeight + 570;
    // Tall enough for two stacked buttons with three 60-twip gaps: 540 + 690 + 180 = 1410.
    l.height = std::max(l.height, PromptTop + 2 * ButtonHeight + 3 * 60);

    // The free height below 450 is shared into three equal gaps around the two buttons.
    const int gap = std::max(0, (l.height - 450 - 2 * ButtonHeight) / 3);
    const int buttonLeft = prompt.width + 200;
    l.first = {buttonLeft, 450 + gap, ButtonWidth, ButtonHeight};
    l.second = {buttonLeft, l.first.y + ButtonHeight + gap, ButtonWidth, ButtonHeight};
    l.inputFrame = {70, l.second.y, prompt.width + 40, fieldHeight + 40};
    // Its place is counted from the frame, and its width is the frame's less 150 but never under
    // 300, even when that exceeds the frame.
    l.inputField = {70, 20, std::max(300, l.inputFrame.width - 150), fieldHeight};
    return l;
}

std::vector<RowInset> outlineRows(int widthPx, int heightPx) {
    // A negative height yields no rows; rows not set below stay {0, 0}, meaning wholly inside.
    std::vector<RowInset> rows(static_cast<std::size_t>(std::max(0, heightPx)));
    if (rows.empty()) return rows;
    const int topLeft[7] = {7, 5, 4, 3, 2, 1, 1};
    const int topRight[7] = {6, 4, 3, 2, 2, 1, 1};
    const int bottom[8] = {8, 6, 4, 3, 2, 2, 1, 1};  // from the bottom row upward
    rows[0] = {widthPx, widthPx};
    for (int r = 1; r <= 7 && r < heightPx; ++r) rows[static_cast<std::size_t>(r)] = {topLeft[r - 1], topRight[r - 1]};
    // Example: height 12 gives rows 11, 10, 9 and 8 the first four bottom values, then row 7 stops
    // the loop.
    for (int k = 0; k < 8; ++k) {
        const int r = heightPx - 1 - k;
        if (r <= 7) break;  // a box this small keeps its top rows
        rows[static_cast<std::size_t>(r)] = {bottom[k], bottom[k]};
    }
    return rows;
}

void TitleDrag::press(int globalX, int globalY) {
    active_ = true;
    skip_ = false;
    lastX_ = globalX;
    lastY_ = globalY;
}

std::optional<std::pair<int, int>> TitleDrag::moveTo(int globalX, int globalY) {
    if (!active_) return std::nullopt;
    // The first move after press is always skipped; lastX_ and lastY_ change only on a reported
    // move. E.g. press at (100,100), move to (103,100) skipped, move to (105,102) returns (5,2).
    skip_ = !skip_;
    if (skip_) return std::nullopt;
    const std::pair<int, int> delta{globalX - lastX_, globalY - lastY_};
    lastX_ = globalX;
    lastY_ = globalY;
    return delta;
}

} // namespace qel::xpbox

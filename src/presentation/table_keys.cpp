/*
 * Turns a key into the hit a click on the same element would give, picking the handler by which
 * panel is visible: start screen, cut panel, trump panel, otherwise the Continue and Next buttons
 * and then the own hand. A handler either returns a hit for the table or only moves startFocus or
 * handFocus and returns an empty hit.
 */
#include "presentation/table_keys.h"

#include <vector>

namespace qel {

namespace {

bool press(TableKey k) { return k == TableKey::Enter || k == TableKey::Space; }
int step(TableKey k) { return k == TableKey::Left || k == TableKey::Up ? -1 : k == TableKey::Right || k == TableKey::Down ? 1 : 0; }

// The next enabled entry from `from` in direction `dir` (wrapping), or from when none.
template <typename Enabled>
int nextEnabled(int from, int dir, int count, Enabled enabled) {
    for (int n = 1; n <= count; ++n) {
        // The double modulo keeps the index non-negative going left: from 0 with dir -1 and count
        // 3, (-1 % 3 + 3) % 3 = 2.
        const int i = ((from + dir * n) % count + count) % count;
        if (enabled(i)) return i;
    }
    // Reached when no entry is enabled; from comes back even if it is itself disabled.
    return from;
}

SceneHit startScreenKey(Scene& s, TableKey key) {
    // Enter and Space mean OK whatever has the focus.
    if (press(key)) return {HitKind::StartOk, 0};
    if (key == TableKey::Tab || key == TableKey::BackTab) {
        const int dir = key == TableKey::Tab ? 1 : -1;
        // Tab from OK (2) wraps to 0; BackTab from 0 wraps to 2.
        s.startFocus = ((s.startFocus + dir) % StartFocusCount + StartFocusCount) % StartFocusCount;
        return {};
    }
    const int dir = step(key);
    // Arrows act only on the two lists (focus 0 or 1); on OK they do nothing.
    if (dir == 0 || s.startFocus > 1) return {};
    SceneList& list = s.startFocus == 0 ? s.Karticke : s.pm;
    const int count = static_cast<int>(list.items.size());
    const int item = list.chosen + dir;
    // No wrapping at a list's ends. The hit asks the table to select; chosen itself is not changed
    // here.
    if (item < 0 || item >= count) return {};
    return {s.startFocus == 0 ? HitKind::GameListItem : HitKind::ModeListItem, item};
}

SceneHit cutKey(const Scene& s, TableKey key, int digit) {
    if (press(key)) return {HitKind::CutOk, 0};
    const SceneOption* options[3] = {&s.Option1, &s.Option2, &s.Option3};
    const auto enabled = [&](int k) { return options[k]->element.enabled; };
    // Digits 1 to 3 pick their option directly, and only when it is enabled.
    if (key == TableKey::Digit) return digit >= 1 && digit <= 3 && enabled(digit - 1) ? SceneHit{HitKind::CutOption, digit - 1} : SceneHit{};
    const int dir = step(key);
    if (dir == 0) return {};
    int current = 0;
    // With no option selected the search starts from the first option.
    for (int k = 0; k < 3; ++k)
        if (options[k]->selected) current = k;
    return {HitKind::CutOption, nextEnabled(current, dir, 3, enabled)};
}

SceneHit trumpKey(const Scene& s, TableKey key) {
    if (press(key)) return {HitKind::TrumpOk, 0};
    const int dir = step(key);
    if (dir == 0) return {};
    const auto enabled = [&](int k) { return s.cad[static_cast<std::size_t>(k)].element.enabled; };
    int current = -1;
    for (int k = 0; k < 4; ++k)
        if (s.cad[static_cast<std::size_t>(k)].selected) current = k;
    // With nothing selected the search starts from an end, so the first step lands on 0 going
    // forward (3 + 1 wraps to 0) or on 3 going back.
    if (current < 0) current = dir > 0 ? 3 : 0;
    const int next = nextEnabled(current, dir, 4, enabled);
    // Checked again because nextEnabled hands back its starting index when nothing is enabled.
    return enabled(next) ? SceneHit{HitKind::TrumpOption, next} : SceneHit{};
}

std::vector<int> visibleOwnCards(const Scene& s, int ownRow) {
    std::vector<int> cards;
    for (int i = 0; i < ownRow && i < static_cast<int>(s.Drzim.size()); ++i)
        if (s.Drzim[static_cast<std::size_t>(i)].visible) cards.push_back(i);
    return cards;
}

SceneHit handKey(Scene& s, int ownRow, TableKey key, int digit) {
    const std::vector<int> cards = visibleOwnCards(s, ownRow);
    const int count = static_cast<int>(cards.size());
    if (key == TableKey::Digit) {
        // Digits count visible cards, not slots: with slots 0, 2 and 5 visible, digit 2 picks slot
        // 2.
        const int n = digit == 0 ? 10 : digit;
        if (n > count) return {};
        s.handFocus = cards[static_cast<std::size_t>(n - 1)];
        return {HitKind::HandCard, s.handFocus};
    }
    if (press(key)) {
        // Enter plays the focused card only while it is still visible.
        for (int c : cards)
            if (c == s.handFocus) return {HitKind::HandCard, c};
        return {};
    }
    // Up and Down leave the hand focus alone.
    const int dir = key == TableKey::Left ? -1 : key == TableKey::Right ? 1 : 0;
    if (dir == 0 || count == 0) return {};
    int at = -1;
    for (int k = 0; k < count; ++k)
        if (cards[static_cast<std::size_t>(k)] == s.handFocus) at = k;
    // Without a visible focused card, Right starts at the first card and Left at the last;
    // otherwise the focus stops at either end.
    if (at < 0) at = dir > 0 ? 0 : count - 1;
    else at = std::min(count - 1, std::max(0, at + dir));
    s.handFocus = cards[static_cast<std::size_t>(at)];
    return {};
}

} // namespace

SceneHit keyHit(Scene& s, int ownRow, TableKey key, int digit) {
    // The order sets precedence: an open panel takes every key, and Enter goes to Continue before
    // Next.
    if (s.picIsland.visible) return startScreenKey(s, key);
    if (s.picSplit.visible) return cutKey(s, key, digit);
    if (s.picTrump.visible) return trumpKey(s, key);
    if (press(key) && s.cmdCont.visible && s.cmdCont.enabled) return {HitKind::Continue, 0};
    if (press(key) && s.Command3.visible && s.Command3.enabled) return {HitKind::Next, 0};
    return handKey(s, ownRow, key, digit);
}

} // namespace qel

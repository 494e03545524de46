#include "players/framework.h"

namespace qel {

void PlayerFramework::computeTrickValues() {
    if (s.trickCount == 0) {
        w.referenceCard = EmptySlot;
        w.tablePoints = 0;
        w.winningSeat = s.leaderSeat;
        return;
    }
    const bool trumps = s.game != GameKind::Tressette;
    int best = 0;
    w.tablePoints = 0;
    for (int p = 0; p < s.trickCount && p < 4; ++p) {
        const Card c = s.trick[static_cast<std::size_t>(p)];
        if (c == EmptySlot) continue;
        w.tablePoints += points(c);
        if (p == 0) continue;
        const Card b = s.trick[static_cast<std::size_t>(best)];
        const bool sameSuitHigher = suit(c) == suit(b) && strength(c) > strength(b);
        if (sameSuitHigher || (trumps && isTrumpCard(c) && !isTrumpCard(b))) best = p;
    }
    w.referenceCard = s.trick[static_cast<std::size_t>(best)];
    w.winningSeat = (best % 2 == 0) ? s.leaderSeat : 1 - s.leaderSeat;
}

bool PlayerFramework::BeatsReference(Card c) const {
    const Card r = w.referenceCard;
    if (r == EmptySlot || c == EmptySlot) return false;
    if (suit(c) == suit(r) && strength(c) > strength(r)) return true;
    return s.game != GameKind::Tressette && isTrumpCard(c) && !isTrumpCard(r);
}

bool PlayerFramework::BeatsCard(Card c, Card other) const {
    if (other == EmptySlot || c == EmptySlot) return false;
    switch (s.game) {
    case GameKind::Briscola:
        return false;  // the Briscola player does not use it
    case GameKind::Tressette:
        return suit(c) == suit(other) && strength(c) > strength(other);
    case GameKind::Madrasso:
        return (suit(c) == suit(other) && strength(c) > strength(other)) ||
               (isTrumpCard(c) && !isTrumpCard(other));
    }
    return false;
}

void PlayerFramework::markFollowers(int base, Suit led, bool trumpsNext, std::array<bool, 10>& flags) const {
    auto card = [&](int k) { return s.hands[static_cast<std::size_t>(base + k)]; };
    bool any = false;
    for (int k = 0; k < 10; ++k)
        if (card(k) != EmptySlot && suit(card(k)) == led) flags[k] = any = true;
    if (any) return;
    if (trumpsNext && s.trumpSuit != EmptySlot) {
        for (int k = 0; k < 10; ++k)
            if (card(k) != EmptySlot && suit(card(k)) == s.trumpSuit) flags[k] = any = true;
        if (any) return;
    }
    for (int k = 0; k < 10; ++k)
        if (card(k) != EmptySlot) flags[k] = true;
}

void PlayerFramework::MarkLegalTressette() {
    w.legalSlot.fill(false);
    if (s.trickCount == 0) {
        for (int k = 0; k < 10; ++k) w.legalSlot[k] = moverCard(k) != EmptySlot;
        return;
    }
    markFollowers(s.handBase, suit(s.trick[0]), false, w.legalSlot);
}

void PlayerFramework::MarkLegalMadrasso() {
    w.legalSlot.fill(false);
    if (s.trickCount == 0) {
        for (int k = 0; k < 10; ++k) w.legalSlot[k] = moverCard(k) != EmptySlot;
        return;
    }
    markFollowers(s.handBase, suit(s.trick[0]), true, w.legalSlot);
}

void PlayerFramework::MarkOpponentReplies(Card led) {
    w.opponentReply.fill(false);
    if (s.trickCount != 0 || led == EmptySlot) return;
    markFollowers(10 - s.handBase, suit(led), true, w.opponentReply);
}

} // namespace qel

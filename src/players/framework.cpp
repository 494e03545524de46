/*
 * Derives the trick state a player decides on and marks which slots may answer a led card.
 * computeTrickValues sums the table's points and finds the winning card and seat, which
 * BeatsReference then compares against, so it must run first. Trumps count in Briscola and
 * Madrasso but not in Tressette. The follow rules force the led suit, then, for Madrasso and
 * opponent replies, a trump, then allow anything.
 */
#include "players/framework.h"

namespace qel {

void PlayerFramework::computeTrickValues() {
    // With no reference card, BeatsReference is false for every card.
    if (s.trickCount == 0) {
        w.referenceCard = EmptySlot;
        w.tablePoints = 0;
        w.winningSeat = s.leaderSeat;
        return;
    }
    const bool trumps = s.game != GameKind::Tressette;
    // The walk starts at the first card actually on the table, so a position left empty (a
    // state that should not occur) never reaches the card tables as a card code.
    int best = -1;
    w.tablePoints = 0;
    // At most four positions are read even if trickCount is larger.
    for (int p = 0; p < s.trickCount && p < 4; ++p) {
        const Card c = s.trick[static_cast<std::size_t>(p)];
        if (!isCard(c)) continue;
        w.tablePoints += points(c);
        if (best < 0) {
            best = p;
            continue;
        }
        const Card b = s.trick[static_cast<std::size_t>(best)];
        const bool sameSuitHigher = suit(c) == suit(b) && strength(c) > strength(b);
        // A card of another side suit never takes over. For example, a trump over a led side card
        // wins, and a later higher trump takes over through the same-suit test.
        if (sameSuitHigher || (trumps && isTrumpCard(c) && !isTrumpCard(b))) best = p;
    }
    if (best < 0) {
        w.referenceCard = EmptySlot;
        w.winningSeat = s.leaderSeat;
        return;
    }
    w.referenceCard = s.trick[static_cast<std::size_t>(best)];
    // Positions alternate from the leader: with leaderSeat 0 and best 1, seat 1 wins.
    w.winningSeat = (best % 2 == 0) ? s.leaderSeat : 1 - s.leaderSeat;
}

bool PlayerFramework::BeatsReference(Card c) const {
    const Card r = w.referenceCard;
    if (!isCard(r) || !isCard(c)) return false;
    if (suit(c) == suit(r) && strength(c) > strength(r)) return true;
    return s.game != GameKind::Tressette && isTrumpCard(c) && !isTrumpCard(r);
}

bool PlayerFramework::BeatsCard(Card c, Card other) const {
    if (!isCard(other) || !isCard(c)) return false;
    switch (s.game) {
    case GameKind::Briscola:
        return false;  // the Briscola player does not use it
    case GameKind::Tressette:
        return suit(c) == suit(other) && strength(c) > strength(other);
    case GameKind::Madrasso:
        return (suit(c) == suit(other) && strength(c) > strength(other)) ||
               (isTrumpCard(c) && !isTrumpCard(other));
    }
    // Reached only for a game value outside the three cases.
    return false;
}

// Flags are only ever set true, so callers clear them first.
void PlayerFramework::markFollowers(int base, Suit led, bool trumpsNext, std::array<bool, 10>& flags) const {
    auto card = [&](int k) { return s.hands[static_cast<std::size_t>(base + k)]; };
    bool any = false;
    for (int k = 0; k < 10; ++k)
        if (isCard(card(k)) && suit(card(k)) == led) flags[k] = any = true;
    if (any) return;
    if (trumpsNext && s.trumpSuit != EmptySlot) {
        for (int k = 0; k < 10; ++k)
            if (isCard(card(k)) && suit(card(k)) == s.trumpSuit) flags[k] = any = true;
        if (any) return;
    }
    for (int k = 0; k < 10; ++k)
        if (isCard(card(k))) flags[k] = true;
}

void PlayerFramework::markLegal(bool trumpsNext) {
    w.legalSlot.fill(false);
    // With nothing led (or a led position that holds no card) every card may be played.
    if (s.trickCount == 0 || !isCard(s.trick[0])) {
        for (int k = 0; k < 10; ++k) w.legalSlot[k] = isCard(moverCard(k));
        return;
    }
    // Follows the suit of the first card on the table, not of the winning one.
    markFollowers(s.handBase, suit(s.trick[0]), trumpsNext, w.legalSlot);
}

void PlayerFramework::MarkLegalTressette() { markLegal(false); }

void PlayerFramework::MarkLegalMadrasso() { markLegal(true); }

void PlayerFramework::MarkOpponentReplies(Card led) {
    w.opponentReply.fill(false);
    if (s.trickCount != 0 || !isCard(led)) return;
    // Only while the mover leads: opponent slots that could answer led, with trumps forced when
    // the suit is missing.
    markFollowers(10 - s.handBase, suit(led), true, w.opponentReply);
}

} // namespace qel

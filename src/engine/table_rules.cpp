/*
 * Routes each game-dependent rule question from the table flow to the Briscola, Tressette or
 * Madrasso function that answers it. It adds a local Madrasso legality test that reads the hand
 * without writing isTrump. Each switch falls back to a neutral answer for a game kind outside the
 * three: the leader, false, or no scoring.
 */
#include "engine/table_rules.h"

#include "engine/briscola.h"
#include "engine/madrasso.h"
#include "engine/tressette.h"

namespace qel::rules {
namespace {

bool isTrumpCard(const TableState& s, Card c) {
    // With trumpSuit still EmptySlot no card counts as trump.
    return isCard(c) && s.trumpSuit != EmptySlot && s.tables.suitOf[c] == s.trumpSuit;
}

// Madrasso's legality without touching isTrump: follow the led suit, else trump, else anything.
bool followsSuitOrTrumps(const TableState& s, int seat, int slot) {
    const int base = s.slotBase(seat);
    const Card card = s.hands[static_cast<std::size_t>(base + slot)];
    if (!isCard(card)) return false;
    // When leading, or with no card in the first trick position, any card in the slot may be
    // played.
    if (s.trickCount == 0 || !isCard(s.trick[0])) return true;
    const Suit led = s.tables.suitOf[s.trick[0]];
    auto holds = [&](auto pred) {
        for (int k = 0; k < 10; ++k) {
            const Card c = s.hands[static_cast<std::size_t>(base + k)];
            if (isCard(c) && pred(c)) return true;
        }
        return false;
    };
    // The led suit comes first: holding any card of it forces one. Only with none does holding a
    // trump force a trump, and with neither any card goes. For example, with no led-suit card but
    // one trump, only that trump's slot passes.
    if (holds([&](Card c) { return s.tables.suitOf[c] == led; })) return s.tables.suitOf[card] == led;
    if (s.trumpSuit != EmptySlot && holds([&](Card c) { return isTrumpCard(s, c); }))
        return isTrumpCard(s, card);
    return true;
}

} // namespace

int trickWinner(const TableState& s) {
    switch (s.game) {
    case GameKind::Briscola: return briscolaTrickWinner(s);
    case GameKind::Tressette: return tressetteTrickWinner(s);
    case GameKind::Madrasso: return madrassoTrickWinner(s);
    }
    return s.leaderSeat;
}

bool mayPlay(const TableState& s, int seat, int slot) {
    // A slot beyond the game's row width is refused before any hand entry is read.
    if (slot < 0 || slot >= rowSlots(s)) return false;
    switch (s.game) {
    case GameKind::Briscola: return isCard(s.hands[static_cast<std::size_t>(s.slotBase(seat) + slot)]);
    case GameKind::Tressette: return mayPlayTressette(s, slot, s.slotBase(seat));
    case GameKind::Madrasso: return followsSuitOrTrumps(s, seat, slot);
    }
    return false;
}

bool mayPlayMarkingTrumps(TableState& s, int seat, int slot) {
    // The marking path is taken only for the row at handBase, and only when that row matches this
    // seat's slot base, because mayPlayMadrasso receives just the slot. Other seats and
    // out-of-range slots get the read-only test.
    if (s.game == GameKind::Madrasso && s.handBase == s.slotBase(seat) && slot >= 0 && slot < rowSlots(s))
        return mayPlayMadrasso(s, slot);
    return mayPlay(s, seat, slot);
}

bool endsHandEarly(const TableState& s) {
    switch (s.game) {
    case GameKind::Briscola: return briscolaVictoryBreak(s);
    case GameKind::Tressette: return tressetteHandEndsEarly(s);
    // Madrasso needs a match score strictly above MadrassoMatchLimit for either side, and
    // matchOver applies the same test.
    case GameKind::Madrasso: return s.matchScore[0] > MadrassoMatchLimit || s.matchScore[1] > MadrassoMatchLimit;
    }
    return false;
}

void scoreHandEnd(TableState& s) {
    switch (s.game) {
    case GameKind::Briscola: briscolaScoreHand(s); break;
    case GameKind::Tressette: endTressetteHand(s); break;
    case GameKind::Madrasso: endMadrassoHand(s); break;
    }
}

bool matchOver(const TableState& s) {
    switch (s.game) {
    case GameKind::Briscola: return briscolaMatchOver(s);
    // Tressette uses the same test for the early hand end and for the match end.
    case GameKind::Tressette: return tressetteHandEndsEarly(s);
    case GameKind::Madrasso: return s.matchScore[0] > MadrassoMatchLimit || s.matchScore[1] > MadrassoMatchLimit;
    }
    return false;
}

bool keepsFirstSeat(const TableState& s) { return s.game == GameKind::Briscola && briscolaDrawnHand(s); }

ScoreFormat handScoreFormat(const TableState& s) { return s.game == GameKind::Tressette ? &tressetteScoreText : nullptr; }

int rowSlots(const TableState& s) { return s.game == GameKind::Briscola ? s.briscolaLastSlot + 1 : 10; }

} // namespace qel::rules

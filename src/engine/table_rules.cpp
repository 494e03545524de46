#include "engine/table_rules.h"

#include "engine/briscola.h"
#include "engine/scoring.h"

namespace qel::rules {
namespace {

bool isTrumpCard(const TableState& s, Card c) {
    return isCard(c) && s.trumpSuit != EmptySlot && s.tables.suitOf[c] == s.trumpSuit;
}

// Two cards, leader first: the second wins with the led suit and a higher strength, or, where
// the game has trumps, with a trump over a non-trump.
int twoCardTrickWinner(const TableState& s, bool trumps) {
    const Card led = s.trick[0];
    const Card answer = s.trick[1];
    if (!isCard(led) || !isCard(answer)) return s.leaderSeat;
    const auto& t = s.tables;
    const bool higher = t.suitOf[answer] == t.suitOf[led] && t.strengthOf[answer] > t.strengthOf[led];
    const bool trumped = trumps && isTrumpCard(s, answer) && !isTrumpCard(s, led);
    return (higher || trumped) ? 1 - s.leaderSeat : s.leaderSeat;
}

// Follow the led suit when possible; with followTrumps, else a trump when possible.
bool followsSuit(const TableState& s, int seat, int slot, bool followTrumps) {
    const int base = s.slotBase(seat);
    const Card card = s.hands[static_cast<std::size_t>(base + slot)];
    if (!isCard(card)) return false;
    if (s.trickCount == 0 || !isCard(s.trick[0])) return true;
    const Suit led = s.tables.suitOf[s.trick[0]];
    auto holds = [&](auto pred) {
        for (int k = 0; k < 10; ++k) {
            const Card c = s.hands[static_cast<std::size_t>(base + k)];
            if (isCard(c) && pred(c)) return true;
        }
        return false;
    };
    if (holds([&](Card c) { return s.tables.suitOf[c] == led; })) return s.tables.suitOf[card] == led;
    if (followTrumps && s.trumpSuit != EmptySlot && holds([&](Card c) { return isTrumpCard(s, c); }))
        return isTrumpCard(s, card);
    return true;
}

} // namespace

int trickWinner(const TableState& s) {
    switch (s.game) {
    case GameKind::Briscola: return briscolaTrickWinner(s);
    case GameKind::Tressette: return twoCardTrickWinner(s, false);
    case GameKind::Madrasso: return twoCardTrickWinner(s, true);
    }
    return s.leaderSeat;
}

bool mayPlay(const TableState& s, int seat, int slot) {
    if (slot < 0 || slot >= rowSlots(s)) return false;
    switch (s.game) {
    case GameKind::Briscola: return isCard(s.hands[static_cast<std::size_t>(s.slotBase(seat) + slot)]);
    case GameKind::Tressette: return followsSuit(s, seat, slot, false);
    case GameKind::Madrasso: return followsSuit(s, seat, slot, true);
    }
    return false;
}

bool endsHandEarly(const TableState& s) {
    switch (s.game) {
    case GameKind::Briscola: return briscolaVictoryBreak(s);
    case GameKind::Tressette: return s.matchScore[0] * 3 >= s.tressetteTarget || s.matchScore[1] * 3 >= s.tressetteTarget;
    case GameKind::Madrasso: return s.matchScore[0] > 400 || s.matchScore[1] > 400;
    }
    return false;
}

void scoreHandEnd(TableState& s) {
    switch (s.game) {
    case GameKind::Briscola: briscolaScoreHand(s); break;
    case GameKind::Tressette: break;  // the Tressette hand score plugs in here
    case GameKind::Madrasso: break;   // the Madrasso hand score plugs in here
    }
}

bool matchOver(const TableState& s) {
    switch (s.game) {
    case GameKind::Briscola: return briscolaMatchOver(s);
    case GameKind::Tressette: return s.matchScore[0] * 3 >= s.tressetteTarget || s.matchScore[1] * 3 >= s.tressetteTarget;
    case GameKind::Madrasso: return s.matchScore[0] >= 401 || s.matchScore[1] >= 401;
    }
    return false;
}

bool keepsFirstSeat(const TableState& s) { return s.game == GameKind::Briscola && briscolaDrawnHand(s); }

std::string handScoreText(const TableState& s, int side) {
    const int points = s.handPoints[static_cast<std::size_t>(side)];
    return s.game == GameKind::Tressette ? thirdsText(points) : std::to_string(points);
}

int rowSlots(const TableState& s) { return s.game == GameKind::Briscola ? s.briscolaLastSlot + 1 : 10; }

} // namespace qel::rules

#pragma once
// Tressette and Madrasso hands through the table's flow: a deck laid so that the deal gives
// chosen cards, a computer player that plays chosen cards, and the checks shared by the
// Tressette and Madrasso flow tests.
#include <deque>
#include <functional>
#include <vector>

#include "engine/random_fallback.h"
#include "engine/table_deck.h"
#include "engine/table_rules.h"
#include "flow_test_driver.h"

namespace qel::testing {

// The deck after the cut that deals `first` to the first seat and `second` to the other
// (slot order), then lets the talon give `talonTop` (first drawn first) and keeps `bottom`
// (when a card) as deck[0]. Cards not named fill the rest in ascending order.
inline std::array<Card, DeckSize> layDeck(const std::vector<Card>& first, const std::vector<Card>& second,
                                          bool cutPattern, const std::vector<Card>& talonTop = {},
                                          Card bottom = EmptySlot) {
    std::array<Card, DeckSize> d{};
    d.fill(EmptySlot);
    std::array<bool, DeckSize> used{};
    auto place = [&](int pos, Card c) {
        d[static_cast<std::size_t>(pos)] = c;
        used[c] = true;
    };
    for (std::size_t k = 0; k < first.size() && k < 10; ++k) {
        const int slot = static_cast<int>(k);
        place(cutPattern ? (slot < 5 ? 39 - slot : 29 - (slot - 5)) : 39 - slot, first[k]);
    }
    for (std::size_t k = 0; k < second.size() && k < 10; ++k) {
        const int slot = static_cast<int>(k);
        place(cutPattern ? (slot < 5 ? 34 - slot : 24 - (slot - 5)) : 29 - slot, second[k]);
    }
    for (std::size_t i = 0; i < talonTop.size(); ++i) place(19 - static_cast<int>(i), talonTop[i]);
    if (isCard(bottom)) place(0, bottom);
    Card next = 0;
    for (int pos = 39; pos >= 0; --pos) {
        if (d[static_cast<std::size_t>(pos)] != EmptySlot) continue;
        while (used[next]) ++next;
        place(pos, next);
    }
    return d;
}

// The draws that make the shuffle produce `deck` before the cut (no collisions, so no extra
// draws), then the computer's cut kind and a split point of 0.
inline std::deque<double> shuffleScript(const std::array<Card, DeckSize>& deck, int cutKind, int kinds) {
    std::deque<double> script;
    auto at = [](int p) { return (p + 0.5) / DeckSize; };
    for (int i = 0; i < 5; ++i)
        for (int v = i; v < DeckSize; v += 5) script.push_back(at(v));  // scratch[v] = v
    std::array<int, DeckSize> posOf{};
    for (int p = 0; p < DeckSize; ++p) posOf[deck[static_cast<std::size_t>(p)]] = p;
    for (int i = 0; i < 10; ++i)
        for (int j = i; j < DeckSize; j += 10) script.push_back(at(posOf[static_cast<std::size_t>(j)]));
    script.push_back((cutKind + 0.5) / kinds);
    script.push_back(0.0);
    return script;
}

// Starts the next hand so that, after a cut of `kind` (split at 0), the deck is `dealt`.
inline void dealFixed(TableDriver& d, int kind, const std::array<Card, DeckSize>& dealt) {
    auto before = dealt;
    if (kind == CutTurnRound) {  // the cut moves deck[39] to the bottom
        for (int i = 0; i < 39; ++i) before[static_cast<std::size_t>(i)] = dealt[static_cast<std::size_t>(i + 1)];
        before[39] = dealt[0];
    }
    const int kinds = d.s().game == GameKind::Tressette ? 2 : 3;
    d.host.script = shuffleScript(before, kind, kinds);
    d.continueHand(kind);
    d.host.script.clear();
}

inline int slotOf(const TableState& s, int seat, Card c) {
    for (int k = 0; k < 10; ++k)
        if (s.hands[static_cast<std::size_t>(10 * seat + k)] == c) return k;
    return -1;
}

inline bool holds(const TableState& s, int seat, Card c) { return slotOf(s, seat, c) >= 0; }

inline bool holdsSuit(const TableState& s, int seat, Suit suit) {
    for (int k = 0; k < 10; ++k) {
        const Card c = s.hands[static_cast<std::size_t>(10 * seat + k)];
        if (isCard(c) && s.tables.suitOf[c] == suit) return true;
    }
    return false;
}

// The seat's cards, left to right, run spade to bastoni and strongest first within a suit.
inline bool rowSorted(const TableState& s, int seat) {
    Card prev = EmptySlot;
    for (int k = 0; k < 10; ++k) {
        const Card c = s.hands[static_cast<std::size_t>(10 * seat + k)];
        if (!isCard(c)) continue;
        if (isCard(prev)) {
            const auto& t = s.tables;
            const bool before = t.suitOf[prev] > t.suitOf[c] ||
                                (t.suitOf[prev] == t.suitOf[c] && t.strengthOf[prev] > t.strengthOf[c]);
            if (!before) return false;
        }
        prev = c;
    }
    return true;
}

// A computer player that plays the cards it is told to, while it holds them legally, and a
// random legal card otherwise; its counts are the hands themselves.
class ScriptedPlayer : public ComputerPlayerApi {
public:
    explicit ScriptedPlayer(TableDriver& d) : d_(d) {}

    int ChooseComputerCard() override {
        if (onChoose) onChoose();
        const TableState& s = d_.s();
        if (!plays.empty()) {
            const int slot = slotOf(s, s.moverSeat, plays.front());
            if (slot >= 0 && legalSlot(slot)) {
                plays.pop_front();
                return slot;
            }
        }
        return randomUsableSlot(s, d_.host, this);
    }
    void MarkLegalSlots() override {}
    bool legalSlot(int slot) const override { return rules::mayPlay(d_.s(), d_.s().moverSeat, slot); }

    std::deque<Card> plays;
    std::function<void()> onChoose;

private:
    TableDriver& d_;
};

// A random legal slot of seat 0 (the person's click).
inline int legalClick(TableDriver& d) {
    std::vector<int> legal;
    for (int k = 0; k < 10; ++k)
        if (rules::mayPlay(d.s(), 0, k)) legal.push_back(k);
    if (legal.empty()) return -1;
    return legal[static_cast<std::size_t>(randomBelow(d.host, static_cast<int>(legal.size())))];
}

// A slot of seat 0 holding a card that may not be played now, or -1.
inline int illegalSlot(TableDriver& d) {
    for (int k = 0; k < 10; ++k)
        if (isCard(d.s().hands[static_cast<std::size_t>(k)]) && !rules::mayPlay(d.s(), 0, k)) return k;
    return -1;
}

// The answer to the led card broke suit only when the answering seat holds none of it.
inline void expectSuitFollowed(const TableState& s) {
    if (s.trickCount < 2) return;
    const Suit led = s.tables.suitOf[s.trick[0]];
    const int answering = 1 - s.leaderSeat;
    if (s.tables.suitOf[s.trick[1]] != led) {
        EXPECT_FALSE(holdsSuit(s, answering, led)) << "seat " << answering;
    }
}

// A suit marked void is one the seat holds no card of.
inline void expectVoidsTrue(const TableState& s) {
    for (int seat = 0; seat < 2; ++seat)
        for (Suit suit = 0; suit < 4; ++suit)
            if (s.voidSuit[suit][static_cast<std::size_t>(seat)]) {
                EXPECT_FALSE(holdsSuit(s, seat, suit)) << int(suit);
            }
}

} // namespace qel::testing

/*
 * Finds the Tressette "Up to 41" declarations in a seat's ten cards and moves their value into the
 * scores. declarationsOf scans for three or four aces, twos or threes and for each suit's
 * ace-two-three, adding one text line per find. computeDeclarations stores the total per seat or
 * side. creditDeclarationsAtThrow then moves it into matchScore during the first trick and zeroes
 * it, so it counts once.
 */
#include "engine/tressette.h"

namespace qel {
namespace {

constexpr Rank AceRank = 0, TwoRank = 1, ThreeRank = 2;

const std::string& rankWord(Rank r, const DeclarationWords& words) {
    if (r == AceRank) return words.aces;
    if (r == TwoRank) return words.twos;
    return words.threes;
}

bool holds(const std::array<Card, 10>& cards, Card wanted) {
    for (Card c : cards)
        if (c == wanted) return true;
    return false;
}

// Three or four cards of one rank.
void declareRank(const std::array<Card, 10>& cards, Rank r, const std::string& prefix,
                 const DeclarationWords& words, Declarations& out) {
    int count = 0;
    int missing = 0;
    for (int suit = 0; suit < 4; ++suit) {
        // Cards are numbered suit * 10 + rank, so the ace of suit 2 is card 20. missing ends as
        // the last suit not held, which is the only such suit when count is 3.
        if (holds(cards, static_cast<Card>(suit * 10 + r))) ++count;
        else missing = suit;
    }
    // Three of a rank is worth 3 and its line names the absent suit after the "without" word. Four
    // of a rank is worth 4, and two or fewer add nothing.
    if (count == 3) {
        out.points += 3;
        out.lines += prefix + "3 " + rankWord(r, words) + "," + words.without +
                     words.suits[static_cast<std::size_t>(missing)] + "\n";
    } else if (count == 4) {
        out.points += 4;
        out.lines += prefix + "4 " + rankWord(r, words) + "\n";
    }
}

// Ace, two and three of one suit.
void declareNapoletana(const std::array<Card, 10>& cards, int suit, const std::string& prefix,
                       const DeclarationWords& words, Declarations& out) {
    const Card base = static_cast<Card>(suit * 10);
    if (!holds(cards, base + AceRank) || !holds(cards, base + TwoRank) || !holds(cards, base + ThreeRank))
        return;
    std::string name = words.suits[static_cast<std::size_t>(suit)];
    // The stored suit names start with a blank for the "without" line. That blank is removed here,
    // so the name follows the comma directly.
    if (!name.empty() && name.front() == ' ') name.erase(0, 1);
    out.points += 3;
    out.lines += prefix + words.napoletana + name + "\n";
}

// The index of declarationPoints and matchScore for a seat: the seat, or its side.
int scoreIndex(const TableState& s, int seat) {
    // Two players index by seat parity, and four players by side, with 0 for this computer's pair.
    return s.playerMode == PlayerMode::Network4 ? s.sideOf(seat) : (seat & 1);
}

} // namespace

std::array<Card, 10> declarationCards(const TableState& s, int seat) {
    std::array<Card, 10> cards{};
    for (int k = 0; k < 10; ++k) {
        cards[static_cast<std::size_t>(k)] =
            s.playerMode == PlayerMode::Network4
                ? s.seatHands[static_cast<std::size_t>(k)][static_cast<std::size_t>(seat & 3)]
                : s.hands[static_cast<std::size_t>(TableState::handBaseOf(seat & 1) + k)];
    }
    return cards;
}

Declarations declarationsOf(const std::array<Card, 10>& cards, const std::string& prefix,
                            const DeclarationWords& words) {
    Declarations out;
    for (Rank r : {AceRank, TwoRank, ThreeRank}) declareRank(cards, r, prefix, words, out);
    for (int suit = 0; suit < 4; ++suit) declareNapoletana(cards, suit, prefix, words, out);
    return out;
}

bool declarationsInPlay(const TableState& s) {
    return s.game == GameKind::Tressette && s.variantChecked[1];
}

std::string computeDeclarations(TableState& s, int seat, const DeclarationWords& words) {
    const int index = scoreIndex(s, seat);
    // Zeroed before the variant check, so outside "Up to 41" the seat keeps no earlier points.
    s.declarationPoints[static_cast<std::size_t>(index)] = 0;
    if (!declarationsInPlay(s)) return {};
    // Index 0 gets the own prefix and index 1 gets the second prefix.
    const std::string& prefix = index == 0 ? words.ownPrefix : words.otherPrefix;
    const Declarations d = declarationsOf(declarationCards(s, seat), prefix, words);
    s.declarationPoints[static_cast<std::size_t>(index)] = d.points;
    return d.lines;
}

DeclarationCredit creditDeclarationsAtThrow(TableState& s, int seat) {
    DeclarationCredit credit;
    // Outside "Up to 41", or once a trick is done, nothing moves and showLabel stays false.
    if (!declarationsInPlay(s) || s.tricksDone != 0) return credit;
    const auto index = static_cast<std::size_t>(scoreIndex(s, seat));
    credit.showLabel = true;
    credit.credited = s.declarationPoints[index];
    s.matchScore[index] += s.declarationPoints[index];
    // Zeroing means a later throw by the same side within the first trick credits 0.
    s.declarationPoints[index] = 0;
    return credit;
}

} // namespace qel

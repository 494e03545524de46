#include "engine/hand_sort.h"

#include <utility>

namespace qel {
namespace {

// Does card a belong left of card b? Higher suit first, then higher strength.
bool goesBefore(Card a, Card b, const CardTables& t) {
    if (t.suitOf[a] != t.suitOf[b]) return t.suitOf[a] > t.suitOf[b];
    return t.strengthOf[a] > t.strengthOf[b];
}

void exchange(std::array<Card, 10>& row, int i, int j, HandSwaps& out) {
    std::swap(row[static_cast<std::size_t>(i)], row[static_cast<std::size_t>(j)]);
    out.push_back({i, j});
}

Card at(const std::array<Card, 10>& row, int k) { return row[static_cast<std::size_t>(k)]; }

bool isFourPlayers(const TableState& s) { return s.playerMode == PlayerMode::Network4; }

} // namespace

HandSwaps fullSortSwaps(std::array<Card, 10> row, const CardTables& t) {
    HandSwaps out;
    for (int i = 0; i < 10; ++i)
        for (int j = i + 1; j < 10; ++j) {
            if (!isCard(at(row, i)) || !isCard(at(row, j))) continue;
            if (t.suitOf[at(row, i)] < t.suitOf[at(row, j)]) exchange(row, i, j, out);
        }
    for (int i = 0; i < 10; ++i)
        for (int j = i + 1; j < 10; ++j) {
            if (!isCard(at(row, i)) || !isCard(at(row, j))) continue;
            if (t.suitOf[at(row, i)] != t.suitOf[at(row, j)]) continue;
            if (t.strengthOf[at(row, i)] < t.strengthOf[at(row, j)]) exchange(row, i, j, out);
        }
    return out;
}

HandSwaps placeDrawnCardSwaps(std::array<Card, 10> row, int n, const CardTables& t) {
    HandSwaps out;
    if (n < 0 || n > 9 || !isCard(at(row, n))) return out;
    const bool belongsLeft = n > 0 && isCard(at(row, n - 1)) && goesBefore(at(row, n), at(row, n - 1), t);
    if (belongsLeft) {
        for (int k = n; k >= 1; --k) {
            if (!isCard(at(row, k)) || !isCard(at(row, k - 1))) continue;
            if (goesBefore(at(row, k), at(row, k - 1), t)) exchange(row, k - 1, k, out);
        }
    } else {
        for (int k = n; k <= 8; ++k) {
            if (!isCard(at(row, k)) || !isCard(at(row, k + 1))) continue;
            if (goesBefore(at(row, k + 1), at(row, k), t)) exchange(row, k, k + 1, out);
        }
    }
    return out;
}

bool handIsSorted(const TableState& s, int q, const SortConditions& c) {
    const bool single = s.playerMode == PlayerMode::Single;
    const bool twoNet = s.playerMode == PlayerMode::Network2;
    const bool fourNet = isFourPlayers(s);
    const bool direct = s.connectionKind == ConnectionKind::Direct;
    const bool opponentShown = c.computerInsteadOfYou || c.learnMode;

    if (s.noGame) return false;
    // A network partner's hand stays in his order.
    if (q == 1 && c.partnerProtocolLevel > 0 && twoNet &&
        (s.connectionKind == ConnectionKind::GameServer2 || (direct && c.connected)) && !opponentShown)
        return false;
    if (!c.sortOption && !fourNet &&
        (single || (direct && !c.connected) || (twoNet && c.partnerProtocolLevel > 0)))
        return false;
    // The computer's hidden hand is not sorted.
    if (q == 1 && !opponentShown && (single || (twoNet && direct && !c.connected))) return false;
    return true;
}

int sortRowBase(const TableState& s, int seat) {
    return isFourPlayers(s) ? 0 : TableState::handBaseOf(seat & 1);
}

void swapHandCards(TableState& s, int seat, int i, int j) {
    if (i < 0 || i > 9 || j < 0 || j > 9) return;
    const int base = sortRowBase(s, seat);
    std::swap(s.hands[static_cast<std::size_t>(base + i)], s.hands[static_cast<std::size_t>(base + j)]);
}

HandSwaps planSortHand(const TableState& s, int seat, int newSlot, const SortConditions& c) {
    if (s.game == GameKind::Briscola || !handIsSorted(s, seat, c)) return {};
    std::array<Card, 10> row{};
    const int base = sortRowBase(s, seat);
    for (int k = 0; k < 10; ++k) row[static_cast<std::size_t>(k)] = s.hands[static_cast<std::size_t>(base + k)];
    if (isFourPlayers(s) || s.talonCount > 19) return fullSortSwaps(row, s.tables);
    return placeDrawnCardSwaps(row, newSlot, s.tables);
}

HandSwaps sortHand(TableState& s, int seat, int newSlot, const SortConditions& c) {
    if (s.game == GameKind::Briscola || !handIsSorted(s, seat, c)) return {};
    HandSwaps swaps = planSortHand(s, seat, newSlot, c);
    for (const auto& sw : swaps) swapHandCards(s, seat, sw.i, sw.j);
    if (isFourPlayers(s) && s.moverSeat == s.mySeat) {
        for (int k = 0; k < 10; ++k)
            s.seatHands[static_cast<std::size_t>(k)][static_cast<std::size_t>(s.mySeat & 3)] =
                s.hands[static_cast<std::size_t>(k)];
    }
    return swaps;
}

} // namespace qel

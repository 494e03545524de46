#include "engine/hand_sort.h"

#include <utility>

namespace qel {
namespace {

bool isFourPlayers(const TableState& s) { return s.playerMode == PlayerMode::Network4; }

// A row's sort keys, one per slot: 16 x suit + strength, or -1 for an empty slot; a card
// belongs left of another (higher suit first, then higher strength) when its key is larger. An exchange
// moves the keys with the cards, so the passes below compare small integers instead of
// looking each card up again.
using RowKeys = std::array<int, 10>;

RowKeys keysOf(const std::array<Card, 10>& row, const CardTables& t) {
    RowKeys keys{};
    for (std::size_t k = 0; k < 10; ++k) {
        const Card c = row[k];
        keys[k] = isCard(c) ? 16 * t.suitOf[c] + t.strengthOf[c] : -1;
    }
    return keys;
}

// First by suit, then by strength within each suit; empty slots stay where they are, since
// only two cards are ever exchanged. key >> 4 is the suit, and -1 for an empty slot, which
// therefore never compares as a suit above or equal to a card's.
void fullSortInto(const std::array<Card, 10>& row, const CardTables& t, HandSwaps& out) {
    RowKeys keys = keysOf(row, t);
    // Slot i's key is kept in ki while j walks on; an exchange puts slot j's key there.
    for (int i = 0; i < 10; ++i) {
        int ki = keys[static_cast<std::size_t>(i)];
        if (ki < 0) continue;
        for (int j = i + 1; j < 10; ++j) {
            const int kj = keys[static_cast<std::size_t>(j)];
            if ((ki >> 4) < (kj >> 4)) {
                keys[static_cast<std::size_t>(j)] = ki;
                ki = kj;
                out.push_back({i, j});
            }
        }
        keys[static_cast<std::size_t>(i)] = ki;
    }
    for (int i = 0; i < 10; ++i) {
        int ki = keys[static_cast<std::size_t>(i)];
        if (ki < 0) continue;
        for (int j = i + 1; j < 10; ++j) {
            const int kj = keys[static_cast<std::size_t>(j)];
            if ((ki >> 4) == (kj >> 4) && ki < kj) {
                keys[static_cast<std::size_t>(j)] = ki;
                ki = kj;
                out.push_back({i, j});
            }
        }
        keys[static_cast<std::size_t>(i)] = ki;
    }
}

// Does card a belong left of card b? Higher suit first, then higher strength.
bool goesBefore(Card a, Card b, const CardTables& t) {
    if (t.suitOf[a] != t.suitOf[b]) return t.suitOf[a] > t.suitOf[b];
    return t.strengthOf[a] > t.strengthOf[b];
}

// Neighbour exchanges only: a drawn card meets a few neighbours, not worth keys for all ten.
void placeDrawnCardInto(std::array<Card, 10> row, int n, const CardTables& t, HandSwaps& out) {
    auto at = [&](int k) { return row[static_cast<std::size_t>(k)]; };
    auto exchangeCards = [&](int i, int j) {
        std::swap(row[static_cast<std::size_t>(i)], row[static_cast<std::size_t>(j)]);
        out.push_back({i, j});
    };
    if (n < 0 || n > 9 || !isCard(at(n))) return;
    const bool belongsLeft = n > 0 && isCard(at(n - 1)) && goesBefore(at(n), at(n - 1), t);
    if (belongsLeft) {
        for (int k = n; k >= 1; --k) {
            if (!isCard(at(k)) || !isCard(at(k - 1))) continue;
            if (goesBefore(at(k), at(k - 1), t)) exchangeCards(k - 1, k);
        }
    } else {
        for (int k = n; k <= 8; ++k) {
            if (!isCard(at(k)) || !isCard(at(k + 1))) continue;
            if (goesBefore(at(k + 1), at(k), t)) exchangeCards(k, k + 1);
        }
    }
}

// The exchanges for a seat whose hand is to be sorted.
void planInto(const TableState& s, int seat, int newSlot, HandSwaps& out) {
    std::array<Card, 10> row{};
    const int base = sortRowBase(s, seat);
    for (int k = 0; k < 10; ++k) row[static_cast<std::size_t>(k)] = s.hands[static_cast<std::size_t>(base + k)];
    if (isFourPlayers(s) || s.talonCount > 19) fullSortInto(row, s.tables, out);
    else placeDrawnCardInto(row, newSlot, s.tables, out);
}

} // namespace

HandSwaps fullSortSwaps(std::array<Card, 10> row, const CardTables& t) {
    HandSwaps out;
    fullSortInto(row, t, out);
    return out;
}

HandSwaps placeDrawnCardSwaps(std::array<Card, 10> row, int n, const CardTables& t) {
    HandSwaps out;
    placeDrawnCardInto(row, n, t, out);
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
    HandSwaps out;
    if (s.game != GameKind::Briscola && handIsSorted(s, seat, c)) planInto(s, seat, newSlot, out);
    return out;
}

HandSwaps sortHand(TableState& s, int seat, int newSlot, const SortConditions& c) {
    // One list, filled in place and returned as it is: the list is large for a return by copy.
    HandSwaps swaps;
    if (s.game == GameKind::Briscola || !handIsSorted(s, seat, c)) return swaps;
    planInto(s, seat, newSlot, swaps);
    for (const auto& sw : swaps) swapHandCards(s, seat, sw.i, sw.j);
    if (isFourPlayers(s) && s.moverSeat == s.mySeat) {
        for (int k = 0; k < 10; ++k)
            s.seatHands[static_cast<std::size_t>(k)][static_cast<std::size_t>(s.mySeat & 3)] =
                s.hands[static_cast<std::size_t>(k)];
    }
    return swaps;
}

} // namespace qel

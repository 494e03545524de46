#pragma once
// A set of cards as one 64-bit word, bit c for card c: the analyses ask "which cards of this
// suit are still out" as a mask instead of walking 40 flags.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/card.h"

namespace qel {

// The number of set bits. std::popcount becomes a library call on a generic x86-64 build
// (no popcnt instruction assumed); the sets are counted at every decision.
constexpr int bitCount(std::uint64_t v) {
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((v * 0x0101010101010101ull) >> 56);
}

class CardSet {
public:
    constexpr CardSet() = default;
    static constexpr CardSet ofSuit(int suit) { return CardSet(0x3FFull << (10 * suit)); }
    static CardSet ofFlags(const std::array<bool, DeckSize>& flags) {
#if defined(__SSE2__)
        // Sixteen flags at a time: each byte's low bit moved to its top bit, the top bits gathered.
        const auto gather = [&](int from) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(flags.data() + from));
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(bytes, 7))));
        };
        // The last sixteen flags overlap the second group; only their top eight are new.
        return CardSet(gather(0) | gather(16) << 16 | (gather(DeckSize - 16) >> 8) << 32);
#endif
        if constexpr (std::endian::native == std::endian::little) {
            // Eight flags (bytes of 0 or 1) at a time, gathered into eight bits by one product.
            std::uint64_t bits = 0;
            for (int i = 0; i < DeckSize / 8; ++i) {
                std::uint64_t eight = 0;
                std::memcpy(&eight, flags.data() + 8 * i, 8);
                bits |= ((eight * 0x0102040810204080ull) >> 56) << (8 * i);
            }
            return CardSet(bits);
        } else {
            CardSet set;
            for (int c = 0; c < DeckSize; ++c)
                if (flags[static_cast<std::size_t>(c)]) set.add(static_cast<Card>(c));
            return set;
        }
    }

    // One seat's column of a [card][seat] table of flags for two seats.
    static CardSet ofSeatFlags(const std::array<std::array<bool, 2>, DeckSize>& flags, int seat) {
        static_assert(sizeof(flags) == 2 * DeckSize);
        if constexpr (std::endian::native == std::endian::little) {
            // Four cards (eight flags) at a time: the seat's four bytes shifted down to bytes
            // 0, 2, 4 and 6, then gathered into four bits by one product.
            std::uint64_t bits = 0;
            const auto* bytes = reinterpret_cast<const unsigned char*>(flags.data());
            for (int i = 0; i < DeckSize / 4; ++i) {
                std::uint64_t eight = 0;
                std::memcpy(&eight, bytes + 8 * i, 8);
                eight = (eight >> (8 * (seat & 1))) & 0x0001000100010001ull;
                const std::uint64_t four = ((eight * 0x0001000200040008ull) >> 48) & 0xFu;
                bits |= four << (4 * i);
            }
            return CardSet(bits);
        } else {
            CardSet set;
            for (int c = 0; c < DeckSize; ++c)
                if (flags[static_cast<std::size_t>(c)][static_cast<std::size_t>(seat & 1)]) set.add(static_cast<Card>(c));
            return set;
        }
    }

    // Codes outside the deck (EmptySlot) are never members.
    constexpr bool operator[](Card c) const { return c < DeckSize && ((bits_ >> c) & 1u) != 0; }
    constexpr void add(Card c) {
        if (c < DeckSize) bits_ |= std::uint64_t{1} << c;
    }
    constexpr void remove(Card c) {
        if (c < DeckSize) bits_ &= ~(std::uint64_t{1} << c);
    }
    constexpr bool empty() const { return bits_ == 0; }
    // The members of one suit as ten bits, bit r for rank r.
    constexpr unsigned suitBits(int suit) const { return static_cast<unsigned>(bits_ >> (10 * suit)) & 0x3FFu; }
    constexpr int size() const { return bitCount(bits_); }
    constexpr CardSet operator&(CardSet o) const { return CardSet(bits_ & o.bits_); }
    constexpr CardSet operator|(CardSet o) const { return CardSet(bits_ | o.bits_); }
    constexpr CardSet operator~() const { return CardSet(~bits_ & AllCards); }
    constexpr bool operator==(const CardSet&) const = default;

    // Calls fn(card) for each member, lowest code first.
    template <typename Fn>
    constexpr void forEach(Fn fn) const {
        for (std::uint64_t b = bits_; b != 0; b &= b - 1) fn(static_cast<Card>(std::countr_zero(b)));
    }

private:
    static constexpr std::uint64_t AllCards = (std::uint64_t{1} << DeckSize) - 1;
    constexpr explicit CardSet(std::uint64_t bits) : bits_(bits) {}
    std::uint64_t bits_ = 0;
};

} // namespace qel

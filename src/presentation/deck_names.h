#pragma once
// Card names (the card tooltips) and the names of the five custom decks read from Custom.txt.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace qel {

// "1 DANARI", "7 SPADE", "FANTE DI COPPE", "CAVAL DI SPADE", "RE DI BASTONI"; the same in
// both languages. Empty for anything that is not a card code 0..39.
std::string cardName(int card);

inline constexpr int CustomDeckCount = 5;
using CustomDeckNames = std::array<std::string, CustomDeckCount>;

// Custom.txt is read from outside, so both the file and each name are capped.
inline constexpr std::size_t CustomFileReadLimit = 64 * 1024;
inline constexpr std::size_t CustomNameCharLimit = 64;

// Up to five fields separated by line ends or commas. A field in double quotes may hold
// commas and keeps its leading blanks; an unquoted field loses them. Missing fields stay
// empty. Names come back as UTF-8 (text that is not UTF-8 is read as code page 1250), with
// control characters (C0, DEL and C1) removed and at most CustomNameCharLimit characters.
CustomDeckNames parseCustomDeckNames(std::string_view text);

// Reads and parses a Custom.txt file; a missing or unreadable file gives five empty names.
CustomDeckNames readCustomDeckNames(const std::string& path);

} // namespace qel

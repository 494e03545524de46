#pragma once
// The text protocol between the players' computers: messages ended by "|", either chat lines
// or one or more ":sys" tags whose payloads follow the tag directly.
#include <string>
#include <string_view>
#include <vector>

namespace qel::net {

inline constexpr char Terminator = '|';
inline constexpr std::string_view TagPrefix = ":sys";

// A received buffer is handed to a dispatcher only once it ends with the terminator; until
// then the data stays buffered and a later arrival completes it.
bool isCompleteArrival(std::string_view buffered);

// Cuts a received text into messages (terminators removed). Empty messages, from two
// terminators in a row, are skipped.
std::vector<std::string> cutMessages(std::string_view text);

// A chat line is any message whose first four characters are not ":sys".
bool isChatLine(std::string_view message);

// Position just after the first occurrence of tag in message, or npos.
std::size_t findTag(std::string_view message, std::string_view tag);

// The number formed by the leading digits of the n characters at pos; no digit gives 0.
int payloadValue(std::string_view message, std::size_t pos, std::size_t n);

// The n characters at pos (fewer at the end of the message).
std::string payloadText(std::string_view message, std::size_t pos, std::size_t n);

// While no game runs, tagged messages other than New game are not sent; chat lines are.
bool passesNoGameRule(bool noGame, std::string_view message);

// A number written with two digits and a leading zero (7 -> "07").
std::string twoDigits(int value);

} // namespace qel::net

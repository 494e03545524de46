#pragma once
// Game ids and passcodes: random letters and digits, and the checks every value from a
// request passes before it is used.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qel::gs {

inline constexpr std::size_t GameIdLength = 7;
inline constexpr std::size_t PasscodeLength = 32;  // the client takes up to 33

// Letters and digits drawn from the system's random source.
std::string randomToken(std::size_t length);

bool isAlphanumeric(std::string_view text);
bool isGameId(std::string_view text);
bool isPasscode(std::string_view text);
// A decimal number of 1 to 9 digits, nothing else.
std::optional<std::int64_t> smallNumber(std::string_view text);

} // namespace qel::gs

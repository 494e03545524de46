#pragma once
// The encodings of text that goes into a Game Server query.
#include <string>
#include <string_view>

namespace qel::gameserver {

// Bytes as they stand: digits and ASCII letters unchanged, a space as "+" when spaceAsPlus,
// everything else "%" and two upper-case hexadecimal digits.
std::string percentEncode(std::string_view bytes, bool spaceAsPlus);
// Text of the program (UTF-8) as its code-page 1250 bytes, percent-encoded: "č" is "%E8".
std::string urlEncode(std::string_view text, bool spaceAsPlus);
// Typed input: blanks trimmed at both ends; "|", line feeds and carriage returns removed;
// then every character below lowestCode. With 33 (a GameID) the result is URL-encoded.
std::string sanitizeInput(std::string_view text, int lowestCode);
// Letters and digits only, at most maxLength: what a value from the server must be before it
// goes into a query.
bool isToken(std::string_view text, std::size_t maxLength);

} // namespace qel::gameserver

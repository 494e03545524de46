#pragma once
// Text on the wire is single-byte code page 1250; inside the program it is UTF-8.
// Characters that have no counterpart become '?', malformed input never stops a conversion.
#include <string>
#include <string_view>

namespace qel {

std::string utf8ToCp1250(std::string_view utf8);
std::string cp1250ToUtf8(std::string_view cp1250);

} // namespace qel

#pragma once
// A text already on screen, read again in another language. Status lines and panel texts are
// kept as the strings they were shown as; when the language changes they are looked up in the
// catalogue (in either language, placeholders matching any run of characters) and rebuilt in
// the new one with the same placeholder values.
#include <string>
#include <string_view>

#include "texts/language.h"

namespace qel {

// The catalogue text that `shown` was made from, in `to`; `shown` itself when no entry fits
// (a peer's name, a typed line, a system error text).
std::string retranslated(std::string_view shown, Language to);

} // namespace qel

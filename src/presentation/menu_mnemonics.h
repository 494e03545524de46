#pragma once
// Keyboard mnemonics for one menu's captions: each caption gets "&" before a letter no sibling
// uses yet (a word's first letter when it can), so Alt and the letter open or run it. A "&"
// already in a caption is doubled so that it shows as written.
#include <string>
#include <vector>

namespace qel {

std::vector<std::string> withMnemonics(const std::vector<std::string>& captions);

} // namespace qel

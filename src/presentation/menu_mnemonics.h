#pragma once
// Keyboard mnemonics for one menu's captions: each caption gets "&" before a letter no sibling
// uses yet (a word's first letter when it can), so Alt and the letter open or run it. A "&"
// already in a caption is doubled so that it shows as written.
#include <map>
#include <string>
#include <vector>

namespace qel {

class MenuModel;

std::vector<std::string> withMnemonics(const std::vector<std::string>& captions);

// The caption every entry of the menu tree shows, by entry name: the captions of each menu
// with their mnemonics, and the prepared chat messages exactly as they are sent. Computed
// afresh from the model's current captions, so a change of language keeps the mnemonics.
std::map<std::string, std::string> shownMenuCaptions(const MenuModel& menu);

} // namespace qel

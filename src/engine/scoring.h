#pragma once
// How points read on the score labels.
#include <string>

namespace qel {

// Tressette hand scores in thirds: whole points, two blanks, the remaining thirds and "/3".
std::string thirdsText(int thirds);

} // namespace qel

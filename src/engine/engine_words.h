#pragma once
// The words the engine composes into its own labels (declarations, marriages, the trump
// label), in one language. Every language switch gives the table a new set.
#include "engine/madrasso.h"
#include "engine/tressette.h"
#include "texts/language.h"

namespace qel {

struct EngineWords {
    DeclarationWords declarations;
    MadrassoTexts madrasso;
};

// The words of a language. declarationsInEnglish: the four declaration words stay English
// whatever the language (the Game Server's four-player automatic games expect them so).
EngineWords engineWordsIn(Language language, bool declarationsInEnglish = false);

} // namespace qel

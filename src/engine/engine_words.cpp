/*
 * Fills the engine's word table for one language by looking up each word in the text tables. Only
 * the four declaration words can be taken from English instead. The own-seat word and the
 * second-seat word are each assigned to both the declaration and the Madrasso parts, and the
 * second-seat word gets a trailing blank.
 */
#include "engine/engine_words.h"

#include "texts/texts.h"

namespace qel {

EngineWords engineWordsIn(Language language, bool declarationsInEnglish) {
    EngineWords w;
    const Language declarations = declarationsInEnglish ? Language::English : language;
    w.declarations.aces = textIn(declarations, Tx::WordAces);
    w.declarations.twos = textIn(declarations, Tx::WordTwos);
    w.declarations.threes = textIn(declarations, Tx::WordThrees);
    w.declarations.without = textIn(declarations, Tx::WordWithout);
    w.declarations.ownPrefix = w.madrasso.you = textIn(language, Tx::WordYou);
    w.declarations.otherPrefix = w.madrasso.second = textIn(language, Tx::WordSecond) + std::string(" ");
    w.madrasso.trumpPrefix = textIn(language, Tx::WordTrump);
    w.madrasso.noTrump = textIn(language, Tx::WordNoTrump);
    return w;
}

} // namespace qel

/*
 * Checks the text catalogue. Each entry must have English and Croatian texts that are non-empty,
 * well-formed UTF-8 and use the same placeholders. text follows the language chosen with
 * setCurrentLanguage. Language menu indices map to languages, and fillPlaceholders replaces only
 * known names, in one pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "texts/texts.h"

namespace qel {
namespace {

// Collects the names between braces, sorted so their order does not matter; duplicates are kept,
// so counts must match too. Example: "{b} of {a}{a}" gives ["a","a","b"]. An unclosed brace adds
// the marker "<unclosed>" and stops the scan.
std::vector<std::string> placeholders(const std::string& text) {
    std::vector<std::string> names;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) {
            names.push_back("<unclosed>");
            break;
        }
        names.push_back(text.substr(open + 1, close - open - 1));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Counts the code points of well-formed UTF-8; -1 when the bytes are not UTF-8.
int utf8Length(const std::string& s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length: 0xxxxxxx is 1, 110xxxxx is 2,
        // 1110xxxx is 3 and 11110xxx is 4. Any other lead byte, such as a stray continuation byte,
        // gives -1.
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return -1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return -1;
        i += len;
    }
    return n;
}

class CatalogueEntry : public testing::TestWithParam<TextEntry> {};

TEST_P(CatalogueEntry, HasBothLanguagesWithTheSamePlaceholders) {
    const TextEntry& e = GetParam();
    const std::string english = e.english, croatian = e.croatian;
    EXPECT_FALSE(english.empty()) << e.key;
    EXPECT_FALSE(croatian.empty()) << e.key;
    EXPECT_EQ(placeholders(english), placeholders(croatian)) << e.key;
    // Greater than zero also rejects an empty text.
    EXPECT_GT(utf8Length(english), 0) << e.key << ": English is not UTF-8";
    EXPECT_GT(utf8Length(croatian), 0) << e.key << ": Croatian is not UTF-8";
}

// Each instance is named after its key, so every key must be a name gtest accepts.
INSTANTIATE_TEST_SUITE_P(AllTexts, CatalogueEntry, testing::ValuesIn(allTexts().begin(), allTexts().end()),
                         [](const testing::TestParamInfo<TextEntry>& info) { return std::string(info.param.key); });

// The current language is global state; the test ends on English.
TEST(Catalogue, TextFollowsTheCurrentLanguage) {
    setCurrentLanguage(Language::Croatian);
    EXPECT_TRUE(isCroatian());
    EXPECT_EQ(text(Tx::NextButton), "Pokupi");
    EXPECT_EQ(text(Tx::DeckNotDefined, {{"caption", "Sarde"}}), "Špil 'Sarde' nije definiran!");
    setCurrentLanguage(Language::English);
    EXPECT_FALSE(isCroatian());
    EXPECT_EQ(text(Tx::NextButton), "Next");
    EXPECT_EQ(text(Tx::DeckNotDefined, {{"caption", "Sarde"}}), "Deck 'Sarde' was not defined!");
    EXPECT_STREQ(textIn(Language::Croatian, Tx::WordAces), "asa");
}

TEST(Catalogue, LanguageIndexFollowsTheMenuOrder) {
    EXPECT_EQ(languageFromIndex(0), Language::Croatian);
    EXPECT_EQ(languageFromIndex(1), Language::English);
    // An index past the menu, such as 7, falls back to English.
    EXPECT_EQ(languageFromIndex(7), Language::English);
    EXPECT_EQ(languageIndex(Language::Croatian), 0);
    EXPECT_EQ(languageIndex(Language::English), 1);
}

struct FillCase {
    const char* pattern;
    const char* expected;
};

TEST(Catalogue, FillPlaceholders) {
    const FillCase cases[] = {
        {"{a} and {b}", "x and y"},
        {"{b}{a}{a}", "yxx"},
        {"keeps {unknown} as written", "keeps {unknown} as written"},
        {"unclosed {a", "unclosed {a"},
        {"no placeholder", "no placeholder"},
        {"{}", "{}"},
    };
    // Unknown names, unclosed braces and "{}" are left as written.
    for (const FillCase& c : cases) EXPECT_EQ(fillPlaceholders(c.pattern, {{"a", "x"}, {"b", "y"}}), c.expected) << c.pattern;
    // A value that itself looks like a placeholder is not filled again.
    EXPECT_EQ(fillPlaceholders("{a}{b}", {{"a", "{b}"}, {"b", "y"}}), "{b}y");
}

} // namespace
} // namespace qel

// A text already shown, read again in the other language: plain texts, texts with placeholders
// (their values carried over), and strings the catalogue never made, which stay as they are.
#include <gtest/gtest.h>

#include "texts/retranslate.h"
#include "texts/texts.h"

namespace qel {
namespace {

struct RetranslateCase {
    const char* name;
    std::string shown;
    Language to;
    std::string expected;
};

std::ostream& operator<<(std::ostream& os, const RetranslateCase& c) { return os << c.name; }

class Retranslate : public testing::TestWithParam<RetranslateCase> {};

TEST_P(Retranslate, GivesTheSameTextInTheOtherLanguage) {
    const RetranslateCase& c = GetParam();
    EXPECT_EQ(retranslated(c.shown, c.to), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Retranslate,
    testing::Values(
        RetranslateCase{"PlainToCroatian", "Connected", Language::Croatian, "Spojen"},
        RetranslateCase{"PlainBack", "Spojen", Language::English, "Connected"},
        RetranslateCase{"SameLanguageStays", "Connected", Language::English, "Connected"},
        RetranslateCase{"PlaceholderCarried", textIn(Language::English, Tx::ConnectedCount, {{"count", "3"}}),
                        Language::Croatian, textIn(Language::Croatian, Tx::ConnectedCount, {{"count", "3"}})},
        RetranslateCase{"TwoPlaceholders",
                        textIn(Language::Croatian, Tx::MismatchWarning, {{"own", "Briscola"}, {"peer", "Madrasso"}}),
                        Language::English,
                        textIn(Language::English, Tx::MismatchWarning, {{"own", "Briscola"}, {"peer", "Madrasso"}})},
        RetranslateCase{"ValueWithBraces", textIn(Language::English, Tx::ConnectedCount, {{"count", "{x}"}}),
                        Language::Croatian, textIn(Language::Croatian, Tx::ConnectedCount, {{"count", "{x}"}})},
        RetranslateCase{"UnknownStays", "Connection refused by 10.0.0.7", Language::Croatian,
                        "Connection refused by 10.0.0.7"},
        RetranslateCase{"EmptyStaysEmpty", "", Language::Croatian, ""}),
    [](const testing::TestParamInfo<RetranslateCase>& info) { return std::string(info.param.name); });

// Every text of the catalogue without placeholders comes back to itself through the other
// language, unless another key has the same words (then either key's text is right).
TEST(Retranslate, EveryPlainTextRoundTrips) {
    for (const TextEntry& e : allTexts()) {
        if (std::string_view(e.english).find('{') != std::string_view::npos) continue;
        const std::string there = retranslated(e.english, Language::Croatian);
        const std::string back = retranslated(there, Language::English);
        EXPECT_EQ(retranslated(back, Language::Croatian), there) << e.key;
    }
}

} // namespace
} // namespace qel

/*
 * Checks how the link frames its text. An arrival counts only once it holds a '|' terminator, and
 * cutMessages splits on '|' and drops the empty pieces. Tags are found anywhere in a line, and
 * their payload is read as leading digits. The no-game rule drops tags but lets the New game tag
 * and chat lines pass.
 */
#include <gtest/gtest.h>

#include "net/message_codec.h"

namespace qel::net {
namespace {

TEST(MessageCodec, ArrivalCompleteOnlyWithTerminator) {
    EXPECT_FALSE(isCompleteArrival(""));
    EXPECT_FALSE(isCompleteArrival(":sysKGMZ89"));
    EXPECT_TRUE(isCompleteArrival(":sysKGMZ89|"));
}

TEST(MessageCodec, CutsMessagesAndSkipsEmptyOnes) {
    using V = std::vector<std::string>;
    EXPECT_EQ(cutMessages(":sysKGMZ89|:sysw98OKPRC|"), (V{":sysKGMZ89", ":sysw98OKPRC"}));
    EXPECT_EQ(cutMessages("a||b|"), (V{"a", "b"}));
    EXPECT_EQ(cutMessages("|||"), V{});
    EXPECT_EQ(cutMessages(""), V{});
}

struct PayloadCase {
    const char* message;
    const char* tag;
    std::size_t n;
    int expected;
};

class Payloads : public ::testing::TestWithParam<PayloadCase> {};

// payloadValue reads at most n digits that follow the tag found at `at`, and stops at the first
// non-digit.
TEST_P(Payloads, ReadsLeadingDigits) {
    const auto& c = GetParam();
    const std::size_t at = findTag(c.message, c.tag);
    ASSERT_NE(at, std::string_view::npos);
    EXPECT_EQ(payloadValue(c.message, at, c.n), c.expected);
}

// With n = 2, ":sysM01091207" reads "12" and leaves "07", while ":sys63722#07" reads only "2"
// because '#' stops it. Payloads with no digits, or nothing after the tag, read as 0.
INSTANTIATE_TEST_SUITE_P(
    Tags, Payloads,
    ::testing::Values(PayloadCase{":sys63722#07", ":sys6372", 2, 2},   // slot digit then '#'
                      PayloadCase{":sys8005", ":sys800", 2, 5},        // one-digit split point
                      PayloadCase{":sys80037", ":sys800", 2, 37},
                      PayloadCase{":sysM01091207", ":sysM0109", 2, 12},
                      PayloadCase{":sys800xx", ":sys800", 2, 0},       // no digit reads 0
                      PayloadCase{":sys800", ":sys800", 2, 0},         // nothing after the tag
                      PayloadCase{"Ana: hi :sysKGMZ89", ":sysKGMZ89", 2, 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(MessageCodec, ChatLinesAndTagsAnywhere) {
    EXPECT_TRUE(isChatLine("Ana:hello"));
    EXPECT_FALSE(isChatLine(":sysKGMZ89"));
    // The tag is found after a chat prefix too, which lets a chat line also carry an action.
    EXPECT_NE(findTag("Ana: look :sysKGMZ89", ":sysKGMZ89"), std::string_view::npos);
    EXPECT_EQ(findTag("Ana: hello", ":sysKGMZ89"), std::string_view::npos);
}

// The first argument is the no-game state; when it is false, every message passes.
TEST(MessageCodec, NoGameRuleDropsTagsButNotNewGameOrChat) {
    EXPECT_FALSE(passesNoGameRule(true, ":sysKGMZ89|"));
    EXPECT_TRUE(passesNoGameRule(true, ":sys44120|"));
    EXPECT_TRUE(passesNoGameRule(true, "Ana:hello|"));
    EXPECT_TRUE(passesNoGameRule(false, ":sysKGMZ89|"));
}

TEST(MessageCodec, TwoDigits) {
    EXPECT_EQ(twoDigits(7), "07");
    EXPECT_EQ(twoDigits(39), "39");
    // Negative values are clamped to "00" rather than printed with a sign.
    EXPECT_EQ(twoDigits(-3), "00");
}

} // namespace
} // namespace qel::net

// Text crosses the wire as code page 1250, one byte per character.
#include <gtest/gtest.h>

#include "sockets/cp1250_codec.h"

namespace qel {
namespace {

struct CodecCase {
    const char* name;
    std::string utf8;
    std::string wire;
};

TEST(Cp1250Codec, ConvertsBothWays) {
    // Each case is checked in both directions. Every character becomes one byte, so the Croatian
    // case is 11 bytes on the wire: five letters, a space and five more.
    const CodecCase cases[] = {
        {"ascii", "Hello :sys6372|", "Hello :sys6372|"},
        {"croatian", "čćžšđ ČĆŽŠĐ", "\xE8\xE6\x9E\x9A\xF0 \xC8\xC6\x8E\x8A\xD0"},
        {"euro", "€", "\x80"},
        {"empty", "", ""},
    };
    for (const CodecCase& c : cases) {
        EXPECT_EQ(utf8ToCp1250(c.utf8), c.wire) << c.name;
        EXPECT_EQ(cp1250ToUtf8(c.wire), c.utf8) << c.name;
    }
}

TEST(Cp1250Codec, UnconvertibleInputBecomesQuestionMarks) {
    // All four bytes of the sequence collapse into one question mark, not one per byte.
    EXPECT_EQ(utf8ToCp1250("a\xF0\x9F\x83\x8F" "b"), "a?b") << "a character the code page lacks";
    EXPECT_EQ(utf8ToCp1250("x\xE4\xB8\xAD"), "x?");
    EXPECT_EQ(utf8ToCp1250("bad \xC3 end"), "bad ? end") << "a cut-off sequence";
    // Each stray byte gives its own question mark, so two bytes give two.
    EXPECT_EQ(utf8ToCp1250("\xFF\xFE"), "??") << "bytes that start nothing";
    EXPECT_EQ(utf8ToCp1250("tail \xE2\x82"), "tail ?") << "cut off at the end";
    EXPECT_EQ(cp1250ToUtf8("a\x81" "b"), "a?b") << "a byte the code page leaves undefined";
}

TEST(Cp1250Codec, LongTextSurvivesTheRoundTrip) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "Čaša ";
    EXPECT_EQ(cp1250ToUtf8(utf8ToCp1250(text)), text);
    // Each "Čaša " is 7 bytes in UTF-8 but 5 on the wire, so 5000 repeats give 25000 bytes.
    EXPECT_EQ(utf8ToCp1250(text).size(), 5000u * 5);
}

} // namespace
} // namespace qel

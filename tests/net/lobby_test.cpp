// The server's lobby list: sorted insert, names, Set as, removal, and the name cleaning.
#include <gtest/gtest.h>

#include "net/lobby.h"

namespace qel::net {
namespace {

// Flattens the entries in list order, so a whole ordering can be compared at once.
std::vector<std::string> texts(const Lobby& l) {
    std::vector<std::string> out;
    for (const auto& e : l.entries()) out.push_back(e.text);
    return out;
}

TEST(Lobby, SortedInsertNamesSwapAndRemove) {
    Lobby l;
    l.insertSorted("server:4000", 0);
    l.addName(0, "Ana");
    l.insertSorted("192.168.1.7", 2);
    l.insertSorted("10.0.0.5", 1);
    l.insertSorted("192.168.1.3", 3);
    // The order is plain string order, whatever order the entries arrive in; the second argument
    // is the connection tag, and addName appends " Ana" to tag 0's entry.
    EXPECT_EQ(texts(l), (std::vector<std::string>{"10.0.0.5", "192.168.1.3", "192.168.1.7", "server:4000 Ana"}));
    // A name goes to its connection's entry, wherever Set as has moved it.
    ASSERT_TRUE(l.setAs(3, 1));
    EXPECT_TRUE(l.addName(2, "Ivo"));
    EXPECT_EQ(texts(l), (std::vector<std::string>{"10.0.0.5", "server:4000 Ana", "192.168.1.7 Ivo", "192.168.1.3"}));
    EXPECT_EQ(l.positionOfTag(0), 1);
    // Positions -1 and 4 fall outside the four entries, and tag 7 was never inserted.
    EXPECT_FALSE(l.setAs(-1, 0));
    EXPECT_FALSE(l.setAs(0, 4));
    EXPECT_FALSE(l.addName(7, "Nobody"));
    l.removeTag(2);
    EXPECT_EQ(l.size(), 3);
    EXPECT_FALSE(l.positionOfTag(2).has_value());
    EXPECT_EQ(Lobby::setAsChoices(2), 3);
}

TEST(Lobby, PeerNamesAreCleanedBeforeTheyAreShown) {
    struct Case {
        std::string in, out;
    };
    // Cleaning trims spaces, drops '|', CR and LF, leaves markup alone and caps the name at 24
    // bytes. A two-byte character that would end at byte 25 is dropped whole rather than cut in
    // half.
    for (const Case& c : {Case{"  Marko  ", "Marko"}, Case{"a|b\r\nc", "abc"}, Case{"<b>x</b>", "<b>x</b>"},
                          Case{std::string(40, 'z'), std::string(24, 'z')}, Case{"   ", ""},
                          Case{std::string(23, 'a') + "\xc4\x8d", std::string(23, 'a')}})
        EXPECT_EQ(cleanPlayerName(c.in), c.out) << c.in;
}

} // namespace
} // namespace qel::net

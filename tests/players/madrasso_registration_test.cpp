// The Madrasso player behind ComputerPlayer: the flow's entry point reaches it and the
// deciding rule is named (the simulator prints it with a faulty choice).
#include <gtest/gtest.h>

#include "engine/pacer.h"
#include "madrasso_fixture.h"
#include "players/computer_player.h"

namespace qel::test {
namespace {

TEST(MadrassoRegistration, ComputerPlayerChoosesAndNamesTheDecidingRule) {
    MadrassoTable t({.mine = "4b Ab", .led = "3b", .trump = 2});
    Pacer pacer(t.host, t.s.abortFlag);
    ComputerPlayer player(t.s, t.host, pacer);
    EXPECT_EQ(player.chooseNow(), 1);  // the ace takes the led three
    EXPECT_EQ(player.lastRule(), "F10");
}

} // namespace
} // namespace qel::test

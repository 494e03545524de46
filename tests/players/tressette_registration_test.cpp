// The Tressette player behind ComputerPlayer: the flow's entry points reach it.
#include <gtest/gtest.h>

#include "engine/pacer.h"
#include "players/computer_player.h"
#include "tressette_fixture.h"

namespace qel {
namespace {

using namespace testing_tressette;

TEST(TressetteRegistration, ChooseAndAnalyseGoThroughComputerPlayer) {
    TableState s;
    VirtualHost host(3);
    Pacer pacer(host, s.abortFlag);
    ComputerPlayer player(s, host, pacer);
    setUp(s, {.mine = {co(Two), co(Ace), ba(Five)}, .led = co(Four), .seen = {sp(Four)}});
    EXPECT_EQ(player.chooseNow(), 1);  // F6: the ace takes the trick
    EXPECT_TRUE(player.legalSlot(1));
    EXPECT_FALSE(player.legalSlot(2));

    s.trick.fill(EmptySlot);
    s.trickCount = 0;
    player.AnalyseForPlayer();
    EXPECT_EQ(player.suitCount(Coppe, 1), 2);
    EXPECT_EQ(player.suitCount(Spade, 0), 1);  // seen when drawn
    EXPECT_TRUE(player.legalSlot(2));
}

} // namespace
} // namespace qel

// The scene animator plugged into the table's flow: whole hands played headless on a virtual
// clock, checking that every animation hands the cards back at their laid-out places.
#include <gtest/gtest.h>

#include <string>

#include "engine/table.h"
#include "engine/virtual_host.h"
#include "presentation/scene_animator.h"

namespace qel {
namespace {

class AnimatedTable {
public:
    AnimatedTable(GameKind game, int mode) {
        animator.setGraphicsMode(mode);
        animator.sortAnimation = true;
        table.setAnimator(&animator);
        scene.onChanged = [this] {
            ++changes;
            if (scene.animating) ++animatedChanges;
            else checkCardsRest();
        };
        table.startUp();
        table.selectGame(static_cast<int>(game));
        table.selectPlayerMode(0);
        table.clickStart();
        placeCards(scene, animator.geometry(), game, false);
    }

    // Outside an animation every shown card sits where the layout puts it.
    void checkCardsRest() {
        const TableGeometry& g = animator.geometry();
        const GameKind game = table.state().game;
        const int row = game == GameKind::Briscola ? 4 : 10;
        for (int i = 0; i < 20; ++i) {
            const SceneElement& card = scene.Drzim[static_cast<std::size_t>(i)];
            if (card.visible && !(Point(card.x, card.y) == handCardPlace(g, game, i / row, i % row))) ++misplaced;
        }
        for (int n = 0; n < 4; ++n) {
            const SceneElement& card = scene.Bacam[static_cast<std::size_t>(n)];
            if (card.visible && !(Point(card.x, card.y) == playedCardPlace(g, game, n, false))) ++misplaced;
        }
    }

    // Plays one hand: the cut, then a legal card whenever it is our turn and Next when asked.
    void playHand() {
        table.clickContinue();
        if (scene.picSplit.visible) {
            table.selectCutOption(0);
            table.clickSplit();
        }
        for (int guard = 0; guard < 400 && !scene.cmdCont.visible && !scene.gameover.visible; ++guard) {
            if (scene.Command3.visible) {
                table.clickNext();
            } else if (table.state().myTurn) {
                for (int slot = 0; slot < 10 && table.state().myTurn; ++slot) table.clickHandCard(slot);
            } else {
                break;
            }
        }
    }

    VirtualHost host{11};
    Scene scene;
    OptionsModel options;
    Table table{host, scene, options};
    SceneAnimator animator;
    int changes = 0;
    int animatedChanges = 0;
    int misplaced = 0;
};

class AnimatedHand : public testing::TestWithParam<GameKind> {};

TEST_P(AnimatedHand, EveryAnimationLeavesTheCardsAtTheirPlaces) {
    AnimatedTable t(GetParam(), 1);
    t.playHand();
    EXPECT_TRUE(t.scene.cmdCont.visible || t.scene.gameover.visible);
    EXPECT_GT(t.animatedChanges, 100);
    EXPECT_EQ(t.misplaced, 0);
    EXPECT_FALSE(t.scene.animating);
    // The sounds were asked for through the table's gate.
    EXPECT_FALSE(t.host.sounds().empty());
}

std::string gameName(const testing::TestParamInfo<GameKind>& info) {
    switch (info.param) {
    case GameKind::Briscola: return "Briscola";
    case GameKind::Tressette: return "Tressette";
    case GameKind::Madrasso: return "Madrasso";
    }
    return "Game";
}

INSTANTIATE_TEST_SUITE_P(Games, AnimatedHand,
                         testing::Values(GameKind::Briscola, GameKind::Tressette, GameKind::Madrasso), gameName);

TEST(AnimatedHand, NewGameInsideTheShuffleStopsItAndClearsTheTable) {
    AnimatedTable t(GameKind::Briscola, 0);
    t.host.scheduleAfterMs(300, [&t] { t.table.newGame(); });
    const double start = static_cast<double>(t.host.nowNs()) / 1e6;
    t.table.clickContinue();
    const double took = static_cast<double>(t.host.nowNs()) / 1e6 - start;
    EXPECT_LE(took, 300 + 33);
    EXPECT_TRUE(t.scene.picIsland.visible);
    EXPECT_FALSE(t.scene.animating);
}

} // namespace
} // namespace qel

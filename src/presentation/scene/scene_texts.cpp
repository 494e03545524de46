/*
 * Fills the scene's fixed captions from one language's texts; the list items are replaced whole,
 * so a later language switch leaves no old entries.
 */
#include "presentation/scene/scene_texts.h"

#include "presentation/scene/scene.h"
#include "texts/texts.h"

namespace qel {

void applySceneTexts(Scene& s, Language l) {
    // Each text is made into an owned std::string, so the scene holds no pointer into the text
    // table.
    auto t = [l](Tx key) { return std::string(textIn(l, key)); };
    s.Karticke.element.text = t(Tx::ChooseGame);
    s.Karticke.items = {t(Tx::GameBriscola), t(Tx::GameTressette), t(Tx::GameMadrasso)};
    s.pm.element.text = t(Tx::ChoosePlayerMode);
    s.pm.items = {t(Tx::ModeSingle), t(Tx::ModeNetwork2), t(Tx::ModeNetwork4)};
    s.picIsland.text = t(Tx::StartSubtitle);
    s.Command3.text = t(Tx::NextButton);
    s.cmdCont.text = t(Tx::ContinueButton);
    s.gameover.text = t(Tx::GameOver);
    s.Label3.text = t(Tx::LearnModeLabel);
    s.Label11.text = t(Tx::PleaseWait);
    // Both score headings share one caption, as the three dialog OK buttons share StartOk below.
    s.Label1.text = s.Label2.text = t(Tx::ScoreHeading);
    s.zadnja.text = t(Tx::LastCards);
    s.cmdStart.text = s.cmdSplit.text = s.cmdTrump.text = t(Tx::StartOk);
    s.Option1.element.text = t(Tx::SplitInTwo);
    s.Option2.element.text = t(Tx::DontSplit);
    s.Option3.element.text = t(Tx::TurnUppermost);
    s.picTrump.text = t(Tx::ChooseTrump);
    s.imgBall.tooltip = t(Tx::BallTooltip);
}

} // namespace qel

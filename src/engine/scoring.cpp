// The score labels: hand scores, match scores, the score view and the learn-mode label.
#include "engine/scoring.h"

#include "engine/table.h"
#include "engine/table_rules.h"
#include "engine/tressette.h"

namespace qel {

std::string thirdsText(int thirds) { return tressetteScoreText(thirds); }

void Table::showScores() {
    if (!(state_.game != GameKind::Briscola && state_.matchOver)) writeHandScoreTexts();
    checkMatchEndInHand();
    writeMatchScoreTexts();
    scene_.changed();
}

void Table::writeHandScoreTexts() {
    // The labels hold the figures; a view makes the texts when it paints them.
    const auto format = rules::handScoreFormat(state_);
    for (std::size_t side = 0; side < 2; ++side) scene_.punti[side].show(state_.handPoints[side], format);
}

void Table::writeMatchScoreTexts() {
    for (std::size_t side = 0; side < 2; ++side) scene_.partija[side].show(state_.matchScore[side]);
}

void Table::applyScoreView() {
    if (!scene_.partija[0].visible || scene_.animationView.visible) return;
    const bool show = state_.viewScores || computerForMe();
    for (auto& e : scene_.punti) e.visible = show;
    scene_.Label1.visible = scene_.Label2.visible = show;
}

void Table::applyLearnModeLabel() {
    const auto& o = options_.options();
    scene_.Label3.visible = scene_.partija[0].visible && !scene_.animationView.visible &&
                            state_.playerMode != PlayerMode::Network4 && o.op27.checked && !o.op26.checked &&
                            !net_->connected();
}

} // namespace qel

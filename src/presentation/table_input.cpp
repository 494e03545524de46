/*
 * Turns a hit-tested click into the matching call on the table's flow: each hit kind maps to one
 * Table method, and the list, option and card kinds pass hit.index on unchanged.
 */
#include "presentation/table_input.h"

#include "engine/table.h"

namespace qel {

void forwardHit(Table& table, const SceneHit& hit) {
    switch (hit.kind) {
    case HitKind::GameListItem: table.selectGame(hit.index); break;
    case HitKind::ModeListItem: table.selectPlayerMode(hit.index); break;
    case HitKind::StartOk: table.clickStart(); break;
    case HitKind::CutOption: table.selectCutOption(hit.index); break;
    case HitKind::CutOk: table.clickSplit(); break;
    case HitKind::TrumpOption: table.selectTrump(hit.index); break;
    case HitKind::TrumpOk: table.clickTrump(); break;
    case HitKind::Continue: table.clickContinue(); break;
    case HitKind::Next: table.clickNext(); break;
    case HitKind::PlayedCard: table.clickPlayedCard(hit.index); break;
    case HitKind::HandCard: table.clickHandCard(hit.index); break;
    // HelpOk falls through to None, so neither reaches the table at all.
    case HitKind::HelpOk:  // the help page is the window's own
    case HitKind::None: break;
    }
}

} // namespace qel

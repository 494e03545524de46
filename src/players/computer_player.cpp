#include "players/computer_player.h"

#include "players/game_players.h"

namespace qel {

ComputerPlayer::ComputerPlayer(TableState& state, Host& host, Pacer& pacer)
    : f_(state, host),
      pacer_(pacer),
      players_{makeBriscolaPlayer(f_), makeTressettePlayer(f_), makeMadrassoPlayer(f_)} {}

ComputerPlayer::GamePlayer& ComputerPlayer::playerFor(GameKind game) {
    // A game kind outside the three (a corrupt setting or message) has no player: the flow's
    // random fallback answers.
    static GamePlayer none;
    const auto index = static_cast<std::size_t>(game);
    return index < players_.size() ? players_[index] : none;
}

int ComputerPlayer::chooseNow() {
    auto& p = playerFor(f_.s.game);
    return p.choose ? p.choose() : EmptySlot;
}

std::string_view ComputerPlayer::lastRule() {
    auto& p = playerFor(f_.s.game);
    return p.lastRule ? p.lastRule() : std::string_view{};
}

int ComputerPlayer::ChooseComputerCard() {
    PerformanceTimer& t = pacer_.timer(ThinkTimer);
    t.StartTimer();
    const int slot = chooseNow();
    // The card comes one second after the player was asked, however long the choice took.
    pacer_.waitTimer(1000, ThinkTimer);
    return slot;
}

void ComputerPlayer::AnalyseForPlayer() {
    auto& p = playerFor(f_.s.game);
    if (p.analyse) p.analyse();
}

void ComputerPlayer::MarkLegalSlots() {
    if (f_.s.game == GameKind::Tressette) f_.MarkLegalTressette();
    else if (f_.s.game == GameKind::Madrasso) f_.MarkLegalMadrasso();
}

bool ComputerPlayer::legalSlot(int slot) const {
    if (slot < 0 || slot >= 10) return false;
    return f_.w.legalSlot[static_cast<std::size_t>(slot)];
}

int ComputerPlayer::suitCount(int suit, int seat) const {
    if (suit < 0 || suit > 3 || seat < 0 || seat > 1) return 0;
    return f_.w.suitCount[static_cast<std::size_t>(suit)][static_cast<std::size_t>(seat)];
}

} // namespace qel

// The four-player link through the Game Server: the roles from the player numbers, the lobby
// of player 1 (entries "number name"), approval by queued seat messages, the deck in one
// message, and the order of what arrives. Each player's messages come on a channel of their
// own, so a card can overtake the card before it or the end of the trick before it; such a
// card waits, with everything its sender posted after it, until the table is ready for it.
#include <algorithm>

#include "engine/four_seats.h"
#include "net/four_player_link.h"
#include "net/message_codec.h"
#include "texts/texts.h"

namespace qel::net {
namespace {
// Far more than one hand can leave waiting; a sender that floods loses its oldest.
constexpr std::size_t heldLimit = 400;
}  // namespace

void FourPlayerLink::setServerRole(bool server) {
    isServer_ = server;
    table_.state().isServer = server;
    lobbyComplete_ = false;
    lobby_.clear();
    held_.clear();
    flags_.seatMessageCount = 0;
    lobbyChanged();
}

void FourPlayerLink::leaveGameServer() {
    pending_.clear();
    held_.clear();
    lobbyComplete_ = false;
    lobby_.clear();
    isServer_ = false;
    table_.state().seatNames = {};
    flags_.seatMessageCount = 0;
    connectionAnnounced_ = false;
    if (fourOutputs.lobbyShown) fourOutputs.lobbyShown(false);
    if (fourOutputs.waitingLabelShown) fourOutputs.waitingLabelShown(false);
    lobbyChanged();
}

void FourPlayerLink::peerNameViaServer(int from, const std::string& name) {
    // Only player 1 keeps the lobby; from is the sender's number minus 1.
    if (!isServer_ || from < 1 || from > 3) return;
    if (lobby_.size() == 0) lobby_.insertSorted("1 " + name_, 0);
    lobby_.removeTag(from);  // a name sent again replaces the entry
    lobby_.insertSorted(std::to_string(from + 1) + " " + name, from);
    lobbyChanged();
    std::string line = name + serverMark(Tx::ChatConnected);
    line.pop_back();  // the terminator of the message form
    appendChatLine(line);
    broadcastFour(name_ + serverMark(Tx::ChatNameConnected, {{"name", name}}));
}

bool FourPlayerLink::approveViaServer() {
    const auto& entries = lobby_.entries();
    bool numbered = entries.size() == 4;
    std::array<bool, 4> seen{};
    for (const LobbyEntry& e : entries) {
        const int n = e.text.empty() ? 0 : e.text[0] - '0';
        if (n < 1 || n > 4 || seen[static_cast<std::size_t>(n - 1)]) numbered = false;
        else seen[static_cast<std::size_t>(n - 1)] = true;
    }
    if (!isServer_ || !joinedGameServer() || !numbered) {
        if (fourOutputs.messageBox) fourOutputs.messageBox(qel::text(Tx::WaitForAllPlayers));
        return false;
    }
    TableState& s = table_.state();
    lobbyComplete_ = true;
    flags_.serverGame = static_cast<int>(s.game);
    for (int k = 0; k < 4; ++k) {
        const std::string& text = entries[static_cast<std::size_t>(k)].text;
        if (text[0] == '1') s.mySeat = k;
        s.seatNames[static_cast<std::size_t>(k)] = text;
    }
    // One message per seat k, read by all: the player whose number is a + 1 sits at k; each
    // carries the entry at position a, so that all four names arrive.
    const std::string game = std::to_string(static_cast<int>(s.game));
    for (int k = 0; k < 4; ++k) {
        const int a = entries[static_cast<std::size_t>(k)].text[0] - '1';
        broadcastFour(":sys08038" + game + std::to_string(k) + std::to_string(a) +
                      entries[static_cast<std::size_t>(a)].text + "|");
    }
    offerContinueAfterApproval();
    return true;
}

void FourPlayerLink::peerDeck(const std::string& m, std::size_t at) {
    if (!viaGameServer()) return;
    flags_.deckMessageCount = 0;
    flags_.positionsFilled = 0;
    for (int v = 0; v < DeckSize; ++v) peerDeckCard(v, payloadValue(m, at + 2 * static_cast<std::size_t>(v), 2));
}

int FourPlayerLink::seatOfPlayer(int index) const {
    const auto& names = table_.state().seatNames;
    for (int k = 0; k < 4; ++k) {
        const std::string& entry = names[static_cast<std::size_t>(k)];
        if (!entry.empty() && entry[0] == static_cast<char>('1' + index)) return k;
    }
    return -1;
}

bool FourPlayerLink::mustWait(int from, const std::string& m) const {
    const std::size_t at = findTag(m, ":sys09991");
    if (at == std::string::npos) return false;
    const int c = payloadValue(m, at, 2);
    const TableState& s = table_.state();
    // A seat's acknowledgement only counts; a stopped game or a card seen already is dropped.
    if (c == 99 || !isCard(c) || s.abortFlag || s.playedFlag[static_cast<std::size_t>(c)]) return false;
    if (s.dealPending || s.trickCount >= 4) return true;
    const int seat = seatOfPlayer(from);
    return seat >= 0 && seatAtTrickPosition(s.leaderSeat, s.trickCount) != seat;
}

bool FourPlayerLink::holdBack(int from, const std::string& m) {
    if (!viaGameServer()) return false;
    const bool senderWaits =
        std::any_of(held_.begin(), held_.end(), [from](const auto& h) { return h.first == from; });
    if (!senderWaits && !mustWait(from, m)) return false;
    if (held_.size() >= heldLimit) held_.pop_front();
    held_.emplace_back(from, m);
    return true;
}

void FourPlayerLink::releaseHeld() {
    if (actingOnMessage_) return;
    for (bool moved = true; moved && !held_.empty();) {
        moved = false;
        std::array<bool, 4> senderSeen{};
        for (auto it = held_.begin(); it != held_.end(); ++it) {
            const int from = std::clamp(it->first, 0, 3);
            // Only the oldest held message of each sender may go.
            if (std::exchange(senderSeen[static_cast<std::size_t>(from)], true)) continue;
            if (mustWait(it->first, it->second)) continue;
            auto [sender, m] = std::move(*it);
            held_.erase(it);
            actingOnMessage_ = true;
            processMessage(sender, m);
            actingOnMessage_ = false;
            moved = true;
            break;
        }
    }
}

void FourPlayerLink::retryHeld() {
    if (!viaGameServer() || held_.empty() || actingOnMessage_) return;
    releaseHeld();
}

} // namespace qel::net

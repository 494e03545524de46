// dispatchTwo: the receiving side of the two-player protocol. Each tag's payload is described
// beside its handler; every number read from a peer is checked before it touches a table.
#include <algorithm>

#include "net/message_codec.h"
#include "net/two_player_link.h"
#include "sockets/socket_errors.h"
#include "texts/texts.h"

namespace qel::net {

void TwoPlayerLink::dataArrived() {
    // The data stays buffered until it ends with the terminator; a later arrival completes it.
    // Only the byte that arrived last decides: the buffer may hold megabytes of an unfinished
    // line, and a slow trickle must not copy all of it at every byte.
    if (winsock_.LastByteReceived() != static_cast<unsigned char>(Terminator)) return;
    std::string text;
    try {
        winsock_.GetData(text);
    } catch (const SocketError&) {
        return;
    }
    receiveArrival(text);
}

bool TwoPlayerLink::receiveArrival(std::string_view buffered) {
    if (!isCompleteArrival(buffered)) return false;
    dispatchTwo(buffered);
    return true;
}

void TwoPlayerLink::dispatchTwo(std::string_view text) {
    for (std::string& m : cutMessages(text)) pending_.push_back({std::move(m)});
    drainPending();
}

void TwoPlayerLink::drainPending() {
    // A handler may pump events and so receive more; the queue keeps the arrival order for
    // the messages of this call and of the nested ones alike.
    while (!pending_.empty() && !holding_) {
        const Pending next = std::move(pending_.front());
        pending_.pop_front();
        if (next.peerClosed) endGameAfterPeerLeft();
        else processMessage(next.message);
    }
}

void TwoPlayerLink::releaseHold() {
    if (!holding_) return;
    holding_ = false;
    if (pending_.empty()) return;
    std::weak_ptr<bool> alive = alive_;
    sockets_.reactor().post([this, alive] {
        if (alive.lock()) drainPending();
    });
}

void TwoPlayerLink::queueBufferedMessages() {
    if (winsock_.LastByteReceived() != static_cast<unsigned char>(Terminator)) return;
    std::string text;
    try {
        winsock_.GetData(text);
    } catch (const SocketError&) {
        return;
    }
    for (std::string& m : cutMessages(text)) pending_.push_back({std::move(m)});
}

void TwoPlayerLink::processMessage(const std::string& m) {
    if (m.empty()) return;
    if (isChatLine(m)) handleChatLine(m);
    actOnTags(m);
}

void TwoPlayerLink::handleChatLine(const std::string& m) {
    const bool direct = kind() == ConnectionKind::Direct;
    if (showAddressInChat && direct) appendChatLine("[" + winsock_.RemoteHostIP() + "] " + m);
    else appendChatLine(m);
    if (m.rfind("quit", 0) != 0) return;
    if (direct) {
        // As if the peer had closed the connection.
        if (winsock_.State() == SocketState::Connected) peerClosed();
    } else {
        appendChatLine(text(Tx::OtherPlayerOffline));
        if (kind() == ConnectionKind::GameServer2 && gameServer_) gameServer_->peerQuit();
    }
}

void TwoPlayerLink::actOnTags(const std::string& m) {
    struct TagRule {
        const char* tag;
        bool clientOnly;
        void (*act)(TwoPlayerLink& link, const std::string& m, std::size_t at);
    };
    static const TagRule rules[] = {
        // New game chosen on the server.
        {":sys44120", false, [](TwoPlayerLink& l, const std::string&, std::size_t) { l.peerNewGame(); }},
        // "#" + game digit + "!" + level digit: the peer pressed Continue.
        {":sysGOR2D2", false, [](TwoPlayerLink& l, const std::string& m, std::size_t at) { l.peerGameKind(m, at); }},
        // Suit digit: the Madrasso trump the peer chose.
        {":sysAKZ561", false,
         [](TwoPlayerLink& l, const std::string& m, std::size_t at) {
             if (l.table_.state().dealPending || at >= m.size() || m[at] < '0' || m[at] > '3') return;
             l.peerTrump(m[at] - '0');
         }},
        // 80 digits: the whole deck, over the Game Server only.
        {":sysKR67", false,
         [](TwoPlayerLink& l, const std::string& m, std::size_t at) {
             if (l.kind() != ConnectionKind::GameServer2) return;
             for (int v = 0; v < DeckSize; ++v) l.peerDeckCard(v, payloadValue(m, at + 2 * static_cast<std::size_t>(v), 2));
         }},
        // The peer finished dealing.
        {":sysKGMZ89", false,
         [](TwoPlayerLink& l, const std::string&, std::size_t) {
             if (!l.table_.state().abortFlag) l.flags_.dealDoneReceived = true;
         }},
        // The peer collected a trick and drew.
        {":sysw98OKPRC", false,
         [](TwoPlayerLink& l, const std::string&, std::size_t) {
             if (!l.table_.state().abortFlag) l.peerTrickDone();
         }},
        // Cuts: don't split, turn round the uppermost card, split at a point (2 characters).
        {":sys80140", false, [](TwoPlayerLink& l, const std::string&, std::size_t) { l.peerCut(1, 0); }},
        {":sys80239", false, [](TwoPlayerLink& l, const std::string&, std::size_t) { l.peerCut(2, 0); }},
        {":sys800", false,
         [](TwoPlayerLink& l, const std::string& m, std::size_t at) { l.peerCut(0, payloadValue(m, at, 2)); }},
        // Slot digit + "#" + card: the peer's move.
        {":sys6372", false,
         [](TwoPlayerLink& l, const std::string& m, std::size_t at) {
             const TableState& s = l.table_.state();
             if (!s.abortFlag && !s.dealPending) l.peerMove(m, at);
         }},
        // The peer is ready for this side's cut.
        {":sys78012", false,
         [](TwoPlayerLink& l, const std::string&, std::size_t) {
             if (!l.table_.state().abortFlag) l.flags_.cutReady = true;
         }},
        // The server's first seat, seen from here.
        {":sys44020", true, [](TwoPlayerLink& l, const std::string&, std::size_t) { l.flags_.receivedFirstSeat = 1; }},
        {":sys44021", true, [](TwoPlayerLink& l, const std::string&, std::size_t) { l.flags_.receivedFirstSeat = 0; }},
        // Position (2 digits) + card (2 digits): one card of the server's shuffle.
        {":sysM0109", true,
         [](TwoPlayerLink& l, const std::string& m, std::size_t at) {
             l.peerDeckCard(payloadValue(m, at, 2), payloadValue(m, at + 2, 2));
         }},
        // The server's options: variant, On victory break, View scores, Learn mode.
        {":sys36210", true, [](TwoPlayerLink& l, const std::string&, std::size_t) { l.peerOption(1, 0); }},
        {":sys36211", true, [](TwoPlayerLink& l, const std::string&, std::size_t) { l.peerOption(1, 1); }},
        {":sys36230", true, [](TwoPlayerLink& l, const std::string&, std::size_t) { l.peerOption(3, 0); }},
        {":sys36231", true, [](TwoPlayerLink& l, const std::string&, std::size_t) { l.peerOption(3, 1); }},
        {":sys36240", true, [](TwoPlayerLink& l, const std::string&, std::size_t) { l.peerOption(4, 0); }},
        {":sys36241", true, [](TwoPlayerLink& l, const std::string&, std::size_t) { l.peerOption(4, 1); }},
        {":sys36270", true, [](TwoPlayerLink& l, const std::string&, std::size_t) { l.peerOption(7, 0); }},
        {":sys36271", true, [](TwoPlayerLink& l, const std::string&, std::size_t) { l.peerOption(7, 1); }},
    };
    for (const TagRule& rule : rules) {
        if (rule.clientOnly && isServer_) continue;
        const std::size_t at = findTag(m, rule.tag);
        if (at != std::string::npos) rule.act(*this, m, at);
    }
}

void TwoPlayerLink::peerNewGame() {
    // The table's own New game, without the client's refusal and without sending it back.
    receivingNewGame_ = true;
    table_.newGame();
    receivingNewGame_ = false;
}

void TwoPlayerLink::peerGameKind(const std::string& m, std::size_t at) {
    flags_.peerGameText = payloadText(m, at, 2);
    flags_.peerLevelText = payloadText(m, at + 2, 2);
    flags_.gameKindReceived = true;
    table_.state().gameMismatch = false;
}

void TwoPlayerLink::peerTrump(int suit) {
    // The table takes it only while it waits for the peer's choice.
    table_.trumpChosenByPeer(suit);
}

void TwoPlayerLink::peerDeckCard(int position, int card) {
    // A position or card outside the deck is refused and not counted.
    if (!isCard(position) || !isCard(card)) return;
    flags_.receivedDeck[static_cast<std::size_t>(position)] = static_cast<Card>(card);
    flags_.positionsFilled |= std::uint64_t{1} << position;
    ++flags_.deckMessageCount;
    // The deck is complete when every position has a card and no card is there twice; a
    // stray or repeated message then neither completes it early nor shifts the next one.
    if (flags_.positionsFilled != (std::uint64_t{1} << DeckSize) - 1) return;
    std::array<bool, DeckSize> seen{};
    for (Card c : flags_.receivedDeck) {
        if (!isCard(c) || seen[c]) return;  // a later message for the same position mends it
        seen[c] = true;
    }
    flags_.deckMessageCount = 0;
    flags_.positionsFilled = 0;
    flags_.deckReceived = true;
}

void TwoPlayerLink::peerMove(const std::string& m, std::size_t at) {
    TableState& s = table_.state();
    const int base = s.slotBase(1);
    const int row = s.game == GameKind::Briscola ? 4 : 10;
    int slot = payloadValue(m, at, 2);
    if (s.game != GameKind::Briscola && flags_.peerLevel > 0) {
        // Matched by card: the peer's screen may have sorted its hand differently.
        slot = EmptySlot;
        const std::size_t hash = m.find('#', at);
        if (hash != std::string::npos && hash <= at + 2) {
            const int card = payloadValue(m, hash + 1, 2);
            for (int k = 0; k < row && slot == EmptySlot; ++k)
                if (isCard(card) && s.hands[static_cast<std::size_t>(base + k)] == card) slot = k;
        }
    }
    // A card still held by the opponent that is already in the trick means a repeated move.
    for (int k = 0; k < row; ++k) {
        const Card held = s.hands[static_cast<std::size_t>(base + k)];
        for (int p = 0; p < s.trickCount && p < 4; ++p)
            if (isCard(held) && s.trick[static_cast<std::size_t>(p)] == held) return;
    }
    // Only the opponent's turn takes a move: anything else would overwrite a card of the trick.
    if (s.trickCount >= s.fullTrickSize() || (s.leaderSeat + s.trickCount) % 2 != 1) return;
    s.opponentSlot = static_cast<Card>(std::clamp(slot, 0, 255));
    table_.opponentTurn();
}

void TwoPlayerLink::peerTrickDone() {
    if (flags_.awaitTrickAck) {
        flags_.awaitTrickAck = false;
        table_.afterTrick();
    } else {
        flags_.trickAckReceived = true;
        // This side is still collecting the trick: what the peer sent after its
        // acknowledgement (its New game above all) waits until the trick's end has run here.
        if (collecting_) holding_ = true;
    }
}

void TwoPlayerLink::peerCut(int mode, int point) {
    if (table_.state().abortFlag) return;
    flags_.cutReceived = true;
    flags_.cutReady = true;
    flags_.receivedCutMode = mode;
    flags_.receivedCutPoint = point;
}

void TwoPlayerLink::peerOption(int option, int value) {
    TableState& s = table_.state();
    switch (option) {
    case 1: s.setVariantFromPeer(value); break;
    case 3: s.onVictoryBreak = value != 0; break;
    case 4:
        s.viewScores = value != 0;
        table_.applyScoreView();
        break;
    case 7:
        table_.options().options().op27.checked = value != 0;
        table_.applyLearnModeLabel();
        break;
    default: break;
    }
    table_.scene().changed();
}

} // namespace qel::net

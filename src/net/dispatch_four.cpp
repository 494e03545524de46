// dispatchFour: the receiving side of the four-player protocol. Each tag's payload is
// described beside its handler; every number read from another computer is checked before it
// touches the table. On the server a client's message is relayed to the two other clients;
// a client cannot speak for the server: a message carrying a tag only the server sends is
// neither acted on nor relayed when it comes from a client.
#include <algorithm>
#include <utility>

#include "net/four_player_link.h"
#include "net/lobby.h"
#include "net/message_codec.h"
#include "sockets/socket_errors.h"
#include "texts/texts.h"

namespace qel::net {
namespace {

// Tags only the server sends: seat order and game, first seat, deck, options, New game, the
// connected count.
constexpr std::string_view serverOnlyTags[] = {":sys08038", ":sys08039", ":sys04402", ":sys0M0109", ":sys0362",
                                               ":sys044120", ":sys07898", ":sysKR67"};

bool endsWithQuit(const std::string& m) {
    const auto last = m.find_last_not_of(' ');
    if (last == std::string::npos) return false;
    const std::string t = m.substr(0, last + 1);
    return t.size() >= 5 && t.compare(t.size() - 5, 5, ":quit") == 0;
}

} // namespace

void FourPlayerLink::dataArrived(int i) {
    Socket& socket = *winsock1_[static_cast<std::size_t>(i)];
    std::string text;
    try {
        socket.PeekData(text);
        if (!isCompleteArrival(text)) return;
        socket.GetData(text);
    } catch (const SocketError&) {
        return;
    }
    dispatchFour(i, text);
}

void FourPlayerLink::dispatchFour(int from, std::string_view text) {
    for (std::string& m : cutMessages(text)) pending_.emplace_back(from, std::move(m));
    // A handler may pump events (the window animates a seat's card) and so receive more. What
    // arrives then waits until that message has been acted on: the next seat's card must not
    // be checked against a trick that has not yet counted the card before it.
    if (actingOnMessage_) return;
    actOnPending();
}

void FourPlayerLink::actOnPending() {
    while (!pending_.empty()) {
        auto [sender, m] = std::move(pending_.front());
        pending_.pop_front();
        if (holdBack(sender, m)) continue;
        const bool outer = std::exchange(actingOnMessage_, true);
        processMessage(sender, m);
        actingOnMessage_ = outer;
        releaseHeld();
    }
}

bool FourPlayerLink::refusedFromClient(int from, const std::string& m) const {
    // Through the Game Server the sender is known by its number: only player 1 (from 0) is the server.
    if (viaGameServer() ? from == 0 : (!isServer_ || from < 1 || from > 3)) return false;
    if (m.find(TagPrefix) == std::string::npos) return false;
    for (std::string_view tag : serverOnlyTags)
        if (findTag(m, tag) != std::string::npos) return true;
    // Only the server names the game at Continue; a client sends 9.
    if (const std::size_t at = findTag(m, ":sys0GOR2D2"); at != std::string::npos && payloadValue(m, at, 1) < 9)
        return true;
    return false;
}

void FourPlayerLink::processMessage(int from, const std::string& m) {
    if (m.empty()) return;
    if (refusedFromClient(from, m)) {
        ++refused_;
        return;
    }
    // Relayed first: the other clients learn of it before anything this computer does about it.
    if (isServer_ && table_.state().connectionKind == ConnectionKind::Direct) {
        const bool quits = isChatLine(m) && endsWithQuit(m);
        if (!quits) relayExcept(from, m + "|");
        else {
            handleChatLine(from, m);
            relayExcept(from, m + "|");
            return;
        }
    }
    if (isChatLine(m)) handleChatLine(from, m);
    actOnTags(from, m);
}

void FourPlayerLink::handleChatLine(int from, const std::string& m) {
    const bool direct = table_.state().connectionKind == ConnectionKind::Direct;
    if (showAddressInChat && direct && from >= 1 && from <= 3)
        appendChatLine("[" + winsock1_[static_cast<std::size_t>(from)]->RemoteHostIP() + "] " + m);
    else appendChatLine(m);
    if (!endsWithQuit(m)) return;
    if (viaGameServer()) {
        // One of the four has gone: the game cannot go on, and everybody leaves.
        table_.clearSeatDisplay();
        if (gameServer_) gameServer_->peerQuit();
        return;
    }
    if (isServer_) dropClient(from);
    else table_.clearSeatDisplay();
}

void FourPlayerLink::actOnTags(int from, const std::string& m) {
    struct TagRule {
        const char* tag;
        bool clientOnly;
        void (*act)(FourPlayerLink& link, int from, const std::string& m, std::size_t at);
    };
    using L = FourPlayerLink;
    static const TagRule rules[] = {
        // Name: a client announces itself.
        {":sys08790", false, [](L& l, int from, const std::string& m, std::size_t at) { l.peerName(from, m.substr(at)); }},
        // Count digit: the number of connected players.
        {":sys07898", true,
         [](L& l, int, const std::string& m, std::size_t at) {
             const int n = payloadValue(m, at, 1);
             if (n >= 1 && n <= 4) l.setStatus(qel::text(Tx::ConnectedCount, {{"count", std::to_string(n)}}));
             if (n != 4) l.lobbyComplete_ = false;
         }},
        // New game chosen on the server.
        {":sys044120", true, [](L& l, int, const std::string&, std::size_t) { l.peerNewGame(); }},
        // Game digit (9 from a client) + "!" + level digit: a player pressed Continue.
        {":sys0GOR2D2", false, [](L& l, int, const std::string& m, std::size_t at) { l.peerGameKind(m, at); }},
        // Suit digit + seat digit: a seat's Madrasso trump.
        {":sys0AKZ561", false,
         [](L& l, int, const std::string& m, std::size_t at) {
             if (!l.table_.state().dealPending) l.table_.trumpChosenBySeat(payloadValue(m, at, 1), payloadValue(m, at + 1, 1));
         }},
        // A player collected the trick.
        {":sys0w98OKPRC", false,
         [](L& l, int, const std::string&, std::size_t) {
             if (!l.table_.state().abortFlag) l.peerTrickDone();
         }},
        // Card code (1 or 2 digits) or 99: a card laid on that player's table.
        {":sys09991", false, [](L& l, int, const std::string& m, std::size_t at) { l.peerCard(m, at); }},
        // A player finished dealing.
        {":sys0KGMZ89", false,
         [](L& l, int, const std::string&, std::size_t) {
             if (l.table_.state().abortFlag) return;
             if (++l.flags_.dealDoneCount >= 3) {
                 l.flags_.dealDoneCount = 0;
                 l.flags_.dealDoneReceived = true;
             }
         }},
        // Cuts: don't split, turn round the uppermost card, split at a point (2 characters).
        {":sys080140", false, [](L& l, int, const std::string&, std::size_t) { l.peerCut(1, 0); }},
        {":sys080239", false, [](L& l, int, const std::string&, std::size_t) { l.peerCut(2, 0); }},
        {":sys0800", false, [](L& l, int, const std::string& m, std::size_t at) { l.peerCut(0, payloadValue(m, at, 2)); }},
        // A player is ready for the cut.
        {":sys078012", false, [](L& l, int, const std::string&, std::size_t) { l.peerCutReady(); }},
        // Game digit: the server's game.
        {":sys08039", true,
         [](L& l, int, const std::string& m, std::size_t at) {
             const int g = payloadValue(m, at, 1);
             if (g >= 0 && g <= 2) l.flags_.serverGame = g;
         }},
        // Game + seat + index + entry: the approved seat order, four messages to each client.
        {":sys08038", true, [](L& l, int, const std::string& m, std::size_t at) { l.peerSeat(m, at); }},
        // Seat digit: the first seat of this hand.
        {":sys04402", true,
         [](L& l, int, const std::string& m, std::size_t at) {
             const int seat = payloadValue(m, at, 1);
             if (seat >= 0 && seat <= 3) l.flags_.receivedFirstSeat = seat;
         }},
        // 80 digits: the whole deck, through the Game Server only.
        {":sysKR67", true, [](L& l, int, const std::string& m, std::size_t at) { l.peerDeck(m, at); }},
        // Position (2 digits) + card (2 digits): one card of the server's shuffle.
        {":sys0M0109", true,
         [](L& l, int, const std::string& m, std::size_t at) { l.peerDeckCard(payloadValue(m, at, 2), payloadValue(m, at + 2, 2)); }},
        // The server's options: variant, On victory break, View scores.
        {":sys036210", true, [](L& l, int, const std::string&, std::size_t) { l.peerOption(1, 0); }},
        {":sys036211", true, [](L& l, int, const std::string&, std::size_t) { l.peerOption(1, 1); }},
        {":sys036230", true, [](L& l, int, const std::string&, std::size_t) { l.peerOption(3, 0); }},
        {":sys036231", true, [](L& l, int, const std::string&, std::size_t) { l.peerOption(3, 1); }},
        {":sys036240", true, [](L& l, int, const std::string&, std::size_t) { l.peerOption(4, 0); }},
        {":sys036241", true, [](L& l, int, const std::string&, std::size_t) { l.peerOption(4, 1); }},
    };
    for (const TagRule& rule : rules) {
        if (rule.clientOnly && isServer_) continue;
        const std::size_t at = findTag(m, rule.tag);
        if (at != std::string::npos) rule.act(*this, from, m, at);
    }
}

void FourPlayerLink::peerName(int from, const std::string& raw) {
    const std::string name = cleanPlayerName(raw);
    if (name.empty()) return;
    if (viaGameServer()) {
        peerNameViaServer(from, name);
        return;
    }
    if (!lobby_.addName(from, name) && from >= 1 && from <= 3) earlyNames_[static_cast<std::size_t>(from)] = name;
    lobbyChanged();
    if (!isServer_) return;
    std::string line = name + qel::text(Tx::ChatConnected);
    line.pop_back();  // the terminator of the message form
    if (showAddressInChat && from >= 1 && from <= 3)
        appendChatLine("[" + winsock1_[static_cast<std::size_t>(from)]->RemoteHostIP() + "] " + line);
    else appendChatLine(line);
    broadcastFour(name_ + qel::text(Tx::ChatNameConnected, {{"name", name}}));
}

void FourPlayerLink::peerNewGame() {
    receivingNewGame_ = true;
    table_.newGame();
    receivingNewGame_ = false;
    table_.scene().picIsland.visible = true;
    table_.scene().changed();
}

void FourPlayerLink::peerGameKind(const std::string& m, std::size_t at) {
    const int game = payloadValue(m, at, 1);
    if (game >= 0 && game <= 2) flags_.serverGame = game;
    const std::string level = payloadText(m, at + 1, 2);
    if (!level.empty() && level[0] == '!') flags_.peerLevel = std::min(flags_.peerLevel, std::clamp(payloadValue(level, 1, 1), 0, 3));
    else flags_.peerLevel = 0;
    if (++flags_.gameKindCount >= 3) {
        flags_.gameKindCount = 0;
        flags_.gameKindReceived = true;
    }
}

void FourPlayerLink::peerDeckCard(int position, int card) {
    if (!isCard(position) || !isCard(card)) return;
    flags_.receivedDeck[static_cast<std::size_t>(position)] = static_cast<Card>(card);
    flags_.positionsFilled |= std::uint64_t{1} << position;
    if (++flags_.deckMessageCount <= DeckSize - 1) return;
    flags_.deckMessageCount = 0;
    std::array<bool, DeckSize> seen{};
    bool whole = flags_.positionsFilled == (std::uint64_t{1} << DeckSize) - 1;
    for (Card c : flags_.receivedDeck) {
        if (!isCard(c) || seen[c]) whole = false;
        else seen[c] = true;
    }
    flags_.positionsFilled = 0;
    if (whole) flags_.deckReceived = true;
}

void FourPlayerLink::peerCard(const std::string& m, std::size_t at) {
    TableState& s = table_.state();
    if (s.abortFlag || s.dealPending) return;
    const int c = payloadValue(m, at, 2);
    if (c != 99) {
        // A card already on the table is a repeat: neither laid again nor counted.
        for (int p = 0; p < s.trickCount && p < 4; ++p)
            if (s.trick[static_cast<std::size_t>(p)] == c) return;
        if (!table_.cardFromSeat(c)) return;
        if (s.abortFlag) return;
    }
    if (++flags_.cardCount < 3) return;
    flags_.cardCount = 0;
    table_.cardsAcknowledged();
}

void FourPlayerLink::peerTrickDone() {
    if (++flags_.trickAckCount < 3) return;
    flags_.trickAckCount = 0;
    if (flags_.awaitTrickAck) {
        flags_.awaitTrickAck = false;
        table_.afterTrick();
    } else {
        flags_.trickAckReceived = true;
    }
}

void FourPlayerLink::peerCut(int mode, int point) {
    if (table_.state().abortFlag) return;
    flags_.cutReceived = true;
    flags_.cutReady = true;
    flags_.cutReadyCount = 0;
    flags_.receivedCutMode = mode;
    flags_.receivedCutPoint = point;
}

void FourPlayerLink::peerCutReady() {
    if (table_.state().abortFlag) return;
    if (++flags_.cutReadyCount < 3) return;
    flags_.cutReadyCount = 0;
    flags_.cutReady = true;
}

void FourPlayerLink::peerSeat(const std::string& m, std::size_t at) {
    // Seats are given out once, when the server approves the lobby, before any hand: a seat
    // message after that, or while a hand is under way (even after a count below four), would
    // move this table to another seat with the old seat's cards in hand.
    // (Through the Game Server the join clears noGame, and only player 1 sends seats.)
    if (lobbyComplete_ || (!table_.state().noGame && !viaGameServer())) return;
    const int game = payloadValue(m, at, 1);
    const int seat = payloadValue(m, at + 1, 1);
    const int index = payloadValue(m, at + 2, 1);
    // Every field is checked: a game 0..2, seats 0..3, an entry of printable text.
    if (game < 0 || game > 2 || seat < 0 || seat > 3 || index < 0 || index > 3) return;
    std::string entry = m.substr(std::min(m.size(), at + 3));
    entry.erase(std::remove_if(entry.begin(), entry.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }),
                entry.end());
    if (entry.size() > 80) entry.resize(80);
    TableState& s = table_.state();
    flags_.serverGame = game;
    Scene& scene = table_.scene();
    scene.Karticke.chosen = game;
    scene.Option3.element.enabled = game != static_cast<int>(GameKind::Tressette);
    // Through the Game Server everybody reads all four; the one whose number is index + 1 sits at seat.
    const bool mine = !viaGameServer() || (gameServer_ && gameServer_->playerNumber() == index + 1);
    if (mine) s.mySeat = seat;
    s.seatNames[static_cast<std::size_t>(index)] = entry;
    if (++flags_.seatMessageCount <= 3) return;
    flags_.seatMessageCount = 0;
    s.game = static_cast<GameKind>(game);
    // The approved table starts its hands afresh: a New game before the approval (the server's,
    // after a player left mid-hand) ended the last one with every wait stopped, and this table's
    // Start may not have been pressed since.
    s.abortFlag = false;
    lobbyComplete_ = true;
    setStatus(qel::text(Tx::AllConnected));
    scene.picIsland.visible = false;
    scene.cmdCont.visible = true;
    scene.cmdCont.enabled = true;
    if (fourOutputs.waitingLabelShown) fourOutputs.waitingLabelShown(false);
    scene.changed();
}

void FourPlayerLink::peerOption(int option, int value) {
    TableState& s = table_.state();
    switch (option) {
    case 1: s.setVariantFromPeer(value); break;
    case 3: s.onVictoryBreak = value != 0; break;
    case 4:
        s.viewScores = value != 0;
        table_.applyScoreView();
        break;
    default: break;
    }
    table_.scene().changed();
}

} // namespace qel::net

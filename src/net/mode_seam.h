/*
 * Forwards every NetSeam call to one of two seams, chosen anew on each call from the table's
 * current player mode. Changing the mode therefore redirects later calls without rebuilding
 * anything. The class holds only references, so the state and both seams must outlive it.
 */
#pragma once
// The table's one NetSeam when both the two-player link and the four-player star exist (the
// window): every call goes to the one that serves the current player mode.
#include "engine/net_seam.h"
#include "engine/table_state.h"

namespace qel::net {

class ModeSeam : public NetSeam {
public:
    // Stores references only; nothing is copied or owned here.
    ModeSeam(const TableState& state, NetSeam& two, NetSeam& four) : state_(state), two_(two), four_(four) {}

    // Const queries are redirected too, so their answers change as soon as the player mode does.
    bool connected() const override { return pick().connected(); }
    bool decides() const override { return pick().decides(); }
    bool isClient() const override { return pick().isClient(); }
    bool mayStartHand() const override { return pick().mayStartHand(); }
    int peerLevel() const override { return pick().peerLevel(); }
    void startLobby() override { pick().startLobby(); }
    bool refuseNewGame() override { return pick().refuseNewGame(); }
    void sendNewGame() override { pick().sendNewGame(); }
    void sendFirstSeat(int seat) override { pick().sendFirstSeat(seat); }
    // pick() is evaluated once before each call, so a wait or an exchange runs entirely on the
    // seam chosen at its start, even if the mode changes during it.
    std::optional<GameKind> exchangeGameKind(GameKind own) override { return pick().exchangeGameKind(own); }
    std::optional<int> receiveDeck(std::array<Card, DeckSize>& deck) override { return pick().receiveDeck(deck); }
    void sendDeckCard(int position, Card card) override { pick().sendDeckCard(position, card); }
    void sendDeck(const std::array<Card, DeckSize>& deck) override { pick().sendDeck(deck); }
    void sendOptions() override { pick().sendOptions(); }
    void sendReadyForCut() override { pick().sendReadyForCut(); }
    std::optional<PeerCut> waitForCut(bool iCut) override { return pick().waitForCut(iCut); }
    void sendCut(int kind, int point) override { pick().sendCut(kind, point); }
    void sendDealFinished() override { pick().sendDealFinished(); }
    void waitForPeerDeal() override { pick().waitForPeerDeal(); }
    void clearCutAndDealFlags() override { pick().clearCutAndDealFlags(); }
    bool opponentIsRemote() const override { return pick().opponentIsRemote(); }
    void sendMove(int slot, Card card, bool zero) override { pick().sendMove(slot, card, zero); }
    void sendTrump(int suit) override { pick().sendTrump(suit); }
    void trickCollectionStarting() override { pick().trickCollectionStarting(); }
    bool sendTrickDone(bool last) override { return pick().sendTrickDone(last); }
    void clearTrickAcknowledgement() override { pick().clearTrickAcknowledgement(); }
    void resetHandFlags() override { pick().resetHandFlags(); }
    std::string ownPlayerName() const override { return pick().ownPlayerName(); }
    void announce(const std::string& text) override { pick().announce(text); }
    void announceFromServer(const std::string& text) override { pick().announceFromServer(text); }
    void sendCardLaid(int card) override { pick().sendCardLaid(card); }
    void sendTrumpOfSeat(int suit, int seat) override { pick().sendTrumpOfSeat(suit, seat); }

private:
    // Network4 selects the four-player seam. Every other mode, including ones without a network,
    // falls to the two-player seam.
    NetSeam& pick() const { return state_.playerMode == PlayerMode::Network4 ? four_ : two_; }

    const TableState& state_;
    NetSeam& two_;
    NetSeam& four_;
};

} // namespace qel::net

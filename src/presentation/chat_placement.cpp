/*
 * Decides whether the chat window should show and where it goes. The visibility rule goes through
 * its cases in a fixed order, and the first match wins. ChatPlacer remembers its last target so
 * the same move is not asked for twice.
 */
#include "presentation/chat_placement.h"

namespace qel {

ChatVisibility chatVisibilityFor(const ChatSituation& s) {
    // Nobody to chat with: single player, a two-player game with no connection or partner, or a
    // four-player game with no partner and at most one connected.
    const bool nobodyThere =
        s.playerMode == 0 ||
        (s.playerMode == 1 && !s.gameServerKind && !s.directSocketConnected && !s.partnerJoined) ||
        (s.playerMode == 2 && !s.partnerJoined && s.connectedCount <= 1);
    if (!s.chatWanted && nobodyThere) return s.chatVisible ? ChatVisibility::Hide : ChatVisibility::Keep;
    // If chat is not wanted but someone is there, a chat window that is already visible is left
    // alone rather than hidden.
    if (!s.chatWanted && s.chatVisible) return ChatVisibility::Keep;
    if (s.tableMinimised) return ChatVisibility::Keep;
    if (s.gameServerKind && !s.gameServerPlaying) return ChatVisibility::Keep;
    if (s.chatVisible) return ChatVisibility::Keep;
    return ChatVisibility::Show;
}

std::optional<Rect> ChatPlacer::place(const Rect& tableWindow, bool tableMinimised, bool chatVisible,
                                      bool singlePlayer, int chatWidth, int chatHeight) {
    if (tableMinimised) return std::nullopt;
    if (!chatVisible && singlePlayer) return std::nullopt;
    const Rect target{tableWindow.x + tableWindow.width, tableWindow.y, ChatWindowWidth, ChatWindowHeight};
    const bool sizeRight = chatWidth == ChatWindowWidth && chatHeight == ChatWindowHeight;
    // If the target is unchanged and the window already has the right size, nothing is returned; a
    // minimised or hidden single-player call returns early and keeps the old target.
    if (lastTarget_ && *lastTarget_ == target && sizeRight) return std::nullopt;
    lastTarget_ = target;
    return target;
}

} // namespace qel

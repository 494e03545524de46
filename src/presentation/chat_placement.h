#pragma once
// Where the chat window sits and when it shows: always against the table window's right edge,
// hidden in single-player play and before a network partner is there.
#include <optional>

#include "presentation/window_frame.h"

namespace qel {

inline constexpr int ChatWindowWidth = 162;
inline constexpr int ChatWindowHeight = 389;

// What moveAllForms needs to know about the program's state.
struct ChatSituation {
    bool chatWanted = false;
    bool chatVisible = false;
    bool tableMinimised = false;
    int playerMode = 0;                 // 0 single, 1 network 2 players, 2 network 4 players
    bool directSocketConnected = false; // two players, direct connection
    bool partnerJoined = false;         // a partner joined since the lobby was opened
    int connectedCount = 1;             // four players: computers counted as connected
    bool gameServerKind = false;        // a Game Server connection kind is in use
    bool gameServerPlaying = false;     // play through the Game Server has begun
};

enum class ChatVisibility { Keep, Show, Hide };

// Step 3 and 4 of moveAllForms: whether the chat window should be hidden or shown now.
ChatVisibility chatVisibilityFor(const ChatSituation& s);

// placeChatWindow: remembers the last target so that the window is moved only when needed.
class ChatPlacer {
public:
    // The move to make, or nothing when the chat window stays where it is.
    std::optional<Rect> place(const Rect& tableWindow, bool tableMinimised, bool chatVisible, bool singlePlayer,
                              int chatWidth, int chatHeight);

private:
    std::optional<Rect> lastTarget_;
};

} // namespace qel

#pragma once
// The texts the two-player link writes: chat lines as sent and as shown on the own side, the
// warning about different games, and the names of the games in it.
#include <string>

namespace qel::net {

// The message that goes to the peer (terminator included) and the line shown here.
struct ChatForms {
    std::string message;
    std::string ownLine;
};

// Text typed by a player, or a name, as it may go on the wire: every ":sys" is taken out
// (receivers look for tags anywhere in a line), and so is the terminator "|".
std::string withoutTags(std::string text);

// Typed text over a direct two-player link: "(C)" follows the name while the computer plays
// for this player.
ChatForms typedTextForms(const std::string& name, bool computerInsteadOfYou, const std::string& text);
// Prepared messages and signals carry no "(C)".
ChatForms preparedForms(const std::string& name, const std::string& text);
// Over the Game Server between two players no name is sent: "<< " marks the other player's
// lines, and a prepared message has a blank before its colon.
ChatForms gameServerTypedForms(bool computerInsteadOfYou, const std::string& text);
ChatForms gameServerPreparedForms(bool computerInsteadOfYou, const std::string& text);

// "Briscola", "Tressette", "Madrasso"; "?" for a digit that names no game.
std::string gameName(int digit);

// The lines written into the chat when the two players chose different games.
std::string mismatchWarning(int ownGame, int peerGame);

} // namespace qel::net

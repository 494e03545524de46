#pragma once
// Reading the connection panel's fields, shared by the two- and four-player connections.
#include <string>

#include "net/two_player_link.h"

namespace qel::net {

std::string trimmed(const std::string& text);
// The typed listening port when it is a number in 1..65535, else 0 (the system chooses).
long listeningPort(const PanelChoice& choice);
// The panel's waiting text for the role.
std::string waitingText(bool server);

} // namespace qel::net

#pragma once
// Reading the connection panel's fields, shared by the two- and four-player connections.
#include <string>

#include "net/two_player_link.h"
#include "sockets/socket_control.h"

namespace qel::net {

std::string trimmed(const std::string& text);
// The typed listening port when it is a number in 1..65535, else 0 (the system chooses).
long listeningPort(const PanelChoice& choice);
// The panel's waiting text for the role.
std::string waitingText(bool server);

// A client needs the server's address and port; a server needs neither.
bool panelChoiceComplete(const PanelChoice& choice);
// Opens the side the panel chose on the socket: a server listens on the panel's port (bound to
// listenAddress when it is set), a client connects from a port the system picks. Throws
// SocketError as the socket does.
void openFromPanel(Socket& socket, const PanelChoice& choice, const std::string& listenAddress);
// Closes a socket after a failed open; a failure to close it changes nothing more.
void closeAfterFailure(Socket& socket);

} // namespace qel::net

/*
 * Reads and checks the connection panel's text fields and opens the chosen side of a socket from
 * them.
 */
#include "net/panel_fields.h"

#include <cstdlib>

#include "texts/texts.h"

namespace qel::net {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The typed listening port when it is a number in 1..65535, else 0 (the system chooses).
long listeningPort(const PanelChoice& choice) {
    if (choice.automaticPort) return 0;
    const std::string text = trimmed(choice.listenPort);
    // Length and digits are checked before strtol, so "80x", "-1" or a six-digit number never
    // reach it. "99999" passes this check and then fails the range test, giving 0.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    const long port = std::strtol(text.c_str(), nullptr, 10);
    return port >= 1 && port <= 65535 ? port : 0;
}

std::string waitingText(bool server) {
    // Lines end with CR LF, the server gets an extra line about its addresses, and a blank line
    // comes before the waiting text.
    std::string text = qel::text(Tx::PleaseWaitRunsAs, {{"role", qel::text(server ? Tx::RoleServer : Tx::RoleClient)}}) + "\r\n";
    if (server) text += qel::text(Tx::ServerUsesAddresses) + "\r\n";
    return text + "\r\n" + qel::text(Tx::Waiting);
}

bool panelChoiceComplete(const PanelChoice& choice) {
    return choice.isServer || (!trimmed(choice.address).empty() && !trimmed(choice.port).empty());
}

void openFromPanel(Socket& socket, const PanelChoice& choice, const std::string& listenAddress) {
    if (choice.isServer) {
        const long local = listeningPort(choice);
        // With no listenAddress only the local port is set, and the address is left to the socket.
        if (!listenAddress.empty()) socket.Bind(local, listenAddress);
        else socket.setLocalPort(local);
        socket.Listen();
    } else {
        socket.setLocalPort(0);
        // Address and port are trimmed, so blanks typed around them do not reach Connect.
        socket.Connect(trimmed(choice.address), trimmed(choice.port));
    }
}

void closeAfterFailure(Socket& socket) {
    try {
        // Every exception is swallowed, so a close that throws cannot replace the failure already
        // being handled.
        socket.CloseSck();
    } catch (...) {
    }
}

} // namespace qel::net

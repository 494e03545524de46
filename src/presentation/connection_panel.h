#pragma once
// The connection panel without widgets: the player's name (Chater), server or client (Check1),
// the server's address and port (txtIP, txtPort), the automatic or typed listening port
// (Check2, txtport2), and the texts it shows while a connection is made.
#include <string>

namespace qel {

inline constexpr std::size_t MaxNameCharacters = 12;

struct ConnectionPanel {
    bool visible = false;
    std::string Chater = "Player0000";
    bool Check1 = false;  // "This computer is the server"
    std::string txtIP;
    std::string txtPort;
    bool Check2 = true;  // "Automatic"
    std::string txtport2;
    std::string statusText;   // the panel status label
    std::string waitingText;  // " Please wait until connection is established. ..."
    std::string portShown;    // the port actually listened on, or the client's local port

    // The address frame belongs to a client, the port frame to a server.
    bool addressFrameVisible() const { return !Check1; }
    bool portFrameVisible() const { return Check1; }
    bool listenPortVisible() const { return Check1 && !Check2; }

    // Typing into the name box keeps at most 12 characters (UTF-8 aware).
    void setName(const std::string& typed);
    // "Try UPnP port mapping" and "Automatic" move together.
    void tryUpnpChanged(bool on) { Check2 = on; }
};

} // namespace qel

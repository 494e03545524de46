#pragma once
// Every text the Game Server client shows, in one place until the texts catalogue takes them
// (English; the Croatian beside it where there is one).
namespace qel::gameserver::texts {

inline constexpr const char* connecting = "Connecting...";                 // "Spajanje..."
inline constexpr const char* disconnected = "Disconnected";                // "Odspojen"
inline constexpr const char* gameServer = "Game Server";
inline constexpr const char* publicGame = "* Public Game (2P)";            // "* Javna igra (2P)"
inline constexpr const char* privateGame = "* Private game (2P)";          // "* Privatna igra (2P)"
inline constexpr const char* gameIdLine = "* GameID:";
inline constexpr const char* youAreServer = "* You are the server player. Server player controls the options.";
inline constexpr const char* waitForPlay = "* Wait for other player to join (signal Play).";
inline constexpr const char* youAreClient = "* You are the client player. Server player controls the options.";
inline constexpr const char* peerOfflineTryAgain = "* Other player is offline. You can try again.";
inline constexpr const char* serverClosed = "Game Server is closed!";
inline constexpr const char* serverNotFound = "Game Server not found!";
inline constexpr const char* whereIsServer =
    "Error! I dont't know where Game Server is! Try to install the newest version of QEL Pro.";
inline constexpr const char* noAddressFolder =
    "The Game Server address is not set or not usable. Choose \"Game Server address...\" in the Game Server menu.";
inline constexpr const char* play = "* Play.|";

} // namespace qel::gameserver::texts

/*
 * English and Croatian text pairs for the four-seat table and its lobby, each chosen at its point
 * of use by in(croatian). Every pair is a compile-time constant that points to string literals, so
 * the texts have static storage and can be returned and kept without copying. The blanks and star
 * marks at the start or end belong to each text.
 */
#pragma once
// The texts of the four-seat table and its lobby, English and Croatian side by side, until
// they move into the shared text catalogue.
namespace qel::four_texts {

// Holds two pointers to string literals and owns neither.
struct Pair {
    const char* en;
    const char* hr;
    // Returns the Croatian text for true and the English text for false.
    const char* in(bool croatian) const { return croatian ? hr : en; }
};

inline constexpr Pair hasShuffled{" has shuffled the deck. *", " je promiješao/la karte. *"};
inline constexpr Pair splitting{":* I am splitting the deck. *", ":* Ja siječem. *"};
inline constexpr Pair hasThrown{" has thrown the card.", " je bacio/la kartu."};
inline constexpr Pair myTurnMark{" >> my turn", " >> moj red"};
inline constexpr Pair twoForStronger{":* I have 2 for stronger *", ":* I have 2 for stronger *"};
inline constexpr Pair sevenForLowermost{":* I have 7 for lowermost *", ":* I have 7 for lowermost *"};
inline constexpr Pair takeTwo{":* I take 2 *", ":* I take 2 *"};
inline constexpr Pair takeSevenForTwo{":* I take 7 for 2 *", ":* I take 7 for 2 *"};

// Lobby and connection.
inline constexpr Pair connectedMark{":*connected*", ":*spojen*"};
// Ends with its star mark, unlike countConnected.
inline constexpr Pair connectedSuffix{" connected*", " spojen*"};
inline constexpr Pair countConnected{" connected", " spojena"};
inline constexpr Pair allConnected{"All connected", "Svi spojeni"};
inline constexpr Pair youAreDisconnected{":*You are disconnected*", ":*Odspojeni ste*"};
inline constexpr Pair playerWord{": Player ", ": Igrač "};
inline constexpr Pair disconnectedWord{" disconnected", " odspojen"};
inline constexpr Pair andWord{" and ", " i "};
inline constexpr Pair playingTogether{" are playing together versus ", " igraju zajedno protiv "};
inline constexpr Pair fromServer{"(*from server*)", "(*od servera*)"};
inline constexpr Pair waitForAll{"Wait for all players to join.", "Pričekajte sve ostale igrače."};
inline constexpr Pair waitingApproval{"Waiting for the server's approval...", "Čeka se serverovo odobrenje..."};
inline constexpr Pair disconnected{"Disconnected", "Odspojen"};
inline constexpr Pair errorText{"Error", "Greška"};

} // namespace qel::four_texts

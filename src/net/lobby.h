#pragma once
// The server's lobby list (listHosts): one entry per player, text and tag. New entries go in
// alphabetical order; "Set as" swaps entries in place; after approval an entry's position is
// its player's seat. The tag names the connection (0 is the server itself).
#include <optional>
#include <string>
#include <vector>

namespace qel::net {

struct LobbyEntry {
    std::string text;
    int tag = 0;
    bool operator==(const LobbyEntry&) const = default;
};

class Lobby {
public:
    void clear() { entries_.clear(); }
    // Inserts before the first entry that sorts after the text.
    void insertSorted(const std::string& text, int tag);
    // Appends a blank and the name to the entry with this tag; false when there is none.
    bool addName(int tag, const std::string& name);
    void removeTag(int tag);
    // "Set as" position k: the entry at `selected` changes places with the entry at k.
    bool setAs(int selected, int k);
    std::optional<int> positionOfTag(int tag) const;
    const std::vector<LobbyEntry>& entries() const { return entries_; }
    int size() const { return static_cast<int>(entries_.size()); }

    // Which "Set as" entries a selection allows: the first (connected clients + 1).
    static int setAsChoices(int connectedClients) { return connectedClients + 1; }

private:
    std::vector<LobbyEntry> entries_;
};

// A name as it may stand in the lobby and the chat: printable, without the terminator, at
// most 24 characters (a peer's name is shown, never interpreted).
std::string cleanPlayerName(const std::string& name);

} // namespace qel::net

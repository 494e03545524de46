/*
 * Keeps the lobby entries in a vector whose order is the seat order, and cleans names before they
 * are shown. insertSorted keeps alphabetical order only for the entry it inserts, while setAs
 * swaps entries, so after a swap the list need not be sorted.
 */
#include "net/lobby.h"

#include <algorithm>

namespace qel::net {

void Lobby::insertSorted(const std::string& text, int tag) {
    // Strict > places a new text after any equal ones: inserting "Bob" into ["Ann","Bob"] lands at
    // index 2. The comparison is byte-wise.
    const auto at = std::find_if(entries_.begin(), entries_.end(), [&](const LobbyEntry& e) { return e.text > text; });
    entries_.insert(at, LobbyEntry{text, tag});
}

bool Lobby::addName(int tag, const std::string& name) {
    for (LobbyEntry& e : entries_) {
        if (e.tag != tag) continue;
        // Only the first entry with this tag is changed, even if several share it.
        e.text += " " + name;
        return true;
    }
    return false;
}

void Lobby::removeTag(int tag) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [tag](const LobbyEntry& e) { return e.tag == tag; }),
                   entries_.end());
}

bool Lobby::setAs(int selected, int k) {
    if (selected < 0 || k < 0 || selected >= size() || k >= size()) return false;
    // Swapping leaves every other position as it was, and selected == k swaps an entry with itself
    // and still returns true.
    std::swap(entries_[static_cast<std::size_t>(selected)], entries_[static_cast<std::size_t>(k)]);
    return true;
}

std::optional<int> Lobby::positionOfTag(int tag) const {
    for (int i = 0; i < size(); ++i)
        if (entries_[static_cast<std::size_t>(i)].tag == tag) return i;
    return std::nullopt;
}

std::string cleanPlayerName(const std::string& name) {
    std::string out;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Control characters, DEL and the terminator are dropped before trimming, so a name made
        // only of them comes out empty.
        if (u < 0x20 || u == 0x7f || c == '|') continue;
        out += c;
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    // UTF-8 inside: cut on a character boundary.
    if (out.size() > 24) {
        std::size_t cut = 24;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

} // namespace qel::net

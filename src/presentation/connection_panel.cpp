/*
 * Keeps at most MaxNameCharacters characters of a typed name, counting a UTF-8 lead byte together
 * with its continuation bytes as one character.
 */
#include "presentation/connection_panel.h"

namespace qel {

void ConnectionPanel::setName(const std::string& typed) {
    std::size_t characters = 0, end = 0;
    while (end < typed.size() && characters < MaxNameCharacters) {
        ++end;
        while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) ++end;
        ++characters;
    }
    Chater = typed.substr(0, end);
}

} // namespace qel

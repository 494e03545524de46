/*
 * Parses buffered Game Server replies without keeping state: replyState decides whether to wait,
 * fail or go on, pieceRecords cuts a good piece after its marker into records, and readRecordTags
 * pulls the server's tags and the fetched message from one record. Status and marker are matched
 * ignoring case; tag names only as written.
 */
#include "gameserver/reply_reader.h"

#include <cctype>

namespace qel::gameserver {
namespace {

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool contains(std::string_view text, std::string_view what) { return text.find(what) != std::string_view::npos; }

// The rest of a record after tag, or nullopt when the tag is absent.
std::optional<std::string_view> after(std::string_view record, std::string_view tag) {
    const auto at = record.find(tag);
    if (at == std::string_view::npos) return std::nullopt;
    return record.substr(at + tag.size());
}

// The number of the leading digits (at most 18 of them); no digit gives 0.
std::int64_t leadingNumber(std::string_view text) {
    std::int64_t v = 0;
    // Stopping at 18 digits keeps v below 10^18, inside int64.
    for (std::size_t i = 0; i < text.size() && i < 18 && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        v = v * 10 + (text[i] - '0');
    return v;
}

} // namespace

ReplyState replyState(std::string_view buffered) {
    const std::string u = upper(buffered);
    // A status other than 200 OK is reported as soon as its line is buffered, without waiting for
    // the terminator.
    if (contains(u, "HTTP/") && !contains(u, "200 OK")) return ReplyState::BadStatus;
    // Text holding no "HTTP/" yet, such as "x|", also passes as complete; pieceRecords then
    // rejects it for lacking "200 OK".
    if (buffered.empty() || buffered.back() != '|') return ReplyState::Incomplete;
    return ReplyState::Complete;
}

std::optional<std::vector<std::string>> pieceRecords(std::string_view piece, std::string_view marker) {
    const std::string u = upper(piece);
    if (!contains(u, "200 OK")) return std::nullopt;
    const auto at = u.find(upper(marker));
    if (at == std::string::npos) return std::nullopt;
    // The offset found in the upper-cased copy is used on the original piece, since toupper keeps
    // every character in its place.
    std::string_view rest = piece.substr(at + marker.size());
    std::vector<std::string> records;
    while (!rest.empty()) {
        // Records end with "@\n"; the last may lack it and then runs to the end of the piece.
        const auto end = rest.find("@\n");
        records.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 2);
    }
    return records;
}

RecordTags readRecordTags(std::string_view record) {
    // The fetched message stands last, after ":sysNAR": the other player's text is never read
    // as the server's own tags.
    const auto narAt = record.find(":sysNAR");
    const std::string_view head = record.substr(0, narAt);
    RecordTags t;
    if (auto r = after(head, ":sysgameID")) t.gameId = std::string(r->substr(0, 7));
    if (auto r = after(head, ":sysregpon")) t.watchdogPeriod = static_cast<int>(leadingNumber(r->substr(0, 7)));
    if (auto r = after(head, ":sysmaxpon")) t.watchdogMaximum = static_cast<int>(leadingNumber(r->substr(0, 7)));
    if (auto r = after(head, ":sysplayer_number"); r && !r->empty() && (*r)[0] > '0' && (*r)[0] <= '9')
        t.playerNumber = (*r)[0] - '0';
    if (auto r = after(head, ":sysgamecode")) t.passcode = std::string(r->substr(0, 33));
    if (auto r = after(head, ":sys15Por")) t.closing = std::string(*r);
    if (auto r = after(head, ":sys14Por")) t.notice = std::string(*r);
    if (auto r = after(head, ":sys78put")) t.acknowledged = leadingNumber(*r);
    const auto get = after(head, ":sys69get");
    if (narAt != std::string_view::npos && get) {
        t.messageNumber = leadingNumber(*get);
        // The 7 skips ":sysNAR" itself; the "|" restores the terminator removed when the reply was
        // cut into pieces.
        t.message = std::string(record.substr(narAt + 7)) + "|";
    }
    return t;
}

} // namespace qel::gameserver

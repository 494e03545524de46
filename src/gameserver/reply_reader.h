#pragma once
// Reading a Game Server reply as it is buffered: whether it is complete, whether it is a good
// one, and the records and reply tags in it. Pure functions over text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel::gameserver {

enum class ReplyState {
    Incomplete,  // not ended by "|" yet: wait for more
    BadStatus,   // an HTTP status other than 200 OK
    Complete,
};

// What the buffered text is so far.
ReplyState replyState(std::string_view buffered);

// One piece of a complete reply (cut at "|"): its records when the piece holds "200 OK" and
// the marker; nullopt when the piece is bad (the rest of the reply is then ignored).
std::optional<std::vector<std::string>> pieceRecords(std::string_view piece, std::string_view marker);

// The reply tags of one record, each read as the client reads it.
struct RecordTags {
    std::optional<std::string> gameId;      // next 7 characters
    std::optional<int> watchdogPeriod;      // value of the next 7 characters
    std::optional<int> watchdogMaximum;
    std::optional<int> playerNumber;        // one digit above "0"
    std::optional<std::string> passcode;    // next 33 characters (fewer at the end)
    std::optional<std::string> closing;     // ":sys15Por": the rest of the record
    std::optional<std::string> notice;      // ":sys14Por": the rest of the record
    std::optional<std::int64_t> acknowledged;  // ":sys78put"
    std::optional<std::int64_t> messageNumber; // ":sys69get", together with message
    std::optional<std::string> message;        // after ":sysNAR", terminator added
};
RecordTags readRecordTags(std::string_view record);

} // namespace qel::gameserver

#pragma once
// The address file: where the Game Server of a mode is, or a notice, or the year it closes.
// Also the setting that says where the address files themselves are served from.
#include <optional>
#include <string>
#include <string_view>

namespace qel::gameserver {

struct Endpoint {
    std::string host;
    long port = 80;
    bool resolveOnce = false;
    std::string scriptPath;
    char method = 'G';        // 'P' or 'p': POST, anything else GET
    std::string version = "1.0";
    bool post() const { return method == 'P' || method == 'p'; }
};

enum class RecordKind { Notice, Closing, Address, Other };

// What a record of an address file is, checked in this order: a notice ("#" anywhere), a
// closing year ("{" year "}"), an address ("Shttp://" and "$"), anything else.
RecordKind classifyRecord(std::string_view record);
// The notice text: the record from its second character on.
std::string noticeText(std::string_view record);
// The year between "{" and "}", when there are digits.
std::optional<int> closingYear(std::string_view record);
// "S" "http://" host [":" port ["="]] "$" path "!" method version ["{" year "}"]. A port that
// is no number in 1..65535 makes the record unusable.
std::optional<Endpoint> parseAddressRecord(std::string_view record);

// The location setting: "http://host[:port][/folder/]". The address file of a mode is fetched
// from it with the absolute URL; port 80 when none is given.
struct AddressFolder {
    std::string host;
    long port = 80;
    std::string url;  // normalised, ending with "/"
};
std::optional<AddressFolder> parseAddressFolder(std::string_view setting);

} // namespace qel::gameserver

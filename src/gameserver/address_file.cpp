/*
 * Parses address-file records and the setting that says where address files are served.
 * classifyRecord sorts a record; noticeText and closingYear read the first two kinds, and
 * parseAddressRecord splits an address into an Endpoint. parseAddressFolder turns the setting into
 * a host, a port and a normalised URL. Hosts and ports from both pass the same two checks, and any
 * failing part makes the whole result empty.
 */
#include "gameserver/address_file.h"

namespace qel::gameserver {
namespace {

std::optional<long> portNumber(std::string_view digits) {
    // Five digits at most keep v small before the 1..65535 check: "0", "70000" and "123456" all
    // fail.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    long v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > 65535) return std::nullopt;
    return v;
}

bool isHostText(std::string_view host) {
    // Only letters, digits, dot, hyphen and underscore, at most 253 of them: no blanks, colons or
    // slashes.
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

} // namespace

RecordKind classifyRecord(std::string_view record) {
    // Order matters: a record holding '#' is a notice even if it also carries an address or a
    // year.
    if (record.find('#') != std::string_view::npos) return RecordKind::Notice;
    if (closingYear(record)) return RecordKind::Closing;
    if (record.find("Shttp://") != std::string_view::npos && record.find('$') != std::string_view::npos)
        return RecordKind::Address;
    return RecordKind::Other;
}

// An empty or one-character record gives empty text.
std::string noticeText(std::string_view record) { return record.size() > 1 ? std::string(record.substr(1)) : std::string(); }

std::optional<int> closingYear(std::string_view record) {
    const auto open = record.find('{');
    if (open == std::string_view::npos) return std::nullopt;
    const auto close = record.find('}', open);
    // One to five characters between the braces: "{}" and "{123456}" fail, and "{12}" gives 12.
    if (close == std::string_view::npos || close == open + 1 || close - open > 6) return std::nullopt;
    int year = 0;
    for (char c : record.substr(open + 1, close - open - 1)) {
        if (c < '0' || c > '9') return std::nullopt;
        year = year * 10 + (c - '0');
    }
    return year;
}

std::optional<Endpoint> parseAddressRecord(std::string_view record) {
    const auto start = record.find("Shttp://");
    if (start == std::string_view::npos) return std::nullopt;
    const auto hostAt = start + 8;
    const auto dollar = record.find('$', hostAt);
    if (dollar == std::string_view::npos) return std::nullopt;
    Endpoint e;
    std::string_view host = record.substr(hostAt, dollar - hostAt);
    const auto colon = host.find(':');
    if (colon != std::string_view::npos) {
        std::string_view rest = host.substr(colon + 1);
        // An '=' anywhere after the colon sets resolveOnce; the port is the digits up to the first
        // non-digit, so ":8080=" gives 8080. Without a colon the port stays 80.
        e.resolveOnce = rest.find('=') != std::string_view::npos;
        const auto digitsEnd = rest.find_first_not_of("0123456789");
        const auto port = portNumber(rest.substr(0, digitsEnd));
        if (!port) return std::nullopt;
        e.port = *port;
        host = host.substr(0, colon);
    }
    if (!isHostText(host)) return std::nullopt;
    e.host = std::string(host);
    // The first '!' after the '$' ends the path.
    const auto bang = record.find('!', dollar);
    if (bang == std::string_view::npos) return std::nullopt;
    e.scriptPath = std::string(record.substr(dollar + 1, bang - dollar - 1));
    // The path goes into the request line: no blanks or control characters.
    if (e.scriptPath.empty() || e.scriptPath[0] != '/') return std::nullopt;
    for (char c : e.scriptPath)
        if (static_cast<unsigned char>(c) <= ' ' || c == 127) return std::nullopt;
    // A '!' with nothing after it leaves no method letter.
    if (bang + 1 >= record.size()) return std::nullopt;
    e.method = record[bang + 1];
    // The version is everything after the method letter up to an optional '{', and only "1.0" or
    // "1.1" pass: "!G1.1{12}" gives method G and version 1.1, while "!G1.1x" fails.
    std::string_view version = record.substr(bang + 2);
    const auto brace = version.find('{');
    if (brace != std::string_view::npos) version = version.substr(0, brace);
    if (version != "1.0" && version != "1.1") return std::nullopt;
    e.version = std::string(version);
    return e;
}

std::optional<AddressFolder> parseAddressFolder(std::string_view setting) {
    while (!setting.empty() && setting.front() == ' ') setting.remove_prefix(1);
    while (!setting.empty() && setting.back() == ' ') setting.remove_suffix(1);
    const std::string_view scheme = "http://";
    // The scheme is optional.
    if (setting.substr(0, scheme.size()) == scheme) setting.remove_prefix(scheme.size());
    const auto slash = setting.find('/');
    std::string_view authority = setting.substr(0, slash);
    // Without a slash the path is "/"; with one, the path keeps its leading slash.
    std::string_view path = slash == std::string_view::npos ? std::string_view("/") : setting.substr(slash);
    AddressFolder f;
    const auto colon = authority.find(':');
    if (colon != std::string_view::npos) {
        // Here the port must be digits only, unlike in an address record, where text after the
        // digits is allowed.
        const auto port = portNumber(authority.substr(colon + 1));
        if (!port) return std::nullopt;
        f.port = *port;
        authority = authority.substr(0, colon);
    }
    if (!isHostText(authority)) return std::nullopt;
    for (char c : path)
        if (static_cast<unsigned char>(c) <= ' ' || c == 127 || c == '?' || c == '#') return std::nullopt;
    f.host = std::string(authority);
    f.url = "http://" + f.host + (f.port == 80 ? "" : ":" + std::to_string(f.port)) + std::string(path);
    if (f.url.back() != '/') f.url += '/';
    return f;
}

} // namespace qel::gameserver

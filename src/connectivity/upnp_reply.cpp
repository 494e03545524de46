/*
 * Parses the router's replies as plain text. A discovery reply is first checked by its status
 * line. Its LOCATION header is then split into host, port and path. The device description is
 * searched for each service name, and the control URL that follows it is taken. The helpers at the
 * top do case-insensitive search, blank trimming and the character checks that each host, path and
 * URL must pass before it goes into a request. No state is shared: each function reads only the
 * text it is given and returns empty or nothing when a piece is missing or unusable.
 */
#include "connectivity/upnp_reply.h"

#include <algorithm>
#include <cctype>

namespace qel::connectivity {
namespace {

// Both casts go through unsigned char because std::tolower and std::toupper take an int that must
// be representable as unsigned char or EOF, and a plain char above 0x7f can be negative.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Gives the offset of the first case-insensitive match of name at or after from, or npos. An empty
// name gives npos rather than a match at from, and a from past the end gives npos instead of an
// out-of-range iterator.
std::size_t findIgnoringCase(std::string_view text, std::string_view name, std::size_t from = 0) {
    if (name.empty() || from > text.size()) return std::string_view::npos;
    const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), name.begin(), name.end(),
                                [](char a, char b) { return lower(a) == lower(b); });
    // The offset is counted from the start of text, not from from, so it can be used with text
    // directly.
    return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

// Only spaces and tabs count as blanks. Carriage returns and line feeds are kept, so callers
// remove them first where a value ends a line.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Text that goes into a request line or header must be printable and free of blanks, so
// that a reply cannot add lines of its own to the requests built from it.
bool safeForRequest(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Each byte from 0x21 to 0x7e passes. Space, CR, LF and other control bytes, DEL and bytes
        // above 0x7e fail. An empty text passes, because all_of over nothing is true.
        return u > 0x20 && u < 0x7f;
    });
}

bool validHost(std::string_view host) {
    // The length limits and the printable check come first. The second pass then allows only
    // letters, digits, dots, hyphens and underscores, so brackets, colons and any other sign make
    // the host unusable.
    if (host.empty() || host.size() > MaxHostLength || !safeForRequest(host)) return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == '_';
    });
}

} // namespace

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    return findIgnoringCase(text, part) != std::string_view::npos;
}

// Each entity gets a full pass over the text, building a new string and swapping it in, before the
// next entity is looked for. For example, "&quot;a&quot;" comes out as "a" in double quotes on the
// fourth pass.
std::string replaceEntities(std::string_view text) {
    std::string out(text);
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> entities = {{
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"},
    }};
    for (const auto& [entity, plain] : entities) {
        std::string replaced;
        replaced.reserve(out.size());
        std::size_t at = 0;
        // Searching resumes in out just after the matched entity, so nothing already copied into
        // replaced is scanned again in the same pass.
        for (std::size_t hit; (hit = out.find(entity, at)) != std::string::npos; at = hit + entity.size()) {
            replaced.append(out, at, hit - at);
            replaced.append(plain);
        }
        // The tail after the last match is appended; when nothing matched, this is the whole text.
        replaced.append(out, at, std::string::npos);
        out.swap(replaced);
    }
    return out;
}

// Only the text before the first line feed is tested, upper-cased first, so "http/1.1 200 ok"
// passes. A reply with no line feed fails. Both words may sit anywhere in that line.
bool passesStatusTest(std::string_view reply) {
    const std::size_t lineEnd = reply.find('\n');
    if (lineEnd == std::string_view::npos) return false;
    std::string first(reply.substr(0, lineEnd));
    std::transform(first.begin(), first.end(), first.begin(), upper);
    return first.find("HTTP") != std::string::npos && first.find("200 OK") != std::string::npos;
}

// For "<controlURL>/ctl/IP</controlURL>", the name match starts inside the tag and the next '>'
// closes it. The text up to the next '<' gives "/ctl/IP". With no '<' after it, the rest of the
// text is taken.
std::string valueOf(std::string_view text, std::string_view name) {
    const std::size_t at = findIgnoringCase(text, name);
    if (at == std::string_view::npos) return {};
    const std::size_t open = text.find('>', at + name.size());
    if (open == std::string_view::npos) return {};
    const std::size_t close = text.find('<', open + 1);
    const std::string_view value =
        close == std::string_view::npos ? text.substr(open + 1) : text.substr(open + 1, close - open - 1);
    return std::string(trimmed(value));
}

// Takes one to five digits after trimming blanks. Longer texts are refused before the loop, so
// value stays at most 99999 and cannot overflow. Zero, anything above 65535, a sign or any other
// non-digit gives nothing.
std::optional<long> portNumber(std::string_view text) {
    text = trimmed(text);
    if (text.empty() || text.size() > 5) return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    return value;
}

std::optional<DescriptionLocation> parseDiscoveryReply(std::string_view reply) {
    if (!passesStatusTest(reply)) return std::nullopt;
    const std::size_t at = findIgnoringCase(reply, "LOCATION:");
    if (at == std::string_view::npos) return std::nullopt;
    // 9 is the length of "LOCATION:"; the header name is matched ignoring case, and only its first
    // occurrence is read.
    std::string_view line = reply.substr(at + 9);
    line = line.substr(0, line.find('\n'));
    std::string value;
    for (char c : line)
        if (c != '\r') value += c;
    std::string_view location = trimmed(value);
    const std::size_t scheme = findIgnoringCase(location, "http://");
    // The scheme is removed with everything before it, wherever its first match lies in the value.
    // A value without it is read as host[:port]/path as it stands.
    if (scheme != std::string_view::npos) location.remove_prefix(scheme + 7);
    const std::size_t slash = location.find('/');
    // A location with no '/' after the host has no path and makes the whole reply unusable.
    if (slash == std::string_view::npos) return std::nullopt;
    DescriptionLocation found;
    found.path = std::string(location.substr(slash));
    // The path runs from the first '/' to the end of the line. It must fit MaxPathLength and pass
    // the printable check, because it is copied into the GET request line.
    if (found.path.size() > MaxPathLength || !safeForRequest(found.path)) return std::nullopt;
    const std::string_view hostPort = location.substr(0, slash);
    // Only the first colon splits host from port. Without a colon, the port keeps the struct's
    // default of 80.
    const std::size_t colon = hostPort.find(':');
    found.host = std::string(hostPort.substr(0, colon));
    if (!validHost(found.host)) return std::nullopt;
    if (colon != std::string_view::npos) {
        // A colon followed by nothing, or by anything that is not a port from 1 to 65535, refuses
        // the whole reply rather than falling back to port 80.
        const auto port = portNumber(hostPort.substr(colon + 1));
        if (!port) return std::nullopt;
        found.port = *port;
    }
    return found;
}

// Each service name, in ServiceNames order, is searched from the start of the description. The
// first controlURL after that name's first mention is taken. A service never mentioned leaves its
// entry empty. An over-long or unprintable URL is cleared, so each entry is either usable in a
// request line or empty.
std::array<std::string, 2> parseControlUrls(std::string_view description) {
    std::array<std::string, 2> urls;
    for (std::size_t i = 0; i < ServiceNames.size(); ++i) {
        const std::size_t at = findIgnoringCase(description, ServiceNames[i]);
        if (at == std::string_view::npos) continue;
        std::string url = valueOf(description.substr(at), "controlURL");
        if (url.size() > MaxPathLength || !safeForRequest(url)) url.clear();
        urls[i] = url;
    }
    return urls;
}

} // namespace qel::connectivity

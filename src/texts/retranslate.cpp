/*
 * Recovers which catalogue entry produced an on-screen string by matching the string against every
 * English and Croatian pattern and capturing the placeholder values. It then rebuilds that entry's
 * text in the target language with the same values.
 */
#include "texts/retranslate.h"

#include <map>

#include "texts/texts.h"

namespace qel {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// Matches the whole of `shown` against `pattern`, each {name} standing for a non-empty run;
// the first placeholder takes as little as it can, then the rest must fit.
bool matches(std::string_view pattern, std::string_view shown, Values& values) {
    const std::size_t open = pattern.find('{');
    // A '{' with no '}' after it makes the whole pattern compare as plain text.
    const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open + 1);
    if (close == std::string_view::npos) return pattern == shown;
    const std::string_view literal = pattern.substr(0, open);
    if (shown.substr(0, literal.size()) != literal) return false;
    const std::string_view name = pattern.substr(open + 1, close - open - 1);
    const std::string_view rest = pattern.substr(close + 1);
    shown.remove_prefix(literal.size());
    // Tries the shortest value first: "{count} connected" against "3 connected" binds count to "3"
    // at length 1.
    for (std::size_t length = 1; length <= shown.size(); ++length) {
        const std::string_view value = shown.substr(0, length);
        const auto known = values.find(name);
        // A name bound earlier in the pattern must take the same value again.
        if (known != values.end() && known->second != value) continue;
        // Working on a copy keeps a failed branch from leaving its bindings behind.
        Values attempt = values;
        attempt[std::string(name)] = std::string(value);
        if (matches(rest, shown.substr(length), attempt)) {
            values = std::move(attempt);
            return true;
        }
    }
    return false;
}

std::string filled(std::string_view pattern, const Values& values) {
    std::string out(pattern);
    for (const auto& [name, value] : values) {
        const std::string marker = "{" + name + "}";
        // The search resumes after the inserted value, so a value that contains its own marker is
        // not replaced again.
        for (std::size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at + value.size()))
            out.replace(at, marker.size(), value);
    }
    return out;
}

} // namespace

std::string retranslated(std::string_view shown, Language to) {
    if (shown.empty()) return {};
    // Texts without placeholders first: "{count} connected" must not claim a plain text.
    for (bool withPlaceholders : {false, true}) {
        for (const TextEntry& e : allTexts()) {
            // Both languages are tried, so a string shown in either one is found; the first entry
            // that fits wins.
            for (const char* pattern : {e.english, e.croatian}) {
                const bool has = std::string_view(pattern).find('{') != std::string_view::npos;
                if (has != withPlaceholders) continue;
                Values values;
                if (!matches(pattern, shown, values)) continue;
                return filled(to == Language::Croatian ? e.croatian : e.english, values);
            }
        }
    }
    return std::string(shown);
}

} // namespace qel

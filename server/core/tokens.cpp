/*
 * Draws random tokens from one shared random device under a lock. It also checks request values:
 * letters and digits only, the exact game-id length, passcodes of 1 to 33 characters, and decimal
 * numbers of up to nine digits.
 */
#include "core/tokens.h"

#include <mutex>
#include <random>

namespace qel::gs {

std::string randomToken(std::size_t length) {
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mutex mutex;
    static std::random_device source;  // getrandom() on Linux: unpredictable ids and passcodes
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string token(length, ' ');
    // Serialises use of the single static random device across server threads.
    std::lock_guard lock(mutex);
    for (char& c : token) c = alphabet[pick(source)];
    return token;
}

bool isAlphanumeric(std::string_view text) {
    for (char c : text) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!ok) return false;
    }
    return true;
}

bool isGameId(std::string_view text) { return text.size() == GameIdLength && isAlphanumeric(text); }

bool isPasscode(std::string_view text) { return !text.empty() && text.size() <= 33 && isAlphanumeric(text); }

std::optional<std::int64_t> smallNumber(std::string_view text) {
    // Nine digits at most keeps v below one billion, so the accumulation cannot overflow. Leading
    // zeros are accepted.
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace qel::gs

/*
 * Reads and writes the settings as text through a SettingsStore. Numbers are parsed as 16-bit
 * integers and flags as "-1" or "True". readAppSettings reads every key and brings each value into
 * its allowed range, so callers get usable values even from an edited or outdated store.
 */
#include "presentation/app_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace qel {

namespace {

// Strips spaces, tabs, CR and LF from both ends; a value made only of these becomes empty.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Lengths are compared first, then each byte without regard to ASCII case, so "TRUE" and "true"
// both match "True".
bool equalsIgnoringCase(const std::string& a, const char* b) {
    const std::string lower(b);
    if (a.size() != lower.size()) return false;
    return std::equal(a.begin(), a.end(), lower.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Inclusive range check; a value outside it is replaced by fallback.
int inRange(int value, int low, int high, int fallback) { return value >= low && value <= high ? value : fallback; }

} // namespace

// A missing key gives fallback, but a present value that does not parse gives 0. For example, "
// +12 " gives 12, while "12a", "" and "+" give 0.
std::int16_t readNumberSetting(const SettingsStore& store, const std::string& key, std::int16_t fallback) {
    const auto value = store.read(key);
    if (!value) return fallback;
    const std::string text = trimmed(*value);
    int number = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, number);
    // begin == end catches an empty value and a lone "+" left after the sign was skipped.
    if (ec != std::errc() || ptr != end || begin == end) return 0;
    if (number < -32768 || number > 32767) return 0;
    return static_cast<std::int16_t>(number);
}

std::string readTextSetting(const SettingsStore& store, const std::string& key, const std::string& fallback) {
    return store.read(key).value_or(fallback);
}

bool readFlagSetting(const SettingsStore& store, const std::string& key, bool fallback) {
    const auto value = store.read(key);
    if (!value) return fallback;
    const std::string text = trimmed(*value);
    // After trimming, " -1 " is on, while "1" or "yes" is off.
    return text == "-1" || equalsIgnoringCase(text, "True");
}

void saveTextSetting(SettingsStore& store, const std::string& key, const std::string& text) { store.write(key, text); }

void saveNumberSetting(SettingsStore& store, const std::string& key, int value) {
    store.write(key, std::to_string(value));
}

// Writes -1 and 0, the forms readFlagSetting reads back as on and off.
void saveFlagSetting(SettingsStore& store, const std::string& key, bool on) { saveNumberSetting(store, key, on ? -1 : 0); }

std::string defaultCustomPicture(const std::string& programFolder) {
    return programFolder + "/Background/Custom.jpg";
}

bool isDeckIndex(int index) { return index == 0 || (index >= 2 && index <= 10) || (index >= 12 && index <= 16); }

AppSettings readAppSettings(const SettingsStore& store, const std::string& programFolder) {
    AppSettings s;
    // Lang is read with fallback -1 only to tell whether the key exists. A stored value that does
    // not parse reads as 0, so it does not count as a first run.
    const int firstLang = readNumberSetting(store, "Lang", -1);
    s.firstRun = firstLang == -1;
    s.lang = inRange(readNumberSetting(store, "Lang", 1), 0, 1, 1);
    const int resolution = readNumberSetting(store, "Resolution", 6);
    // Only 0 to 4 are kept; anything else, including a missing key, becomes 6.
    s.resolution = (resolution >= 0 && resolution <= 4) ? resolution : 6;
    const int deck = readNumberSetting(store, "Deck", 0);
    s.deck = isDeckIndex(deck) ? deck : 0;
    const int background = readNumberSetting(store, "Background", 0);
    // A stored 2 (an entry that no longer exists) and anything unknown read as "Wood 1".
    s.background = (background == 1 || background == BackgroundCustom) ? background : 0;
    s.customPic = readTextSetting(store, "Custompic", defaultCustomPicture(programFolder));
    s.stretch = readFlagSetting(store, "Stre", true);
    s.bright = readFlagSetting(store, "Brightf2", false);
    s.transparentChat = readFlagSetting(store, "Transp", true);
    s.sound = readFlagSetting(store, "Sound", true);
    s.shuffleAnimation = readFlagSetting(store, "Shuffle", true);
    s.sortAnimation = readFlagSetting(store, "SortAnim", false);
    s.sortCards = readFlagSetting(store, "Sort", true);
    s.tooltips = readFlagSetting(store, "Tooltips", false);
    s.counterClockwise = readFlagSetting(store, "Clockwise", false);
    s.showIpAddresses = readFlagSetting(store, "Ipad", false);
    s.viewScores = readFlagSetting(store, "View_scores", false);
    s.onVictoryBreak = readFlagSetting(store, "On_victory", true);
    s.briscolaType = inRange(readNumberSetting(store, "Briscola_type", 0), 0, 1, 0);
    s.tressetteType = inRange(readNumberSetting(store, "Tressette_type", 0), 0, 1, 0);
    s.tryUpnp = readFlagSetting(store, "tpnp", true);
    s.wen = inRange(readNumberSetting(store, "Wen", 0), 0, 3, 0);
    // The struct's own initial value serves as the fallback, so a missing key keeps the built-in
    // address.
    s.upnpSearch = readTextSetting(store, "UpnpSearch", s.upnpSearch);
    s.publicAddressPage = readTextSetting(store, "IpPage", s.publicAddressPage);
    s.homePage = readTextSetting(store, "HomePage", s.homePage);
    return s;
}

} // namespace qel

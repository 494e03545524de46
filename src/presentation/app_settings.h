#pragma once
// The stored settings of the table window: the reading and writing rules of the store and
// every key with its default. On/off values are written "-1" and "0".
#include <cstdint>
#include <string>

#include "engine/settings_store.h"

namespace qel {

// A missing key gives the default; a text that is not a 16-bit number gives 0.
std::int16_t readNumberSetting(const SettingsStore& store, const std::string& key, std::int16_t fallback);
std::string readTextSetting(const SettingsStore& store, const std::string& key, const std::string& fallback);
// "-1" and "True" are on, anything else present is off; a missing key gives the default.
bool readFlagSetting(const SettingsStore& store, const std::string& key, bool fallback);

void saveTextSetting(SettingsStore& store, const std::string& key, const std::string& text);
void saveNumberSetting(SettingsStore& store, const std::string& key, int value);
void saveFlagSetting(SettingsStore& store, const std::string& key, bool on);

// Background entries: "Wood 1" 0, "Wood 2" 1, "Custom" 3.
inline constexpr int BackgroundCustom = 3;

// Every stored setting as read at start-up, already brought into range.
struct AppSettings {
    int lang = 1;             // 0 Croatian, 1 English
    bool firstRun = true;     // "Lang" was never stored
    int resolution = 6;
    int deck = 0;
    int background = 0;
    std::string customPic;
    bool stretch = true;      // "Stre"
    bool bright = false;      // "Brightf2"
    bool transparentChat = true;  // "Transp"
    bool sound = true;
    bool shuffleAnimation = true;  // "Shuffle"
    bool sortAnimation = false;    // "SortAnim"
    bool sortCards = true;         // "Sort"
    bool tooltips = false;
    bool counterClockwise = false;  // "Clockwise"
    bool showIpAddresses = false;   // "Ipad"
    bool viewScores = false;        // "View_scores"
    bool onVictoryBreak = true;     // "On_victory"
    int briscolaType = 0;
    int tressetteType = 0;
    bool tryUpnp = true;            // "tpnp"
    int wen = 0;
    // Where the router search goes ("UpnpSearch", host:port) and the page that shows the
    // caller's public address ("IpPage"); tests point both at loopback.
    std::string upnpSearch = "255.255.255.255:1900";
    std::string publicAddressPage = "https://ifconfig.me/";
    // The product's home page ("HomePage"), opened in the browser from the "Game" menu.
    std::string homePage = "https://qelpro.example.org/";
};

// The default custom background beside the program.
std::string defaultCustomPicture(const std::string& programFolder);

AppSettings readAppSettings(const SettingsStore& store, const std::string& programFolder);

// Decks offered in the menu: 0, 2..10, 12..16.
bool isDeckIndex(int index);

} // namespace qel

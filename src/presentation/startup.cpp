/*
 * Builds the named step lists for start-up and shutdown from the window's StartupSteps and
 * ShutdownSteps. runSteps plays such a list and carries on past a step that throws. The file also
 * draws the default player name and decides from the locale's English language name whether
 * Croatian is chosen on first run.
 */
#include "presentation/startup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/host.h"

namespace qel {

std::vector<std::string> runSteps(const std::vector<StartupStep>& steps) {
    std::vector<std::string> failed;
    for (const StartupStep& step : steps) {
        // An empty step is skipped and is not reported as failed.
        if (!step.run) continue;
        try {
            step.run();
        } catch (...) {
            failed.emplace_back(step.name);
        }
    }
    return failed;
}

// runSteps plays the steps in exactly this sequence, so each step sees only what the steps above
// it have set.
std::vector<StartupStep> startupOrder(const StartupSteps& s) {
    return {
        {"networkStartValues", s.networkStartValues},
        {"captionAndHook", s.captionAndHook},
        {"timers", s.timers},
        {"buttonFaces", s.buttonFaces},
        {"customDeckNames", s.customDeckNames},
        {"networkDefaults", s.networkDefaults},
        {"chatLookSettings", s.chatLookSettings},
        {"hideAndCreate", s.hideAndCreate},
        {"firstRunLanguage", s.firstRunLanguage},
        {"containersAndSkins", s.containersAndSkins},
        {"startLists", s.startLists},
        {"seedAndPlayerName", s.seedAndPlayerName},
        {"engineWords", s.engineWords},
        {"defaultDeckAndAdaptable", s.defaultDeckAndAdaptable},
        {"readLanguage", s.readLanguage},
        {"readBackground", s.readBackground},
        {"readOptions", s.readOptions},
        {"readDeck", s.readDeck},
        {"applyGraphicsMode", s.applyGraphicsMode},
        {"engineOptions", s.engineOptions},
        {"applyLanguage", s.applyLanguage},
        {"showStartScreen", s.showStartScreen},
        {"placeAndShow", s.placeAndShow},
    };
}

std::vector<StartupStep> shutdownOrder(const ShutdownSteps& s) {
    return {
        {"markClosing", s.markClosing},
        {"quitServerClients", s.quitServerClients},
        {"quitTwoPlayerAndGameServer", s.quitTwoPlayerAndGameServer},
        {"closeFourPlayerSockets", s.closeFourPlayerSockets},
        {"stopMessagesSoundsHook", s.stopMessagesSoundsHook},
        {"removePortMapping", s.removePortMapping},
        {"abortAndCloseGameServer4", s.abortAndCloseGameServer4},
        {"endProgram", s.endProgram},
    };
}

std::string defaultPlayerName(int draw) {
    char digits[8];
    // The clamp keeps the number to four digits: -5 gives "0000", 12345 gives "9999", 42 gives
    // "0042". The 8-byte buffer holds the four digits and the terminator.
    std::snprintf(digits, sizeof digits, "%04d", std::clamp(draw, 0, 9999));
    return std::string("Player") + digits;
}

std::string defaultPlayerName(Host& host) { return defaultPlayerName(randomBelow(host, 10000)); }

bool localeWantsCroatian(const std::string& englishLanguageName) {
    std::string upper(englishLanguageName);
    // Each char goes through unsigned char because std::toupper is undefined for negative values
    // other than EOF.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // This is a substring match, so a longer name that contains one of these words, such as
    // "Serbian (Latin)", also matches.
    for (const char* name : {"CROATIAN", "SERBIAN", "BOSNIAN"})
        if (upper.find(name) != std::string::npos) return true;
    return false;
}

} // namespace qel

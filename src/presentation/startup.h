#pragma once
// The order of the table window's start-up and shutdown. The window supplies the steps; a step
// that fails is skipped and the next one runs, so neither procedure stops half-way.
#include <functional>
#include <string>
#include <vector>

namespace qel {

class Host;

struct StartupStep {
    const char* name;
    std::function<void()> run;
};

// Runs every step in order; an exception from one step is swallowed and the next step runs.
// Returns the names of the steps that failed.
std::vector<std::string> runSteps(const std::vector<StartupStep>& steps);

// The steps of start-up, in their order. Each is a member the window fills; an empty one is a
// step that needs later work (network, skins, languages) and does nothing yet.
struct StartupSteps {
    std::function<void()> networkStartValues;    // protocol level, "Wen", router service names
    std::function<void()> captionAndHook;        // caption "QEL Pro", move/resize notifications
    std::function<void()> timers;                // window base heights, the 19 timers
    std::function<void()> buttonFaces;
    std::function<void()> customDeckNames;
    std::function<void()> networkDefaults;       // "No IP", deck -1/-1, abort flag, chatWanted
    std::function<void()> chatLookSettings;      // "Transp", "Brightf2", "Stre", "tpnp"
    std::function<void()> hideAndCreate;         // hide panels, modeScale 1, seat diagram
    std::function<void()> firstRunLanguage;
    std::function<void()> containersAndSkins;
    std::function<void()> startLists;            // games and player modes
    std::function<void()> seedAndPlayerName;
    std::function<void()> engineWords;           // "TRUMP:", ..., the version text
    std::function<void()> defaultDeckAndAdaptable;
    std::function<void()> readLanguage;
    std::function<void()> readBackground;
    std::function<void()> readOptions;
    std::function<void()> readDeck;
    std::function<void()> applyGraphicsMode;
    std::function<void()> engineOptions;
    std::function<void()> applyLanguage;
    std::function<void()> showStartScreen;
    std::function<void()> placeAndShow;
};

std::vector<StartupStep> startupOrder(const StartupSteps& steps);

struct ShutdownSteps {
    std::function<void()> markClosing;
    std::function<void()> quitServerClients;
    std::function<void()> quitTwoPlayerAndGameServer;
    std::function<void()> closeFourPlayerSockets;
    std::function<void()> stopMessagesSoundsHook;
    std::function<void()> removePortMapping;
    std::function<void()> abortAndCloseGameServer4;
    std::function<void()> endProgram;
};

std::vector<StartupStep> shutdownOrder(const ShutdownSteps& steps);

// "Player" followed by a draw 0..9999 written to four digits with leading zeros.
std::string defaultPlayerName(int draw);
std::string defaultPlayerName(Host& host);

// First run (no stored language): Croatian when the locale's English language name names
// Croatian, Serbian or Bosnian; otherwise nothing changes.
bool localeWantsCroatian(const std::string& englishLanguageName);

} // namespace qel

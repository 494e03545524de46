#pragma once
// What a menu click does: flip or move the tick, store the setting at once, then hand the
// follow-up to the window. Engine options go through the OptionsModel, so the engine and the
// menu always read the same ticks.
#include <string>

#include "engine/options.h"
#include "presentation/app_settings.h"
#include "presentation/graphics_modes.h"
#include "presentation/menu_model.h"

namespace qel {

// Follow-ups of menu choices that need the window, the engine or the platform.
class MenuActions {
public:
    virtual ~MenuActions() = default;
    virtual void newGame() {}
    virtual void applyGraphicsMode(int /*choice*/) {}
    virtual void deckChosen(int /*index*/) {}
    virtual void backgroundChosen(int /*index*/) {}
    virtual void languageChosen(int /*index*/) {}
    virtual void chatTransparencyChanged() {}
    virtual void labelColoursChanged() {}
    virtual void stretchChanged() {}
    virtual void tooltipsChanged() {}
    virtual void viewScoresChanged() {}
    virtual void learnModeChanged() {}
    virtual void computerInsteadOfYouChanged() {}
    virtual void soundChanged() {}
    virtual void animationOptionsChanged() {}
    virtual void sortCardsChanged() {}
    virtual void upnpChanged() {}
    virtual void showHelp() {}
    virtual void openHomePage() {}
    virtual void enterCustomBackgroundPath() {}
    virtual void setDefaultCustomBackground() {}
    virtual void showStatistics() {}
    // A prepared message chosen from "Send message in English" or "... in Croatian".
    virtual void preparedMessageChosen(const std::string& /*text*/) {}
};

class MenuController {
public:
    MenuController(MenuModel& menu, OptionsModel& options, SettingsStore& store, MenuActions& actions);

    // A click on a menu entry by its control name. Disabled or unknown entries do nothing.
    void click(const std::string& name);

    // Start-up: tick the entries from the stored settings and hand the engine its copies.
    void applySettings(const AppSettings& settings);
    // Copies the engine option ticks into the menu.
    void syncFromOptions();
    // While a game runs, "Options" and "Graphics mode" are disabled; so may be the background
    // and "View scores" (network client).
    void setMenusEnabled(bool options, bool graphics, bool background, bool viewScores);

    // Ticks and stores the outcome of a graphics mode choice (the window does the rest).
    ModeChoice chooseGraphicsMode(int choice, ScreenSize screen);

    bool flag(const std::string& name) const { return menu_.checked(name); }

private:
    bool clickEngineOption(const std::string& name);
    bool clickStoredToggle(const std::string& name);
    bool clickStoredChoice(const std::string& name);

    MenuModel& menu_;
    OptionsModel& options_;
    SettingsStore& store_;
    MenuActions& actions_;
};

} // namespace qel

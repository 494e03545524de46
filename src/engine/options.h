#pragma once
// The menu items that the engine reads. Menu entries are the live option values: clicking
// one flips its tick and, for the persisted ones, writes it to the settings at once.
#include <array>
#include <functional>

namespace qel {

class SettingsStore;

struct MenuItem {
    bool checked = false;
    bool enabled = true;
};

struct Options {
    std::array<MenuItem, 2> op111{};  // Briscola "Ordinary", "Double"
    MenuItem op23{};                  // "On victory break"
    std::array<MenuItem, 2> op222{};  // Tressette "Up to 31", "Up to 41"
    std::array<MenuItem, 3> op22{};   // who goes first: "You", "Opponent", "Random"
    std::array<MenuItem, 5> tp{};     // four players: "First player" .. "Fourth player", "Random"
    MenuItem op24{};                  // "View scores"
    MenuItem op26{};                  // "Computer instead of you"
    MenuItem op27{};                  // "Learn mode"
    MenuItem clov{};                  // "Counter-clockwise view (for 4 players)"

    Options();

    // Radio groups: tick one, untick the others.
    static void tickRadio(MenuItem* items, int count, int index);

    int briscolaType() const { return op111[1].checked ? 1 : 0; }
    int tressetteType() const { return op222[1].checked ? 1 : 0; }
    int whoGoesFirst() const;   // 0 you, 1 opponent, 2 random
    int fourPlayerFirst() const;  // 0..3, or 4 random
};

// Menu clicks on the option items; each writes its setting where it has one.
class OptionsModel {
public:
    explicit OptionsModel(SettingsStore* store = nullptr) : store_(store) {}

    Options& options() { return options_; }
    const Options& options() const { return options_; }

    void clickBriscolaType(int index);
    void clickTressetteType(int index);
    void clickOnVictoryBreak();
    void clickWhoGoesFirst(int index);
    void clickFourPlayerFirst(int index);
    void clickViewScores();
    void clickComputerInsteadOfYou();
    void clickLearnMode();
    void clickCounterClockwise();

    // Reads the persisted items; missing or unreadable values keep their defaults.
    void load();

    // Called after View scores or Learn mode changed, for the score view and the peer.
    std::function<void()> onViewScoresChanged;
    std::function<void()> onLearnModeChanged;

private:
    void store(const char* key, bool on);
    void storeIndex(const char* key, int index);

    Options options_;
    SettingsStore* store_;
};

} // namespace qel

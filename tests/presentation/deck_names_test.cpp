// Card names, the Custom.txt parser and the menu "Cards".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/settings_store.h"
#include "engine/table_state.h"
#include "presentation/deck_menu.h"
#include "presentation/deck_names.h"
#include "presentation/deck_tooltips.h"
#include "presentation/scene/scene.h"

namespace qel {
namespace {

// Cards 0 to 39 run in blocks of ten per suit: 0 bastoni, 10 danari, 20 coppe, 30 spade. Within a
// block, 7, 8 and 9 are the fante, caval and re, so 17 is the fante of danari. Anything outside
// 0..39 has no name.
TEST(CardName, NamesEveryKindOfCard) {
    const struct {
        int card;
        const char* name;
    } cases[] = {
        {0, "1 BASTONI"},       {10, "1 DANARI"},         {26, "7 COPPE"},         {36, "7 SPADE"},
        {2, "3 BASTONI"},       {17, "FANTE DI DANARI"},  {28, "CAVAL DI COPPE"},  {9, "RE DI BASTONI"},
        {39, "RE DI SPADE"},    {-1, ""},                 {40, ""},                {255, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cardName(c.card), c.name) << "card " << c.card;
}

// One parse case: a label for the failure message, the file text and the five names expected.
struct CustomCase {
    const char* label;
    std::string text;
    CustomDeckNames names;
};

// A field ends at a comma or at any line break (LF, CR LF or CR). Unquoted fields lose leading
// blanks; quoted ones keep blanks and commas, and text after a closing quote up to the next
// separator is dropped. Empty fields keep their place, only the first five count, and an unclosed
// quote swallows the rest of the text without its line breaks.
TEST(CustomDeckNames, ParsesFieldsAsWritten) {
    const CustomCase cases[] = {
        {"one per line", "Alpha\nBeta\r\nGamma\rDelta\nEpsilon\n", {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}},
        {"commas", "A,B,C,D,E", {"A", "B", "C", "D", "E"}},
        {"unquoted loses leading blanks", "   - Mine", {"- Mine", "", "", "", ""}},
        {"quoted keeps blanks and commas", "\" - Mine, really\",Next", {" - Mine, really", "Next", "", "", ""}},
        {"blanks before the quote are skipped", "  \"x\" trailing junk,Second", {"x", "Second", "", "", ""}},
        {"empty fields keep their place", ",,Third\n\nFifth", {"", "", "Third", "", "Fifth"}},
        {"more than five fields", "1,2,3,4,5,6,7", {"1", "2", "3", "4", "5"}},
        {"unbalanced quote runs to the end", "\"open, never closed\nstill", {"open, never closedstill", "", "", "", ""}},
        {"empty file", "", {"", "", "", "", ""}},
        {"control characters removed", std::string("a\x01\x7f" "b\tc", 7), {"abc", "", "", "", ""}},
        {"code page 1250", "\x8Apil", {"\xC5\xA0pil", "", "", "", ""}},
        {"UTF-8 kept", "\xC5\xA0pil", {"\xC5\xA0pil", "", "", "", ""}},
        {"direction marks removed",
         "a\xE2\x80\xAE" "gpj.exe\xE2\x80\xAC\xE2\x81\xA6" "b\xE2\x81\xA9\xE2\x80\x8F\xD8\x9C" "c",
         {"agpj.exebc", "", "", "", ""}},
        {"neighbours of the marks kept", "\xE2\x80\x94\xE2\x81\xA5", {"\xE2\x80\x94\xE2\x81\xA5", "", "", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseCustomDeckNames(c.text), c.names) << c.label;
}

// Both control blocks go, C0 (and DEL) as single bytes and C1 (U+0080..U+009F) as their two
// UTF-8 bytes; the printable characters either side of each block stay.
TEST(CustomDeckNames, RemovesEveryControlCharacter) {
    const struct {
        const char* label;
        std::string text;
        std::string name;
    } cases[] = {
        {"C0 first and last", std::string("a\x00" "b\x1F" "c", 5), "abc"},
        {"DEL", "a\x7F" "b", "ab"},
        {"C1 first", "a\xC2\x80" "b", "ab"},
        {"C1 next line", "a\xC2\x85" "b", "ab"},
        {"C1 control sequence introducer", "\xC2\x9B" "31mred", "31mred"},
        {"C1 last", "a\xC2\x9F" "b", "ab"},
        {"no-break space after C1 kept", "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
        {"tilde before DEL kept", "a~b", "a~b"},
        {"Latin-1 letters kept", "\xC3\xA8\xC2\xA9", "\xC3\xA8\xC2\xA9"},
        {"code page 1250 0x85 is an ellipsis", "a\x85", "a\xE2\x80\xA6"},
        {"only controls", "\xC2\x80\x01\xC2\x9F", ""},
    };
    // Only the first name is checked, since each case is a single field.
    for (const auto& c : cases) EXPECT_EQ(parseCustomDeckNames(c.text)[0], c.name) << c.label;
}

TEST(CustomDeckNames, CapsHugeAndBinaryInput) {
    // A million-byte line is cut to CustomNameCharLimit characters.
    const auto longLine = parseCustomDeckNames(std::string(1'000'000, 'x'));
    EXPECT_EQ(longLine[0].size(), CustomNameCharLimit);

    std::string binary;
    // Multiplying by the odd number 37 visits every byte value once per 256 steps, so the 4096
    // bytes hold each value 16 times.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37) & 0xFF);
    for (const auto& name : parseCustomDeckNames(binary)) {
        // Each kept character takes at most four UTF-8 bytes, and no byte below 0x20 survives.
        EXPECT_LE(name.size(), CustomNameCharLimit * 4);
        for (char c : name) EXPECT_GE(static_cast<unsigned char>(c), 0x20);
    }

    // Multi-byte characters are never cut in half.
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\xC5\xA0";
    // Two-byte characters are capped at the same character limit, so the name holds exactly twice
    // that many bytes.
    EXPECT_EQ(parseCustomDeckNames(accents)[0].size(), CustomNameCharLimit * 2);
}

TEST(CustomDeckNames, OnlyARegularFileIsReadAndNeverBlocks) {
    char folder[] = "/tmp/qel_custom_XXXXXX";
    // mkdtemp gives a fresh folder, so the FIFO cannot clash with a file from another run.
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string fifo = std::string(folder) + "/Custom.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO with no writer blocks a plain reader; here the reader must return empty names
    // at once instead of waiting.
    EXPECT_EQ(readCustomDeckNames(fifo), CustomDeckNames{}) << "a FIFO with no writer gives no names at once";
    EXPECT_EQ(readCustomDeckNames(folder), CustomDeckNames{}) << "a folder is no list";
    std::remove(fifo.c_str());
    {
        // Once the FIFO is removed, the same path is written as a regular file, and that file is
        // read normally.
        std::ofstream file(fifo);
        file << "Mine\nYours\n";
    }
    EXPECT_EQ(readCustomDeckNames(fifo), (CustomDeckNames{"Mine", "Yours", "", "", ""}));
    std::remove(fifo.c_str());
    rmdir(folder);
}

TEST(CustomDeckNames, MissingFileGivesNoNames) {
    EXPECT_EQ(readCustomDeckNames("/nonexistent/Custom.txt"), CustomDeckNames{});
}

// Seventeen entries: the default deck, a separator, nine built-in decks at 2 to 10, a second
// separator and five custom decks at 12 to 16.
TEST(DeckMenu, HasSeventeenEntriesWithSeparators) {
    DeckMenu menu;
    const auto& kare = menu.kare();
    EXPECT_EQ(kare[0].caption, "Default Triestine");
    EXPECT_TRUE(kare[1].separator);
    EXPECT_EQ(kare[2].caption, "Bergamasche");
    EXPECT_EQ(kare[10].caption, "Trevisane");
    EXPECT_TRUE(kare[11].separator);
    EXPECT_EQ(kare[12].caption, "Custom deck 1");
    EXPECT_EQ(kare[16].caption, "Custom deck 5");
    menu.setLanguage(DeckLanguageCroatian);
    EXPECT_EQ(menu.caption(0), "Ugra\u0111ene Triestine");
    EXPECT_EQ(menu.caption(2), "Bergamasche");
}

TEST(DeckMenu, CustomNamesChangeCaptionsButNotFolders) {
    DeckMenu menu;
    // The parsed names are " - Mine", "", "../../etc", "x" and "". Caption 13 therefore stays
    // plain and caption 14 just appends the text, while folder names never change and the default
    // deck and the separators have none.
    menu.setCustomDeckNames(parseCustomDeckNames("\" - Mine\"\n\n../../etc,x"));
    EXPECT_EQ(menu.caption(12), "Custom deck 1 - Mine");
    EXPECT_EQ(menu.folderName(12), "Custom deck 1");
    EXPECT_EQ(menu.caption(13), "Custom deck 2");
    EXPECT_EQ(menu.caption(14), "Custom deck 3../../etc");
    EXPECT_EQ(menu.folderName(14), "Custom deck 3");
    EXPECT_EQ(menu.folderName(4), "Napoletane");
    EXPECT_EQ(menu.folderName(0), "");
    EXPECT_EQ(menu.folderName(11), "");
}

TEST(DeckMenu, ChoosingTicksStoresAndRejectsNonDecks) {
    MemorySettings settings;
    DeckMenu menu(&settings);
    // Choosing ticks only the chosen entry and stores its index as text.
    menu.chooseDeck(5);
    EXPECT_EQ(menu.selectedDeck(), 5);
    EXPECT_EQ(settings.values["Deck"], "5");
    for (int i = 0; i < DeckMenu::EntryCount; ++i) EXPECT_EQ(menu.kare()[i].checked, i == 5) << i;

    // Separators 1 and 11 and indexes outside 0..16 reset the choice to deck 0, and 0 is stored
    // too.
    for (int bad : {1, 11, -3, 17, 99}) {
        menu.chooseDeck(bad);
        EXPECT_EQ(menu.selectedDeck(), 0) << bad;
        EXPECT_EQ(settings.values["Deck"], "0") << bad;
    }

    // chooseStoredDeck reads the stored text: a valid deck is kept, while junk, a separator or an
    // empty value falls back to 0.
    for (const char* stored : {"14", "junk", "11", ""}) {
        settings.values["Deck"] = stored;
        menu.chooseStoredDeck();
        EXPECT_EQ(menu.selectedDeck(), std::string(stored) == "14" ? 14 : 0) << stored;
    }
}

// Built-in decks are reported as not installed and custom ones as not defined, naming the full
// caption with any custom name. Every fallback resets the choice to deck 0, stores it and moves
// the tick.
TEST(DeckMenu, FallbackMessagesNameTheFullCaption) {
    MemorySettings settings;
    DeckMenu menu(&settings);
    menu.setCustomDeckNames({" - Mine", "", "", "", ""});
    const struct {
        int language;
        int deck;
        const char* message;
    } cases[] = {
        {DeckLanguageEnglish, 2, "Deck 'Bergamasche' was not installed!"},
        {DeckLanguageEnglish, 10, "Deck 'Trevisane' was not installed!"},
        {DeckLanguageEnglish, 12, "Deck 'Custom deck 1 - Mine' was not defined!"},
        {DeckLanguageEnglish, 16, "Deck 'Custom deck 5' was not defined!"},
        {DeckLanguageCroatian, 7, "\u0160pil 'Sarde' nije instaliran!"},
        {DeckLanguageCroatian, 13, "\u0160pil 'Custom deck 2' nije definiran!"},
    };
    for (const auto& c : cases) {
        menu.setLanguage(c.language);
        menu.chooseDeck(c.deck);
        EXPECT_EQ(menu.fallBackToBuiltIn(c.deck), c.message);
        EXPECT_EQ(menu.selectedDeck(), 0);
        EXPECT_EQ(settings.values["Deck"], "0");
        EXPECT_TRUE(menu.kare()[0].checked);
        EXPECT_FALSE(menu.kare()[c.deck].checked);
    }
}

TEST(DeckMenu, CardSizeGoesToEveryCardControl) {
    Scene scene;
    // Every hand and table card control gets the same width and height.
    applyCardSize(scene, 68, 123);
    for (const auto& card : scene.Drzim) EXPECT_EQ(std::pair(card.width, card.height), std::pair(68, 123));
    for (const auto& card : scene.Bacam) EXPECT_EQ(std::pair(card.width, card.height), std::pair(68, 123));
}

class DeckTooltips : public ::testing::Test {
protected:
    // Hand slot i holds card i, so slot 9 is the king of bastoni; deck[0] is the card that mj[0]
    // names.
    void SetUp() override {
        for (int i = 0; i < 20; ++i) state.hands[static_cast<std::size_t>(i)] = static_cast<Card>(i);
        state.deck[0] = 10;  // ace of danari under the talon
    }
    // Returns one past the highest named slot rather than a count, so an unnamed slot in the
    // middle still counts.
    int namedSlots() const {
        int last = -1;
        for (int i = 0; i < 20; ++i) {
            if (!scene.Drzim[static_cast<std::size_t>(i)].tooltip.empty()) last = i;
        }
        return last + 1;
    }
    Scene scene;
    TableState state;
};

TEST_F(DeckTooltips, NamesTheSlotsOfEachGame) {
    const struct {
        GameKind game;
        PlayerMode mode;
        bool doubleBriscola;
        bool opposite;
        int slots;
    } cases[] = {
        {GameKind::Briscola, PlayerMode::Single, false, false, 3},
        {GameKind::Briscola, PlayerMode::Single, true, false, 4},
        {GameKind::Briscola, PlayerMode::Single, false, true, 8},
        {GameKind::Tressette, PlayerMode::Single, false, false, 10},
        {GameKind::Madrasso, PlayerMode::Network2, false, true, 20},
        {GameKind::Briscola, PlayerMode::Network4, false, true, 3},
        {GameKind::Tressette, PlayerMode::Network4, false, true, 10},
    };
    // Single-player briscola names 3 slots, 4 with the double variant and 8 with the second flag,
    // which reaches slot 7. Four-player network games ignore that flag. Tressette names 10 slots,
    // and two-player madrasso with the flag names all 20.
    for (const auto& c : cases) {
        state.game = c.game;
        state.playerMode = c.mode;
        // The two variant ticks are exclusive; the second one means double briscola.
        state.variantChecked = {!c.doubleBriscola, c.doubleBriscola};
        refreshHandTooltips(scene, state, {true, c.opposite});
        EXPECT_EQ(namedSlots(), c.slots) << static_cast<int>(c.game) << " " << static_cast<int>(c.mode);
    }
    // Slot 9 keeps the name from the last case, card 9.
    EXPECT_EQ(scene.Drzim[9].tooltip, "RE DI BASTONI");
}

// Turning the option off clears the hand names, but mj[0] still names the card in deck[0].
TEST_F(DeckTooltips, OptionOffClearsHandsButStillNamesTheTrump) {
    state.game = GameKind::Briscola;
    refreshHandTooltips(scene, state, {true, false});
    refreshHandTooltips(scene, state, {false, false});
    EXPECT_EQ(namedSlots(), 0);
    EXPECT_EQ(scene.mj[0].tooltip, "1 DANARI");
}

// An empty slot gets no name. In madrasso, mj[0] is named only once the deck is cut, and in
// tressette it is not named at all.
TEST_F(DeckTooltips, EmptySlotsAndUncutMadrassoGetNoName) {
    state.game = GameKind::Madrasso;
    state.hands[3] = EmptySlot;
    state.deckCut = false;
    refreshHandTooltips(scene, state, {true, false});
    EXPECT_TRUE(scene.Drzim[3].tooltip.empty());
    EXPECT_EQ(scene.Drzim[4].tooltip, "5 BASTONI");
    EXPECT_TRUE(scene.mj[0].tooltip.empty());
    state.deckCut = true;
    refreshHandTooltips(scene, state, {true, false});
    EXPECT_EQ(scene.mj[0].tooltip, "1 DANARI");
    state.game = GameKind::Tressette;
    refreshHandTooltips(scene, state, {true, false});
    EXPECT_TRUE(scene.mj[0].tooltip.empty());
}

// A table card is named only when its control is visible and the option is on; turning the option
// off clears the name again.
TEST_F(DeckTooltips, TableCardsNamedOnlyWhenVisibleAndOn) {
    scene.Bacam[0].visible = true;
    scene.Bacam[0].card = 39;
    scene.Bacam[1].visible = false;
    scene.Bacam[1].card = 5;
    refreshTableTooltips(scene, {true, false});
    EXPECT_EQ(scene.Bacam[0].tooltip, "RE DI SPADE");
    EXPECT_TRUE(scene.Bacam[1].tooltip.empty());
    refreshTableTooltips(scene, {false, false});
    EXPECT_TRUE(scene.Bacam[0].tooltip.empty());
}

} // namespace
} // namespace qel

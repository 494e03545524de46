/*
 * Checks how stored setting text becomes numbers, flags and a whole AppSettings, using
 * MemorySettings, whose values map the tests fill and read directly. readNumberSetting and
 * readFlagSetting take a fallback for a missing key. readAppSettings gives defaults for an empty
 * store and for out-of-range values. The save helpers write text that reads back as the same
 * values.
 */
#include <gtest/gtest.h>

#include "presentation/app_settings.h"

namespace qel {
namespace {

struct NumberCase {
    const char* stored;  // nullptr: missing
    int expected;
};

// A missing key gives the fallback, while present text that is not a whole number gives 0. Blanks
// around the digits and a leading plus are accepted; 99999 reads as 0 while 32767 is kept.
TEST(ReadNumberSetting, MissingGivesDefaultAndNonNumbersGiveZero) {
    const NumberCase cases[] = {{nullptr, 6}, {"3", 3}, {" 4 ", 4}, {"-1", -1}, {"abc", 0},
                                {"", 0},      {"2x", 0}, {"99999", 0}, {"32767", 32767}, {"+5", 5}};
    for (const NumberCase& c : cases) {
        MemorySettings store;
        if (c.stored) store.values["Resolution"] = c.stored;
        EXPECT_EQ(readNumberSetting(store, "Resolution", 6), c.expected) << (c.stored ? c.stored : "(missing)");
    }
}

// Only "-1", "True" and "true" read as on; "1" and "yes" read as off. The fallback is used only
// when the key is missing.
TEST(ReadFlagSetting, MinusOneAndTrueAreOnEverythingElseOff) {
    struct FlagCase {
        const char* stored;
        bool fallback;
        bool expected;
    };
    const FlagCase cases[] = {{nullptr, true, true}, {nullptr, false, false}, {"-1", false, true},
                              {"True", false, true}, {"true", false, true},   {"0", true, false},
                              {"False", true, false}, {"yes", true, false},   {"1", true, false}};
    for (const FlagCase& c : cases) {
        MemorySettings store;
        if (c.stored) store.values["Sound"] = c.stored;
        EXPECT_EQ(readFlagSetting(store, "Sound", c.fallback), c.expected) << (c.stored ? c.stored : "(missing)");
    }
}

TEST(AppSettings, DefaultsOfAnEmptyStore) {
    MemorySettings store;
    // The folder passed in only builds the custom picture path, here that folder plus
    // /Background/Custom.jpg.
    const AppSettings s = readAppSettings(store, "/opt/qel");
    EXPECT_TRUE(s.firstRun);
    EXPECT_EQ(s.lang, 1);
    EXPECT_EQ(s.resolution, 6);
    EXPECT_EQ(s.deck, 0);
    EXPECT_EQ(s.background, 0);
    EXPECT_EQ(s.customPic, "/opt/qel/Background/Custom.jpg");
    EXPECT_TRUE(s.stretch);
    EXPECT_FALSE(s.bright);
    EXPECT_TRUE(s.transparentChat);
    EXPECT_TRUE(s.sound);
    EXPECT_TRUE(s.shuffleAnimation);
    EXPECT_FALSE(s.sortAnimation);
    EXPECT_TRUE(s.sortCards);
    EXPECT_FALSE(s.tooltips);
    EXPECT_FALSE(s.counterClockwise);
    EXPECT_FALSE(s.showIpAddresses);
    EXPECT_FALSE(s.viewScores);
    EXPECT_TRUE(s.onVictoryBreak);
    EXPECT_EQ(s.briscolaType, 0);
    EXPECT_EQ(s.tressetteType, 0);
    EXPECT_TRUE(s.tryUpnp);
    EXPECT_EQ(s.wen, 0);
}

// Stored 2 becomes 0, and so do an out-of-range 9 and non-numeric text, while 1 and 3 are kept.
TEST(AppSettings, StoredBackgroundTwoReadsAsWoodOne) {
    for (const auto& [stored, expected] : {std::pair{"2", 0}, {"1", 1}, {"3", 3}, {"9", 0}, {"x", 0}}) {
        MemorySettings store;
        store.values["Background"] = stored;
        EXPECT_EQ(readAppSettings(store, ".").background, expected) << stored;
    }
}

// With these keys present firstRun is false. Each bad value falls back to its own default, so Lang
// goes to 1 and Resolution to 6 rather than 0.
TEST(AppSettings, OutOfRangeValuesFallBackToDefaults) {
    MemorySettings store;
    store.values = {{"Lang", "5"}, {"Resolution", "5"}, {"Deck", "11"}, {"Briscola_type", "2"},
                    {"Tressette_type", "-3"}, {"Wen", "4"}};
    const AppSettings s = readAppSettings(store, ".");
    EXPECT_FALSE(s.firstRun);
    EXPECT_EQ(s.lang, 1);
    EXPECT_EQ(s.resolution, 6);
    EXPECT_EQ(s.deck, 0);
    EXPECT_EQ(s.briscolaType, 0);
    EXPECT_EQ(s.tressetteType, 0);
    EXPECT_EQ(s.wen, 0);
}

TEST(AppSettings, RoundTripThroughTheStore) {
    MemorySettings store;
    saveFlagSetting(store, "Sound", false);
    saveFlagSetting(store, "SortAnim", true);
    saveNumberSetting(store, "Deck", 14);
    saveNumberSetting(store, "Resolution", 2);
    saveTextSetting(store, "Custompic", "/home/u/p.jpg");
    // Flags are written as "0" and "-1", the forms readFlagSetting takes as off and on.
    EXPECT_EQ(store.values.at("Sound"), "0");
    EXPECT_EQ(store.values.at("SortAnim"), "-1");
    const AppSettings s = readAppSettings(store, ".");
    EXPECT_FALSE(s.sound);
    EXPECT_TRUE(s.sortAnimation);
    EXPECT_EQ(s.deck, 14);
    EXPECT_EQ(s.resolution, 2);
    EXPECT_EQ(s.customPic, "/home/u/p.jpg");
}

} // namespace
} // namespace qel

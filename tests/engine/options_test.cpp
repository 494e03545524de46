/*
 * Checks the option defaults, that each radio group keeps one item ticked and stores its index as
 * text, that toggles store "-1" for on and "0" for off while learn mode is not stored, and that
 * loading takes stored values and leaves unreadable ones at their defaults.
 */
#include <gtest/gtest.h>

#include "engine/options.h"
#include "engine/settings_store.h"

namespace qel {
namespace {

// whoGoesFirst and fourPlayerFirst report the index of the ticked item in their groups, here items
// 2 and 4.
TEST(Options, Defaults) {
    Options o;
    EXPECT_TRUE(o.op111[0].checked);
    EXPECT_FALSE(o.op111[1].checked);
    EXPECT_TRUE(o.op23.checked);
    EXPECT_TRUE(o.op222[0].checked);
    EXPECT_EQ(o.whoGoesFirst(), 2);
    EXPECT_EQ(o.fourPlayerFirst(), 4);
    EXPECT_FALSE(o.op24.checked);
    EXPECT_FALSE(o.op26.checked);
    EXPECT_FALSE(o.op27.checked);
    EXPECT_FALSE(o.clov.checked);
}

TEST(Options, RadioGroupsTickOneAndStore) {
    MemorySettings store;
    OptionsModel m(&store);
    m.clickBriscolaType(1);
    EXPECT_FALSE(m.options().op111[0].checked);
    EXPECT_TRUE(m.options().op111[1].checked);
    // The index goes to the store as decimal text under the group's key.
    EXPECT_EQ(store.values["Briscola_type"], "1");
    m.clickWhoGoesFirst(0);
    EXPECT_EQ(m.options().whoGoesFirst(), 0);
    // Item 2 was the default, so ticking item 0 must untick it.
    EXPECT_FALSE(m.options().op22[2].checked);
    m.clickFourPlayerFirst(3);
    EXPECT_EQ(m.options().fourPlayerFirst(), 3);
    // An out-of-range index leaves the group and the store untouched.
    m.clickWhoGoesFirst(9);  // no such item: nothing changes
    EXPECT_EQ(m.options().whoGoesFirst(), 0);
}

TEST(Options, TogglesStoreMinusOneAndZero) {
    MemorySettings store;
    OptionsModel m(&store);
    int viewChanges = 0;
    // The callback fires once per view-scores click, so one click gives a count of 1.
    m.onViewScoresChanged = [&] { ++viewChanges; };
    m.clickOnVictoryBreak();
    EXPECT_EQ(store.values["On_victory"], "0");
    m.clickViewScores();
    EXPECT_EQ(store.values["View_scores"], "-1");
    EXPECT_EQ(viewChanges, 1);
    m.clickLearnMode();
    m.clickComputerInsteadOfYou();
    // count is used instead of values["Learn"], because operator[] would insert the key and hide
    // the result.
    EXPECT_EQ(store.values.count("Learn"), 0u);  // not persisted
    // op27 starts unticked, so it is ticked after these clicks.
    EXPECT_TRUE(m.options().op27.checked);
}

TEST(Options, LoadReadsStoredValuesAndIgnoresGarbage) {
    MemorySettings store;
    // "True", "False" and "-1" are all read as booleans, while "x" is no number, so Tressette_type
    // keeps item 0.
    store.values = {{"Briscola_type", "1"}, {"Tressette_type", "x"}, {"On_victory", "False"},
                    {"View_scores", "True"}, {"Clockwise", "-1"}};
    OptionsModel m(&store);
    m.load();
    EXPECT_TRUE(m.options().op111[1].checked);
    EXPECT_TRUE(m.options().op222[0].checked);
    EXPECT_FALSE(m.options().op23.checked);
    EXPECT_TRUE(m.options().op24.checked);
    EXPECT_TRUE(m.options().clov.checked);
}

} // namespace
} // namespace qel

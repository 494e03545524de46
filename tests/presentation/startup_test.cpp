/*
 * Checks the startup and shutdown step lists. runSteps calls steps in list order, catches a
 * throwing step, carries on and returns the failed steps' names. The tests also check startup
 * order against dependencies, the default player name format and the locale test for choosing
 * Croatian on first run.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/virtual_host.h"
#include "presentation/startup.h"

namespace qel {
namespace {

// The returned list holds the step's name, readBackground, and every step after the throwing one
// still runs.
TEST(Startup, StepsRunInOrderAndAFailingStepIsSkipped) {
    std::vector<std::string> ran;
    StartupSteps s;
    s.networkStartValues = [&] { ran.push_back("network"); };
    s.readLanguage = [&] { ran.push_back("language"); };
    s.readBackground = [&] { throw std::runtime_error("picture missing"); };
    s.readOptions = [&] { ran.push_back("options"); };
    s.applyGraphicsMode = [&] { ran.push_back("mode"); };
    s.showStartScreen = [&] { ran.push_back("start screen"); };
    s.placeAndShow = [&] { ran.push_back("show"); };
    const auto failed = runSteps(startupOrder(s));
    EXPECT_EQ(ran, (std::vector<std::string>{"network", "language", "options", "mode", "start screen", "show"}));
    EXPECT_EQ(failed, (std::vector<std::string>{"readBackground"}));
}

// Built from empty callbacks only to read the step names and their positions.
TEST(Startup, OrderFollowsTheDependencies) {
    const auto order = startupOrder({});
    auto at = [&](const std::string& name) {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (name == order[i].name) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(at("firstRunLanguage"), at("readLanguage"));
    EXPECT_LT(at("readOptions"), at("applyGraphicsMode"));
    EXPECT_LT(at("applyGraphicsMode"), at("showStartScreen"));
    EXPECT_EQ(order.back().name, std::string("placeAndShow"));
}

// A throwing shutdown step must not stop the later ones, so the program still ends.
TEST(Shutdown, EveryStepRunsEvenAfterAFailure) {
    std::vector<std::string> ran;
    ShutdownSteps s;
    s.markClosing = [&] { ran.push_back("closing"); };
    s.stopMessagesSoundsHook = [&] { throw std::runtime_error("no audio"); };
    s.abortAndCloseGameServer4 = [&] { ran.push_back("abort"); };
    s.endProgram = [&] { ran.push_back("end"); };
    runSteps(shutdownOrder(s));
    EXPECT_EQ(ran, (std::vector<std::string>{"closing", "abort", "end"}));
}

// The number is zero-padded to four digits. The VirtualHost variant only checks the shape: the
// prefix plus four digits, ten characters in total.
TEST(PlayerName, PlayerAndFourDigitsWithLeadingZeros) {
    EXPECT_EQ(defaultPlayerName(42), "Player0042");
    EXPECT_EQ(defaultPlayerName(0), "Player0000");
    EXPECT_EQ(defaultPlayerName(9999), "Player9999");
    VirtualHost host(7);
    const std::string name = defaultPlayerName(host);
    ASSERT_EQ(name.size(), 10u);
    EXPECT_EQ(name.substr(0, 6), "Player");
    EXPECT_TRUE(std::all_of(name.begin() + 6, name.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// Matching ignores case and accepts a locale that merely contains one of the names, as "serbian
// latin" shows. Empty and unrelated names return false.
TEST(FirstRunLanguage, CroatianSerbianAndBosnianLocales) {
    for (const char* croatian : {"Croatian", "SERBIAN", "Bosnian", "serbian latin"}) EXPECT_TRUE(localeWantsCroatian(croatian));
    for (const char* other : {"English", "Italian", "", "Slovenian"}) EXPECT_FALSE(localeWantsCroatian(other));
}

} // namespace
} // namespace qel

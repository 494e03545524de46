/*
 * Checks game statistics end to end. Statistics counts matches and hands per game and player mode,
 * and serializes and parses back. StatisticsKeeper records each finished hand from the table state
 * and saves at once. loadStatistics moves a damaged file aside under a numbered name.
 * saveStatistics writes through a temporary file and leaves the old file unchanged when it fails.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/table_state.h"
#include "presentation/statistics_file.h"
#include "presentation/statistics_keeper.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& data) { std::ofstream(p, std::ios::binary) << data; }

// mkdtemp creates a fresh folder for each test. The destructor restores owner permissions first,
// because one test makes the folder read-only and remove_all could not clear it otherwise.
struct TempFolder {
    TempFolder() {
        char name[] = "/tmp/qel-stats-XXXXXX";
        path = ::mkdtemp(name);
    }
    ~TempFolder() {
        fs::permissions(path, fs::perms::owner_all);
        fs::remove_all(path);
    }
    fs::path path;
};

// A finished hand as the flow leaves the table state: side 0 is this computer's.
TableState handState(GameKind game, bool firstVariant, PlayerMode mode, int mine, int theirs, bool matchOver,
                     int matchMine = 0, int matchTheirs = 0) {
    TableState s;
    s.game = game;
    s.variantChecked = {firstVariant, !firstVariant};
    s.playerMode = mode;
    s.handPoints = {mine, theirs};
    s.matchScore = {matchMine, matchTheirs};
    s.matchOver = matchOver;
    return s;
}

// As the cases show, a row holds matches played, won and lost, hands won and lost, the longest
// winning run and the current run. For example, W W L W gives a longest run of 2 and a current run
// of 1. A draw counts only as played, but it does break a run.
TEST(Statistics, MatchResultsGiveCounts) {
    using O = Outcome;
    struct Case {
        const char* name;
        std::vector<O> matches;
        StatsRow expected;  // hands not counted here
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"one win", {O::Won}, {1, 1, 0, 0, 0, 1, 1}},
        {"one loss", {O::Lost}, {1, 0, 1, 0, 0, 0, 0}},
        {"draw counts as played only", {O::Drawn}, {1, 0, 0, 0, 0, 0, 0}},
        {"run broken by a loss", {O::Won, O::Won, O::Lost, O::Won}, {4, 3, 1, 0, 0, 2, 1}},
        {"longer run later", {O::Won, O::Lost, O::Won, O::Won, O::Won}, {5, 4, 1, 0, 0, 3, 3}},
        {"draw breaks a run", {O::Won, O::Won, O::Drawn, O::Won}, {4, 3, 0, 0, 0, 2, 1}},
    };
    for (const Case& c : cases) {
        Statistics s;
        for (O o : c.matches) s.recordMatch(StatsGame::Tressette41, PlayerMode::Network2, o);
        EXPECT_EQ(s.row(StatsGame::Tressette41, PlayerMode::Network2), c.expected) << c.name;
        EXPECT_EQ(s.row(StatsGame::Briscola, PlayerMode::Single), StatsRow{}) << c.name;
        // Every row set must survive serialize then parse unchanged.
        const auto back = Statistics::parse(s.serialize());
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(*back, s) << c.name;
    }
}

TEST(Statistics, HandsAndMatchesFromTheTableState) {
    struct Case {
        const char* name;
        TableState state;
        StatsGame game;
        PlayerMode mode;
        StatsRow expected;
    };
    // A 60-60 Briscola hand counts nothing. The second variant maps to DoubleBriscola, and a
    // finished match at 2-4 adds a lost match and a lost hand. Tressette's variants map to 31 and
    // 41.
    const Case cases[] = {
        {"briscola hand won", handState(GameKind::Briscola, true, PlayerMode::Single, 70, 50, false),
         StatsGame::Briscola, PlayerMode::Single, {0, 0, 0, 1, 0, 0, 0}},
        {"briscola hand drawn 60-60", handState(GameKind::Briscola, true, PlayerMode::Single, 60, 60, false),
         StatsGame::Briscola, PlayerMode::Single, {}},
        {"double briscola last hand lost ends the match lost",
         handState(GameKind::Briscola, false, PlayerMode::Network2, 40, 80, true, 2, 4), StatsGame::DoubleBriscola,
         PlayerMode::Network2, {1, 0, 1, 0, 1, 0, 0}},
        {"tressette 31 won", handState(GameKind::Tressette, true, PlayerMode::Single, 20, 13, true, 33, 20),
         StatsGame::Tressette31, PlayerMode::Single, {1, 1, 0, 1, 0, 1, 1}},
        {"tressette 41 four players", handState(GameKind::Tressette, false, PlayerMode::Network4, 5, 30, false),
         StatsGame::Tressette41, PlayerMode::Network4, {0, 0, 0, 0, 1, 0, 0}},
        {"madrasso won", handState(GameKind::Madrasso, true, PlayerMode::Single, 90, 40, true, 520, 480),
         StatsGame::Madrasso, PlayerMode::Single, {1, 1, 0, 1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        // The keeper saves on each hand end, so a second keeper opened on the same path must read
        // identical counts.
        StatisticsKeeper keeper((dir.path / "statistics.txt").string());
        keeper.handEnded(c.state);
        EXPECT_EQ(keeper.stats().row(c.game, c.mode), c.expected) << c.name;
        // Saved at once: a fresh keeper reads the same counts.
        StatisticsKeeper again((dir.path / "statistics.txt").string());
        EXPECT_EQ(again.stats(), keeper.stats()) << c.name;
    }
}

// Each damaged content must load as empty, carry a message containing "damaged" and still allow
// writing. The original bytes must move to statistics.txt.damaged. An empty file counts as
// damaged, unlike a missing one.
TEST(StatisticsFile, DamagedFileIsSetAsideWithAMessage) {
    Statistics good;
    good.recordMatch(StatsGame::Briscola, PlayerMode::Single, Outcome::Won);
    const std::string whole = good.serialize();
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"truncated before the closing line", whole.substr(0, whole.size() - 4)},
        {"truncated mid line", whole.substr(0, whole.size() / 2)},
        {"empty", ""},
        {"garbage", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10)},
        {"unknown game", "QELPro statistics 1\nchess single 1 1 0 0 0 1 1\nend\n"},
        {"negative count", "QELPro statistics 1\nbriscola single -1 0 0 0 0 0 0\nend\n"},
        {"huge count", "QELPro statistics 1\nbriscola single 99999999999 0 0 0 0 0 0\nend\n"},
        {"won more than played", "QELPro statistics 1\nbriscola single 1 2 0 0 0 0 0\nend\n"},
        {"row twice", "QELPro statistics 1\nmadrasso single 1 1 0 0 0 1 1\nmadrasso single 1 1 0 0 0 1 1\nend\n"},
        {"text after the end", whole + "more\n"},
        {"huge file", std::string(200 * 1024, 'x')},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const fs::path file = dir.path / "statistics.txt";
        writeFile(file, c.content);
        const StatsLoad l = loadStatistics(file.string());
        EXPECT_TRUE(l.stats.empty()) << c.name;
        EXPECT_NE(l.message.find("damaged"), std::string::npos) << c.name << ": " << l.message;
        EXPECT_TRUE(l.mayWrite) << c.name;
        EXPECT_FALSE(fs::exists(file)) << c.name;
        EXPECT_EQ(readFile(dir.path / "statistics.txt.damaged"), c.content) << c.name;
    }
}

// A missing file is simply empty and gives no message. A second damaged file goes to .damaged2 so
// the first copy is kept.
TEST(StatisticsFile, MissingFileIsEmptyWithoutMessageAndASecondDamageKeepsTheFirst) {
    TempFolder dir;
    const fs::path file = dir.path / "statistics.txt";
    const StatsLoad none = loadStatistics(file.string());
    EXPECT_TRUE(none.stats.empty());
    EXPECT_TRUE(none.message.empty());

    writeFile(file, "first");
    loadStatistics(file.string());
    writeFile(file, "second");
    const StatsLoad l = loadStatistics(file.string());
    EXPECT_NE(l.message.find("statistics.txt.damaged2"), std::string::npos) << l.message;
    EXPECT_EQ(readFile(dir.path / "statistics.txt.damaged"), "first");
    EXPECT_EQ(readFile(dir.path / "statistics.txt.damaged2"), "second");
}

// Saves into a folder the saving process may not write: as root the save runs in a child
// process that has given up root, since root may write anywhere.
StatsSave saveWithoutWriteAccess(const fs::path& file, const Statistics& stats) {
    // Without root, the folder's permissions alone make the save fail, so it runs in this process.
    if (::geteuid() != 0) return saveStatistics(file.string(), stats);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // The group is set before the user, since after setuid the process can no longer change
        // its group. If either fails, the child exits with nothing sent.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        const StatsSave s = saveStatistics(file.string(), stats);
        // The reply's first byte carries the ok flag and the rest carries the message.
        const std::string reply = (s.ok ? "1" : "0") + s.message;
        [[maybe_unused]] const auto n = ::write(pipeFds[1], reply.data(), reply.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string reply;
    char buffer[512];
    // Reads until the child's end of the pipe closes, then waits for the child. An empty reply
    // yields a default StatsSave.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) reply.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    StatsSave s;
    if (reply.empty()) return s;
    s.ok = reply[0] == '1';
    s.message = reply.substr(1);
    return s;
}

// The folder is made read-only. The save must fail with a message saying the file could not be
// saved and is unchanged. The old bytes must remain and no statistics.txt.tmp may be left behind.
TEST(StatisticsFile, FailedWriteLeavesTheOldFileAndSaysSo) {
    TempFolder dir;
    const fs::path file = dir.path / "statistics.txt";
    Statistics old;
    old.recordMatch(StatsGame::Briscola, PlayerMode::Single, Outcome::Lost);
    ASSERT_TRUE(saveStatistics(file.string(), old).ok);
    const std::string before = readFile(file);

    Statistics newer = old;
    newer.recordMatch(StatsGame::Briscola, PlayerMode::Single, Outcome::Won);
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const StatsSave s = saveWithoutWriteAccess(file, newer);
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.message.find("could not be saved"), std::string::npos) << s.message;
    EXPECT_NE(s.message.find("unchanged"), std::string::npos) << s.message;
    EXPECT_EQ(readFile(file), before);
    EXPECT_FALSE(fs::exists(dir.path / "statistics.txt.tmp"));
}

// A folder named statistics.txt.tmp blocks the temporary file. Two failing hands give only one
// message, while the counts still grow in memory to 2. Once the folder is removed, the third hand
// saves all 3.
TEST(StatisticsFile, TempFileInTheWayFailsTheSaveAndTheKeeperSaysItOnce) {
    TempFolder dir;
    const fs::path file = dir.path / "statistics.txt";
    Statistics old;
    old.recordMatch(StatsGame::Madrasso, PlayerMode::Single, Outcome::Won);
    ASSERT_TRUE(saveStatistics(file.string(), old).ok);
    const std::string before = readFile(file);
    fs::create_directory(dir.path / "statistics.txt.tmp");  // the temporary file cannot be made

    StatisticsKeeper keeper(file.string());
    std::vector<std::string> messages;
    keeper.onMessage = [&](const std::string& m) { messages.push_back(m); };
    const TableState hand = handState(GameKind::Madrasso, true, PlayerMode::Single, 80, 50, false);
    keeper.handEnded(hand);
    keeper.handEnded(hand);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("could not be saved"), std::string::npos);
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(keeper.stats().row(StatsGame::Madrasso, PlayerMode::Single).handsWon, 2);

    // Once the way is free the next hand saves everything counted meanwhile.
    fs::remove(dir.path / "statistics.txt.tmp");
    keeper.handEnded(hand);
    EXPECT_EQ(loadStatistics(file.string()).stats.row(StatsGame::Madrasso, PlayerMode::Single).handsWon, 3);
}

// Reset clears the counts and writes them out, so the file still exists but loads as empty.
TEST(StatisticsKeeper, ResetSavesZeroes) {
    TempFolder dir;
    const fs::path file = dir.path / "statistics.txt";
    StatisticsKeeper keeper(file.string());
    keeper.handEnded(handState(GameKind::Briscola, true, PlayerMode::Single, 80, 40, true, 4, 1));
    EXPECT_FALSE(keeper.stats().empty());
    keeper.reset();
    EXPECT_TRUE(keeper.stats().empty());
    EXPECT_TRUE(loadStatistics(file.string()).stats.empty());
    EXPECT_TRUE(fs::exists(file));
}

} // namespace
} // namespace qel

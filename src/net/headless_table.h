#pragma once
// What every computer without a window is made of, with two players and with four: its own
// poll reactor, sockets, virtual-clock host, table and computer player, and the give-up time
// after which its loops stop waiting.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/table.h"
#include "net/two_player_link.h"  // PanelChoice
#include "net/reactor_virtual_host.h"
#include "players/computer_player.h"
#include "sockets/mod_socket_master.h"
#include "sockets/poll_reactor.h"

namespace qel::net {

// The chat line a client sends after each match, so that the server knows its table has the
// final score too.
inline constexpr const char* MatchDoneLine = "Thanks, bye bye.";
// True for another computer's MatchDoneLine in the transcript ("name:Thanks, bye bye."), not
// for the own one (marked "[] ").
bool isPeersMatchDoneLine(const std::string& transcriptText);

// The connection panel as a headless seat fills it: a server listens on `port` (0: the system
// chooses), a client connects to address:port.
PanelChoice headlessPanelChoice(bool server, const std::string& name, const std::string& address, long port);

class HeadlessTable {
public:
    HeadlessTable(std::uint64_t seed, double giveUpSeconds, const std::atomic<bool>* externalStop = nullptr);
    HeadlessTable(const HeadlessTable&) = delete;
    HeadlessTable& operator=(const HeadlessTable&) = delete;
    virtual ~HeadlessTable() = default;

    // Runs the reactor until done() holds; false, after giving up, when the give-up time passes
    // or a stop is asked first.
    bool runUntil(const std::function<bool()>& done);

    PollReactor reactor;
    modSocketMaster sockets{reactor};
    ReactorVirtualHost host;
    Scene scene;
    OptionsModel options;
    Table table{host, scene, options};
    ComputerPlayer player{table.state(), host, table.pacer()};
    // Set from any thread to end the seat's loops.
    std::atomic<bool> stopRequested{false};
    // Called on the seat's thread at every top-level turn of run(): tests steer the seat from
    // it (a chat line to send, a condition to note).
    std::function<void()> everyTurn;

protected:
    static constexpr int IdleMs = 20;

    bool timeUp() const;
    // Ends the table's waits; a seat notes in its result that it gave up.
    virtual void giveUp();
    // Next, when the trick lies complete on the table; onTrick records it first.
    bool clickNextIfDue(const std::function<void()>& onTrick);
    // The cutter's dialog, answered with what it proposes.
    bool clickSplitIfAsked();
    // A link's waits pump this reactor, and give up once the time is up.
    void idleOrGiveUp();
    // The table plays this seat by itself ("Computer instead of you"), silently.
    void letTheComputerPlay(NetSeam& link);

private:
    std::chrono::steady_clock::time_point deadline_;
    const std::atomic<bool>* externalStop_;
};

} // namespace qel::net

/*
 * Runs a windowless seat against a fixed give-up time on the steady clock. Every loop checks
 * timeUp(), which also looks at the seat's own stop flag and an optional external one. Waits block
 * on the reactor for IdleMs at a time. Giving up sets the table's abortFlag so that the table's
 * own waits end as well.
 */
#include "net/headless_table.h"

namespace qel::net {

bool isPeersMatchDoneLine(const std::string& transcriptText) {
    // Own lines start with "[] " (rfind at position 0 tests only that prefix). A peer's line has
    // ":" directly before the done text, as in "name:Thanks, bye bye.".
    return transcriptText.rfind("[] ", 0) != 0 && transcriptText.find(std::string(":") + MatchDoneLine) != std::string::npos;
}

PanelChoice headlessPanelChoice(bool server, const std::string& name, const std::string& address, long port) {
    PanelChoice choice;
    choice.name = name;
    choice.isServer = server;
    choice.address = address;
    choice.port = std::to_string(port);
    // Port 0 means automatic, and the same number goes into both port fields, so either role reads
    // it.
    choice.automaticPort = port == 0;
    choice.listenPort = std::to_string(port);
    return choice;
}

// The deadline is fixed once here: giveUpSeconds 2.5 gives now + 2500 ms, and any fraction of a
// millisecond is cut off.
HeadlessTable::HeadlessTable(std::uint64_t seed, double giveUpSeconds, const std::atomic<bool>* externalStop)
    : host(reactor, seed),
      deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(giveUpSeconds * 1000))),
      externalStop_(externalStop) {}

bool HeadlessTable::timeUp() const {
    return stopRequested.load() || (externalStop_ && externalStop_->load()) || std::chrono::steady_clock::now() > deadline_;
}

void HeadlessTable::giveUp() { table.state().abortFlag = true; }

void HeadlessTable::idleOrGiveUp() {
    if (timeUp()) giveUp();
    else host.idle(IdleMs);
}

// done() is tested before each wait, so a condition that already holds returns true without
// pumping at all.
bool HeadlessTable::runUntil(const std::function<bool()>& done) {
    while (!done()) {
        if (timeUp()) {
            giveUp();
            return false;
        }
        host.idle(IdleMs);
    }
    return true;
}

bool HeadlessTable::clickNextIfDue(const std::function<void()>& onTrick) {
    // Both the visible button and a complete trick are needed, and onTrick runs before the click
    // so it still sees the finished trick.
    if (!scene.Command3.visible || !table.state().trickComplete) return false;
    onTrick();
    table.clickNext();
    return true;
}

bool HeadlessTable::clickSplitIfAsked() {
    if (!scene.picSplit.visible) return false;
    table.clickSplit();
    return true;
}

void HeadlessTable::letTheComputerPlay(NetSeam& link) {
    table.setComputerPlayer(&player);
    table.setNetSeam(&link);
    table.soundOn = false;
    options.clickComputerInsteadOfYou();
}

} // namespace qel::net

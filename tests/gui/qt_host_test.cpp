// The real host's waits: they sleep in the event loop and end at once on abortFlag.
#include <gtest/gtest.h>

#include <QTimer>

#include "engine/pacer.h"
#include "gui_application.h"
#include "presentation/qt/qt_host.h"

namespace qel {
namespace {

class QtHostWaits : public testing::Test {
protected:
    void SetUp() override { test::ensureGuiApplication(); }
    QtHost host{1};
    bool abortFlag = false;
    Pacer pacer{host, abortFlag};
};

TEST_F(QtHostWaits, WaitReturnsAtOnceWhenAbortFlagIsAlreadySet) {
    abortFlag = true;
    const auto before = host.nowNs();
    pacer.waitMs(60'000);
    pacer.waitTimer(60'000, ThinkTimer);
    EXPECT_LT(host.nowNs() - before, 30'000'000'000LL);  // long before either deadline
}

TEST_F(QtHostWaits, AbortFlagSetByAnEventEndsARunningWait) {
    bool handled = false;
    QTimer::singleShot(10, [&] {
        handled = true;
        abortFlag = true;
    });
    const auto before = host.nowNs();
    pacer.waitMs(60'000);
    EXPECT_TRUE(handled);  // events are handled inside the wait
    EXPECT_LT(host.nowNs() - before, 30'000'000'000LL);
}

TEST_F(QtHostWaits, EventsRunInsideAWait) {
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    pacer.waitMs(60);
    EXPECT_GT(ticks, 0);
}

TEST_F(QtHostWaits, SoundRequestsGoToTheSink) {
    std::vector<int> played;
    host.soundSink = [&](int n) { played.push_back(n); };
    host.playSound(3);
    host.soundSink = nullptr;
    host.playSound(1);  // no sink: silent
    EXPECT_EQ(played, std::vector<int>{3});
}

} // namespace
} // namespace qel

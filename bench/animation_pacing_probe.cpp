// Frame pacing of the scene animator on the real Qt host, painting the table area each
// frame: a card thrown to the table, the trump card sliding in and the shuffle, each against
// the time its frames should take.
//   animation_pacing_probe [--mode N] [--reps R]
// Prints one line per routine: frames, wanted ms, median and worst ms taken with their overrun,
// and paints per frame.
#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/pacer.h"
#include "engine/table_state.h"
#include "presentation/animation_path.h"
#include "presentation/animation_shuffle.h"
#include "presentation/qt/card_pictures.h"
#include "presentation/qt/placeholder_cards.h"
#include "presentation/qt/qt_host.h"
#include "presentation/qt/table_area.h"
#include "presentation/scene_animator.h"

namespace {

using namespace qel;

// Counts the Paint events reaching the object it filters. It returns the base class result, so the
// event still goes on to its target.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Holds one routine's results: the expected frame count and time, one measured time per
// repetition, and the paint total over all repetitions.
struct Figure {
    std::string name;
    int frames = 0;
    double wantedMs = 0;
    std::vector<double> takenMs;
    int paints = 0;
};

void print(const Figure& f) {
    std::vector<double> sorted = f.takenMs;
    std::sort(sorted.begin(), sorted.end());
    // For an even sample count this takes the upper middle value, index 10 of 20. takenMs must not
    // be empty; measure always adds at least one entry because reps stays at least 1. Paints per
    // frame divides the total by frames times repetitions.
    const double median = sorted[sorted.size() / 2];
    const double worst = sorted.back();
    std::printf("%-12s frames %3d  wanted %7.1f ms  median %7.1f ms (%+5.1f%%)  worst %7.1f ms (%+5.1f%%)  paints/frame %.2f\n",
                f.name.c_str(), f.frames, f.wantedMs, median, 100.0 * (median - f.wantedMs) / f.wantedMs, worst,
                100.0 * (worst - f.wantedMs) / f.wantedMs,
                static_cast<double>(f.paints) / (f.frames * static_cast<double>(f.takenMs.size())));
}

} // namespace

int main(int argc, char** argv) {
    int mode = 0;
    int reps = 20;
    // Flags are read in pairs. Unknown flags and a trailing flag without a value are ignored, atoi
    // turns non-numeric text into 0, and only reps is clamped to at least 1.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--mode") == 0) mode = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--reps") == 0) reps = std::max(1, std::atoi(argv[i + 1]));
    }
    QApplication app(argc, argv);
    QtHost host(1);
    Scene scene;
    TableState state;
    state.game = GameKind::Briscola;
    state.abortFlag = false;
    state.noGame = false;
    Pacer pacer(host, state.abortFlag);

    SceneAnimator animator;
    animator.setGraphicsMode(mode);
    const TableGeometry& g = animator.geometry();
    CardPictures cards;
    drawPlaceholderCards(cards, QSize(g.cardWidth, g.cardHeight));
    TableArea area;
    area.resize(g.width, g.height);
    area.setScene(&scene);
    area.setCardPictures(&cards);
    area.setModeScale(g.modeScale);
    PaintCounter counter;
    // The counter sees only the table area's paints.
    area.installEventFilter(&counter);
    area.show();
    // update only schedules a repaint, and Qt merges pending ones, so paints per frame can come
    // out below one.
    scene.onChanged = [&area] { area.update(); };
    animator.attach({&scene, &state, &pacer, {}});
    placeCards(scene, g, state.game, false);
    // The first three Drzim entries get cards 0 to 2 and are shown.
    for (int k = 0; k < 3; ++k) {
        scene.Drzim[static_cast<std::size_t>(k)].card = k;
        scene.Drzim[static_cast<std::size_t>(k)].visible = true;
    }
    scene.mj[1].visible = true;
    scene.talonPileCards = 30;
    pacer.waitMs(200);  // let the window appear

    // reps is captured by reference and read on each call, so the later cut applies to the shuffle
    // only. Each repetition resets the paint counter, times the routine on the host clock in
    // nanoseconds, stores the result in milliseconds and pauses 20 ms before the next one.
    auto measure = [&](Figure& f, const std::function<void()>& routine) {
        for (int r = 0; r < reps; ++r) {
            counter.paints = 0;
            const auto start = host.nowNs();
            routine();
            f.takenMs.push_back(static_cast<double>(host.nowNs() - start) / 1e6);
            f.paints += counter.paints;
            pacer.waitMs(20);
        }
    };

    Figure throwing{"throw", 0, 0, {}, 0};
    const SceneElement& from = scene.Drzim[0];
    const Point to = playedCardPlace(g, state.game, 0, false);
    // The frame count is the number of points straightLinePath yields at the mode-scaled step of
    // 15, and each frame is wanted at 14 ms.
    throwing.frames = static_cast<int>(straightLinePath({from.x, from.y}, to, scaledStep(15, g.modeScale)).size());
    throwing.wantedMs = 14.0 * throwing.frames;
    // The visibility changes are undone after the throw, so every repetition starts from the same
    // scene.
    measure(throwing, [&] {
        scene.Bacam[0].card = 0;
        scene.Bacam[0].visible = true;
        scene.Drzim[0].visible = false;
        animator.throwCard(0, 0, 0);
        scene.Bacam[0].visible = false;
        scene.Drzim[0].visible = true;
    });

    // 20 frames at 14 ms each give the 280 ms wanted.
    Figure slide{"trump slide", 20, 280, {}, 0};
    measure(slide, [&] {
        scene.mj[0].card = 5;
        scene.mj[0].visible = true;
        animator.slideTrumpCard(200, 20);
    });

    const ShufflePlan plan = planShuffle(mode);
    Figure shuffle{"shuffle", static_cast<int>(plan.frames.size()), 0, {}, 0};
    // The wanted time is the sum of each planned frame's ms.
    for (const AnimationFrame& f : plan.frames) shuffle.wantedMs += f.ms;
    // reps is quartered with a floor of one, so 20 repetitions become 5.
    reps = std::max(1, reps / 4);
    measure(shuffle, [&] { animator.shuffleDeck(); });

    std::printf("mode %d, %s platform\n", mode, qPrintable(QGuiApplication::platformName()));
    print(throwing);
    print(slide);
    print(shuffle);
    return 0;
}

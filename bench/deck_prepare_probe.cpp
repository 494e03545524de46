// Time of preparing the built-in deck's 42 pictures and masks, per graphics mode.
//   QT_QPA_PLATFORM=offscreen build/<dir>/bench/deck_prepare_probe [repetitions]
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "presentation/deck_menu.h"
#include "presentation/qt/deck_preparation.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    constexpr double modeScales[5] = {1.0, 1.22, 1.68, 1.91, 2.2727273};
    qel::DeckMenu menu;
    for (int mode : {0, 2, 4}) {
        double best = 1e9, total = 0;
        for (int i = 0; i < repetitions; ++i) {
            qel::DeckPreparation preparation(menu, QStringLiteral("/nonexistent"));
            const auto start = std::chrono::steady_clock::now();
            preparation.prepareDeck(0, mode, modeScales[mode]);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            best = std::min(best, ms);
            total += ms;
        }
        std::printf("prepareDeck built-in, mode %d: mean %.2f ms, best %.2f ms (%d runs)\n", mode, total / repetitions,
                    best, repetitions);
    }
    return 0;
}

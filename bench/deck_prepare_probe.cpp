// Time of preparing a deck's 42 pictures and masks, per graphics mode: the built-in deck, or
// with a folder of decks and a menu entry, a folder deck (a regional deck from Decks/).
//   QT_QPA_PLATFORM=offscreen build/<dir>/bench/deck_prepare_probe [repetitions [DECKS_DIR DECK]]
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
    const QString decks = argc > 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/nonexistent");
    const int deck = argc > 3 ? std::atoi(argv[3]) : 0;
    qel::DeckMenu menu;
    for (int mode : {0, 2, 4}) {
        double best = 1e9, total = 0;
        for (int i = 0; i < repetitions; ++i) {
            qel::DeckPreparation preparation(menu, decks);
            preparation.showMessage = [](const std::string& m) { std::printf("message: %s\n", m.c_str()); };
            const auto start = std::chrono::steady_clock::now();
            preparation.prepareDeck(deck, mode, modeScales[mode]);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            best = std::min(best, ms);
            total += ms;
        }
        std::printf("prepareDeck %d, mode %d: mean %.2f ms, best %.2f ms (%d runs)\n", deck, mode, total / repetitions,
                    best, repetitions);
    }
    return 0;
}

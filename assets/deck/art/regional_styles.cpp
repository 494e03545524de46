// The nine regional decks. Each follows what is generally known of its family: the northern
// Italian decks (Bergamasche, Bolognese, Trentine, Trevisane) have curved interlaced swords
// and batons, the southern and central ones (Napoletane, Piacentine, Romagnole, Siciliane)
// Spanish-type straight swords and cudgels, the Sardinian deck French suits; the northern
// decks are long and narrow, the Piacentine and Sardinian ones broad, the Sicilian small.
#include "deck_style.h"

namespace deckart {

namespace {

// Every figure palette takes its second colour as the robe darkened by a factor of 1.6 in
// brightness, so each palette needs only robe, trim, background and hat. For green (36, 118, 56),
// the shade's value drops from 118 to about 74.
FigurePalette dress(QColor robe, QColor trim, QColor background, QColor hat) {
    return {robe, robe.darker(160), trim, background, hat};
}

// The face fills the blank but for a margin of `margin` pixels on each side.
QSize faceOf(QSize card, int margin) { return QSize(card.width() - 2 * margin, card.height() - 2 * margin); }

// These named colours are shared by several decks, both as robe, trim and hat in the palettes and
// as plain colours in the deck entries themselves.
const QColor red(196, 32, 36);
const QColor blue(34, 70, 160);
const QColor green(36, 118, 56);
const QColor yellow(238, 186, 40);
const QColor black(28, 28, 30);

// Only the wood and blade colours vary among the northern decks, and each is paired with a darker
// shade of itself. The gold pair, the two reds and the dark brown are the same for all four decks
// that call this.
SignColours northernSigns(QColor wood, QColor blade) {
    return {QColor(240, 196, 60), QColor(178, 120, 24), blade, blade.darker(170), wood, wood.darker(160),
            QColor(200, 34, 40), QColor(196, 40, 36), QColor(60, 30, 18)};
}

// It has the same layout as the northern helper, but the cup colour also varies per deck and the
// wood shade is darkened by 170 rather than 160. The four decks of SuitFamily::Spanish use it.
SignColours spanishSigns(QColor wood, QColor blade, QColor cup) {
    return {QColor(246, 200, 48), QColor(196, 132, 20), blade, blade.darker(170), wood, wood.darker(170),
            cup, QColor(204, 40, 36), QColor(40, 26, 16)};
}

// The nine entries are built by positional aggregate initialisation, so the order of values must
// follow DeckStyle's members. Fields left out of the braces keep their defaults, and a few are set
// afterwards through decks.back(). That call must come right after the push_back of its own deck,
// before the next deck is added.
std::vector<DeckStyle> makeStyles() {
    std::vector<DeckStyle> decks;
    // This is the card colour of the Bergamasche deck only; each other deck gives its own
    // near-white.
    const QColor cream(253, 250, 240);

    // With a 7-pixel margin on each side, this 150 x 282 blank gives a 136 x 268 face.
    const QSize bergamo(150, 282);
    decks.push_back({"Bergamasche", SuitFamily::Northern, Courts::DoubleHeaded, RankMarks::None, bergamo, faceOf(bergamo, 7),
                     9, cream, QColor(120, 100, 90), red,
                     northernSigns(QColor(214, 150, 70), QColor(70, 120, 200)),
                     {dress(green, red, QColor(236, 244, 226), red), dress(yellow, red, QColor(255, 246, 220), blue),
                      dress(red, yellow, QColor(252, 232, 226), green), dress(blue, yellow, QColor(226, 234, 250), red)},
                     BackPattern::Checks, QColor(250, 244, 236), QColor(176, 30, 36), QColor(30, 50, 120)});

    const QSize bologna(150, 270);
    decks.push_back({"Bolognese", SuitFamily::Northern, Courts::DoubleHeaded, RankMarks::None, bologna, faceOf(bologna, 7),
                     10, QColor(255, 250, 232), QColor(110, 100, 80), blue,
                     northernSigns(QColor(196, 60, 48), QColor(150, 176, 214)),
                     {dress(red, green, QColor(240, 244, 230), blue), dress(green, yellow, QColor(255, 248, 226), red),
                      dress(blue, red, QColor(250, 234, 228), yellow), dress(red, blue, QColor(230, 236, 250), green)},
                     BackPattern::Diamonds, QColor(30, 70, 150), QColor(96, 146, 214), yellow});
    // Rosette coins are set on this deck and the Romagnole; the Siciliane and Trentine decks get
    // Star, and the rest keep the default design.
    decks.back().coin = CoinDesign::Rosette;

    const QSize naples(158, 264);
    decks.push_back({"Napoletane", SuitFamily::Spanish, Courts::FullLength, RankMarks::None, naples, faceOf(naples, 6), 12,
                     QColor(255, 253, 246), QColor(120, 110, 95), QColor(255, 253, 246),
                     spanishSigns(QColor(120, 150, 60), QColor(90, 130, 210), QColor(200, 40, 40)),
                     {dress(green, yellow, QColor(255, 253, 246), red), dress(yellow, red, QColor(255, 253, 246), green),
                      dress(red, yellow, QColor(255, 253, 246), blue), dress(blue, red, QColor(255, 253, 246), yellow)},
                     BackPattern::Rays, QColor(150, 20, 32), QColor(196, 56, 60), QColor(246, 206, 80)});
    // Only the Napoletane deck sets a tilt for the long signs.
    decks.back().longSignTilt = 22;

    // This is the widest blank, and its 6-pixel margin leaves a 160 x 250 face. It is also the
    // only deck marked with RankMarks::Numbers.
    const QSize piacenza(172, 262);
    decks.push_back({"Piacentine", SuitFamily::Spanish, Courts::DoubleHeaded, RankMarks::Numbers, piacenza,
                     faceOf(piacenza, 6), 12, QColor(255, 254, 250), QColor(110, 110, 110), black,
                     spanishSigns(QColor(200, 130, 60), QColor(80, 130, 220), QColor(214, 40, 40)),
                     {dress(green, red, QColor(255, 254, 250), red), dress(red, yellow, QColor(255, 254, 250), blue),
                      dress(blue, yellow, QColor(255, 254, 250), red), dress(yellow, blue, QColor(255, 254, 250), green)},
                     BackPattern::Stripes, QColor(30, 64, 150), QColor(200, 44, 44), QColor(250, 240, 210)});

    const QSize romagna(160, 266);
    decks.push_back({"Romagnole", SuitFamily::Spanish, Courts::FullLength, RankMarks::None, romagna, faceOf(romagna, 7), 11,
                     QColor(254, 251, 238), QColor(110, 100, 80), green,
                     spanishSigns(QColor(150, 96, 44), QColor(110, 150, 200), QColor(176, 30, 60)),
                     {dress(QColor(150, 60, 140), yellow, QColor(240, 246, 232), green), dress(green, red, QColor(252, 246, 222), red),
                      dress(red, green, QColor(250, 236, 228), yellow), dress(blue, yellow, QColor(232, 238, 250), red)},
                     BackPattern::Dots, QColor(26, 104, 58), QColor(240, 200, 70), QColor(200, 40, 40)});
    // Only the Romagnole deck is given a face border.
    decks.back().faceBorder = true;
    decks.back().coin = CoinDesign::Rosette;

    const QSize sardinia(168, 262);
    // The French sign colours are listed directly instead of through a helper. Black fills the
    // four slots the helpers give to blade and wood, and the cup slot takes the same red as the
    // slot after it.
    SignColours french{QColor(240, 196, 60), QColor(178, 120, 24), black, black, black, black, QColor(210, 24, 36),
                       QColor(210, 24, 36), black};
    decks.push_back({"Sarde", SuitFamily::French, Courts::FullLength, RankMarks::French, sardinia, faceOf(sardinia, 6), 12,
                     QColor(255, 255, 250), QColor(100, 100, 100), QColor(40, 40, 40), french,
                     {dress(blue, yellow, QColor(236, 240, 250), red), dress(red, yellow, QColor(252, 240, 236), blue),
                      dress(red, blue, QColor(252, 240, 236), green), dress(QColor(40, 44, 60), red, QColor(236, 236, 240), red)},
                     BackPattern::Scales, QColor(20, 50, 120), QColor(120, 160, 220), QColor(240, 200, 70)});

    // This is the smallest blank of the nine: 148 x 256, less 6 pixels a side, gives a 136 x 244
    // face.
    const QSize sicily(148, 256);
    decks.push_back({"Siciliane", SuitFamily::Spanish, Courts::FullLength, RankMarks::None, sicily, faceOf(sicily, 6), 11,
                     QColor(255, 252, 240), QColor(120, 100, 80), QColor(230, 120, 30),
                     spanishSigns(QColor(60, 140, 60), QColor(60, 110, 200), QColor(230, 90, 30)),
                     {dress(QColor(230, 120, 30), blue, QColor(226, 240, 250), green),
                      dress(blue, QColor(230, 120, 30), QColor(254, 238, 200), red),
                      dress(green, red, QColor(250, 226, 214), yellow), dress(red, yellow, QColor(222, 238, 222), blue)},
                     BackPattern::Tartan, QColor(228, 116, 24), QColor(176, 60, 16), QColor(250, 220, 90)});
    // Only the Siciliane deck sets courtArch.
    decks.back().courtArch = true;
    decks.back().coin = CoinDesign::Star;

    const QSize trento(148, 282);
    decks.push_back({"Trentine", SuitFamily::Northern, Courts::DoubleHeaded, RankMarks::None, trento, faceOf(trento, 7), 9,
                     QColor(252, 250, 244), QColor(100, 100, 90), green,
                     northernSigns(QColor(90, 140, 70), QColor(116, 132, 170)),
                     {dress(red, green, QColor(236, 244, 230), black), dress(blue, red, QColor(250, 244, 226), red),
                      dress(green, yellow, QColor(246, 234, 230), red), dress(QColor(60, 60, 70), red, QColor(232, 236, 242), green)},
                     BackPattern::Diamonds, QColor(22, 92, 50), QColor(110, 170, 110), QColor(236, 220, 150)});
    decks.back().coin = CoinDesign::Star;

    // This is the tallest blank at 148 x 284, giving a 136 x 272 face after the 6-pixel margin.
    const QSize treviso(148, 284);
    decks.push_back({"Trevisane", SuitFamily::Northern, Courts::FullLength, RankMarks::None, treviso, faceOf(treviso, 6), 9,
                     QColor(255, 251, 236), QColor(110, 96, 80), QColor(255, 251, 236),
                     northernSigns(QColor(228, 178, 60), QColor(60, 100, 190)),
                     {dress(red, yellow, QColor(255, 251, 236), blue), dress(blue, red, QColor(255, 251, 236), red),
                      dress(red, blue, QColor(255, 251, 236), green), dress(green, red, QColor(255, 251, 236), red)},
                     BackPattern::Tartan, QColor(28, 56, 130), QColor(60, 100, 180), QColor(210, 40, 40)});
    return decks;
}

} // namespace

// The table is built once, on the first call, in a function-local static whose initialisation C++
// makes thread-safe. Every call returns a reference to that same vector, which stays valid for the
// rest of the program.
const std::vector<DeckStyle>& regionalDeckStyles() {
    static const std::vector<DeckStyle> styles = makeStyles();
    return styles;
}

} // namespace deckart

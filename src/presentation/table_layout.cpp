#include "presentation/table_layout.h"

#include <algorithm>
#include <cmath>

#include "presentation/scene_animator.h"

namespace qel {

namespace {

void setBox(SceneElement& e, int x, int y, int w, int h) {
    e.x = x;
    e.y = y;
    e.width = w;
    e.height = h;
}

// Centred horizontally with the 2-pixel shift to the left the table uses for its panels.
int centredLeft(const TableGeometry& g, int w) { return (g.width - w) / 2 - 2; }
int centredTop(const TableGeometry& g, int h) { return (g.height - h) / 2; }

void placeInside(SceneElement& e, const SceneElement& panel, int dx, int dy, int w, int h) {
    setBox(e, panel.x + dx, panel.y + dy, w, h);
}

void layoutStartScreen(Scene& scene, const TableGeometry& g) {
    SceneElement& island = scene.picIsland;
    setBox(island, centredLeft(g, 500), centredTop(g, 402), 500, 402);
    placeInside(scene.Karticke.element, island, 40, 90, 190, 84);
    placeInside(scene.pm.element, island, 250, 90, 210, 84);
    placeInside(scene.cmdStart, island, 200, 330, 100, 30);
}

void layoutSplitPanel(Scene& scene, const TableGeometry& g) {
    const double s = g.modeScale;
    const int w = scaled(250, s), h = scaled(128, s);
    SceneElement& panel = scene.picSplit;
    setBox(panel, centredLeft(g, w), static_cast<int>(0.85 * (g.height - h) / 2), w, h);
    SceneOption* options[3] = {&scene.Option1, &scene.Option2, &scene.Option3};
    for (int k = 0; k < 3; ++k)
        placeInside(options[k]->element, panel, scaled(12, s), scaled(10 + 24 * k, s), w - scaled(24, s),
                    scaled(22, s));
    placeInside(scene.cmdSplit, panel, (w - scaled(80, s)) / 2, h - scaled(34, s), scaled(80, s), scaled(26, s));
}

void layoutTrumpPanel(Scene& scene, const TableGeometry& g) {
    const double s = g.modeScale;
    // Low enough to stay clear of the person's hand row, which the dialog sits just above.
    const int w = scaled(170, s), h = scaled(140, s);
    SceneElement& panel = scene.picTrump;
    setBox(panel, centredLeft(g, w), centredTop(g, h), w, h);
    for (int k = 0; k < 4; ++k)
        placeInside(scene.cad[static_cast<std::size_t>(k)].element, panel, scaled(16, s), scaled(24 + 20 * k, s),
                    w - scaled(32, s), scaled(19, s));
    placeInside(scene.cmdTrump, panel, (w - scaled(80, s)) / 2, h - scaled(32, s), scaled(80, s), scaled(26, s));
}

// The help page: most of the table, its text above the "OK" at the bottom.
void layoutHelpPage(Scene& scene, const TableGeometry& g) {
    const double s = g.modeScale;
    const int w = std::min(g.width - 20, scaled(460, s)), h = std::min(g.height - 20, scaled(360, s));
    SceneElement& page = scene.picHelp;
    setBox(page, centredLeft(g, w), centredTop(g, h), w, h);
    placeInside(scene.lblHelp, page, 18, 16, w - 36, h - 16 - scaled(48, s));
    placeInside(scene.cmdHelp, page, (w - scaled(80, s)) / 2, h - scaled(38, s), scaled(80, s), scaled(26, s));
}

} // namespace

int scaled(double base, double modeScale) { return static_cast<int>(std::lround(base * modeScale)); }

PixelSize cardSizeFor(int mode, int mode4Width, int mode4Height) {
    const double shrink = 0.44 * modeScaleOf(mode);
    return {static_cast<int>(std::lround(mode4Width * shrink)), static_cast<int>(std::lround(mode4Height * shrink))};
}

bool cardSizeShowable(int mode4Width, int mode4Height) {
    return mode4Width * 4 >= BuiltInCardWidth && mode4Width <= 2 * BuiltInCardWidth &&
           mode4Height * 4 >= BuiltInCardHeight && mode4Height <= 2 * BuiltInCardHeight;
}

TableGeometry tableGeometryFor(int mode) {
    TableGeometry g;
    g.graphicsMode = mode >= 0 && mode < GraphicsModeCount ? mode : 0;
    g.modeScale = modeScaleOf(g.graphicsMode);
    const PixelSize area = tableAreaFor(g.graphicsMode);
    g.width = area.width;
    g.height = area.height;
    const PixelSize card = cardSizeFor(g.graphicsMode);
    g.cardWidth = card.width;
    g.cardHeight = card.height;
    return g;
}

void layoutSeatDiagram(Scene& scene, const TableGeometry& g) {
    const double s = g.modeScale;
    // Chairs at the top, right, bottom and left of a small table; a bar marks the next player.
    const int chairs[4][2] = {{65, 30}, {100, 65}, {65, 100}, {30, 65}};
    for (int v = 0; v < 4; ++v)
        setBox(scene.stolica[static_cast<std::size_t>(v)], scaled(chairs[v][0], s), scaled(chairs[v][1], s), scaled(16, s),
               scaled(16, s));
    setBox(scene.stolica[4], scaled(57, s), scaled(57, s), scaled(32, s), scaled(32, s));
    const int bars[4][4] = {{70, 45, 4, 10}, {90, 71, 10, 4}, {70, 90, 4, 10}, {45, 71, 10, 4}};
    for (int v = 0; v < 4; ++v)
        setBox(scene.Koga[static_cast<std::size_t>(v)], scaled(bars[v][0], s), scaled(bars[v][1], s),
               std::max(2, scaled(bars[v][2], s)), std::max(2, scaled(bars[v][3], s)));
    setBox(scene.igimena, scaled(135, s), scaled(31, s), scaled(250, s), scaled(68, s));
    setBox(scene.domacin, scaled(135, s), scene.igimena.y + scene.igimena.height, scaled(250, s), scaled(16, s));
}

void layoutTable(Scene& scene, const TableGeometry& g) {
    const double s = g.modeScale;
    const int H = g.height;
    setBox(scene.lblTrump, scaled(408, s), scaled(111, s), scaled(84, s), scaled(32, s));
    setBox(scene.Label3, scaled(408, s), scaled(72, s), scaled(84, s), scaled(16, s));
    setBox(scene.gameover, scaled(5, s), scaled(192, s), scaled(200, s), scaled(30, s));
    setBox(scene.Label4, scaled(5, s), scaled(160, s), scaled(200, s), scaled(30, s));
    setBox(scene.matchResult, scaled(5, s), scaled(224, s), scaled(260, s), scaled(18, s));
    // The scores and the games-won counters hang from the top and bottom edges. Their fonts
    // grow with the mode, so the distances from the edges grow with them: the places of mode 0
    // stay, and in the larger modes a score no longer runs into its counter.
    const int scoreW = scaled(36, s), scoreH = scaled(15, s);
    setBox(scene.Label1, scaled(395, s), scaled(7, s), scoreW, scoreH);
    setBox(scene.punti[1], scene.Label1.x + scene.Label1.width + 1, scene.Label1.y, scaled(55, s), scoreH);
    setBox(scene.Label2, scaled(395, s), H - scaled(26, s), scoreW, scoreH);
    setBox(scene.punti[0], scene.Label2.x + scene.Label2.width + 1, scene.Label2.y, scaled(55, s), scoreH);
    const int counterW = scaled(40, s), counterH = scaled(22, s);
    setBox(scene.partija[1], scaled(416, s), scaled(24, s), counterW, counterH);
    setBox(scene.partija[0], scaled(416, s), H - scaled(52, s), counterW, counterH);
    setBox(scene.imgBall, scaled(464, s), H - scaled(54, s), 20, 20);
    setBox(scene.Command3, scaled(407, s), scaled(304, s), scaled(72, s), scaled(24, s));
    placeStatusText(scene, g, GameKind::Briscola, false);
    const int contW = scaled(96, s), contH = scaled(28, s);
    setBox(scene.cmdCont, centredLeft(g, contW), centredTop(g, contH), contW, contH);
    layoutSplitPanel(scene, g);
    layoutTrumpPanel(scene, g);
    layoutHelpPage(scene, g);
    layoutStartScreen(scene, g);
    const int waitW = scaled(120, s), waitH = scaled(16, s);
    setBox(scene.Label11, centredLeft(g, waitW), H - waitH - 5, waitW, waitH);
    layoutSeatDiagram(scene, g);
    // The box the animator draws the shuffle and cut in; a relayout must not widen it.
    const SceneElement view = SceneAnimator::viewBox(g);
    setBox(scene.animationView, view.x, view.y, view.width, view.height);
}

Point handCardPlace(const TableGeometry& g, GameKind game, int seat, int slot) {
    const double s = g.modeScale;
    const int k = slot + 1;
    const double left = game == GameKind::Briscola ? 50.0 * k + 5 : 35.0 * k - 30;
    return {scaled(left, s), scaled(seat == 0 ? 270 : 5, s)};
}

Point playedCardPlace(const TableGeometry& g, GameKind game, int position, bool fourPlayers) {
    double left = 50.0 * position + 55;
    if (game != GameKind::Briscola) {
        left += 80;
        if (!fourPlayers) left += 70;
    }
    return {scaled(left, g.modeScale), scaled(138, g.modeScale)};
}

Point talonPlace(const TableGeometry& g, GameKind game) {
    const double left = game == GameKind::Briscola ? 300 : 360;
    // The top rises 3 pixels per mode step on top of the scaling.
    return {scaled(left, g.modeScale), scaled(151, g.modeScale) - 3 * g.graphicsMode};
}

Point bottomCardPlace(const TableGeometry& g, GameKind game) {
    const Point talon = talonPlace(g, game);
    return {talon.x + (g.cardWidth - g.cardHeight) / 2, talon.y + (g.cardHeight - g.cardWidth) / 2};
}

Point uprightBottomCardPlace(const TableGeometry& g, GameKind game) {
    const Point talon = talonPlace(g, game);
    return {talon.x + scaled(40, g.modeScale), talon.y};
}

Point lastCardsSignPlace(const TableGeometry& g, GameKind game) {
    // Above the pile, clear of the bottom card on either side; where the pile rises towards
    // the opponent's row (the larger modes), just below that row.
    const Point talon = talonPlace(g, game);
    const int belowOpponentRow = handCardPlace(g, game, 1, 0).y + g.cardHeight + 2;
    return {talon.x, std::max(talon.y - scaled(22, g.modeScale), belowOpponentRow)};
}

void placeStatusText(Scene& scene, const TableGeometry& g, GameKind game, bool fourPlayers) {
    const double s = g.modeScale;
    const int line = scaled(18, s);
    SceneElement& status = scene.statusText;
    if (fourPlayers) {
        status.wrap = false;
        setBox(status, scene.domacin.x, scene.domacin.y + scene.domacin.height + 2, scaled(250, s), line);
        return;
    }
    // Two players: the line breaks into lines at its width, so that it can stand where the
    // cards leave room; no card of the trick, of a hand or of the talon lies under it.
    status.wrap = true;
    const int gap = scaled(6, s);
    if (game == GameKind::Briscola) {
        // The trick spreads over the middle band, so the line stands in the person's row: right
        // of the fourth card a double Briscola hand holds, below the talon and its trump card,
        // left of the Next button.
        const int left = handCardPlace(g, game, 0, 3).x + g.cardWidth + gap;
        const int top = talonPlace(g, game).y + g.cardHeight + gap;
        setBox(status, left, top, scene.Command3.x - gap - left, 4 * line);
    } else {
        // The trick lies further right: the line stands left of it, under the announcements.
        const int left = scaled(5, s);
        setBox(status, left, scaled(224, s), playedCardPlace(g, game, 0, false).x - gap - left, 2 * line);
    }
}

void placeCards(Scene& scene, const TableGeometry& g, GameKind game, bool fourPlayers) {
    const int rowLength = game == GameKind::Briscola ? 4 : 10;
    for (int i = 0; i < static_cast<int>(scene.Drzim.size()); ++i) {
        SceneElement& card = scene.Drzim[static_cast<std::size_t>(i)];
        const Point p = handCardPlace(g, game, i / rowLength, i % rowLength);
        setBox(card, p.x, p.y, g.cardWidth, g.cardHeight);
    }
    for (int n = 0; n < static_cast<int>(scene.Bacam.size()); ++n) {
        const Point p = playedCardPlace(g, game, n, fourPlayers);
        setBox(scene.Bacam[static_cast<std::size_t>(n)], p.x, p.y, g.cardWidth, g.cardHeight);
    }
    const Point talon = talonPlace(g, game);
    setBox(scene.mj[1], talon.x, talon.y, g.cardWidth, g.cardHeight);
    const Point bottom = bottomCardPlace(g, game);
    if (scene.mj[0].sideways)
        setBox(scene.mj[0], bottom.x, bottom.y, g.cardHeight, g.cardWidth);
    else
        setBox(scene.mj[0], uprightBottomCardPlace(g, game).x, talon.y, g.cardWidth, g.cardHeight);
    const Point sign = lastCardsSignPlace(g, game);
    setBox(scene.zadnja, sign.x, sign.y, std::min(g.cardWidth, scaled(40, g.modeScale)), scaled(16, g.modeScale));
    placeStatusText(scene, g, game, fourPlayers);
}

} // namespace qel

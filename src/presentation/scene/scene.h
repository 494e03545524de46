#pragma once
// What the table window shows, as plain data. The engine writes it; layout and animation
// code moves its elements; the Qt view paints it and forwards clicks. No widget types here.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qel {

inline constexpr int NoCard = 255;

// The face a skinned button shows.
enum class ButtonLook { Normal, Hovered, Pressed };

struct SceneElement {
    bool visible = false;
    bool enabled = true;
    int x = 0, y = 0;          // table pixels, set by the layout and by animations
    int width = 0, height = 0;
    int card = NoCard;         // card shown, when the element is a card picture
    bool faceUp = true;        // false: the card back
    bool sideways = false;     // lying turned a quarter (the bottom card of the talon)
    std::string picture;       // named picture for non-card elements
    std::string text;
    std::string tooltip;
    bool wrap = false;         // a label whose text breaks into lines at its width
    int zOrder = 0;
    // Skinned buttons: the face shown, and whether the mouse is away (the hover look is ended
    // from around the button, as no notice comes when the mouse leaves it).
    ButtonLook look = ButtonLook::Normal;
    bool miceout = true;
};

// A score label. The engine sets its figure at every throw and gather; the text is made from
// the figure only when something reads it (the painter, a test), so a match that no window
// shows never formats a score. text() hides SceneElement::text, which a score label leaves empty.
struct ScoreLabel : SceneElement {
    int figure = 0;
    std::string (*format)(int) = nullptr;  // how the figure reads; null: the plain number

    void show(int value, std::string (*how)(int) = nullptr) {
        figure = value;
        format = how;
    }
    std::string text() const { return format ? format(figure) : std::to_string(figure); }
};

// A picture inside the animation view, in the view's own pixels: a card back lying sideways
// (the shuffle and cut piles) or a card face standing upright (the card turned round).
struct SceneSprite {
    int x = 0, y = 0;
    int width = 0, height = 0;
    int card = NoCard;
    bool faceUp = false;
    bool sideways = true;
    bool operator==(const SceneSprite&) const = default;
};

// A list control: its items and the chosen index.
struct SceneList {
    SceneElement element;
    std::vector<std::string> items;
    int chosen = 0;
    int hovered = -1;  // the item under the mouse, shown in its hover colour; -1 none
};

struct SceneOption {
    SceneElement element;
    bool selected = false;
};

struct SceneColour {
    int red = 0, green = 0, blue = 0;
    bool operator==(const SceneColour&) const = default;
};

// Text colours of the table labels; they follow the background so that they stay readable.
struct LabelColours {
    SceneColour announcements{0, 0, 0};  // Label4, the player names
    SceneColour action{0, 0, 255};       // the last player's action, Label3 ("LEARN MODE")
    SceneColour gameOver{192, 0, 0};
    SceneColour scores{0, 0, 0};         // punti, Label1, Label2
    SceneColour gamesWon{0, 0, 255};     // partija
    SceneColour pleaseWait{0, 0, 0};     // Label11
    SceneColour trump{0, 64, 0};         // lblTrump
    SceneColour edge{255, 255, 255};     // drawn round the seat diagram's small texts
    bool operator==(const LabelColours&) const = default;
};

struct Scene {
    // Table elements.
    std::array<SceneElement, 20> Drzim{};   // hand cards
    std::array<SceneElement, 4> Bacam{};    // played cards
    std::array<SceneElement, 2> mj{};       // bottom card of the talon, talon pile
    int talonPileCards = 0;                 // how many backs the talon pile picture shows
    SceneElement zadnja{};                  // last-cards sign
    SceneElement lblTrump{};
    SceneElement Label4{};                  // declarations and marriages
    std::array<ScoreLabel, 2> partija{};    // match scores: 0 us (bottom), 1 them (top)
    std::array<ScoreLabel, 2> punti{};      // hand scores
    SceneElement Label1{}, Label2{};        // "Score:" headings of punti(1) and punti(0)
    SceneElement imgBall{};
    SceneElement Command3{};                // "Next"
    SceneElement cmdCont{};                 // "Continue"
    SceneElement gameover{};                // "Game over"
    SceneElement Label3{};                  // "LEARN MODE"
    SceneElement Label11{};                 // "Please wait ..."
    SceneElement matchResult{};             // who won the match and the final score
    SceneElement statusText{};              // whom a network game waits for
    SceneElement refusalText{};             // a refused action, shown a moment near its place

    // Start screen.
    SceneElement picIsland{};
    SceneList Karticke{};                   // game list
    SceneList pm{};                         // player-mode list
    SceneElement cmdStart{};

    // Cut dialog.
    SceneElement picSplit{};
    SceneOption Option1{}, Option2{}, Option3{};
    SceneElement cmdSplit{};

    // Madrasso trump dialog.
    SceneElement picTrump{};
    std::array<SceneOption, 4> cad{};
    SceneElement cmdTrump{};

    // The four-seat diagram: chairs stolica(0..3) at the screen positions and the table
    // stolica(4); the red bar Koga(v) marks the next player; a chair is yellow while its seat
    // has just thrown (picture "zutistol<seat>", else "zelenistol<seat>").
    std::array<SceneElement, 5> stolica{};
    std::array<SceneElement, 4> Koga{};
    SceneElement domacin{};  // who threw the last card
    SceneElement igimena{};  // the players and whose turn it is
    // The chat window offers the Tressette signal pictures (four players, Tressette).
    bool tressetteSignals = false;
    // The help page over the table, its text and its "OK".
    SceneElement picHelp{};
    SceneElement lblHelp{};
    SceneElement cmdHelp{};

    // The animation view over the table (shuffle and cut pictures).
    SceneElement animationView{};
    // What the view shows over its copy of the table background, painted in order.
    std::vector<SceneSprite> animationSprites;
    // True while an animation moves card elements frame by frame: views paint the positions
    // as they stand and leave re-laying the cards until it is false again.
    bool animating = false;

    // Keyboard focus: the start screen's list or OK (0 games, 1 modes, 2 OK) and the own hand
    // card the arrows stand on (-1 none); the view frames them.
    int startFocus = 0;
    int handFocus = -1;
    LabelColours labelColours;

    std::string titleSuffix;   // "- Briscola", ...
    bool optionsMenuEnabled = true;
    bool graphicsMenuEnabled = true;
    bool backgroundMenuEnabled = true;
    bool viewScoresMenuEnabled = true;

    Scene();

    // Views call this to repaint after the engine changed something.
    std::function<void()> onChanged;
    void changed() const {
        if (onChanged) onChanged();
    }
};

} // namespace qel

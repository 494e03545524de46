#pragma once
// Captions the table window paints itself (outside the menus and the scene's own texts).
// English for now; kept together so that a language switch has one place to change.
namespace qel::texts {

inline constexpr const char* ChooseGame = "Choose the game:";             // fraChooseGame
inline constexpr const char* ChoosePlayerMode = "Choose the player mode:"; // fraPlayingWay
inline constexpr const char* ChooseTrump = "Choose the trump:";           // fraTrump
inline constexpr const char* BallTooltip = "When this ball is shown it's your turn.";
inline constexpr const char* LastCards = "LAST";                          // zadnja

} // namespace qel::texts

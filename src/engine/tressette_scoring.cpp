/*
 * Scores a Tressette hand, with hand points kept in thirds and the match score in whole points;
 * the target is compared in thirds. showTressetteScores runs during the hand and ends the match
 * once a side's hand thirds plus its match score reach the target. endTressetteHand adds the
 * last-trick bonus, moves whole points into the match score and says whether the match is over.
 * Both skip the transfer once matchOver is set, so a hand's points are never added twice.
 */
#include "engine/tressette.h"

#include <array>
#include <charconv>

namespace qel {
namespace {

// Example: matchScore 18 and 8 hand thirds give 8 + 54 = 62, which misses a target of 63.
bool reachedTarget(const TableState& s, int index) {
    const auto i = static_cast<std::size_t>(index);
    return s.handPoints[i] + 3 * s.matchScore[i] >= s.tressetteTarget;
}

} // namespace

// Whole points, two blanks, then the remainder over 3: 11 thirds give "3  2/3"; negative input
// shows as 0.
std::string tressetteScoreText(int thirds) {
    if (thirds < 0) thirds = 0;
    // Written into one buffer: the hand score is rewritten at nearly every trick.
    std::array<char, 24> buf{};
    char* end = std::to_chars(buf.data(), buf.data() + buf.size(), thirds / 3).ptr;
    const std::array<char, 5> rest{' ', ' ', static_cast<char>('0' + thirds % 3), '/', '3'};
    // An int has at most ten digits, so the digits and these five characters always fit the
    // 24-byte buffer.
    for (const char c : rest) *end++ = c;
    return std::string(buf.data(), end);
}

TressetteScoreView showTressetteScores(TableState& s) {
    TressetteScoreView view;
    // Texts are offered only while the match is still running.
    if (!s.matchOver) {
        view.textsWritten = true;
        view.thirds = s.handPoints;
    }
    if (!reachedTarget(s, 0) && !reachedTarget(s, 1)) return view;
    // The match ends inside the hand: the whole points of the hand count once.
    view.matchEnds = true;
    s.myTurn = false;
    if (!s.matchOver) {
        // Fractions of a point are dropped: 8 thirds add 2 points.
        for (std::size_t i = 0; i < 2; ++i) s.matchScore[i] += s.handPoints[i] / 3;
    }
    // The hand is marked as played out: all 20 tricks done and the talon empty.
    s.tricksDone = 20;
    s.talonCount = 0;
    s.matchOver = true;
    return view;
}

bool tressetteHandEndsEarly(const TableState& s) {
    // The match score is in points, so it is tripled to compare with the target in thirds.
    return s.matchScore[0] * 3 >= s.tressetteTarget || s.matchScore[1] * 3 >= s.tressetteTarget;
}

int lastTrickIndex(const TableState& s) {
    // In Network4 the side comes from lastTrickSide, otherwise from leaderSeat; the low bit picks
    // index 0 or 1.
    return s.playerMode == PlayerMode::Network4 ? (s.lastTrickSide & 1) : (s.leaderSeat & 1);
}

TressetteHandEnd endTressetteHand(TableState& s) {
    TressetteHandEnd end;
    if (s.matchOver) return end;
    end.scored = true;
    end.bonusIndex = lastTrickIndex(s);
    const auto bonus = static_cast<std::size_t>(end.bonusIndex);
    // The 3 thirds (one point) are added before the transfer, so they are truncated together with
    // the rest of the hand.
    s.handPoints[bonus] += 3;
    end.bonusText = tressetteScoreText(s.handPoints[bonus]);
    for (std::size_t i = 0; i < 2; ++i) s.matchScore[i] += s.handPoints[i] / 3;
    end.matchOver = tressetteHandEndsEarly(s);
    if (end.matchOver) s.matchOver = true;
    return end;
}

} // namespace qel

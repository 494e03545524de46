/*
 * Works out the shuffle picture as a list of frames without drawing anything. ShuffleBuilder first
 * takes fan positions from shuffleFan for each phase 1 counter value. It then moves that same
 * position array through the interleave and close phases, adding frames as it goes. The positions
 * left at the end, plus a full closed deck, become the ShufflePlan. Per-mode numbers come from
 * modeRows through shuffleValuesFor, and any unknown graphics mode is treated as mode 0.
 */
#include "presentation/animation_shuffle.h"

#include <cmath>

#include "presentation/graphics_modes.h"

namespace qel {

namespace {

// Even indices are the left half-deck and odd ones the right, so a pair is sprites 2p and 2p+1.
constexpr int SpriteCount = 40;
// Millisecond value given to each phase 1 frame; ClosingMs is given to every phase 2 and phase 3
// frame.
constexpr double Phase1Ms = 22;
constexpr double ClosingMs = 33;

// One row per graphics mode, copied field by field into ShuffleModeValues; the spread divisor is
// not stored because spreadDivisorFor derives it from the mode scale.
struct ModeRow {
    double spreadScale, slopeDivisor, slopeFactor;
    int phase1End, phase1Increment, phase2Correction, phase3End;
};

constexpr std::array<ModeRow, GraphicsModeCount> modeRows{{
    {8, 10, 1, 198, 36, 0, 20},
    {1, 2, 1, 30, 12, -1, 20},
    {1, 1, 1, 42, 12, 1, 20},
    {1, 1, 1, 54, 12, 0, 20},
    {1, 1, 1.5, 80, 12, 0, 24},
}};

// Negative or too large modes become 0, so indexing modeRows never leaves the array.
int validMode(int mode) { return mode >= 0 && mode < GraphicsModeCount ? mode : 0; }

// k: the whole part of the scale, 1 in modes 0..3 and 2 in mode 4.
double wholeScale(double s) { return std::floor(s); }

// The spread divisor comes from A = (4 div k) + 2 - k, which is 5 in modes 0..3 and 2 in
// mode 4.
double spreadDivisorFor(int mode, double s) {
    const double k = wholeScale(s);
    const double a = std::floor(4 / k) + 2 - k;
    // With A = 5, mode 0 gets 1 and mode 1 gets 7; modes 2 and 3 keep 5 and mode 4 keeps 2.
    if (mode == 0) return a - 4;
    if (mode == 1) return a + 2;
    return a;
}

class ShuffleBuilder {
public:
    // The mode is validated before the scale and values are looked up, so s_ and v_ always belong
    // to mode_.
    explicit ShuffleBuilder(int mode)
        : mode_(validMode(mode)), s_(modeScaleOf(mode_)), v_(shuffleValuesFor(mode_)) {}

    // The phases must run in this order: interleave starts from the positions the last fan step
    // left in at_, and close starts from where interleave left them.
    ShufflePlan build() {
        fan();
        interleave();
        close();
        plan_.closed = at_;
        plan_.closedDeck.clear();
        // Unlike the last phase 3 frame, the closed deck keeps covered sprites, so it always holds
        // all 40.
        for (int i = 0; i < SpriteCount; ++i) plan_.closedDeck.push_back(sprite(i, closingTop()));
        // Moving plan_ out means each builder can produce one plan; planShuffle builds a fresh one
        // per call.
        return std::move(plan_);
    }

private:
    // Phase 1: the two halves fan toward each other; every other pair is drawn.
    void fan() {
        // b runs from -18 up to phase1End inclusive; mode 1 gives -18, -6, 6, 18, 30 (5 frames),
        // and mode 0 gives 7 frames up to 198.
        for (int b = -18; b <= v_.phase1End; b += v_.phase1Increment) {
            at_ = shuffleFan(mode_, b);
            AnimationFrame frame{1, Phase1Ms, -1, {}};
            // Only pairs 0, 2, 4 and so on are drawn (20 of the 40 sprites), at top 130 * s_
            // rather than closingTop.
            for (int j = 0; j < SpriteCount; j += 4) {
                frame.sprites.push_back(sprite(j, 130 * s_));
                frame.sprites.push_back(sprite(j + 1, 130 * s_));
            }
            plan_.frames.push_back(std::move(frame));
        }
    }

    // Phase 2: the halves interleave pair by pair, drawn on every even pair; the clip starts
    // on the second step of pair 4.
    void interleave() {
        // Each of the 20 pairs takes two steps, and each step moves the even sprite right and the
        // odd sprite left by 19 * s_.
        for (int p = 0; p < SpriteCount / 2; ++p) {
            for (int time = 0; time < 2; ++time) {
                at_.x[2 * p] += 19 * s_;
                at_.x[2 * p + 1] -= 19 * s_;
                // Frames are added only for even pairs, which gives 10 pairs times 2 steps, or 20
                // phase 2 frames.
                if (p % 2 != 0) continue;
                AnimationFrame frame{2, ClosingMs, time == 1 && p == 4 ? 0 : -1, allSprites(false)};
                plan_.frames.push_back(std::move(frame));
            }
            // After each even pair, every later pair rises by one, and its odd sprite is set one
            // above its even partner.
            if (p % 2 == 0) {
                for (int q = p; q < SpriteCount / 2; ++q) {
                    at_.y[2 * q] -= 1;
                    at_.y[2 * q + 1] = at_.y[2 * q] - 1;
                }
            }
        }
    }

    // Phase 3: the deck closes; the last step closes the remaining gaps.
    void close() {
        // b steps 0, 4, ... up to phase3End, which gives 6 frames when phase3End is 20 and 7 when
        // it is 24.
        for (int b = 0; b <= v_.phase3End; b += 4) {
            for (int i = 0; i < SpriteCount; ++i) at_.x[i] += i % 2 == 0 ? 6 * s_ : -6 * s_;
            if (b == v_.phase3End) {
                // Working left to right on values already updated, any sprite more than 1 away
                // from the one before it is set to that sprite's x plus 1.
                for (int i = 1; i < SpriteCount; ++i)
                    if (std::abs(at_.x[i - 1] - at_.x[i]) > 1) at_.x[i] = at_.x[i - 1] + 1;
            }
            plan_.frames.push_back(AnimationFrame{3, ClosingMs, -1, allSprites(true)});
        }
    }

    // Equals 130 * s_ minus the mode's correction, the same value that shuffleSurfaceTop returns.
    double closingTop() const { return 20 * s_ + 110 * s_ - v_.phase2Correction; }

    std::vector<SceneSprite> allSprites(bool skipCovered) const {
        std::vector<SceneSprite> sprites;
        for (int i = 0; i < SpriteCount; ++i) {
            // A sprite lying exactly on the one before it adds nothing to the picture.
            if (skipCovered && i >= 1 && at_.y[i] == at_.y[i - 1] && std::abs(at_.x[i] - at_.x[i - 1]) < 1) continue;
            sprites.push_back(sprite(i, closingTop()));
        }
        return sprites;
    }

    SceneSprite sprite(int i, double top) const { return sidewaysBack(at_.x[i], at_.y[i] + top, s_); }

    int mode_;
    double s_;
    ShuffleModeValues v_;
    ShufflePositions at_;
    ShufflePlan plan_;
};

} // namespace

ShuffleModeValues shuffleValuesFor(int graphicsMode) {
    const int mode = validMode(graphicsMode);
    const ModeRow& row = modeRows[static_cast<std::size_t>(mode)];
    ShuffleModeValues v;
    v.spreadDivisor = spreadDivisorFor(mode, modeScaleOf(mode));
    v.spreadScale = row.spreadScale;
    v.slopeDivisor = row.slopeDivisor;
    v.slopeFactor = row.slopeFactor;
    v.phase1End = row.phase1End;
    v.phase1Increment = row.phase1Increment;
    v.phase2Correction = row.phase2Correction;
    v.phase3End = row.phase3End;
    return v;
}

// Even sprites start near 39 * s and move right as b grows; odd sprites start near 239 * s and
// move left; both are divided by spreadScale times the whole scale.
ShufflePositions shuffleFan(int graphicsMode, int b) {
    const int mode = validMode(graphicsMode);
    const double s = modeScaleOf(mode);
    const ShuffleModeValues v = shuffleValuesFor(mode);
    const double k = wholeScale(s);
    const double w = v.spreadDivisor, e = v.spreadScale, h = v.slopeFactor, in = v.slopeDivisor;
    ShufflePositions at;
    for (int j = 0; j < SpriteCount; j += 2) {
        at.x[j] = std::floor(39 * s + (j / w + b) / (e * k));
        at.x[j + 1] = std::floor(239 * s + ((j + 1) / w - b) / (e * k));
        // Even sprites slope by j / (w * h * I) but odd ones by (j + 1) / (4 * h * I); for
        // example, sprite 10 in mode 2 (w 5, h and I 1) gets floor(10 * s - 2).
        at.y[j] = std::floor(10 * s - j / (w * h * in));
        at.y[j + 1] = std::floor(10 * s - (j + 1) / (4 * h * in));
    }
    return at;
}

ShufflePlan planShuffle(int graphicsMode) { return ShuffleBuilder(graphicsMode).build(); }

double shuffleSurfaceTop(int graphicsMode) {
    const int mode = validMode(graphicsMode);
    const double s = modeScaleOf(mode);
    return 130 * s - shuffleValuesFor(mode).phase2Correction;
}

} // namespace qel

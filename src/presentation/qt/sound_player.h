#pragma once
// The five card sounds, played by number from the program's resources: 0 shuffle, 1 card
// throw, 2 cards pick-up, 3 card drop, 4 greeting. A clip is never waited for; starting one
// cuts off the one playing. Without an audio device every request is silently dropped (a
// sound effect there would report "playing" forever).
#include <QString>
#include <array>
#include <memory>

class QSoundEffect;

namespace qel {

class SoundPlayer {
public:
    static constexpr int ClipCount = 5;

    SoundPlayer();
    ~SoundPlayer();

    bool hasDevice() const { return hasDevice_; }
    // Resource path of clip n, e.g. ":/sounds/shuffl.wav"; empty for other numbers.
    static QString clipResource(int number);

    void play(int number, bool loop = false);
    void stop(int number);
    void stopAll();

private:
    bool hasDevice_ = false;
    std::array<std::unique_ptr<QSoundEffect>, ClipCount> clips_;
};

} // namespace qel

/*
 * Plays sound clips from the compiled-in resources. The constructor loads a QSoundEffect for each
 * clip number whose resource exists, but only when an audio output is present. play stops every
 * clip before starting the requested one, either once or looping. Numbers out of range, or with no
 * loaded clip, are ignored.
 */
#include "presentation/qt/sound_player.h"

#include <QAudioDevice>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

// The clips live in a static library; this makes sure its resources are linked in.
static void initSoundResources() { Q_INIT_RESOURCE(resources_sounds); }

namespace qel {

namespace {
// The position of each name is the clip's number, and the array has exactly ClipCount entries.
const char* const clipFiles[SoundPlayer::ClipCount] = {"shuffl.wav", "cardthrow.wav", "cardspick.wav", "carddrop.wav",
                                                       "Hello.wav"};
}

QString SoundPlayer::clipResource(int number) {
    if (number < 0 || number >= ClipCount) return {};
    return QStringLiteral(":/sounds/") + QLatin1String(clipFiles[number]);
}

SoundPlayer::SoundPlayer() {
    initSoundResources();
    // With no output device the clip slots stay empty, so play and stop find null and return.
    hasDevice_ = !QMediaDevices::audioOutputs().isEmpty();
    if (!hasDevice_) return;
    for (int i = 0; i < ClipCount; ++i) {
        const QString path = clipResource(i);
        if (!QFile::exists(path)) continue;
        auto clip = std::make_unique<QSoundEffect>();
        // The resource path ":/sounds/..." becomes the URL "qrc:/sounds/...".
        clip->setSource(QUrl(QStringLiteral("qrc") + path));
        clips_[static_cast<std::size_t>(i)] = std::move(clip);
    }
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::play(int number, bool loop) {
    if (number < 0 || number >= ClipCount) return;
    QSoundEffect* clip = clips_[static_cast<std::size_t>(number)].get();
    if (!clip) return;
    // Every clip is stopped first, the requested one included, so only one sound plays at a time
    // and a repeated clip restarts from its beginning.
    stopAll();
    clip->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    clip->play();
}

void SoundPlayer::stop(int number) {
    if (number < 0 || number >= ClipCount) return;
    if (QSoundEffect* clip = clips_[static_cast<std::size_t>(number)].get()) clip->stop();
}

void SoundPlayer::stopAll() {
    for (int i = 0; i < ClipCount; ++i) stop(i);
}

} // namespace qel

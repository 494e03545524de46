/*
 * Reads a picture file whole within MaxPictureFileBytes, and judges from its format's own closing
 * mark whether the bytes it got are all there.
 */
#include "presentation/qt/picture_file.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace qel {

QByteArray readPictureFile(const QString& path) {
    // Resource paths skip the regular-file test; any other path that is not a regular file gives
    // empty bytes.
    if (!path.startsWith(QLatin1Char(':')) && !QFileInfo(path).isFile()) return {};
    QFile file(path);
    // A file over the limit is refused outright rather than read in part, and the read is capped
    // at the same limit.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxPictureFileBytes) return {};
    return file.read(MaxPictureFileBytes);
}

bool pictureFileComplete(const QByteArray& data) {
    const QByteArrayView bytes(data);
    if (bytes.startsWith("\xFF\xD8")) {
        // JPEG: the end-of-image marker; some writers pad a little after it.
        const qsizetype tail = std::max<qsizetype>(0, bytes.size() - 4096);
        // Only the last 4096 bytes, or all of a shorter file, are searched for the end mark.
        return bytes.sliced(tail).indexOf(QByteArrayView("\xFF\xD9", 2)) >= 0;
    }
    if (bytes.startsWith("\x89PNG")) return bytes.sliced(std::max<qsizetype>(0, bytes.size() - 64)).indexOf("IEND") >= 0;
    if (bytes.startsWith("GIF8")) return bytes.sliced(std::max<qsizetype>(0, bytes.size() - 16)).indexOf(';') >= 0;
    if (bytes.startsWith("BM") && bytes.size() >= 6) {
        const auto b = [&](int i) { return static_cast<quint32>(static_cast<unsigned char>(bytes[i])); };
        const quint32 declared = b(2) | (b(3) << 8) | (b(4) << 16) | (b(5) << 24);
        // A declared size of zero passes; otherwise the data must be at least as long as declared,
        // so a declared 1000 with 800 bytes present fails.
        return declared == 0 || declared <= static_cast<quint32>(bytes.size());
    }
    // Unrecognised formats, and "BM" data shorter than 6 bytes, count as complete.
    return true;
}

} // namespace qel

#pragma once
// Picture files beside the program (deck pictures, the custom table background): read whole,
// within a size limit, and checked for being complete before they are decoded.
#include <QByteArray>
#include <QString>

namespace qel {

// The most a picture file may weigh; the pixel limits of its users keep real ones far below it.
inline constexpr qint64 MaxPictureFileBytes = 64 << 20;

// The file's bytes; empty when it is not a regular file (a FIFO or device would block or never
// end), cannot be read, or weighs more than MaxPictureFileBytes. Resource paths (":/...") pass.
QByteArray readPictureFile(const QString& path);

// A file cut short still decodes, its missing part grey, with no error from the decoder: the
// format's own end mark tells whether all of it is there. Formats without one pass.
bool pictureFileComplete(const QByteArray& data);

} // namespace qel

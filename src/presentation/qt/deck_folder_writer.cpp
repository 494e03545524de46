/*
 * Writes a folder deck's four pictures: the grid, blank and back as JPEG files, and the mask as a
 * two-colour GIF made by encodeMaskGif. The encoder writes a header, a two-entry colour table and
 * one image descriptor, then the LZW data. CodeWriter packs that data into 3-bit codes and splits
 * it into length-prefixed sub-blocks.
 */
#include "presentation/qt/deck_folder_writer.h"

#include <QDir>
#include <QFile>

#include "presentation/qt/deck_images.h"

namespace qel {

namespace {

// 16-bit value, low byte first, as GIF stores words.
void appendWord(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// LZW codes of 3 bits, written least significant bit first in sub-blocks of at most 255 bytes.
class CodeWriter {
public:
    void put(int code) {
        // Each new code goes above the pending bits, and whole bytes leave from the bottom;
        // example: codes 4 then 1 give 0b001100, which is 6 bits, so no byte is written yet.
        bits_ |= static_cast<unsigned>(code) << bitCount_;
        bitCount_ += 3;
        while (bitCount_ >= 8) {
            pushByte(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            bitCount_ -= 8;
        }
    }
    QByteArray finish() {
        // The last bits under 8 go out zero-padded in one final byte.
        if (bitCount_ > 0) pushByte(static_cast<char>(bits_ & 0xFF));
        flushBlock();
        return out_;
    }

private:
    void pushByte(char byte) {
        block_.append(byte);
        if (block_.size() == 255) flushBlock();
    }
    void flushBlock() {
        if (block_.isEmpty()) return;
        // Each sub-block is preceded by its length byte, 1 to 255.
        out_.append(static_cast<char>(block_.size()));
        out_.append(block_);
        block_.clear();
    }
    QByteArray out_, block_;
    unsigned bits_ = 0;
    int bitCount_ = 0;
};

bool writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

} // namespace

QByteArray encodeMaskGif(const QImage& mask) {
    const QImage pixels = mask.convertToFormat(QImage::Format_RGB32);
    QByteArray out("GIF89a");
    appendWord(out, pixels.width());
    appendWord(out, pixels.height());
    // The table flag is set with size field 0, giving 2^(0+1) = 2 entries.
    out.append(static_cast<char>(0x80));  // global colour table of two entries
    out.append('\0');
    out.append('\0');
    out.append(QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6));  // 0 black, 1 white
    // The image descriptor places the image at 0,0 at full size; the flags byte 0 means no local
    // table and no interlacing.
    out.append(',');
    appendWord(out, 0);
    appendWord(out, 0);
    appendWord(out, pixels.width());
    appendWord(out, pixels.height());
    out.append('\0');
    // Minimum code size 2: clear is 4, end is 5. A clear code before every second pixel keeps
    // the table from growing, so every code stays 3 bits wide.
    out.append(static_cast<char>(2));
    CodeWriter codes;
    constexpr int clear = 4;
    constexpr int end = 5;
    // Starting at 2 puts a clear code before the first pixel.
    int sinceClear = 2;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (sinceClear == 2) {
                codes.put(clear);
                sinceClear = 0;
            }
            // Pixels that isMaskTransparent accepts get white (index 1), all others black (index
            // 0).
            codes.put(isMaskTransparent(row[x]) ? 1 : 0);
            ++sinceClear;
        }
    }
    codes.put(end);
    out.append(codes.finish());
    // A zero-length sub-block ends the image data, and ';' ends the file.
    out.append('\0');
    out.append(';');
    return out;
}

bool writeFolderDeck(const QString& folder, const FolderDeckPictures& deck) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) return false;
    const QString base = folder + '/';
    // The && chain stops at the first failed save, so the files after it are not written.
    return deck.grid.save(base + "deck.jpg", "JPEG", 92) && deck.blank.save(base + "bd.jpg", "JPEG", 95) &&
           deck.back.save(base + "rv.jpg", "JPEG", 92) && writeFile(base + "mv.gif", encodeMaskGif(deck.mask));
}

} // namespace qel

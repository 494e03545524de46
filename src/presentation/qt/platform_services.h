#pragma once
// The window system's services the table uses, behind plain functions: the screen, the locale,
// pictures and program resources, dialogs, the browser, the clipboard and the beep.
#include <QByteArray>
#include <QImage>
#include <QString>

class QWidget;

#include "presentation/graphics_modes.h"

namespace qel {

// Size of the screen the table window is on (the primary screen before it is shown).
ScreenSize screenSize(const QWidget* window = nullptr);

// English name of the user's default locale language ("Croatian", "English", ...).
QString localeLanguageName();

// JPEG, GIF or BMP from a file or from memory; an empty (null) image when it cannot be read.
QImage decodePicture(const QString& fileName);
QImage decodePicture(const QByteArray& bytes);

// Bytes of a program resource by number and type ("CUSTOM"), empty when there is none.
QByteArray resourceBytes(int number, const QString& type = QStringLiteral("CUSTOM"));

// A file-open dialog; the chosen path or an empty text.
QString chooseFile(QWidget* parent, const QString& title);

// Opens a web address in the user's browser; false when nothing could open it.
bool openInBrowser(const QString& url);

void copyToClipboard(const QString& text);

void systemBeep();

// The folder that holds the program (and its Decks and Background folders).
QString programFolder();

} // namespace qel

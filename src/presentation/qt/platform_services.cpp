/*
 * Plain functions over Qt's screen, locale, image reading, resource, dialog, browser, clipboard
 * and beep calls, so their callers need no Qt widgets of their own. Each call stands alone and
 * keeps no state.
 */
#include "presentation/qt/platform_services.h"
#include "texts/texts.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLocale>
#include <QScreen>
#include <QUrl>
#include <QWidget>

namespace qel {

ScreenSize screenSize(const QWidget* window) {
    // The window's screen is used when there is one, then the primary screen; with no screen at
    // all the size is 640x480.
    QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {640, 480};
    const QSize size = screen->size();
    return {size.width(), size.height()};
}

QString localeLanguageName() { return QLocale::languageToString(QLocale::system().language()); }

QImage decodePicture(const QString& fileName) {
    QImageReader reader(fileName);
    // The format is decided from the content, not from the file name's extension.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QImage decodePicture(const QByteArray& bytes) {
    // The reader works on a local copy held in a QBuffer, which lasts only for this call.
    QByteArray copy(bytes);
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QByteArray resourceBytes(int number, const QString& type) {
    // The path is the type in lower case, then the number: 3 with "CUSTOM" opens ":/custom/3".
    QFile file(QStringLiteral(":/%1/%2").arg(type.toLower()).arg(number));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QString chooseFile(QWidget* parent, const QString& title) {
    return QFileDialog::getOpenFileName(parent, title, QString(),
                                        QString::fromStdString(qel::text(Tx::PictureFilesFilter)));
}

bool openInBrowser(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

void copyToClipboard(const QString& text) {
    // Nothing happens when there is no clipboard.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

void systemBeep() { QApplication::beep(); }

QString programFolder() { return QCoreApplication::applicationDirPath(); }

} // namespace qel

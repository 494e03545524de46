// skingen FOLDER: draws the wood backgrounds and the control skins into FOLDER as PNG files.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "presentation/qt/control_skins.h"
#include "presentation/qt/wood_textures.h"

// Draws each listed picture in memory and saves it as a PNG file under its fixed name in FOLDER,
// creating the folder and its parents when they are missing. The QGuiApplication is built first,
// so the drawing code runs with a Qt GUI application present. Exit code 2 means a wrong argument
// count. Exit code 1 means the folder could not be made or a file failed to save, and the pictures
// after that file are not written. Exit code 0 follows after all eight pictures are saved.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skingen FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "skingen: cannot make %s\n", argv[1]);
        return 1;
    }
    const std::vector<std::pair<const char*, std::function<QImage()>>> pictures = {
        {"wood1.png", qel::drawWood1},
        {"wood2.png", qel::drawWood2},
        {"button-amber.png", [] { return qel::buttonSkin(qel::ButtonSkin::Amber); }},
        {"button-silver.png", [] { return qel::buttonSkin(qel::ButtonSkin::Silver); }},
        {"button-night.png", [] { return qel::buttonSkin(qel::ButtonSkin::Night); }},
        {"button-transparent.png", [] { return qel::transparentButtonSkin(); }},
        {"list.png", [] { return qel::listSkin(); }},
        {"panel.png", [] { return qel::panelSkin(); }},
    };
    for (const auto& [name, draw] : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        if (!draw().save(path)) {
            std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

// The table's background: wood or the custom picture, its checks and messages, and the label
// colours that go with it.
#include "presentation/backgrounds.h"
#include "presentation/qt/platform_services.h"
#include "presentation/qt/table_app.h"
#include "presentation/qt/table_area.h"
#include "texts/texts.h"

namespace qel {

// Checks Wood 1, Wood 2 and Custom in that order and returns the first one ticked; with none
// ticked it answers Wood 1.
int TableApp::tickedBackground() const {
    for (int index : {BackgroundWood1, BackgroundWood2, BackgroundCustom})
        if (menu_.checked(indexedName("wood", index))) return index;
    return BackgroundWood1;
}

// The custom branch may fall back to Wood 1 inside loadCustomBackground, so the table area is
// pointed at the image only after either branch has painted it.
void TableApp::paintBackground() {
    const int chosen = tickedBackground();
    if (chosen == BackgroundCustom) {
        loadCustomBackground();
    } else {
        background_.paintWood(chosen);
        recolourLabels(scene_, chosen, false);
    }
    window_.tableArea()->setBackground(&background_.image());
}

void TableApp::loadCustomBackground() {
    const std::string fallback = defaultCustomPicture(programFolder().toStdString());
    // An empty customPath_ is refilled from "Custompic", with the default picture in the program
    // folder passed as its fallback.
    if (customPath_.empty()) customPath_ = readTextSetting(store_, "Custompic", fallback);
    const bool stretch = menu_.checked("sre");
    switch (background_.paintCustom(QString::fromStdString(customPath_), graphicsMode_, stretch)) {
    case CustomBackgroundResult::Painted:
        // Only a painted picture is saved to "Custompic"; its label colours follow the "brf" tick,
        // which the wood backgrounds ignore.
        saveTextSetting(store_, "Custompic", customPath_);
        recolourLabels(scene_, BackgroundCustom, menu_.checked("brf"));
        return;
    // A picture of the wrong size leaves "Custompic" as it was.
    case CustomBackgroundResult::TooSmall:
        // Clearing the path makes the next custom paint read "Custompic" again instead of retrying
        // the refused picture.
        customPath_.clear();
        showMessage(QString::fromStdString(text(Tx::BackgroundTooSmall)));
        fallBackToWood1();
        return;
    case CustomBackgroundResult::TooBig:
        customPath_.clear();
        showMessage(QString::fromStdString(text(Tx::BackgroundTooBig)));
        fallBackToWood1();
        return;
    case CustomBackgroundResult::LoadError:
        customPath_.clear();
        showMessage(QString::fromStdString(text(Tx::BackgroundLoadError)));
        fallBackToWood1();
        // Unlike a wrong size, an unreadable picture also resets "Custompic" to the default
        // picture.
        saveTextSetting(store_, "Custompic", fallback);
        return;
    }
}

// Ticks Wood 1 in its group, stores it as "Background", paints it and refreshes the menus so the
// new tick is shown.
void TableApp::fallBackToWood1() {
    menu_.tickInGroup(indexedName("wood", BackgroundWood1));
    saveNumberSetting(store_, "Background", BackgroundWood1);
    background_.paintWood(BackgroundWood1);
    recolourLabels(scene_, BackgroundWood1, false);
    window_.refreshMenus();
}

// The index is not used: paintBackground reads the ticked entry from the menu itself.
void TableApp::backgroundChosen(int /*index*/) {
    paintBackground();
    window_.tableArea()->update();
}

void TableApp::labelColoursChanged() {
    recolourLabels(scene_, tickedBackground(), menu_.checked("brf"));
    window_.tableArea()->update();
}

// Only the custom picture depends on stretching, so wood backgrounds are not repainted.
void TableApp::stretchChanged() {
    if (tickedBackground() == BackgroundCustom) backgroundChosen(BackgroundCustom);
}

void TableApp::enterCustomBackgroundPath() {
    const QString path = chooseBackgroundFile(QString::fromStdString(text(Tx::CustomBackgroundDialogTitle)));
    // A cancelled or blank choice restores the path from "Custompic" and leaves the background
    // untouched.
    if (path.trimmed().isEmpty()) {
        customPath_ = readTextSetting(store_, "Custompic", defaultCustomPicture(programFolder().toStdString()));
        return;
    }
    customPath_ = path.trimmed().toStdString();
    // The path is set before the click, so a custom paint that the click starts uses it rather
    // than reading "Custompic".
    menuController_.click(indexedName("wood", BackgroundCustom));
    window_.refreshMenus();
}

void TableApp::setDefaultCustomBackground() {
    customPath_ = defaultCustomPicture(programFolder().toStdString());
    menuController_.click(indexedName("wood", BackgroundCustom));
    window_.refreshMenus();
}

} // namespace qel

/*
 * Holds the option menu's ticks and turns each click into a tick change, writing the persisted
 * items to the settings store at once. Radio groups change only through tickRadio. load reads back
 * the keys the clicks write and keeps the defaults for anything missing or unreadable. Without a
 * store, writes and load do nothing.
 */
#include "engine/options.h"

#include <string>

#include "engine/settings_store.h"

namespace qel {

// Defaults: Ordinary Briscola, Tressette up to 31, break on victory, and Random in both
// first-player groups.
Options::Options() {
    op111[0].checked = true;
    op23.checked = true;
    op222[0].checked = true;
    op22[2].checked = true;
    tp[4].checked = true;
}

void Options::tickRadio(MenuItem* items, int count, int index) {
    // An out-of-range index leaves the group as it was; e.g. count 3, index 3 changes nothing.
    if (index < 0 || index >= count) return;
    for (int i = 0; i < count; ++i) items[i].checked = i == index;
}

// With nothing ticked, this answers the last entry, Random.
int Options::whoGoesFirst() const {
    for (int i = 0; i < 3; ++i)
        if (op22[i].checked) return i;
    return 2;
}

int Options::fourPlayerFirst() const {
    for (int i = 0; i < 5; ++i)
        if (tp[i].checked) return i;
    return 4;
}

void OptionsModel::store(const char* key, bool on) {
    if (store_) store_->write(key, boolSetting(on));
}

void OptionsModel::storeIndex(const char* key, int index) {
    if (store_) store_->write(key, std::to_string(index));
}

void OptionsModel::clickBriscolaType(int index) {
    Options::tickRadio(options_.op111.data(), 2, index);
    // This stores the resulting type, not the clicked index, so a rejected index rewrites the
    // unchanged value.
    storeIndex("Briscola_type", options_.briscolaType());
}

void OptionsModel::clickTressetteType(int index) {
    Options::tickRadio(options_.op222.data(), 2, index);
    storeIndex("Tressette_type", options_.tressetteType());
}

void OptionsModel::clickOnVictoryBreak() {
    options_.op23.checked = !options_.op23.checked;
    store("On_victory", options_.op23.checked);
}

// These two groups, Computer instead of you and Learn mode are never stored, so load leaves them
// at their defaults.
void OptionsModel::clickWhoGoesFirst(int index) { Options::tickRadio(options_.op22.data(), 3, index); }

void OptionsModel::clickFourPlayerFirst(int index) { Options::tickRadio(options_.tp.data(), 5, index); }

void OptionsModel::clickViewScores() {
    options_.op24.checked = !options_.op24.checked;
    store("View_scores", options_.op24.checked);
    if (onViewScoresChanged) onViewScoresChanged();
}

void OptionsModel::clickComputerInsteadOfYou() { options_.op26.checked = !options_.op26.checked; }

void OptionsModel::clickLearnMode() {
    options_.op27.checked = !options_.op27.checked;
    if (onLearnModeChanged) onLearnModeChanged();
}

void OptionsModel::clickCounterClockwise() {
    options_.clov.checked = !options_.clov.checked;
    store("Clockwise", options_.clov.checked);
}

void OptionsModel::load() {
    if (!store_) return;
    auto readIndex = [&](const char* key, int count) -> int {
        auto v = store_->read(key);
        // -1 means keep the default: a missing key, text that stoi rejects, or an index outside
        // 0..count-1, e.g. "7" with count 2.
        if (!v) return -1;
        try {
            const int i = std::stoi(*v);
            return i >= 0 && i < count ? i : -1;
        } catch (...) {
            return -1;
        }
    };
    auto readBool = [&](const char* key, bool& target) {
        if (auto v = store_->read(key))
            if (auto b = parseBoolSetting(*v)) target = *b;
    };
    if (int i = readIndex("Briscola_type", 2); i >= 0) Options::tickRadio(options_.op111.data(), 2, i);
    if (int i = readIndex("Tressette_type", 2); i >= 0) Options::tickRadio(options_.op222.data(), 2, i);
    readBool("On_victory", options_.op23.checked);
    readBool("View_scores", options_.op24.checked);
    readBool("Clockwise", options_.clov.checked);
}

} // namespace qel

#pragma once
// The table window's menu tree as plain data: every entry by its control name ("op111(0)"),
// its caption, tick and enabled state, and the radio group it belongs to. The Qt view builds
// its menus from it and shows the ticks it holds.
#include <string>
#include <vector>

#include "texts/texts.h"

namespace qel {

enum class MenuKind {
    BarItem,   // an item of the menu bar
    Submenu,
    Action,    // runs something, no tick
    Toggle,    // flips its tick
    Radio,     // ticks itself and unticks the rest of its group
};

// A menu caption: a text of the catalogue (with its one placeholder filled by `argument`), or a
// name that reads the same in both languages (the regional decks).
struct MenuCaption {
    constexpr MenuCaption(Tx text) : key(text) {}
    constexpr MenuCaption(Tx text, const char* value) : key(text), argument(value) {}
    constexpr MenuCaption(const char* name) : fixed(name) {}
    std::string in(Language language) const;

    Tx key{};
    const char* argument = nullptr;
    const char* fixed = nullptr;
};

// One row of the menu tree. Every menu entry lives in this one table.
struct MenuRow {
    const char* name;      // control name, with the index in brackets for arrays
    const char* parent;    // control name of the menu it belongs to; "" for the bar
    MenuCaption caption;
    MenuKind kind;
    const char* group;     // radio group, "" for none
    bool separatorBefore;
};

const std::vector<MenuRow>& menuRows();

struct MenuEntry {
    std::string name;
    std::string parent;
    std::string caption;
    MenuKind kind = MenuKind::Action;
    std::string group;
    const MenuRow* row = nullptr;  // the table row it came from; none for a prepared message
    bool captionSet = false;       // setCaption gave it its own caption
    bool separatorBefore = false;
    bool checked = false;
    bool enabled = true;
};

class MenuModel {
public:
    // Captions in the current language.
    MenuModel();
    // Every caption of the table in the given language; the prepared chat messages and the
    // captions given by setCaption (custom deck names) stay.
    void applyLanguage(Language language);

    const std::vector<MenuEntry>& entries() const { return entries_; }
    std::vector<const MenuEntry*> childrenOf(const std::string& parent) const;

    const MenuEntry* find(const std::string& name) const;
    bool checked(const std::string& name) const;
    bool enabled(const std::string& name) const;

    void setChecked(const std::string& name, bool on);
    void setEnabled(const std::string& name, bool on);
    void setCaption(const std::string& name, const std::string& caption);
    // Ticks the entry and unticks the others of its radio group.
    void tickInGroup(const std::string& name);
    // The ticked entry of a group, or an empty text.
    std::string tickedInGroup(const std::string& group) const;

private:
    MenuEntry* findMutable(const std::string& name);
    std::vector<MenuEntry> entries_;
};

// "op111(0)" from "op111" and 0.
std::string indexedName(const std::string& base, int index);
// The index in brackets of a control name, or -1.
int indexOfName(const std::string& name);

} // namespace qel

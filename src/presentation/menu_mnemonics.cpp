/*
 * Marks each caption of one menu with "&" before a letter that no earlier sibling has claimed, and
 * doubles any "&" already in a caption. Word-initial letters are preferred over other letters, and
 * letters are compared after folding case. shownMenuCaptions visits each distinct parent in the
 * model once and marks that menu's children together, so the claimed letters never carry over from
 * one menu to another. It maps every child's name to the caption it shows, and entries that have
 * no table row keep their caption unchanged.
 */
#include "presentation/menu_mnemonics.h"

#include <cctype>
#include <set>

#include "presentation/menu_model.h"

namespace qel {

namespace {

// Only bytes without the high bit qualify, even where the locale's isalnum would accept them, so
// the mark always falls on an ASCII letter or digit.
bool asciiLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 && (c & 0x80) == 0; }
char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The byte index of the letter to mark, or npos when every letter is taken.
std::size_t chooseLetter(const std::string& caption, const std::set<char>& used) {
    // First pass: letters that start a word; second pass: any letter.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < caption.size(); ++i) {
            const char c = caption[i];
            if (!asciiLetterOrDigit(c) || used.count(folded(c))) continue;
            // A letter counts as a word start after a space, "(" or "-". For example, in "New
            // game" the first pass tries only 'N' and 'g'.
            const bool wordStart = i == 0 || caption[i - 1] == ' ' || caption[i - 1] == '(' || caption[i - 1] == '-';
            if (pass == 0 && !wordStart) continue;
            return i;
        }
    return std::string::npos;
}

std::string escaped(const std::string& caption) {
    std::string out;
    for (char c : caption) {
        if (c == '&') out += '&';
        out += c;
    }
    return out;
}

} // namespace

std::vector<std::string> withMnemonics(const std::vector<std::string>& captions) {
    std::set<char> used;
    std::vector<std::string> out;
    out.reserve(captions.size());
    for (const std::string& caption : captions) {
        // Captions claim letters in order. For "New game" followed by "Network", the first becomes
        // "&New game" and claims 'n'. The second finds 'N' taken in both passes and gets
        // "N&etwork" in the second pass.
        const std::size_t at = chooseLetter(caption, used);
        if (at == std::string::npos) {
            out.push_back(escaped(caption));
            continue;
        }
        used.insert(folded(caption[at]));
        // Both halves are escaped separately so that the inserted "&" stays the only single one.
        // For example, "A&B" marked at 0 becomes "&A&&B".
        out.push_back(escaped(caption.substr(0, at)) + "&" + escaped(caption.substr(at)));
    }
    return out;
}

std::map<std::string, std::string> shownMenuCaptions(const MenuModel& menu) {
    std::map<std::string, std::string> shown;
    std::set<std::string> parents;
    for (const MenuEntry& e : menu.entries()) {
        // A parent is handled only the first time it is seen; the bar items, whose parent is "",
        // form one menu too.
        if (!parents.insert(e.parent).second) continue;
        const std::vector<const MenuEntry*> children = menu.childrenOf(e.parent);
        std::vector<std::string> captions;
        captions.reserve(children.size());
        for (const MenuEntry* child : children) captions.push_back(child->caption);
        const std::vector<std::string> marked = withMnemonics(captions);
        // Prepared chat messages (entries without a table row) are shown exactly as sent.
        for (std::size_t n = 0; n < children.size(); ++n)
            shown[children[n]->name] = children[n]->row ? marked[n] : children[n]->caption;
    }
    return shown;
}

} // namespace qel

/*
 * Builds each chat message a two-player link sends, paired with the line shown locally, plus game
 * names and the mismatch warning. Every ChatForms pairs a message ending in "|" with an own line
 * starting "[] ". The direct forms pass name and text through withoutTags. The Game Server forms
 * send no name.
 */
#include "net/chat_lines.h"

#include <algorithm>
#include "texts/texts.h"

namespace qel::net {

std::string withoutTags(std::string text) {
    // Removing "|" first joins a tag split by terminators, such as ":s|ys", so the loop below
    // takes it out.
    text.erase(std::remove(text.begin(), text.end(), '|'), text.end());
    // Taking one tag out can join its neighbours into another (":s:sysys"), so repeat.
    for (std::size_t at = text.find(":sys"); at != std::string::npos; at = text.find(":sys", at >= 3 ? at - 3 : 0))
        text.erase(at, 4);
    // By here no ":sys" remains: ":s:sysys" loses the tag at 2, leaving ":sys", which the search
    // restarted at 0 finds and removes, returning "".
    return text;
}

ChatForms typedTextForms(const std::string& name, bool computerInsteadOfYou, const std::string& text) {
    // For name "P", computer playing and text "hi": message "P(C):hi|" and own line "[] P(C):hi".
    const std::string who = withoutTags(name) + (computerInsteadOfYou ? "(C)" : "") + ":" + withoutTags(text);
    return {who + "|", "[] " + who};
}

ChatForms preparedForms(const std::string& name, const std::string& text) {
    const std::string who = withoutTags(name) + ":" + withoutTags(text);
    return {who + "|", "[] " + who};
}

ChatForms gameServerTypedForms(bool computerInsteadOfYou, const std::string& text) {
    const std::string prefix = computerInsteadOfYou ? "(C)" : "";
    return {"<< " + prefix + ":" + text + "|", "[] " + prefix + ":" + text};
}

ChatForms gameServerPreparedForms(bool computerInsteadOfYou, const std::string& text) {
    const std::string prefix = computerInsteadOfYou ? "(C)" : "";
    // Without "(C)" a prepared "hi" gives "<<  :hi|", the blank before the colon setting it apart
    // from typed text.
    return {"<< " + prefix + " :" + text + "|", "[] " + prefix + " :" + text};
}

std::string gameName(int digit) {
    static constexpr Tx names[3] = {Tx::GameBriscola, Tx::GameTressette, Tx::GameMadrasso};
    // Any digit outside 0..2, negatives included, gives "?" without indexing the array.
    return digit >= 0 && digit < 3 ? text(names[digit]) : "?";
}

std::string mismatchWarning(int ownGame, int peerGame) {
    // Asterisk lines and CRLFs frame the warning, which carries no "|" terminator.
    return "\r\n***********\r\n" + text(Tx::MismatchWarning, {{"own", gameName(ownGame)}, {"peer", gameName(peerGame)}}) +
           "\r\n***********";
}

} // namespace qel::net

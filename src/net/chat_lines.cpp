#include "net/chat_lines.h"

namespace qel::net {

ChatForms typedTextForms(const std::string& name, bool computerInsteadOfYou, const std::string& text) {
    const std::string who = name + (computerInsteadOfYou ? "(C)" : "") + ":" + text;
    return {who + "|", "[] " + who};
}

ChatForms preparedForms(const std::string& name, const std::string& text) {
    const std::string who = name + ":" + text;
    return {who + "|", "[] " + who};
}

ChatForms gameServerTypedForms(bool computerInsteadOfYou, const std::string& text) {
    const std::string prefix = computerInsteadOfYou ? "(C)" : "";
    return {"<< " + prefix + ":" + text + "|", "[] " + prefix + ":" + text};
}

ChatForms gameServerPreparedForms(bool computerInsteadOfYou, const std::string& text) {
    const std::string prefix = computerInsteadOfYou ? "(C)" : "";
    return {"<< " + prefix + " :" + text + "|", "[] " + prefix + " :" + text};
}

std::string gameName(int digit) {
    static const char* const names[3] = {"Briscola", "Tressette", "Madrasso"};
    return digit >= 0 && digit < 3 ? names[digit] : "?";
}

std::string mismatchWarning(int ownGame, int peerGame) {
    return "\r\n***********\r\nWARNING!!!\r\nYou choosed " + gameName(ownGame) + " and your opponnent choosed " +
           gameName(peerGame) + "." + " Please choose 'New Game' from menu and the same game type.\r\n***********";
}

} // namespace qel::net

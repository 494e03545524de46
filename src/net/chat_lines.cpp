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

std::string gameName(int digit) {
    static const char* const names[3] = {"Briscola", "Tressette", "Madrasso"};
    return digit >= 0 && digit < 3 ? names[digit] : "?";
}

std::string mismatchWarning(int ownGame, int peerGame) {
    return "\r\n***********\r\nWARNING!!!\r\nYou choosed " + gameName(ownGame) + " and your opponnent choosed " +
           gameName(peerGame) + "." + " Please choose 'New Game' from menu and the same game type.\r\n***********";
}

std::string filterTypedText(const std::string& boxText) {
    std::string text;
    text.reserve(boxText.size());
    for (std::size_t i = 0; i < boxText.size(); ++i) {
        const char c = boxText[i];
        if (c == '|') continue;
        if (c == '\r' && i + 1 < boxText.size() && boxText[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (c == '\n') continue;  // a line break typed into the box on this platform
        text += c;
    }
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace qel::net

/*
 * Holds the chat window's state. Every change except setInput calls changed(), which runs
 * onChanged when one is set. A placeholder in the input box counts as empty: the first focus
 * clears it, a language change swaps it for the other language's placeholder, and Send drops it.
 */
#include "presentation/chat_model.h"

namespace qel {

const std::array<const char*, 14> preparedEnglish = {
    "What do you want to play now?",
    "Ordinary Briscola. OK?",
    "Double Briscola. OK?",
    "Tressette up to 31 without declarations. OK?",
    "Tressette up to 41 with declarations. OK?",
    "Madrasso. OK?",
    "Sorry, I don't know playing that game, try other.",
    "Thanks, bye bye.",
    "Is your Internet connection slow?",
    "Sorry, I don't want to tell you that.",
    "Are you there?",
    "Congratulations, you won.",
    "Sorry, I have to go now.",
    "Do you speak English?",
};

const std::array<const char*, 11> preparedCroatian = {
    "\xC5\xA0to \xC4\x87\x65mo igrati?",
    "Obi\xC4\x8Dnu Bri\xC5\xA1kulu. OK?",
    "Duplu Bri\xC5\xA1kulu. OK?",
    "Tre\xC5\xA1\x65tu do 31 bez aku\xC5\xBE\x61nja. OK?",
    "Tre\xC5\xA1\x65tu do 41 sa aku\xC5\xBE\x61njem. OK?",
    "Trijumf. OK?",
    "\xC5\xBD\x61o mi je, ne znam tu igru, mo\xC5\xBE\x65mo neku drugu.",
    "Hvala, lijep pozdrav.",
    "Ne volim privatna pitanja.",
    "\xC4\x8C\x65stitam na pobjedi.",
    "\xC5\xBD\x61o mi je, moram sada i\xC4\x87i.",
};

// Indices 0 to 2 are shown in English and 3 to 5 in Croatian, per signalShown.
const std::array<const char*, SignalCount> signalNames = {
    "Busso", "Volo", "Striscio", "Tu\xC4\x8D\x65m", "Stri\xC5\xA1o", "Batim",
};

std::string signalMessage(int k) {
    // An out-of-range index gives an empty string rather than a message.
    if (k < 0 || k >= SignalCount) return {};
    return std::string("*") + signalNames[static_cast<std::size_t>(k)] + "*";
}

std::string filterTypedText(const std::string& boxText) {
    std::string text;
    text.reserve(boxText.size());
    for (std::size_t i = 0; i < boxText.size(); ++i) {
        const char c = boxText[i];
        if (c == '|' || c == '\n') continue;  // LF alone is this platform's line break
        // Only a CR followed by LF is dropped as a pair; a lone CR stays in the text.
        if (c == '\r' && i + 1 < boxText.size() && boxText[i + 1] == '\n') {
            ++i;
            continue;
        }
        text += c;
    }
    // Only spaces are trimmed, so tabs at either end stay; for example, "  hi|\r\n " becomes "hi".
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

ChatModel::ChatModel() = default;

void ChatModel::appendToTranscript(const std::string& text) {
    transcript_ += text;
    changed();
}

void ChatModel::setStatus(const std::string& text) {
    status_ = text;
    changed();
}

bool ChatModel::holdsPlaceholder() const {
    return input_ == ChatPlaceholderEnglish || input_ == ChatPlaceholderCroatian;
}

void ChatModel::inputFocused() {
    // Only the first focus in the model's lifetime can clear the box; later focuses leave the text
    // alone.
    if (focusedOnce_) return;
    focusedOnce_ = true;
    if (holdsPlaceholder()) {
        input_.clear();
        changed();
    }
}

void ChatModel::languageChanged(bool croatian) {
    croatian_ = croatian;
    // The box is swapped only while it still holds a placeholder, so typed text survives a
    // language change.
    if (holdsPlaceholder()) input_ = croatian ? ChatPlaceholderCroatian : ChatPlaceholderEnglish;
    changed();
}

void ChatModel::offerSignals(bool offered) {
    // A repeated value sends no change notification.
    if (offered == signalsOffered_) return;
    signalsOffered_ = offered;
    changed();
}

bool ChatModel::signalShown(int k) const {
    if (!signalsOffered_ || k < 0 || k >= SignalCount) return false;
    return croatian_ ? k >= 3 : k < 3;
}

bool ChatModel::pressSend(const std::function<bool(const std::string&)>& send) {
    std::string text = filterTypedText(input_);
    // A box whose filtered text is exactly a placeholder is emptied here, and the check below then
    // returns false.
    if (text == ChatPlaceholderEnglish || text == ChatPlaceholderCroatian) {
        input_.clear();
        text.clear();
        changed();
    }
    // False means nothing was sent. After this point the result is true even when send is empty or
    // refuses, and in that case the box keeps its text.
    if (text.empty() || input_.empty()) return false;
    if (send && send(text)) {
        input_.clear();
        changed();
    }
    return true;
}

} // namespace qel

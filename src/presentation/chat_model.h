#pragma once
// The chat window's contents without widgets: the transcript, the status line, the input box
// with its placeholder, and the prepared messages of the two menus.
#include <array>
#include <functional>
#include <string>

#include "texts/texts.h"

namespace qel {

inline const char* const ChatPlaceholderEnglish = textIn(Language::English, Tx::ChatPlaceholder);
inline const char* const ChatPlaceholderCroatian = textIn(Language::Croatian, Tx::ChatPlaceholder);

// Menu "Send message in English" and "Send message in Croatian"; the texts stay the same in
// either interface language.
extern const std::array<const char*, 14> preparedEnglish;
extern const std::array<const char*, 11> preparedCroatian;

// The Tressette signal pictures striso(0..5): the English set 0..2 and the Croatian set 3..5,
// each set in the same three places; the picture's tooltip is also what it sends.
inline constexpr int SignalCount = 6;
extern const std::array<const char*, SignalCount> signalNames;
// "*" + the signal's name + "*": the chat line a signal picture sends.
std::string signalMessage(int k);

// What Send takes from the box: "|" and line breaks removed, blanks trimmed.
std::string filterTypedText(const std::string& boxText);

class ChatModel {
public:
    ChatModel();

    const std::string& transcript() const { return transcript_; }   // txtChat
    const std::string& status() const { return status_; }           // lblStatus
    const std::string& input() const { return input_; }             // TxtInput
    const char* sendCaption() const { return textIn(croatian_ ? Language::Croatian : Language::English, Tx::ChatSend); }

    // Lines come with their own line breaks (appendChatLine adds them).
    void appendToTranscript(const std::string& text);
    void setStatus(const std::string& text);
    void setInput(const std::string& text) { input_ = text; }
    // The first focus of the run empties a box that still holds a placeholder.
    void inputFocused();
    void languageChanged(bool croatian);

    // The Send button. send gets the filtered text and says whether it went out (the box is
    // then emptied; otherwise the text stays). False when there was nothing to send: beep.
    bool pressSend(const std::function<bool(const std::string&)>& send);

    // Four-player Tressette offers the signals; the interface language picks the set.
    void offerSignals(bool offered);
    bool signalShown(int k) const;

    std::function<void()> onChanged;

private:
    void changed() const {
        if (onChanged) onChanged();
    }
    bool holdsPlaceholder() const;

    std::string transcript_;
    std::string status_;
    std::string input_ = ChatPlaceholderEnglish;
    bool focusedOnce_ = false;
    bool croatian_ = false;
    bool signalsOffered_ = false;
};

} // namespace qel

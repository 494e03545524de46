// The chat window's input rules and the connection panel's fields, without widgets.
#include <gtest/gtest.h>

#include "presentation/chat_model.h"
#include "presentation/connection_panel.h"

namespace qel {
namespace {

// One send case: the box text, whether the link accepts the text, whether pressSend reports
// failure, what reaches the link and what the box holds afterwards.
struct SendCase {
    const char* name;
    const char* box;
    bool linkUp;
    bool expectBeep;
    const char* expectSent;  // nullptr: nothing sent
    const char* boxAfter;
};

class ChatSend : public ::testing::TestWithParam<SendCase> {};

TEST_P(ChatSend, FiltersTheBoxAndKeepsTextWithoutALink) {
    const SendCase& c = GetParam();
    ChatModel chat;
    chat.setInput(c.box);
    std::string sent;
    bool called = false;
    // The callback stands for the link: it receives the filtered text and returns whether the text
    // went out.
    const bool ok = chat.pressSend([&](const std::string& text) {
        called = true;
        sent = text;
        return c.linkUp;
    });
    // pressSend returns false exactly when a beep is expected.
    EXPECT_EQ(!ok, c.expectBeep);
    if (c.expectSent) EXPECT_EQ(sent, c.expectSent);
    else EXPECT_FALSE(called);
    EXPECT_EQ(chat.input(), c.boxAfter);
}

// Bars, carriage returns, line feeds and the blanks around the text are removed. A placeholder in
// either language is emptied without sending. Text that filters to nothing beeps and stays. A
// failed send keeps the text without a beep.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChatSend,
    ::testing::Values(SendCase{"BarsAndLineBreaksRemoved", " a|b\r\nc\nd ", true, false, "abcd", ""},
                      SendCase{"PlaceholderEmptiedAndBeeps", "Text here to send.", true, true, nullptr, ""},
                      SendCase{"CroatianPlaceholder", "Ovdje tekst za slati.", true, true, nullptr, ""},
                      SendCase{"OnlyBarsBeeps", "|||", true, true, nullptr, "|||"},
                      SendCase{"NoLinkKeepsText", "hello", false, false, "hello", "hello"}),
    [](const ::testing::TestParamInfo<SendCase>& info) { return std::string(info.param.name); });

// The placeholder follows the language until the first focus empties it; later focus events leave
// even placeholder text alone.
TEST(ChatModel, FirstFocusEmptiesThePlaceholderOnlyOnce) {
    ChatModel chat;
    EXPECT_EQ(chat.input(), ChatPlaceholderEnglish);
    chat.languageChanged(true);
    EXPECT_EQ(chat.input(), ChatPlaceholderCroatian);
    chat.inputFocused();
    EXPECT_EQ(chat.input(), "");
    chat.setInput(ChatPlaceholderEnglish);
    chat.inputFocused();
    EXPECT_EQ(chat.input(), ChatPlaceholderEnglish);
}

// No signal is shown until signals are offered; the three shown names then switch with the
// language. signalMessage wraps a known signal in stars and gives an empty string past the set.
TEST(ChatModel, TheSignalSetFollowsTheLanguageOnlyWhileOffered) {
    ChatModel chat;
    auto shown = [&] {
        std::string names;
        for (int k = 0; k < SignalCount; ++k)
            if (chat.signalShown(k)) names += std::string(signalNames[static_cast<std::size_t>(k)]) + ";";
        return names;
    };
    EXPECT_EQ(shown(), "");
    chat.offerSignals(true);
    EXPECT_EQ(shown(), "Busso;Volo;Striscio;");
    chat.languageChanged(true);
    EXPECT_EQ(shown(), "Tu\xC4\x8D\x65m;Stri\xC5\xA1o;Batim;");
    chat.offerSignals(false);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(signalMessage(1), "*Volo*");
    EXPECT_EQ(signalMessage(6), "");
}

TEST(ConnectionPanel, NameKeepsTwelveCharactersAndFramesFollowTheServerBox) {
    ConnectionPanel p;
    // The name is cut to twelve characters, not bytes: the leading two-byte character counts once,
    // leaving 13 bytes.
    p.setName("\xC5\xA0ime-that-is-far-too-long");
    EXPECT_EQ(p.Chater, "\xC5\xA0ime-that-is");
    EXPECT_TRUE(p.addressFrameVisible());
    // Ticking Check1 shows the port frame. The listen port shows only once UPnP is turned off.
    p.Check1 = true;
    EXPECT_TRUE(p.portFrameVisible());
    EXPECT_FALSE(p.listenPortVisible());
    p.tryUpnpChanged(false);
    EXPECT_TRUE(p.listenPortVisible());
}

} // namespace
} // namespace qel

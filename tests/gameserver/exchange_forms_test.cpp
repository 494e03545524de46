// The pieces of the Game Server exchange: encodings, address records, request forms, reply
// reading and the outgoing ring.
#include <gtest/gtest.h>

#include "gameserver/address_file.h"
#include "gameserver/outgoing_ring.h"
#include "gameserver/reply_reader.h"
#include "gameserver/request_forms.h"
#include "gameserver/url_encoding.h"

namespace qel::gameserver {
namespace {

// Letters and digits pass through unchanged. Every other character becomes %XX with the uppercase
// hex of its code page 1250 byte, so č becomes %E8, and even * and . are escaped. With plus set, a
// space becomes +.
TEST(UrlEncoding, KeepsLettersAndDigitsAndEncodesTheRestInCodePage1250) {
    struct Case {
        const char* text;
        bool plus;
        const char* encoded;
    };
    const Case cases[] = {
        {"Abc09", false, "Abc09"},
        {"a b", false, "a%20b"},
        {"a b", true, "a+b"},
        {"* Play.", false, "%2A%20Play%2E"},
        {"\xC4\x8D", false, "%E8"},            // č
        {"\xC5\xBE\xC5\xA1", false, "%9E%9A"},  // žš
        {"\n|", false, "%0A%7C"},
    };
    for (const Case& c : cases) EXPECT_EQ(urlEncode(c.text, c.plus), c.encoded) << c.text;
}

TEST(UrlEncoding, SanitizeTrimsRemovesBarsAndBreaksAndLowCodes) {
    // The second argument is the lowest code kept. At 32 inner spaces stay and only the bar is
    // removed, so "Ann  Lee" keeps two spaces. At 33 spaces go as well.
    EXPECT_EQ(sanitizeInput("  Ann | Lee\r\n ", 32), "Ann  Lee");
    EXPECT_EQ(sanitizeInput(" Ab 3|x\r\n", 33), "Ab3x");
    // & and = are percent-encoded rather than dropped.
    EXPECT_EQ(sanitizeInput("a&b=c", 33), "a%26b%3Dc");  // a typed GameID cannot add query fields
    EXPECT_EQ(sanitizeInput("   ", 33), "");
    // isToken accepts only letters and digits, from one character up to the given length, so 8
    // characters fail against 7.
    EXPECT_TRUE(isToken("Ab3", 7));
    EXPECT_FALSE(isToken("Ab3%26", 7));
    EXPECT_FALSE(isToken("ABCDEFGH", 7));
    EXPECT_FALSE(isToken("", 7));
}

TEST(AddressRecords, ClassifiesAndReadsEveryField) {
    // A record is S and a URL, an optional :port, = for resolving the name once, $ and the script
    // path, ! with a method letter and version, and an optional {year}. A record with a year is
    // still parsed but classed as closing.
    const auto e = parseAddressRecord("Shttp://games.example:8080=$/qel2p!P1.1{2099}");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->host, "games.example");
    EXPECT_EQ(e->port, 8080);
    EXPECT_TRUE(e->resolveOnce);
    EXPECT_EQ(e->scriptPath, "/qel2p");
    EXPECT_TRUE(e->post());
    EXPECT_EQ(e->version, "1.1");
    EXPECT_EQ(classifyRecord("Shttp://games.example:8080=$/qel2p!P1.1{2099}"), RecordKind::Closing);

    const auto plain = parseAddressRecord("Shttp://127.0.0.1$/gs/script!G1.0");
    ASSERT_TRUE(plain);
    // With no port given, 80 is used, and G means the request is not a POST.
    EXPECT_EQ(plain->port, 80);
    EXPECT_FALSE(plain->resolveOnce);
    EXPECT_FALSE(plain->post());

    EXPECT_EQ(classifyRecord("#Server moves on Monday"), RecordKind::Notice);
    EXPECT_EQ(noticeText("#Server moves on Monday"), "Server moves on Monday");
    EXPECT_EQ(classifyRecord("{2001}"), RecordKind::Closing);
    EXPECT_EQ(closingYear("{2001}"), 2001);
    EXPECT_EQ(classifyRecord("hello"), RecordKind::Other);

    // Refused, in order: a port out of range, an empty port, a space in the path, a line break in
    // the host, version 9.9, no method and version, and an empty host.
    for (const char* bad : {"Shttp://h:99999$/a!G1.1", "Shttp://h:$/a!G1.1", "Shttp://h$/a b!G1.1",
                            "Shttp://h\r\nX: y$/a!G1.1", "Shttp://h$/a!G9.9", "Shttp://h$/a", "Shttp://$/a!G1.1"})
        EXPECT_FALSE(parseAddressRecord(bad)) << bad;
}

TEST(AddressRecords, TheLocationSettingGivesHostPortAndFolder) {
    const auto f = parseAddressFolder(" http://127.0.0.1:8792 ");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->host, "127.0.0.1");
    EXPECT_EQ(f->port, 8792);
    EXPECT_EQ(f->url, "http://127.0.0.1:8792/");
    EXPECT_EQ(parseAddressFolder("example.org/qel")->url, "http://example.org/qel/");
    EXPECT_FALSE(parseAddressFolder(""));
    EXPECT_FALSE(parseAddressFolder("http://a b/"));
    EXPECT_FALSE(parseAddressFolder("http://h:0/"));
}

TEST(RequestForms, GetAndPostAreWrittenByteForByte) {
    // The address file is fetched with HTTP/1.0 and the full URL, without a Host header.
    EXPECT_EQ(addressFileRequest("http://h:1/QEL2_GameServer_92.txt"),
              "GET http://h:1/QEL2_GameServer_92.txt HTTP/1.0\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 7.0; "
              "Windows NT 5.1; .NET CLR 1.1.4322)\r\nConnection: close\r\n\r\n\r\n");
    Endpoint e;
    e.host = "h";
    e.scriptPath = "/s";
    e.version = "1.1";
    e.method = 'G';
    EXPECT_EQ(scriptRequest(e, "?a=1"),
              "GET /s?a=1 HTTP/1.1\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; .NET CLR "
              "1.1.4322)\r\nHost: h\r\nConnection: close\r\n\r\n\r\n");
    e.method = 'P';
    // For POST the query loses its ? and becomes the body. Content-Length is 8, the length of
    // "a=1&b=22", and the body is followed by two line breaks.
    EXPECT_EQ(scriptRequest(e, "?a=1&b=22"),
              "POST /s HTTP/1.1\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; .NET CLR "
              "1.1.4322)\r\nHost: h\r\nContent-Length: 8\r\nContent-Type: application/x-www-form-urlencoded\r\n"
              "Connection: close\r\n\r\na=1&b=22\r\n\r\n");
    EXPECT_EQ(getMoveQuery(1, "G", "P", 4), "?action=get_move&player_number=2&game_id=G&game_passcode=P&getnar=4");
    EXPECT_EQ(postMoveQuery(2, "G", "P", "x%20y", 7),
              "?action=post_move&player_number=2&game_id=G&game_passcode=P&comnd=x%20y&putnar=7");
    EXPECT_EQ(joinStrangerQuery(""), "?action=join_with_stranger&game_id=");
}

TEST(ReplyReader, WaitsForTheTerminatorAndRefusesOtherStatuses) {
    // A 200 reply stays incomplete until the | after the marker arrives. Any other status is
    // refused at once, and the status line is read without regard to case.
    EXPECT_EQ(replyState("HTTP/1.1 200 OK\r\n\r\nQELGS2P"), ReplyState::Incomplete);
    EXPECT_EQ(replyState("HTTP/1.1 200 OK\r\n\r\nQELGS2P|"), ReplyState::Complete);
    EXPECT_EQ(replyState("HTTP/1.1 403 Forbidden\r\n\r\nx"), ReplyState::BadStatus);
    EXPECT_EQ(replyState("http/1.0 200 ok\r\n\r\nQELGS2P|"), ReplyState::Complete);

    // After the headers the marker is matched without regard to case, and the records are split at
    // each "@\n". Without headers or without the marker there are no records.
    const auto records = pieceRecords("HTTP/1.1 200 OK\r\n\r\nqelgs2p:sys78put3@\n:sys14Pordrink@\n", "QELGS2P");
    ASSERT_TRUE(records);
    EXPECT_EQ(*records, (std::vector<std::string>{":sys78put3", ":sys14Pordrink"}));
    EXPECT_FALSE(pieceRecords("HTTP/1.1 200 OK\r\n\r\nnothing", "QELGS2P"));
    EXPECT_FALSE(pieceRecords("QELGS2P:sys78put3@\n", "QELGS2P"));
}

TEST(ReplyReader, ReadsTagsAndNeverTakesTheFetchedMessageForTags) {
    const RecordTags join = readRecordTags(":sysgameIDAbC1234:sysregpon4x:sysplayer_number2:sysgamecodeXYZ");
    EXPECT_EQ(join.gameId, "AbC1234");
    EXPECT_EQ(join.watchdogPeriod, 4);
    EXPECT_EQ(join.playerNumber, 2);
    EXPECT_EQ(join.passcode, "XYZ");

    // Everything after :sysNAR, with | appended, is the message, so tags inside it, such as put or
    // gamecode, are never read as the record's own.
    const RecordTags m = readRecordTags(":sys69get12:sysNAR:sys6372#05:sys78put99:sysgamecodeEVIL");
    EXPECT_EQ(m.messageNumber, 12);
    EXPECT_EQ(m.message, ":sys6372#05:sys78put99:sysgamecodeEVIL|");
    EXPECT_FALSE(m.acknowledged);
    EXPECT_FALSE(m.passcode);
    EXPECT_FALSE(readRecordTags(":sysNARhello").message);  // no number: nothing delivered
    EXPECT_EQ(readRecordTags(":sys15Porquit").closing, "quit");
    // An overlong number is capped at 999999999999999999 instead of overflowing.
    EXPECT_EQ(readRecordTags(":sys78put99999999999999999999").acknowledged, 999999999999999999);
}

TEST(OutgoingRing, PostsInOrderAndFreesOnlyTheNextConfirmedSlot) {
    // next() points to the oldest unconfirmed text, or is null when nothing is waiting.
    // acknowledge frees a slot only when its number, counted from 1, is the next one expected.
    OutgoingRing ring;
    EXPECT_EQ(ring.next(), nullptr);
    ring.queue("a");
    ring.queue("b");
    EXPECT_EQ(*ring.next(), "a");
    ring.acknowledge(2);  // out of order: ignored
    EXPECT_EQ(*ring.next(), "a");
    ring.acknowledge(1);
    EXPECT_EQ(*ring.next(), "b");
    ring.acknowledge(2);
    EXPECT_EQ(ring.next(), nullptr);
    EXPECT_FALSE(ring.waiting());
}

TEST(OutgoingRing, MoreThanAHundredWaitingKeepTheirOrderBehindTheRing) {
    OutgoingRing ring;
    for (int i = 1; i <= 250; ++i) ring.queue(std::to_string(i));
    // The ring holds 100 texts, so the other 150 wait behind it in order until slots are freed.
    EXPECT_EQ(ring.outQueued, 100);
    for (int i = 1; i <= 250; ++i) {
        ASSERT_NE(ring.next(), nullptr) << i;
        EXPECT_EQ(*ring.next(), std::to_string(i));
        // Confirming outAcked + 1 frees exactly the next slot each time.
        ring.acknowledge(ring.outAcked + 1);
    }
    EXPECT_EQ(ring.outAcked, 250);
}

} // namespace
} // namespace qel::gameserver

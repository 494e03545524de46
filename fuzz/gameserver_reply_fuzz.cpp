// libFuzzer target: any bytes as a Game Server reply, to a client that is fetching the
// address file and to one that has joined a game, and to the address-file parsers on their
// own. Nothing may crash, hang or grow; every connection the client makes goes to loopback.
#include <cstdint>
#include <string>

#include "engine/table.h"
#include "engine/virtual_host.h"
#include "gameserver/address_file.h"
#include "gameserver/game_server_client.h"
#include "gameserver/reply_reader.h"
#include "net/two_player_link.h"
#include "players/computer_player.h"
#include "sockets/mod_socket_master.h"
#include "sockets/poll_reactor.h"

namespace {

const std::string okHead = "HTTP/1.1 200 OK\r\n\r\n";

struct Bench {
    Bench() {
        table.setNetSeam(&link);
        table.setComputerPlayer(&player);
        table.soundOn = false;
        table.startUp();
        sockets.setLookupFunction([](const std::string&) { return qel::LookupResult{11001, {}}; });
        link.idle = [] {};
        client.timing.leaveLimitMs = 0;
        client.timing.closingWaitMs = 0;
        client.addressFolder = "http://127.0.0.1:9/";
        client.outputs.askGameId = [] { return std::optional<std::string>("AbC1234"); };
    }
    // Fetching the address file: the entry chosen, no host known yet.
    void fetching() {
        if (client.checkedEntry() < 0 || client.hostKnown()) client.chooseGameServerEntry(qel::gameserver::CreatePrivate2);
    }
    // Joined a game on a loopback endpoint, as after a real join.
    void joined() {
        if (client.gsJoined() && table.state().connectionKind == qel::ConnectionKind::GameServer2) return;
        client.chooseGameServerEntry(qel::gameserver::CreatePrivate2);
        if (!client.hostKnown()) client.handleReplyText(0, okHead + "QELGS2PShttp://127.0.0.1:9$/qel2p!G1.1@\n|");
        client.handleReplyText(0, okHead + "QELGS2P:sysgameIDAbC1234@\n:sysplayer_number2@\n:sysgamecodePass1@\n|");
    }
    qel::PollReactor reactor;
    qel::modSocketMaster sockets{reactor};
    qel::VirtualHost host{1};
    qel::Scene scene;
    qel::OptionsModel options;
    qel::Table table{host, scene, options};
    qel::ComputerPlayer player{table.state(), host, table.pacer()};
    qel::net::TwoPlayerLink link{table, sockets};
    qel::gameserver::GameServerClient client{table, link, sockets};
};

void parsersAlone(const std::string& text) {
    using namespace qel::gameserver;
    for (const std::string& record : pieceRecords(okHead + text, "QELGS2P").value_or(std::vector<std::string>{})) {
        classifyRecord(record);
        closingYear(record);
        noticeText(record);
        if (const auto e = parseAddressRecord(record)) {
            if (e->port < 1 || e->port > 65535 || e->scriptPath.empty()) std::abort();
        }
        readRecordTags(record);
    }
    parseAddressFolder(text);
    replyState(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Bench* address = new Bench;
    static Bench* game = new Bench;
    const std::string text(reinterpret_cast<const char*>(data), size);
    parsersAlone(text);
    // An address record would send the client to the host it names: only loopback may be.
    if (text.find("Shttp://") == std::string::npos) {
        address->fetching();
        address->client.handleReplyText(0, text);
    }
    game->joined();
    game->client.handleReplyText(size > 0 ? data[0] & 1 : 0, text);
    if (game->client.ring().outAcked > game->client.ring().outQueued) std::abort();
    return 0;
}

#pragma once
// One table with its two-player link on a poll reactor, and a raw socket standing in for the
// peer: the test writes the peer's bytes itself and reads what the link sent.
#include <gtest/gtest.h>

#include <string>

#include "engine/table.h"
#include "net/reactor_virtual_host.h"
#include "net/two_player_link.h"
#include "sockets/csocket_master.h"
#include "sockets/mod_socket_master.h"
#include "sockets/poll_reactor.h"

namespace qel::net::testing {

struct LinkFixture {
    LinkFixture() {
        link.idle = [this] { host.idle(5); };
        link.outputs.transcript = [this](const std::string& t) { transcript += t; };
        link.outputs.statusLine = [this](const std::string& t) { status = t; };
        link.setPlayerName("Me");
        table.setNetSeam(&link);
        table.soundOn = false;
        table.startUp();
        table.selectPlayerMode(static_cast<int>(PlayerMode::Network2));
    }

    // The link connects as a client (or accepts as a server) to the raw peer socket.
    void connect(bool linkIsServer) {
        PanelChoice choice;
        choice.isServer = linkIsServer;
        choice.name = "Me";
        if (linkIsServer) {
            link.listenAddress = "127.0.0.1";
            long port = 0;
            link.outputs.checkAddresses = [&](const std::string&, long p) {
                port = p;
                peer.Connect("127.0.0.1", p);
            };
            table.clickStart();
            link.openConnection(choice);
            (void)port;
        } else {
            listener.events.ConnectionRequest = [this](long id) { peer.Accept(id); };
            listener.Bind(0, "127.0.0.1");
            listener.Listen();
            choice.address = "127.0.0.1";
            choice.port = std::to_string(listener.LocalPort());
            table.clickStart();
            link.openConnection(choice);
        }
        ASSERT_TRUE(link.connected());
        ASSERT_TRUE(reactor.runUntil([&] { return peer.State() == SocketState::Connected; }, 5000));
        firstReceived = received();  // the hello line, and the server's options
    }

    // The peer's bytes, delivered in one write; the reactor runs until they are handled.
    void peerSends(const std::string& bytes) {
        peer.SendData(bytes);
        reactor.runFor(30);
    }

    // What the link sent since the last call.
    std::string received() {
        reactor.runFor(20);
        std::string text;
        if (peer.State() == SocketState::Connected) peer.GetData(text);
        return text;
    }

    PollReactor reactor;
    modSocketMaster sockets{reactor};
    ReactorVirtualHost host{reactor, 7};
    Scene scene;
    OptionsModel options;
    Table table{host, scene, options};
    TwoPlayerLink link{table, sockets};
    CSocketMaster listener{sockets};
    CSocketMaster peer{sockets};
    std::string transcript;
    std::string status;
    std::string firstReceived;
};

} // namespace qel::net::testing

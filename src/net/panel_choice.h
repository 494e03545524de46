#pragma once
// The connection panel's fields as the link takes them on OK.
#include "net/two_player_link.h"
#include "presentation/connection_panel.h"

namespace qel::net {

inline PanelChoice choiceFrom(const ConnectionPanel& panel) {
    PanelChoice c;
    c.name = panel.Chater;
    c.isServer = panel.Check1;
    c.address = panel.txtIP;
    c.port = panel.txtPort;
    c.automaticPort = panel.Check2;
    c.listenPort = panel.txtport2;
    return c;
}

} // namespace qel::net

// qel-upnp-probe [--search HOST:PORT] [--port N] [--hold-file PATH] [--hold-ms MS]
//
// Listens on a TCP port as a game server does, fills the address fields, asks the router to
// map the port (the same client the window uses), prints what it got, holds the mapping until
// PATH exists or MS have passed, then removes it as the program does at exit. The search goes
// to 255.255.255.255:1900 unless told otherwise: run it only inside a network namespace made
// for it (tools/upnp_interop.sh) or point --search at loopback.
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "connectivity/server_addresses.h"
#include "realtime_host.h"
#include "sockets/mod_socket_master.h"
#include "sockets/socket_control.h"
#include "sockets/socket_errors.h"

using namespace qel;

namespace {

struct Options {
    std::string search = "255.255.255.255:1900";
    long port = 0;
    std::string holdFile;
    int holdMs = 0;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--search") && hasValue) o.search = argv[++i];
        else if (!std::strcmp(argv[i], "--port") && hasValue) o.port = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--hold-file") && hasValue) o.holdFile = argv[++i];
        else if (!std::strcmp(argv[i], "--hold-ms") && hasValue) o.holdMs = std::atoi(argv[++i]);
        else return false;
    }
    return true;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string oneLine(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " ");
    return text;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: qel-upnp-probe [--search HOST:PORT] [--port N] [--hold-file PATH] [--hold-ms MS]\n");
        return 2;
    }
    PollReactor reactor;
    modSocketMaster sockets(reactor);
    RealtimeHost host(reactor);
    bool abortFlag = false;

    Socket listener(sockets);
    try {
        listener.setLocalPort(options.port);
        listener.Listen();
    } catch (const SocketError& e) {
        std::fprintf(stderr, "qel-upnp-probe: cannot listen: %s\n", e.what());
        return 1;
    }

    connectivity::ServerAddresses addresses(host, sockets, abortFlag);
    connectivity::UpnpClient& upnp = addresses.upnp;
    upnp.settings = connectivity::discoverySetting(options.search);
    upnp.outputs.panelStatus = [](const std::string& text) { std::printf("status: %s\n", text.c_str()); };
    upnp.outputs.showMessage = [](const std::string& text) { std::printf("message: %s\n", text.c_str()); };
    upnp.outputs.storeLastGoodTarget = [](int target) { std::printf("Wen: %d\n", target); };

    addresses.checkAddresses(listener.LocalIP(), listener.LocalPort());
    const connectivity::AddressFields& f = addresses.fields;
    std::printf("EXTERNAL IP: %s\nINTERNAL IP: %s\nOTHER IPs: %s\nPORT: %s\n", f.IPext.c_str(), f.IPint.c_str(),
                oneLine(f.IPot).c_str(), f.portek.c_str());
    std::fflush(stdout);

    const std::int64_t mapStart = host.nowNs();
    addresses.mapServerPort();
    // The mapping request follows the address; let that exchange finish.
    const std::int64_t until = host.nowNs() + 5'000'000'000;
    while (upnp.state().upnpStep != connectivity::StepStopped && host.nowNs() < until) host.pumpEvents(until);
    const bool mapped = upnp.state().upnpSoapMapped;
    std::printf("MAPPED external=%s router=%s:%ld mapped=%s in %.1f ms\n", f.IPext.c_str(),
                upnp.state().routerHost.c_str(), upnp.state().routerPort, mapped ? "yes" : "no",
                static_cast<double>(host.nowNs() - mapStart) / 1e6);
    std::fflush(stdout);

    const std::int64_t holdUntil = host.nowNs() + std::int64_t{options.holdMs} * 1'000'000;
    if (!options.holdFile.empty()) {
        const std::int64_t limit = host.nowNs() + 60'000'000'000;
        while (!fileExists(options.holdFile) && host.nowNs() < limit) host.pumpEvents(host.nowNs() + 100'000'000);
    }
    while (host.nowNs() < holdUntil) host.pumpEvents(holdUntil);

    upnp.appClosing = true;
    const std::int64_t removeStart = host.nowNs();
    upnp.removePortMappings();
    const bool removed = upnp.state().upnpStep == connectivity::StepDeletionFinished;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("REMOVED %s in %.1f ms (max RSS %ld KB)\n", removed ? "yes" : "no",
                static_cast<double>(host.nowNs() - removeStart) / 1e6, usage.ru_maxrss);
    return mapped && removed ? 0 : 1;
}

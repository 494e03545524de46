#pragma once
// The HTTP side of the Game Server: the two address files and the two scripts on
// cpp-httplib, each action taken as a GET query or a POST form.
#include <memory>
#include <string>

#include "core/game_service.h"

namespace qel::gs {

struct FrontOptions {
    bool advertisePost = false;  // the address files ask the clients for POST
    // Workers: a request takes a few tens of microseconds once it is read (connections reach a
    // worker only with their request there), so more workers than a few per core only add
    // switching and lock contention: on two cores 8 served half again as many requests as 32.
    int threads = 8;
    int readTimeoutSeconds = 2;  // a connection that sends nothing is dropped after this
    std::size_t maxBodyBytes = 4096;
    // The load balancer in front (nginx, say): only for requests from this address is the
    // player's own address taken from its X-Real-IP header. Empty: the header is ignored.
    std::string trustedProxy;
};

class HttpFront {
public:
    HttpFront(GameService& service, FrontOptions options);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds address:port (port 0: the system chooses); returns the port or -1.
    int bind(const std::string& address, int port);
    // Serves until stop(); call after bind.
    bool serve();
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The script paths the address files name.
inline constexpr const char* twoPlayerScript = "/qel2p";
inline constexpr const char* fourPlayerScript = "/qel4p";

} // namespace qel::gs

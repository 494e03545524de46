// Routes of the Game Server. The client asks for the address file with an absolute URL and no
// Host header, so the routes accept an optional "http://host" before the path. Queries and
// bodies are never logged: they carry passcodes.
#include "http_front.h"

#include <cctype>

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "core/reply_format.h"

namespace qel::gs {
namespace {

constexpr const char* textType = "text/plain; charset=windows-1250";

// Letters, digits, dots, dashes: what may stand as the host of an address record.
bool isPlainHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' ||
                        c == '-';
        if (!ok) return false;
    }
    return true;
}

// What an IPv4 or IPv6 address may be written with.
bool isAddressText(const std::string& text) {
    if (text.empty() || text.size() > 45) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '.' && c != ':') return false;
    return true;
}

// The host and port this request reached: from the absolute URL, else the Host header, else
// the address the connection came in on.
std::pair<std::string, int> reachedAt(const httplib::Request& req) {
    std::string authority;
    const std::string prefix = "http://";
    if (req.path.compare(0, prefix.size(), prefix) == 0) {
        const auto slash = req.path.find('/', prefix.size());
        authority = req.path.substr(prefix.size(), slash - prefix.size());
    } else {
        authority = req.get_header_value("Host");
    }
    std::string host = authority;
    int port = req.local_port;
    const auto colon = authority.rfind(':');
    if (colon != std::string::npos) {
        host = authority.substr(0, colon);
        const std::string digits = authority.substr(colon + 1);
        if (!digits.empty() && digits.size() <= 5 && digits.find_first_not_of("0123456789") == std::string::npos)
            port = std::stoi(digits);
    }
    if (!isPlainHost(host)) host = req.local_addr;
    return {host, port};
}

Params firstValues(const httplib::Params& params) {
    Params out;
    for (const auto& [k, v] : params) out.emplace(k, v);  // emplace keeps the first
    return out;
}

} // namespace

struct HttpFront::Impl {
    httplib::Server server;
    GameService* service = nullptr;
    int listener = -1;
    FrontOptions options;

    void addressFile(int seats, const httplib::Request& req, httplib::Response& res) {
        const auto [host, port] = reachedAt(req);
        const char* script = seats == 4 ? fourPlayerScript : twoPlayerScript;
        res.set_content(addressFileBody(seats, host, port, script, options.advertisePost), textType);
    }

    // Behind a load balancer every request comes from it: the player's address, for the
    // creation limit, is the one it passes on. Anyone else could name any address there.
    std::string clientAddress(const httplib::Request& req) const {
        if (options.trustedProxy.empty() || req.remote_addr != options.trustedProxy) return req.remote_addr;
        const std::string forwarded = req.get_header_value("X-Real-IP");
        return isAddressText(forwarded) ? forwarded : req.remote_addr;
    }

    void script(int seats, const httplib::Request& req, httplib::Response& res) {
        const Reply reply = service->handle(seats, firstValues(req.params), clientAddress(req));
        res.status = reply.status;
        res.set_content(reply.body, textType);
    }
};

HttpFront::HttpFront(GameService& service, FrontOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->service = &service;
    impl_->options = options;
    httplib::Server& s = impl_->server;
    const int threads = options.threads;
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    s.set_read_timeout(options.readTimeoutSeconds, 0);
    s.set_write_timeout(options.readTimeoutSeconds, 0);
    s.set_keep_alive_max_count(1);
    // A connection reaches a worker only once it has sent something: thousands of silent
    // connections wait in the kernel instead of holding the workers for their read time-out.
    s.set_socket_options([impl = impl_.get()](socket_t sock) {
        impl->listener = sock;
        const int on = 1;
        const int deferSeconds = 3;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        setsockopt(sock, IPPROTO_TCP, TCP_DEFER_ACCEPT, &deferSeconds, sizeof deferSeconds);
    });
    s.set_payload_max_length(options.maxBodyBytes);

    Impl* impl = impl_.get();
    const std::string any = R"((?:http://[^/]*)?)";
    s.Get(any + R"(/QEL2_GameServer_92\.txt)",
          [impl](const httplib::Request& q, httplib::Response& r) { impl->addressFile(2, q, r); });
    s.Get(any + R"(/QEL4_GameServer_79\.txt)",
          [impl](const httplib::Request& q, httplib::Response& r) { impl->addressFile(4, q, r); });
    for (int seats : {2, 4}) {
        const std::string path = any + (seats == 4 ? fourPlayerScript : twoPlayerScript);
        auto handler = [impl, seats](const httplib::Request& q, httplib::Response& r) { impl->script(seats, q, r); };
        s.Get(path, handler);
        s.Post(path, handler);
    }
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 503;
        res.set_content("The Game Server cannot answer now.\n", textType);
    });
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) res.set_content("Error " + std::to_string(res.status) + "\n", textType);
    });
}

HttpFront::~HttpFront() = default;

int HttpFront::bind(const std::string& address, int port) {
    const int bound = port == 0 ? impl_->server.bind_to_any_port(address)
                                : (impl_->server.bind_to_port(address, port) ? port : -1);
    // The library listens with a queue of 5; a burst of players needs a longer one.
    if (bound > 0 && impl_->listener >= 0) ::listen(impl_->listener, SOMAXCONN);
    return bound;
}

bool HttpFront::serve() { return impl_->server.listen_after_bind(); }

void HttpFront::stop() { impl_->server.stop(); }

} // namespace qel::gs

// Loopback throughput of the socket layer on one poll reactor: small framed messages (one
// at a time and streamed) and a bulk transfer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sockets/csocket_master.h"
#include "sockets/mod_socket_master.h"
#include "sockets/poll_reactor.h"

namespace {

using namespace qel;

// The members are built in the order they are declared, so the reactor exists before the module
// that takes it, and the module exists before the three sockets built on it. The listener only
// hands connections over. The server becomes the accepted end, and the client is the end the
// benchmarks drive.
struct Pair {
    PollReactor reactor;
    modSocketMaster module{reactor};
    CSocketMaster listener{module}, server{module}, client{module};
    Pair() {
        // The handler is set before Listen, so the client's request is accepted by server as soon
        // as it arrives.
        listener.events.ConnectionRequest = [this](long id) { server.Accept(id); };
        listener.Listen();
        client.Connect("127.0.0.1", listener.LocalPort());
        // Each Pair starts with both ends connected, or after the limit of 5000 has passed.
        reactor.runUntil([this] {
            return server.State() == SocketState::Connected &&
                   client.State() == SocketState::Connected;
        }, 5000);
    }
};

// Counts the messages ended by '|' in what arrives.
long countMessages(CSocketMaster& s) {
    // One read may hold several messages run together, or only part of one. Counting the '|' ends
    // means each message is counted once, when its last byte arrives.
    std::string text;
    s.GetData(text);
    long n = 0;
    for (char c : text) n += c == '|';
    return n;
}

const std::string message = ":sys6372 12|";  // the size of a card played

void BM_PingPongMessages(benchmark::State& state) {
    Pair p;
    long echoed = 0;
    // The server replies once per message end it sees, so requests that arrive together still get
    // one echo each.
    p.server.events.DataArrival = [&](long) {
        for (long n = countMessages(p.server); n > 0; --n) p.server.SendData(message);
    };
    p.client.events.DataArrival = [&](long) { echoed += countMessages(p.client); };
    for (auto _ : state) {
        const long before = echoed;
        p.client.SendData(message);
        // One iteration is one round trip: it waits until the client has counted at least one more
        // echo.
        p.reactor.runUntil([&] { return echoed > before; }, 5000);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["round_trips_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall-clock time is used because most of each iteration is spent waiting inside the reactor.
BENCHMARK(BM_PingPongMessages)->UseRealTime();

void BM_StreamedMessages(benchmark::State& state) {
    Pair p;
    long received = 0;
    p.server.events.DataArrival = [&](long) { received += countMessages(p.server); };
    const long batch = 1000;
    for (auto _ : state) {
        // The target is relative to the running total, so the count carries over from one
        // iteration to the next. Example: after two iterations received is 2000, and the third
        // waits for 3000.
        const long target = received + batch;
        for (long i = 0; i < batch; ++i) p.client.SendData(message);
        p.reactor.runUntil([&] { return received >= target; }, 5000);
    }
    state.counters["messages_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * batch), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StreamedMessages)->UseRealTime();

void BM_BulkTransfer(benchmark::State& state) {
    Pair p;
    // The argument is in MiB: Arg(16) gives 16 << 20 = 16,777,216 bytes.
    const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
    const std::vector<std::uint8_t> data(size, 0x5A);
    std::size_t received = 0;
    std::vector<std::uint8_t> chunk;
    p.server.events.DataArrival = [&](long) {
        p.server.GetData(chunk);
        received += chunk.size();
    };
    for (auto _ : state) {
        // The count starts again each iteration, and the wait ends once all size bytes have
        // arrived.
        received = 0;
        p.client.SendData(data);
        p.reactor.runUntil([&] { return received >= size; }, 60000);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_BulkTransfer)->Arg(16)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

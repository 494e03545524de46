#pragma once
// CSocketMaster: one non-blocking TCP or UDP socket with events. Methods return at once;
// progress comes back as events on the reactor's thread. Misuse raises SocketError
// (40006, 40014, 40018, 40020, 7 or a Windows Sockets number) to the caller; failures
// that happen later set state Error and raise the Error event.
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <netinet/in.h>

#include "sockets/byte_queue.h"
#include "sockets/host_lookup.h"
#include "sockets/socket_types.h"

namespace qel {

class modSocketMaster;

// The fixed-size values that go on the wire in the machine's byte order: Boolean (2 bytes,
// true as all ones), Integer, Long, Single, Double, Currency (64-bit) and Byte.
template <typename T>
concept SocketScalar =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int16_t> ||
    std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, std::uint8_t>;

class CSocketMaster {
public:
    explicit CSocketMaster(modSocketMaster& module);
    virtual ~CSocketMaster();
    CSocketMaster(const CSocketMaster&) = delete;
    CSocketMaster& operator=(const CSocketMaster&) = delete;

    SocketEvents events;

    // Properties.
    SocketProtocol Protocol() const { return protocol_; }
    void setProtocol(SocketProtocol protocol);            // closed only, else 40020
    SocketState State() const { return state_; }
    int SocketHandle() const { return fd_; }
    long LocalPort() const;
    void setLocalPort(long port);                          // closed only; 0..65535
    std::string LocalIP() const;
    std::string LocalHostName() const;
    const std::string& RemoteHost() const { return remoteHost_; }
    void setRemoteHost(const std::string& host);           // TCP: closed only
    long RemotePort() const { return remotePort_; }
    void setRemotePort(long port);                         // TCP: closed only; 0..65535
    const std::string& RemoteHostIP() const { return remoteHostIP_; }
    long BytesReceived() const;
    const std::string& Tag() const { return tag_; }
    void setTag(const std::string& tag) { tag_ = tag; }

    // Methods.
    void Connect(std::optional<std::string> remoteHost = std::nullopt,
                 std::optional<PortArgument> remotePort = std::nullopt);
    void Listen();
    void Accept(long requestID);
    void Bind(std::optional<PortArgument> localPort = std::nullopt,
              std::optional<std::string> localIP = std::nullopt);
    // Text is UTF-8 here and code page 1250 on the wire; bytes go as they are.
    void SendData(std::string_view text);
    void SendData(std::span<const std::uint8_t> bytes);
    template <SocketScalar T>
    void SendValue(T value) {
        const auto bytes = scalarBytes(value);
        sendBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // maxLen limits the bytes taken (negative: 40014; none: all that is buffered).
    void GetData(std::string& text, std::optional<long> maxLen = std::nullopt);
    void GetData(std::vector<std::uint8_t>& bytes, std::optional<long> maxLen = std::nullopt);
    void PeekData(std::string& text, std::optional<long> maxLen = std::nullopt);
    void PeekData(std::vector<std::uint8_t>& bytes, std::optional<long> maxLen = std::nullopt);
    // A fixed-size value; false (and value untouched) while fewer bytes are buffered.
    template <SocketScalar T>
    bool GetValue(T& value) { return readScalar(value, true); }
    template <SocketScalar T>
    bool PeekValue(T& value) { return readScalar(value, false); }
    void CloseSck();

    // The last byte buffered by a TCP socket, -1 when nothing is: a reader that waits for a
    // terminator looks at what just arrived instead of copying the whole buffer each time.
    int LastByteReceived() const;
    // Bytes copied out by GetData and PeekData so far (diagnostics and tests).
    std::uint64_t bytesCopiedOut() const { return bytesCopiedOut_; }

    // Called on every change of State (diagnostics and tests).
    std::function<void(SocketState)> onStateChange;

    // The most a TCP receive buffer may hold before the socket fails with 10055.
    void setReceiveLimit(std::size_t bytes) { receiveLimit_ = bytes; }
    std::size_t receiveLimit() const { return receiveLimit_; }

private:
    friend class modSocketMaster;
    struct Datagram {
        std::string bytes;
        std::string host;  // the name still to look up; empty once the address is known
        sockaddr_in to{};
    };

    // Creation, binding, registration (csocket_master.cpp).
    bool socketExists();
    void readTransferSizes();
    void bindSocket(const char* source);
    void releaseHandle();
    void updateInterest();
    void setState(SocketState state);
    void adoptAccepted(int handle);
    void takeOver(CSocketMaster& holder);
    void readPeerAddresses();

    // Notifications and transfers (csocket_master_io.cpp).
    void handleReady(int readyFlags);
    void acceptConnection();
    void pauseAccepting();
    void finishConnect();
    void receiveIntoBuffer();
    bool receiveWaiting();
    void announceDatagram();
    void sendBufferedData();
    void sendQueuedDatagrams(bool raiseToCaller);
    void connectToIP(const in_addr& address, bool raiseToCaller);

    // Name lookups (csocket_master_lookup.cpp).
    void startLookup(const std::string& host);
    void lookupFinished(const LookupResult& result);
    void startDatagramLookup(const std::string& host);
    void datagramLookupFinished(const std::string& host, const LookupResult& result);

    // Events. Each returns false when the handler destroyed this object.
    template <typename Signature, typename... Args>
    bool raise(const std::function<Signature>& handler, Args... args);
    bool raiseError(int number, const char* source);

    // Data (csocket_master_data.cpp).
    void sendBytes(std::string_view bytes);
    void sendDatagram(std::string_view bytes);
    std::string takeData(std::optional<long> maxLen, bool remove);
    std::string takeDatagram(std::optional<long> maxLen, bool remove);
    std::string takeFixed(std::size_t size, bool remove);
    void checkReadable(const char* source) const;
    template <typename T>
    static std::vector<std::uint8_t> scalarBytes(T value);
    template <typename T>
    bool readScalar(T& value, bool remove);

    modSocketMaster* module_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    SocketProtocol protocol_ = SocketProtocol::Tcp;
    SocketState state_ = SocketState::Closed;
    int fd_ = -1;
    long localPort_ = 0;
    long boundPort_ = 0;
    std::string bindAddress_;
    std::string remoteHost_;
    long remotePort_ = 0;
    std::string remoteHostIP_;
    std::string tag_;
    ByteQueue receiveBuffer_;
    std::uint64_t bytesCopiedOut_ = 0;
    ByteQueue sendBuffer_;
    std::deque<Datagram> datagrams_;
    std::vector<std::uint8_t> scratch_;
    std::size_t receiveChunk_ = 65536;
    std::size_t sendChunk_ = 65536;
    std::size_t receiveLimit_;
    std::uint64_t lookupId_ = 0;
    bool udpReadArmed_ = true;   // a datagram announced is not announced again until read
    bool peerClosed_ = false;
    bool acceptPaused_ = false;  // out of descriptors: the listener rests a moment
};

template <typename Signature, typename... Args>
bool CSocketMaster::raise(const std::function<Signature>& handler, Args... args) {
    // A copy: the handler may replace itself or destroy this object while it runs.
    const std::function<Signature> call = handler;
    if (!call) return true;
    const std::weak_ptr<int> alive = life_;
    try {
        call(args...);
    } catch (...) {
        // A failing handler is skipped; the socket goes on.
    }
    return !alive.expired();
}

template <typename T>
std::vector<std::uint8_t> CSocketMaster::scalarBytes(T value) {
    if constexpr (std::is_same_v<T, bool>) {
        return scalarBytes<std::int16_t>(value ? -1 : 0);
    } else {
        std::vector<std::uint8_t> bytes(sizeof(T));
        std::memcpy(bytes.data(), &value, sizeof(T));
        return bytes;
    }
}

template <typename T>
bool CSocketMaster::readScalar(T& value, bool remove) {
    if constexpr (std::is_same_v<T, bool>) {
        std::int16_t raw = 0;
        if (!readScalar(raw, remove)) return false;
        value = raw != 0;
        return true;
    } else {
        const std::string bytes = takeFixed(sizeof(T), remove);
        if (bytes.size() != sizeof(T)) return false;
        std::memcpy(&value, bytes.data(), sizeof(T));
        return true;
    }
}

} // namespace qel

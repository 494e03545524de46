// Error numbers: POSIX failures become the numbers the owners know, with their texts.
#include <netdb.h>

#include <cerrno>

#include "socket_test_support.h"
#include "sockets/socket_types.h"

namespace qel::test {
namespace {

// One row: a POSIX errno, the number it should map to, and that number's text.
struct ErrnoCase {
    int posix;
    int number;
    const char* description;
};

TEST(SocketErrors, PosixErrorsMapToWinsockNumbersAndTexts) {
    const ErrnoCase cases[] = {
        {ECONNREFUSED, 10061, "Connection refused."},
        {ECONNRESET, 10054, "Connection reset by peer."},
        {EAGAIN, 10035, "Resource temporarily unavailable."},
        {EINPROGRESS, 10036, "Operation now in progress."},
        {EADDRINUSE, 10048, "Address already in use."},
        {EADDRNOTAVAIL, 10049, "Cannot assign requested address."},
        {ETIMEDOUT, 10060, "Connection timed out."},
        {ENETUNREACH, 10051, "Network is unreachable."},
        {EHOSTUNREACH, 10065, "No route to host."},
        {EPIPE, 10058, "Cannot send after socket shutdown."},
        {EMSGSIZE, 10040, "Message too long."},
        {EMFILE, 10024, "Too many open files."},
        {ENOTCONN, 10057, "Socket is not connected."},
    };
    for (const ErrnoCase& c : cases) {
        EXPECT_EQ(winsockFromErrno(c.posix), c.number) << "errno " << c.posix;
        EXPECT_EQ(errorDescription(c.number), c.description);
    }
    // A number with no entry falls back to the generic text.
    EXPECT_EQ(errorDescription(12345), "Unknown error.");
}

// The second argument matters only for EAI_SYSTEM, where it is mapped like an errno, so
// ECONNREFUSED gives 10061. The other codes ignore it and are passed 0.
TEST(SocketErrors, LookupFailuresMapToHostNotFoundFamily) {
    EXPECT_EQ(winsockFromLookup(EAI_NONAME, 0), wsaHostNotFound);
    EXPECT_EQ(winsockFromLookup(EAI_AGAIN, 0), 11002);
    EXPECT_EQ(winsockFromLookup(EAI_FAIL, 0), 11003);
    EXPECT_EQ(winsockFromLookup(EAI_SYSTEM, ECONNREFUSED), 10061);
    EXPECT_EQ(errorDescription(11001), "Host not found.");
}

TEST(SocketErrors, ComponentNumbersCarryTheirTexts) {
    EXPECT_EQ(errorDescription(errWrongState),
              "Wrong protocol or connection state for the requested transaction or request");
    EXPECT_EQ(errorDescription(errInvalidOperation), "Invalid operation at current state");
    EXPECT_EQ(errorDescription(errUnsupportedType), "Unsupported variant type.");
    EXPECT_EQ(errorDescription(errOutOfMemory), "Out of memory");
    // A SocketError keeps the number and the source it was built with.
    const SocketError e(errOutOfRange, "CSocketMaster.Connect");
    EXPECT_EQ(e.number(), errOutOfRange);
    EXPECT_EQ(e.source(), "CSocketMaster.Connect");
}

// One parse case: value is only compared when error is 0.
struct PortCase {
    PortArgument port;
    long value;   // when error is 0
    int error;
};

// Spaces around the digits and a leading "+" are accepted. "-1" parses without a range error, so
// value() checks the form, not the port range. Text with a non-digit, or no text at all, raises
// errUnsupportedType. A number too big to parse raises errOutOfRange.
TEST(SocketErrors, PortArgumentsFromTextAndNumbers) {
    const PortCase cases[] = {
        {PortArgument(8080), 8080, 0},
        {PortArgument(" 4000 "), 4000, 0},
        {PortArgument("+12"), 12, 0},
        {PortArgument("-1"), -1, 0},
        {PortArgument("12a"), 0, errUnsupportedType},
        {PortArgument(""), 0, errUnsupportedType},
        {PortArgument("port"), 0, errUnsupportedType},
        {PortArgument("99999999999999999999999"), 0, errOutOfRange},
    };
    for (const PortCase& c : cases) {
        long got = 0;
        const int error = errorOf([&] { got = c.port.value("test"); });
        EXPECT_EQ(error, c.error);
        if (c.error == 0) {
            EXPECT_EQ(got, c.value);
        }
    }
}

} // namespace
} // namespace qel::test

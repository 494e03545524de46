// The socket layer's behaviour under the poll reactor.
#include "socket_scenarios.h"

namespace qel::test {
namespace {

class PollSockets : public ::testing::Test {
protected:
    PollLoop loop;
    modSocketMaster module{loop.poll};
};

QEL_SOCKET_SCENARIOS(PollSockets)

} // namespace
} // namespace qel::test

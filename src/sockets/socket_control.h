#pragma once
// Socket: the control the windows hold, one per connection (in arrays where they need
// several). It adds nothing to CSocketMaster's properties, methods and events but its size
// at design time; it is never visible.
#include "sockets/csocket_master.h"

namespace qel {

class Socket : public CSocketMaster {
public:
    using CSocketMaster::CSocketMaster;

    // Width and height in 1/1440 inch, whatever the window's design says.
    static constexpr int designWidth = 420;
    static constexpr int designHeight = 420;
};

} // namespace qel

/*
 * Supplies the platform NAT route, which here is always the unavailable one.
 */
#include "connectivity/nat_route.h"

namespace qel::connectivity {

std::unique_ptr<NatRoute> systemNatRoute() { return std::make_unique<UnavailableNatRoute>(); }

} // namespace qel::connectivity

#pragma once
// Hands a click on the table area to the table's flow: one entry point per kind of element.
#include "presentation/scene_hit.h"

namespace qel {

class Table;

void forwardHit(Table& table, const SceneHit& hit);

} // namespace qel

#pragma once
// The fixed captions of the table window's scene (buttons, labels, lists, dialog headings,
// tooltips) in one language. The scene starts with them; every language switch sets them again.
#include "texts/language.h"

namespace qel {

struct Scene;

void applySceneTexts(Scene& scene, Language language);

} // namespace qel

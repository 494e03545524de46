/*
 * Builds the starting scene: captions in the current language, with the cut dialog's first option
 * and the bastoni trump preselected.
 */
#include "presentation/scene/scene.h"

#include "presentation/scene/scene_texts.h"

namespace qel {

Scene::Scene() {
    applySceneTexts(*this, currentLanguage());
    Option1.selected = true;
    const char* suits[4] = {"bastoni", "danari", "coppe", "spade"};
    for (int i = 0; i < 4; ++i) cad[i].element.text = suits[i];
    cad[0].selected = true;
}

} // namespace qel

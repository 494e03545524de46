#include "presentation/scene/scene.h"

namespace qel {

Scene::Scene() {
    Karticke.items = {"Briscola", "Tressette", "Madrasso"};
    pm.items = {"Single player mode", "Network mode, 2 players", "Network mode, 4 players"};
    Command3.text = "Next";
    cmdCont.text = "Continue";
    gameover.text = "Game over";
    Label3.text = "LEARN MODE";
    Label11.text = "Please wait ...";
    Label1.text = "Score:";
    Label2.text = "Score:";
    cmdStart.text = "OK";
    cmdSplit.text = "OK";
    cmdTrump.text = "OK";
    Option1.element.text = "split the deck in 2 parts";
    Option2.element.text = "don't split the deck";
    Option3.element.text = "turn round the uppermost card";
    Option1.selected = true;
    const char* suits[4] = {"bastoni", "danari", "coppe", "spade"};
    for (int i = 0; i < 4; ++i) cad[i].element.text = suits[i];
    cad[0].selected = true;
    partija[0].text = partija[1].text = "0";
    punti[0].text = punti[1].text = "0";
}

} // namespace qel

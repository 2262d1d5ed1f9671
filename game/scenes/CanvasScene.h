#pragma once
// The main scene's canvas: the "Canvas" root with one direct child per screen and dialog (named by
// its screen name, each carrying its component), the input blocker, the toast, the transition and
// the advert overlay, plus the managers that run them (UIManager, AdsManager, FirebaseSetup,
// LifeController). Built after the board, whose controller it wires to the HUDs.
namespace qm {

class Scene;
class GameManager;

void BuildCanvas(Scene& scene, GameManager* gm);

}  // namespace qm

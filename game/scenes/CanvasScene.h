#pragma once
// The main scene's canvas: the "Canvas" root with one direct child per screen and dialog (named by
// its screen name, each carrying its component), the input blocker, the toast, the transition and
// the advert overlay, plus the managers that run them (UIManager, AdsManager, FirebaseSetup,
// LifeController). Built on the board's view (its camera and backdrop) before the board itself,
// which it hands the screens it calls.
#include "game/scenes/BoardScene.h"

namespace qm {

class Scene;

BoardHuds BuildCanvas(Scene& scene, const BoardView& view);

}  // namespace qm

#pragma once
// The main scene's canvas: the "Canvas" root with one direct child per screen and dialog (named by
// its screen name, each carrying its component), the input blocker, the toast, the transition and
// the advert overlay, plus the managers that run them (UIManager, AdsManager, FirebaseSetup,
// LifeController). Built on the board's record (its view: camera and backdrop; its level files for
// the level map) before the board is filled; returns the screens the board calls.
#include "game/scenes/BoardScene.h"
#include "game/scenes/SceneFolders.h"

namespace qm {

class Scene;

BoardHuds BuildCanvas(Scene& scene, const BoardDef& board, const SceneFolders& folders);

}  // namespace qm

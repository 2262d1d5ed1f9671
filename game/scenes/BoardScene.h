#pragma once
// The board's part of the main scene: the board camera and backdrop, the board root, the level
// controller with its templates (a shelf per shelveType, a good per catalogue kind, the mystery
// look, the match burst) and the level data read from the levels folder.
#include <string>

#include "engine/scene/Scene.h"
#include "game/board/GoodsCatalogue.h"
#include "game/board/TextAsset.h"

namespace qm {

class GameManager;

struct BoardAssets {
  GoodsCatalogue catalogue;
  TextAsset mapData, challMapData, shelveData, shelveChallData;
};

// Reads goods.json from the data folder and the four level files from the levels folder. A file
// that cannot be read is logged and left empty (its levels are then reported as missing).
BoardAssets LoadBoardAssets();

// Builds the board's objects into `scene` and returns its controller.
GameManager* BuildBoard(Scene& scene);
GameManager* BuildBoard(Scene& scene, const BoardAssets& assets);

// Templates, one look function each so the art can be swapped in one place.
Template MakeShelfTemplate(int shelveType);
Template MakeGoodTemplate(const GoodsKind& kind);
Template MakeQuestionMarkTemplate();
Template MakeMergeParticleTemplate();

}  // namespace qm

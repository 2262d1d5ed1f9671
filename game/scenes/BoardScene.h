#pragma once
// The board's part of the main scene, built around the screens in one pass:
//   BoardView view = BuildBoardView(scene);        // camera, backdrop, board root, controller
//   BoardDef def = DefaultBoardDef(LoadBoardAssets());
//   def.view = view;
//   def.huds = BuildCanvas(scene, def);            // the screens the board calls
//   BuildBoard(scene, def);                         // the controller filled, once
// A board alone (tests, tools, benchmarks) takes BuildBoard(scene, assets), which gives it bare HUD
// objects of its own: which one is active tells the board the mode it plays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/board/BoardVerbs.h"
#include "game/board/GoodsCatalogue.h"
#include "game/board/LevelFiles.h"
#include "game/board/TextAsset.h"
#include "game/scenes/art/GoodsArt.h"

namespace qm {

class GameManager;
class Camera;
class MeshRenderer;
struct Material;
class IngameUI;
class ChallengeUI;
class TutorialLevel1;
class ChestStarBtn;
class AdsManager;
class FirebaseSetup;
class LifeController;

struct BoardAssets {
  GoodsCatalogue catalogue;
  TextAsset mapData, challMapData, shelveData, shelveChallData;
};

// Reads goods.json from the data folder and the four level files from the levels folder. A file
// that cannot be read is logged and left empty (its levels are then reported as missing).
BoardAssets LoadBoardAssets(const std::string& levelsFolder);
// GoodsCatalogue::Parse of goods.json's text, parsed once while the text stays the same (each
// scene start reads the same file).
bool ParseGoodsCatalogue(const std::string& text, GoodsCatalogue& out, std::string& error);

// What the screens draw on and the board is built into: made before the canvas, so the controller
// keeps its place ahead of the screens in the scene's update order.
struct BoardView {
  Camera* camera = nullptr;
  MeshRenderer* backdrop = nullptr;  // the theme materials are BackdropArt's
  Object* root = nullptr;            // "Root3D", the shelves' parent
  GameManager* controller = nullptr;
};
BoardView BuildBoardView(Scene& scene);

// The screens the board calls.
struct BoardHuds {
  IngameUI* ingame = nullptr;
  ChallengeUI* challenge = nullptr;
  TutorialLevel1* tutorial1 = nullptr;
  ChestStarBtn* chest = nullptr;
  AdsManager* ads = nullptr;
  FirebaseSetup* firebase = nullptr;
  LifeController* lives = nullptr;
};

// Everything the controller is given, once.
struct BoardDef {
  BoardView view;
  BoardHuds huds;
  BoardVerbs verbs;                              // SceneVerbs() by default
  std::vector<Template> shelfTemplates;          // by shelveType
  std::vector<Template> goodTemplates;           // by type
  std::vector<Template> challengeGoodTemplates;  // by type - 300
  std::function<void(int type)> prepareGood;     // makes a kind's look ready (the templates' own)
  std::shared_ptr<Material> mysteryMaterial;
  Template questionMark, mergeParticle;
  TextAsset mapData, challMapData, shelveData, shelveChallData;
  std::shared_ptr<const LevelFiles> levelFiles;  // the four, split and parsed once
  GoodsCatalogue catalogue;                      // goods.json as loaded, for the screens' badges
};

// The board's verbs as the scene's screens: the screen manager and blocker, found when called.
BoardVerbs SceneVerbs();
// The templates and level files of `assets`, the scene's screens; view and huds left empty.
BoardDef DefaultBoardDef(const BoardAssets& assets);
// Fills def.view's controller from `def` and returns it.
GameManager* BuildBoard(Scene& scene, const BoardDef& def);
// A board alone: view, bare HUD objects, board.
GameManager* BuildBoard(Scene& scene, const BoardAssets& assets);

// Templates, one look function each so the art can be swapped in one place.
Template MakeShelfTemplate(int shelveType);
// A good's template; its look is made by its first good unless `look` (shared with whoever prepares
// it) was made ready before.
Template MakeGoodTemplate(const GoodsKind& kind, std::shared_ptr<GoodsArt::LookOnce> look = nullptr);
Template MakeQuestionMarkTemplate();
Template MakeMergeParticleTemplate();

}  // namespace qm

#pragma once
// What the canvas builders hand each other while the main scene's canvas is put together: the
// objects every screen is wired to. Internal to game/scenes.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace qm {

class Object;
class Scene;
class GameManager;
struct BoardDef;
struct SceneFolders;
class ScreenToCanvas;
class Transition;
class BuyMoreUI;
class NotifyTimeUpUI;
class ChestStarBtn;
class NewGoodsUI;
class IngameUI;
class ChallengeUI;
class TutorialLevel1;
class WellDoneUI;
class LifeController;
class SkeletonGraphic;
class ParticleSystem;
class MenuUI;
class HomeContent;

struct CanvasParts {
  Scene* scene = nullptr;
  const BoardDef* board = nullptr;  // the board's view and level files
  const SceneFolders* folders = nullptr;
  Object* canvas = nullptr;
  ScreenToCanvas* positionHelper = nullptr;
  Transition* transition = nullptr;
  BuyMoreUI* buyMore = nullptr;
  NotifyTimeUpUI* notify = nullptr;
  ChestStarBtn* chest = nullptr;
  MenuUI* menu = nullptr;
  HomeContent* home = nullptr;
  NewGoodsUI* newGoods = nullptr;
  WellDoneUI* wellDone = nullptr;
  IngameUI* ingame = nullptr;
  ChallengeUI* challenge = nullptr;
  TutorialLevel1* tutorial1 = nullptr;
  LifeController* lives = nullptr;
  Object* adOverlay = nullptr;
  Object* bannerStrip = nullptr;
};

// Builders, in the order BuildCanvas runs them.
void BuildMenuScreen(CanvasParts& parts);
IngameUI* BuildIngameHud(CanvasParts& parts);
ChallengeUI* BuildChallengeHud(CanvasParts& parts);
void BuildTutorials(CanvasParts& parts);
void BuildDialogs(CanvasParts& parts);
// The star chest's dialog, the weekly find's bars and dialog, the sticker picture and dialog.
void BuildCollections(CanvasParts& parts);
void BuildOverlays(CanvasParts& parts);

// A skeletal animation stand-in on a new rect object.
SkeletonData::Animation CanvasAnimation(const char* name, float duration, bool loop, const char* kind,
                                        glm::vec4 tint);
SkeletonGraphic* CanvasSkeleton(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                                std::vector<SkeletonData::Animation> animations);
ParticleSystem* CanvasBurst(Object* parent, const std::string& name, glm::vec2 pos, glm::vec4 color);

}  // namespace qm

#pragma once
// What the board is built from, set once with the scene and read by the parts that build and play
// it: the templates, the mystery look, the board root and camera, and the level files. GameManager's
// "set with the scene" names are references into these.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "game/board/LevelFiles.h"
#include "game/board/TextAsset.h"

namespace qm {

struct BoardLook {
  std::vector<Template> shelfTemplates;          // by shelveType
  std::vector<Template> goodTemplates;           // by type
  std::vector<Template> challengeGoodTemplates;  // by type - 300
  Handle<Object> root;                           // the shelves' parent
  std::shared_ptr<Material> mysteryMaterial;
  Template questionMark;
  Template mergeParticle;
  Handle<Camera> camera;
  Handle<MeshRenderer> backdrop;  // scaled to each layout's zoom
  // The weekly find's model type, or none without a weekly find (the deal seeds the model).
  std::function<std::optional<int>()> findModel;
  // Makes ready the look of a kind of good (by type) a deal may make: called for each when a level's
  // board is built, so the deal builds no mesh.
  std::function<void(int type)> prepareGood;
};

struct LevelTexts {
  TextAsset mapData, challMapData, shelveData, shelveChallData;
  // The same files split and parsed, shared with the screens that read them first (may be null).
  std::shared_ptr<const LevelFiles> levelFiles;
};

}  // namespace qm

#pragma once
// The level designer's editor scene (`quillmart --editor`): the board camera over an empty board.
// Click the board to place a shelf of the chosen type, click a shelf to select it; the buttons
// along the top and bottom choose the type, add a lock to the selected shelf, clear the board and
// run the layout builder's commands. "Items" writes a random goods line, deals it onto the shelves
// and shows at once whether the level is winnable and how hard it measures.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/board/GoodsCatalogue.h"

namespace qm {

class Builder;
class Shelve;

class LevelEditor : public Component {
 public:
  Builder* builder = nullptr;
  Handle<Object> Root3D;
  Handle<TextMesh> statusTM;
  Handle<TextMesh> modeTM;
  GoodsCatalogue catalogue;
  std::vector<Template> goodTemplates;
  int currentType = 0;
  Handle<Shelve> selected;
  std::string lastLine;

  void Update() override;
  // A press on a button, by its label ("Plain", "Counter", "Sliding", "Lock", "Clear", "List",
  // "Save", "Rebuild", "Items", "Check").
  void Press(const std::string& button);
  // A click at a screen point, as the editor reads the mouse.
  void Click(const glm::vec2& screen);
  Shelve* Place(const glm::vec3& at);
  // Deals a goods line onto the builder's shelves; false (status says why) when it does not read.
  bool Deal(const std::string& line);
  // The checker's verdict on the line dealt on the shelves, shown in the status line.
  std::string Judge(const std::string& line);
  void Status(const std::string& text);

  // Builds the editor scene: camera, board root, builder, buttons, labels.
  static LevelEditor* Build(Scene& scene);
  // Registers and loads the editor scene in place of the game.
  static void Start(Engine& engine);
};

}  // namespace qm

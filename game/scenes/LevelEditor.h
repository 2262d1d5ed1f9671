#pragma once
// The level designer's editor scene (`quillmart --editor`): the board camera over an empty board.
// A click on the board places a shelf of the chosen type (snapped to 1/8 unit), a click on a shelf
// selects it and a drag moves it; the selected shelf is framed and shows its lock as the game will. Sliding
// shelves stand still here, so they are saved where they were laid out. The operations below are what the
// desktop app's tool panels call; the board's clicks arrive through the touch input.
//
// Index: the board (Click, Place, Select, Undo, Clear) - the selected shelf (SetLock, MoveSelected)
// - the builder's files (Save, Load) - goods and the check (DealRandom, Deal, Check, Checking).
#include <future>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Touch.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/board/GoodsCatalogue.h"
#include "game/board/ShelveData.h"
#include "game/board/solver/LevelChecker.h"

namespace qm {

class Builder;
class Shelve;

class LevelEditor : public Component {
 public:
  static constexpr float kSnap = 0.125f;
  static constexpr int kMaxLock = 9;

  Builder* builder = nullptr;
  Handle<Object> Root3D;
  Handle<Object> selectionMark;  // the frame around the selected shelf
  GoodsCatalogue catalogue;
  std::vector<Template> goodTemplates;
  int currentType = 0;
  // The check deals and times the goods as this level would (the weekly good from level 3, the
  // challenge goods' mix from level 6, the level's start time).
  int checkLevel = 17;
  Handle<Shelve> selected;
  std::string lastLine;  // the goods line last dealt
  std::string status;    // what the last operation did, in words
  bool hasReport = false;
  LevelReport report;   // the last check's
  std::string verdict;  // the last check's, in words

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // ---- The board ----
  // A click at a screen point: selects the shelf there, else places one on the board plane.
  void Click(const glm::vec2& screen);
  // The pointer as the board reads it: a press clicks; a press on a shelf then drags it.
  void Touched(const Touch& touch);
  // The shelf under a screen point, or null.
  Shelve* ShelfAt(const glm::vec2& screen) const;
  Shelve* Place(const glm::vec3& at);
  void Select(Shelve* shelf);
  void ChooseType(int type);
  // Takes away the last placed shelf still on the board; false when there is none.
  bool Undo();
  int UndoCount() const;
  void Clear();
  // Frames the camera as play would for the shelves standing (each level gets its own height and
  // distance), so the board looks as the player will see it; with no shelves, the fixed board
  // camera. A load frames the layout read; placing and dragging leave the camera where it is, so
  // the board never moves under the pointer.
  void FrameAsInPlay();
  // The shelves standing on the board, in placing order.
  std::vector<Shelve*> Shelves() const;

  // ---- The selected shelf ----
  bool SetLock(int count);  // 0 unlocks; clamped to kMaxLock
  bool MoveSelected(const glm::vec2& position);

  // ---- The builder's files (in the data folder) ----
  bool Save();
  bool Load();
  static std::string LayoutFile();
  static std::string GoodsFile();

  // ---- Goods and the check ----
  // Writes a random goods line for the shelves (the goods file), deals it and checks it.
  bool DealRandom();
  // Deals a goods line onto the shelves; false (status says why) when it does not read.
  bool Deal(const std::string& line);
  // Checks the dealt line on the shelves as they stand, on a worker; the report arrives in a later
  // frame (Checking() until then). False, status saying why, when there is nothing to check.
  bool Check();
  bool Checking() const { return _check.valid(); }
  // The shelves changed since the last check.
  bool ReportIsStale() const;

  static const char* TypeName(int type);
  // Builds the editor scene: camera, board root, builder, selection frame.
  static LevelEditor* Build(Scene& scene);
  // Registers and loads the editor scene in place of the game.
  static void Start(Engine& engine);

 private:
  void Status(const std::string& text);
  // Where a screen point's ray meets the board plane z = 0; false when it does not.
  static bool BoardPoint(const glm::vec2& screen, glm::vec3& at);
  std::vector<ShelveData> Layout() const;
  // The lock as the game shows it at the level's start.
  static void ShowLock(Shelve& shelf);
  std::vector<Handle<Shelve>> _placed;  // for undo, oldest first
  Handle<Shelve> _dragging;
  glm::vec3 _dragOffset{0.0f};
  bool _dragMoved = false;
  std::future<LevelReport> _check;
  std::vector<ShelveData> _checkedLayout;
};

}  // namespace qm

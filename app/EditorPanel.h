#pragma once
// The level editor's tool panels, drawn with Dear ImGui (SDL and OpenGL 3 backends) in the window's
// side bars beside the board: on the left the shelf to place, undo, the selected shelf's position and
// lock, the layout file; on the right the goods line, the check and its report. The board itself
// stays the game's own drawing; the panels only call the editor's operations.
#include <string>
#include <vector>

union SDL_Event;

namespace qm {

class Engine;
class LevelEditor;
class Window;
struct Letterbox;

class EditorPanel {
 public:
  // The window width that leaves room for both panels beside a board of the game's height.
  static constexpr int kWindowWidth = 1480;

  EditorPanel() = default;
  ~EditorPanel();
  EditorPanel(const EditorPanel&) = delete;
  EditorPanel& operator=(const EditorPanel&) = delete;

  // Sets up ImGui on the window's GL context; false with the reason when it cannot.
  bool Open(Window& window, std::string& error);
  // Every window event, first; true when it is the panels' (a press on a panel never reaches the board).
  bool OnEvent(const SDL_Event& e);
  // Draws the panels over the frame just rendered; `board` is where the game's screen lies.
  void Draw(Engine& engine, const Letterbox& board);

 private:
  struct Rect {
    float x, y, w, h;
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  };
  void ShelfPanel(LevelEditor& editor);
  void GoodsPanel(LevelEditor& editor);
  bool OverPanel(float x, float y) const;

  bool _open = false;
  bool _boardHasPointer = false;  // a press that began on the board: its moves and release are the board's
  std::vector<Rect> _panels;      // last frame's panel rectangles, window points, top-left origin
  std::string _line;              // the goods line as typed
  std::string _shownLine;         // the editor's line when _line was last taken from it
};

}  // namespace qm

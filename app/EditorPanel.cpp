/*
 * Draws the level editor's tool panels over a finished frame and decides which window events
 * belong to them instead of the board. Draw looks up the editor in the active scene, builds the
 * panels anew from its state and calls its operations as soon as a control is used. What the
 * panels keep between frames is small: the goods line being typed, who owns the current press, and
 * the panel rectangles. Draw leaves those rectangles behind, and OnEvent tests later pointer
 * events against them. Until Open has succeeded, both return at once.
 */
#include "EditorPanel.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <fmt/format.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "engine/render/Letterbox.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/ShelfKindDef.h"
#include "game/board/Shelve.h"
#include "game/board/solver/LevelVerdict.h"
#include "game/scenes/LevelEditor.h"

namespace qm {

namespace {

constexpr float kFontSize = 17.0f;
// In window points, like the rectangles in _panels.
constexpr float kMinPanelWidth = 300.0f;

// The switch has no default, so a compiler can warn when a new result lacks a name; the empty
// string covers values outside the enum.
const char* ResultName(BoardOutcome::Result r) {
  switch (r) {
    case BoardOutcome::WON:
      return "won";
    case BoardOutcome::TOO_SLOW:
      return "too slow";
    case BoardOutcome::NO_WIN:
      return "not winnable";
    case BoardOutcome::GAVE_UP:
      return "no win found";
    case BoardOutcome::UNPLAYABLE:
      return "cannot be played";
  }
  return "";
}

void Heading(const char* text) {
  ImGui::Spacing();
  // Passed through "%s" so that a percent sign in the text is not read as a format.
  ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.35f, 1.0f), "%s", text);
  ImGui::Separator();
}

// A button as wide as the panel, so every label has room.
bool WideButton(const char* label, bool enabled = true) {
  ImGui::BeginDisabled(!enabled);
  // A negative width reaches to that distance from the right edge, so -FLT_MIN fills the row,
  // while 0 would fit the button to its label. A disabled button reports no press.
  const bool pressed = ImGui::Button(label, ImVec2(-FLT_MIN, 0));
  ImGui::EndDisabled();
  return pressed;
}

// Two buttons sharing a row, each half of it: 1 or 2 for the one pressed, else 0.
int ButtonPair(const std::string& a, bool aEnabled, const std::string& b, bool bEnabled) {
  // The gap between the buttons is taken off before halving: 292 points with a spacing of 8 leave
  // 142 for each.
  const float w = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2;
  int pressed = 0;
  ImGui::BeginDisabled(!aEnabled);
  if (ImGui::Button(a.c_str(), ImVec2(w, 0))) pressed = 1;
  ImGui::EndDisabled();
  ImGui::SameLine();
  ImGui::BeginDisabled(!bEnabled);
  if (ImGui::Button(b.c_str(), ImVec2(w, 0))) pressed = 2;
  ImGui::EndDisabled();
  return pressed;
}

// Null when there is no active scene, no such object or no such component. Draw asks again in each
// frame, so no pointer is kept across a change of scene.
LevelEditor* FindEditor(Engine& engine) {
  Scene* scene = engine.activeScene();
  Object* o = scene ? scene->Find("LevelEditor") : nullptr;
  return o ? o->GetComponent<LevelEditor>() : nullptr;
}

}  // namespace

// The backends are shut down before the context because they keep their data in it. The window's
// GL context must still exist here, which is why WindowedRun drops the panel before the window.
// After a failed Open, _open is false and the context has already been destroyed there.
EditorPanel::~EditorPanel() {
  if (!_open) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// The window's GL context must be current, as the SDL backend is handed whatever SDL reports as
// current.
bool EditorPanel::Open(Window& window, std::string& error) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the panels have fixed places; nothing to remember
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 0;
  style.FramePadding = ImVec2(8, 5);
  style.ItemSpacing = ImVec2(8, 7);
  const std::string font = Font::Directory() + "/DejaVuSans.ttf";
  // Tested first because AddFontFromFileTTF asserts on a file it cannot open. With no font added,
  // ImGui uses its built-in one.
  if (std::filesystem::exists(font))
    io.Fonts->AddFontFromFileTTF(font.c_str(), kFontSize);
  else
    Log::Error("editor panels: {} is missing; using ImGui's own font", font);
  // The shader version line has to match the kind of context, OpenGL ES or desktop core.
  if (!ImGui_ImplSDL2_InitForOpenGL(window.Handle(), SDL_GL_GetCurrentContext()) ||
      !ImGui_ImplOpenGL3_Init(window.IsGles() ? "#version 300 es" : "#version 330 core")) {
    error = "Dear ImGui could not start on this window's OpenGL context";
    ImGui::DestroyContext();
    return false;
  }
  _open = true;
  return true;
}

// Uses the rectangles of the last Draw. Before the first Draw, or when that found no editor, the
// list is empty and the answer is false.
bool EditorPanel::OverPanel(float x, float y) const {
  return std::any_of(_panels.begin(), _panels.end(), [&](const Rect& r) { return r.Contains(x, y); });
}

bool EditorPanel::OnEvent(const SDL_Event& e) {
  if (!_open) return false;
  // ImGui is told of the event whoever owns it, so that its pointer and modifier state stay
  // current; Draw reads the Ctrl state from it.
  ImGui_ImplSDL2_ProcessEvent(&e);
  // By where the pointer is, not by ImGui's hover of the last frame: a press that arrives in the
  // same frame as the move onto a panel is still the panel's.
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (OverPanel(float(e.button.x), float(e.button.y))) return true;
      // From here until the release the pointer belongs to the board, even while it crosses a
      // panel.
      _boardHasPointer = true;
      return false;
    case SDL_MOUSEBUTTONUP:
      // Tested before the position: a shelf dragged from the board and let go over a panel must
      // still get its release, or the game would miss the end of the drag.
      if (_boardHasPointer) {
        _boardHasPointer = false;
        return false;
      }
      return OverPanel(float(e.button.x), float(e.button.y));
    case SDL_MOUSEMOTION:
      return !_boardHasPointer && OverPanel(float(e.motion.x), float(e.motion.y));
    case SDL_MOUSEWHEEL:
      // A wheel event's x and y are scroll amounts, not a position, so ImGui's answer from its
      // last frame is used.
      return ImGui::GetIO().WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      // True while a text field is being edited, so keys typed there do not also act on the game.
      return ImGui::GetIO().WantCaptureKeyboard;
    default:
      return false;
  }
}

// Controls act on the editor immediately, so whatever is drawn further down already reflects them.
// The selection, for example, is read after Undo and Clear have had their turn.
void EditorPanel::ShelfPanel(LevelEditor& editor) {
  Heading("Place shelves");
  ImGui::TextWrapped("Click the board to place a shelf; click a shelf to select it, drag it to move it.");
  for (const ShelfKindDef& kind : ShelfKinds()) {
    const int t = kind.Value();
    // The kind with value 0 starts the row and the others join it.
    if (t) ImGui::SameLine();
    std::string label = kind.name;
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the inner cast.
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    if (ImGui::RadioButton(label.c_str(), editor.currentType == t)) editor.ChooseType(t);
  }
  const int undo = editor.UndoCount();
  switch (ButtonPair(undo ? fmt::format("Undo placement ({})", undo) : "Undo placement", undo > 0,
                     "Clear board", !editor.Shelves().empty())) {
    case 1:
      editor.Undo();
      break;
    case 2:
      editor.Clear();
      break;
  }
  ImGui::TextDisabled("Ctrl+Z also takes back the last placement.");
  if (WideButton("Frame as in play", !editor.Shelves().empty())) editor.FrameAsInPlay();
  ImGui::TextDisabled("Loading a layout frames it too.");

  Heading("Selected shelf");
  Shelve* s = editor.selected.get();
  // A shelf already marked for destruction can still be reachable; it counts as no selection, so
  // its fields are neither shown nor edited.
  if (!s || s->gameObject()->destroyPending()) {
    ImGui::TextDisabled("None: click a shelf on the board");
  } else {
    ImGui::Text("Type: %s", LevelEditor::TypeName(s->shelveType));
    if (s->Kind().slides) ImGui::TextWrapped("Slides sideways in play; stands still here.");
    const glm::vec3 p = s->transform()->position();
    // The fields edit copies; the shelf itself moves only through MoveSelected.
    float x = p.x, y = p.y;
    ImGui::PushItemWidth(-FLT_MIN);
    ImGui::TextUnformatted("Position x");
    // Text after "##" is not shown and only serves as the field's ID. The two results are stored
    // first because joining the calls with || would skip drawing the y field in a frame where x
    // changed.
    const bool mx = ImGui::InputFloat("##x", &x, LevelEditor::kSnap, 1.0f, "%.3f");
    ImGui::TextUnformatted("Position y");
    const bool my = ImGui::InputFloat("##y", &y, LevelEditor::kSnap, 1.0f, "%.3f");
    if (mx || my) editor.MoveSelected({x, y});
    ImGui::TextUnformatted("Lock: matches to open (0 = none)");
    // A copy again: the lock changes only through SetLock, which gets the number without a range
    // check here.
    int lock = s->maxLock;
    if (ImGui::InputInt("##lock", &lock, 1, 1)) editor.SetLock(lock);
    ImGui::PopItemWidth();
  }

  Heading("Layout file");
  ImGui::TextWrapped("%s", LevelEditor::LayoutFile().c_str());
  // Loading stays enabled on an empty board, where saving has nothing to write.
  switch (ButtonPair("Save layout", !editor.Shelves().empty(), "Load layout", true)) {
    case 1:
      editor.Save();
      break;
    case 2:
      editor.Load();
      break;
  }

  Heading("Last action");
  ImGui::TextWrapped("%s", editor.status.c_str());
}

// While a check is running, the buttons that would deal or check again are disabled, and the lower
// part shows a progress line instead of a report.
void EditorPanel::GoodsPanel(LevelEditor& editor) {
  Heading("Goods");
  ImGui::TextUnformatted("Check as level");
  ImGui::SameLine();
  ImGui::PushItemWidth(-FLT_MIN);
  if (ImGui::InputInt("##level", &editor.checkLevel))
    editor.checkLevel = std::clamp(editor.checkLevel, 1, 99);
  ImGui::PopItemWidth();
  if (WideButton("Deal random goods", !editor.Shelves().empty() && !editor.Checking())) editor.DealRandom();
  ImGui::TextDisabled("Writes %s", LevelEditor::GoodsFile().c_str());
  // The line the editor dealt replaces what was typed; typing edits a copy until it is dealt.
  // Shown one shelf a line (the line's "/" ends each); dealt as one line again.
  if (editor.lastLine != _shownLine) {
    // The comparison is with the line last taken over, not with the text in the field, so typing
    // is not overwritten in the next frame.
    _shownLine = editor.lastLine;
    _line.clear();
    // "a,b/c/" is shown as "a,b/" with "c/" on the line below.
    for (char c : _shownLine) _line += c == '/' ? std::string("/\n") : std::string(1, c);
  }
  ImGui::TextUnformatted("Goods line (a shelf a line: layers \"+\", spots \",\")");
  ImGui::InputTextMultiline("##line", &_line, ImVec2(-FLT_MIN, ImGui::GetTextLineHeight() * 8));
  // Undoes the display's line breaks, so "a,b/" above "c/" is dealt as "a,b/c/". Only "/"
  // separates shelves; a typed line break does not. A field with nothing but blanks and breaks
  // gives an empty line, which disables the button.
  std::string typed;
  for (char c : _line)
    if (c != '\n' && c != '\r' && c != ' ') typed += c;
  switch (ButtonPair("Deal this line", !typed.empty() && !editor.Checking(), "Check again",
                     !editor.lastLine.empty() && !editor.Checking())) {
    case 1:
      // The check starts only if the editor accepted the line.
      if (editor.Deal(typed)) editor.Check();
      break;
    case 2:
      editor.Check();
      break;
  }

  Heading("Check");
  // Asked again instead of remembered from above, since the buttons may just have started a check.
  if (editor.Checking()) {
    ImGui::TextWrapped("Checking every board the deal can make ...");
    return;
  }
  if (!editor.hasReport) {
    ImGui::TextDisabled("No check yet: deal goods to check them.");
    return;
  }
  // An outdated report stays visible below the warning.
  if (editor.ReportIsStale())
    ImGui::TextColored(ImVec4(1.0f, 0.6f, 0.3f, 1.0f), "The shelves changed since: check again.");
  ImGui::TextWrapped("%s", editor.verdict.c_str());
  const LevelReport& r = editor.report;
  ImGui::Text("%d shelves, %d goods of %d kinds, %d layers", r.shelves, r.goods, r.kinds, r.layers);
  // `casual` is a fraction, so 0.42 is shown as 42%.
  ImGui::Text("Start time %d s; casual players win %.0f%%", r.startTime, r.casual * 100);
  // The count is part of the label, which ImGui also uses as the ID. The open or closed state
  // therefore belongs to that count, and a number of boards not seen before starts open.
  if (!r.boards.empty() &&
      ImGui::CollapsingHeader(fmt::format("Boards the deal can make ({})", r.boards.size()).c_str(),
                              ImGuiTreeNodeFlags_DefaultOpen)) {
    // EndTable may be called only when BeginTable returned true.
    if (ImGui::BeginTable("boards", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
      for (const BoardOutcome& b : r.boards) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        const std::string when = LevelVerdict::Condition(b, editor.catalogue);
        ImGui::TextWrapped("%s", when.empty() ? "as written" : when.c_str());
        // Refers to the item drawn just before, so it has to follow the condition's text directly.
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", b.name.c_str());
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(ResultName(b.result));
        ImGui::TableNextColumn();
        // A count of 0 leaves the cell empty.
        if (b.moves) ImGui::Text("%d moves", b.moves);
      }
      ImGui::EndTable();
    }
  }
  // Unlike the list of boards, this one starts closed.
  if (!r.faults.empty() && ImGui::CollapsingHeader(fmt::format("Problems ({})", r.faults.size()).c_str()))
    for (const std::string& f : r.faults) ImGui::BulletText("%s", f.c_str());
  for (const std::string& n : r.notes) ImGui::TextDisabled("%s", n.c_str());
}

// Call it after the game's frame is rendered and before the buffers are swapped, as
// WindowedRun::Draw does. Without an editor an empty ImGui frame still runs, so NewFrame and
// Render stay paired.
void EditorPanel::Draw(Engine& engine, const Letterbox& board) {
  if (!_open) return;
  LevelEditor* editor = FindEditor(engine);
  // The backends go first: they supply the display size, the time and the input that
  // ImGui::NewFrame works with.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  const ImGuiIO& io = ImGui::GetIO();
  // Window points, top-left origin; the board's letterbox is in drawable pixels, bottom-left.
  const float scale = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.0f;
  // At a scale of 2, a board at x 760 and 1440 pixels wide spans 380 to 1100 points; in a window
  // of 1480 points that leaves 380 on either side.
  const float left = board.x / scale;
  const float right = (board.x + board.width) / scale;
  // A bar of only 100 points still gets a panel of 300, which covers 200 points of the board;
  // presses there are the panel's.
  const float leftWidth = std::max(left, kMinPanelWidth);
  const float rightWidth = std::max(io.DisplaySize.x - right, kMinPanelWidth);
  const ImGuiWindowFlags flags =
      ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
  // Emptied even when there is no editor, so that no old rectangle keeps taking presses from the
  // board.
  _panels.clear();
  // Ctrl+Z takes back a placement, unless a text field has the keys (it has its own undo).
  if (editor && io.KeyCtrl && !io.WantTextInput && ImGui::IsKeyPressed(SDL_SCANCODE_Z, false)) editor->Undo();
  // Built after the undo above, so the panels show the board as it is now.
  if (editor) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(leftWidth, io.DisplaySize.y));
    ImGui::Begin("Shelves", nullptr, flags);
    ShelfPanel(*editor);
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - rightWidth, 0));
    ImGui::SetNextWindowSize(ImVec2(rightWidth, io.DisplaySize.y));
    ImGui::Begin("Goods and check", nullptr, flags);
    GoodsPanel(*editor);
    ImGui::End();
    // These must match the positions and sizes given to the two windows above, or presses would be
    // assigned by the wrong outlines.
    _panels.push_back({0, 0, leftWidth, io.DisplaySize.y});
    _panels.push_back({io.DisplaySize.x - rightWidth, 0, rightWidth, io.DisplaySize.y});
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace qm

// The level map: a winding path of level nodes from level 1 at the bottom up, inside a scroll
// view, with a flag beside the first level of each special shelf.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Folders.h"
#include "engine/platform/ReadFile.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/board/LevelData.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/CanvasMenu.h"
#include "game/scenes/CanvasParts.h"
#include "game/scenes/SceneFolders.h"
#include "game/ui/CanvasKit.h"
#include "game/ui/LevelUI.h"

namespace qm {

using namespace ui_kit;
using namespace menu_kit;

namespace {

// Vertical distance between neighbouring nodes, and the gap left below level 1 and above the last
// level.
constexpr float kNodeSpacing = 230.0f;
constexpr float kMargin = 260.0f;
const glm::vec4 kSky{0.80f, 0.91f, 0.98f, 1.0f};
const glm::vec4 kGrass{0.62f, 0.82f, 0.47f, 1.0f};
const glm::vec4 kHardRed{0.85f, 0.22f, 0.2f, 1.0f};

// Takes the zero-based level index and swings the path up to 250 units either side of the middle,
// with a full wave about every 7.4 levels. Index 0 sits at 0, index 2 near 248 and index 5 near
// -224.
float NodeX(int i) { return 250.0f * std::sin(static_cast<float>(i) * 0.85f); }

}  // namespace

// Builds the hidden map screen in one pass. The level count, shelf features and hard levels are
// read first, because the content height, the node positions and the red marks all depend on them.
// Without a board the count stays 0, and the screen still gets its background, empty path and top
// bar.
void BuildLevelMap(CanvasParts& parts) {
  Object* root = Stretch(parts.canvas, "LevelUI");
  auto* map = root->AddComponent<LevelUI>();
  StretchPanel(root, "Background", kSky)->raycastTarget = false;

  int levels = 0;
  if (const BoardDef* board = parts.board) {
    // Read once for the map and the board, which starts after the screens.
    const std::shared_ptr<const LevelFiles> files =
        board->levelFiles ? board->levelFiles
                          : std::make_shared<LevelFiles>(board->mapData, board->challMapData,
                                                         board->shelveData, board->shelveChallData);
    map->features = LevelUI::FirstAppearances(files->Pieces(false), files->Layouts(false));
    levels = static_cast<int>(files->Pieces(false).size());
    // A trailing line feed leaves an empty last line.
    if (levels > 0 && board->mapData.text.ends_with('\n')) --levels;
  }
  if (const SceneFolders* folders = parts.folders) {
    // A levels folder of a test or a designer may hold only the level files.
    ReadResult file = ReadWholeFile(Folders::Join(folders->levels, "hard_levels.json"));
    // If neither file can be read, hardLevels is left as it was and the map is built without that
    // data.
    if (!file) file = ReadWholeFile(Folders::Join(folders->shippedLevels, "hard_levels.json"));
    if (file) map->hardLevels = LevelUI::HardLevels(*file.text);
  }

  // Spans y from -960 to 760, so its upper edge meets the lower edge of the top bar. The mask
  // clips the nodes that scroll past it.
  Image* view = Panel(root, "Viewport", glm::vec2(0.0f, -100.0f), glm::vec2(1080.0f, 1720.0f), kClear, 0);
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  // Ten levels give 520 + 230 * 9 = 2590, which puts level 1 at y -1035 and level 10 at 1035. The
  // clamp keeps an empty map at 520 rather than letting the spacing term go negative.
  const float height = 2 * kMargin + kNodeSpacing * std::max(0, levels - 1);
  RectTransform* content = Anchored(view->gameObject(), "Content", glm::vec2(0.5f, 1.0f), glm::vec2(0.0f),
                                    glm::vec2(1080.0f, height));
  scroll->content = content;
  scroll->viewport = view->rectTransform();
  map->scroll = scroll;
  map->content = content;
  Object* c = content->gameObject();
  // Content space: the origin at its centre, level 1 near the bottom.
  auto at = [&](int i) { return glm::vec2(NodeX(i), -height / 2 + kMargin + kNodeSpacing * i); };

  // Added before the dots and nodes so that it lies under them. Its half width of 380 holds the
  // widest node: 250 of swing plus a ring radius of 100.
  Image* grass = Panel(c, "Path", glm::vec2(0.0f), glm::vec2(760.0f, height), kGrass, 380);
  grass->raycastTarget = false;
  // Three dots at a quarter, half and three quarters of the way to the next node. The bound stops
  // at the last pair, so a map of one level or none has no dots.
  for (int i = 0; i + 1 < levels; ++i)
    for (int d = 1; d <= 3; ++d) {
      const glm::vec2 p = glm::mix(at(i), at(i + 1), d / 4.0f);
      Image* dot =
          Panel(c, fmt::format("Step{}_{}", i + 1, d), p, glm::vec2(26.0f), glm::vec4(1, 1, 1, 0.8f), 13);
      dot->raycastTarget = false;
    }
  for (int i = 0; i < levels; ++i) {
    LevelUI::Node node;
    Object* holder = Rect(c, fmt::format("Level{}", i + 1), at(i), glm::vec2(190.0f));
    // Ring, rim and disc share one centre and are stacked by creation order, largest first. At
    // 200, 176 and 150 across, each shows only as a border round the next; creating the disc
    // earlier would bury it.
    Image* ring =
        Panel(holder, "Ring", glm::vec2(0.0f), glm::vec2(200.0f), glm::vec4(1.0f, 0.95f, 0.5f, 1.0f), 100);
    ring->raycastTarget = false;
    ring->gameObject()->SetActive(false);
    node.ring = ring->gameObject();
    // A hard level: a red rim round its disc and a tag below it.
    const bool hard =
        std::find(map->hardLevels.begin(), map->hardLevels.end(), i + 1) != map->hardLevels.end();
    // The rim is fixed decoration and is not handed to the node, unlike the tag below.
    if (hard)
      Panel(holder, "HardRim", glm::vec2(0.0f), glm::vec2(176.0f), kHardRed, 88)->raycastTarget = false;
    Image* disc = Panel(holder, "Disc", glm::vec2(0.0f), glm::vec2(150.0f), glm::vec4(0.7f), 75);
    disc->raycastTarget = false;
    node.disc = disc;
    Text* number = Label(disc->gameObject(), "Number", glm::vec2(0.0f), glm::vec2(140.0f),
                         fmt::format("{}", i + 1), 64, kWhite);
    number->outline = true;
    number->outlineColor = kCardEdge;
    node.number = number;
    Text* star = Label(holder, "Star", glm::vec2(0.0f, 90.0f), glm::vec2(70.0f), "\u2605", 60,
                       glm::vec4(1, 0.8f, 0.2f, 1));
    star->outline = true;
    star->outlineColor = kWhite;
    star->gameObject()->SetActive(false);
    node.star = star->gameObject();
    if (hard) {
      Image* tag = Panel(holder, "Hard", glm::vec2(0.0f, -100.0f), glm::vec2(150.0f, 52.0f), kHardRed, 26);
      tag->raycastTarget = false;
      Text* word =
          Label(tag->gameObject(), "Text", glm::vec2(0.0f), glm::vec2(150.0f, 52.0f), "Hard", 36, kWhite);
      word->wrap = false;
      node.hard = tag->gameObject();
    }
    // Nodes go in by level order, so nodes[i] belongs to level i + 1. The node is copied here, so
    // its fields must be filled in before this. An ordinary level leaves node.hard unset.
    map->nodes.push_back(node);
  }
  // A flag on the far side of the path where a special shelf first appears.
  for (const LevelUI::Feature& f : map->features) {
    // Feature levels count from 1; one outside the map has no node to stand beside.
    if (f.level < 1 || f.level > levels) continue;
    const glm::vec2 p = at(f.level - 1);
    // A node right of the middle gets its flag on the left, any other on the right. The flag's
    // centre thus stays within 270 of the middle and its edge within 420, inside the content's
    // half width of 540. Level 1, at x 0, has its flag on the right.
    const float side = p.x > 0 ? -1.0f : 1.0f;
    Image* flag = Panel(c, fmt::format("New{}", f.level), glm::vec2(p.x + side * 270.0f, p.y),
                        glm::vec2(300.0f, 110.0f), kCardEdge, 30);
    flag->raycastTarget = false;
    Text* label = Label(flag->gameObject(), "Text", glm::vec2(0.0f, 18.0f), glm::vec2(280.0f, 50.0f), "New!",
                        34, glm::vec4(1, 0.85f, 0.4f, 1));
    label->wrap = false;
    Text* name = Label(flag->gameObject(), "Name", glm::vec2(0.0f, -22.0f), glm::vec2(280.0f, 50.0f), f.name,
                       36, kWhite);
    name->wrap = false;
    name->autoSize = true;
  }

  // The top bar: the title and the way home.
  Image* bar = Panel(root, "TopBar", glm::vec2(0.0f, 860.0f), glm::vec2(1080.0f, 200.0f), kCardEdge, 0);
  Label(bar->gameObject(), "Title", glm::vec2(60.0f, 0.0f), glm::vec2(600.0f, 150.0f), "Levels", 90, kWhite);
  // The button holds a handle rather than the raw pointer, so a press after the map is gone does
  // nothing.
  Handle<LevelUI> h(map);
  MakeButton(
      bar->gameObject(), "HomeBtn", glm::vec2(-380.0f, 0.0f), glm::vec2(240.0f, 130.0f), kGreen,
      "\u2302 Home",
      [h] {
        if (h) h->OnHome();
      },
      50.0f);
  root->SetActive(false);
}

}  // namespace qm

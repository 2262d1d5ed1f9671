/*
 * Builds the visible body of a shelf from boxes, cylinders and extruded outlines coloured by the
 * kind's palette. BuildShelfLook asks MeshesOf for the kind's meshes, which BuildMeshes makes on
 * first request, and hangs each under the shelf as a child object. The trim decides the extras:
 * doors, slot and badge for one kind, wheels and arrows for another. Sizes come from ShelfArt's
 * constants where goods or the lock must fit, with the front at negative z.
 */
#include "game/scenes/art/ShelfArt.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Object.h"
#include "game/board/ShelfKindDef.h"
#include "game/scenes/art/ArtParts.h"

namespace qm {

namespace {

glm::mat4 T(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)); }
glm::mat4 Rx(float deg) { return glm::rotate(glm::mat4(1.0f), glm::radians(deg), glm::vec3(1, 0, 0)); }

// A chevron pointing along +x, in the xy plane.
std::vector<glm::vec2> Chevron(float s) {
  // The outline is concave at its notch, and its arms keep a width of 0.3 s throughout.
  return {{-0.5f * s, 0.5f * s},  {-0.2f * s, 0.5f * s},  {0.25f * s, 0},
          {-0.2f * s, -0.5f * s}, {-0.5f * s, -0.5f * s}, {-0.05f * s, 0}};
}

struct ShelfMeshes {
  std::shared_ptr<const Mesh> board, frame, slot, badge;
};

ShelfMeshes BuildMeshes(const ShelfKindDef& kind) {
  const ShelfPalette& c = kind.palette;
  ShelfMeshes out;
  Mesh board = MeshBuilder::RoundedBox({4.72f, 0.24f, 4.6f}, 0.06f, 2, c.board);
  Mesh placedBoard;
  // The box is 0.24 high, so lowering its centre by 0.12 puts its top exactly at kBoardTop.
  placedBoard.Append(board, T(0, ShelfArt::kBoardTop - 0.12f, 2.1f));
  out.board = std::make_shared<const Mesh>(std::move(placedBoard));

  Mesh f;
  // The lip's top is at -0.93, just under the board's -0.925, so it doesn't stand up before the
  // goods.
  f.Append(MeshBuilder::RoundedBox({4.9f, 0.3f, 0.24f}, 0.1f, 2, c.lip), T(0, -1.08f, -0.2f));
  // Back panel and sides from below the board up to the top bar.
  const float bottom = -1.2f, top = ShelfArt::kTop, mid = (bottom + top) * 0.5f;
  // The panel spans y from -1.2 to 1.13 and so ends inside the top bar, which covers 1.05 to 1.33.
  f.Append(MeshBuilder::Box({4.9f, top - bottom - 0.2f, 0.2f}, c.back), T(0, mid - 0.1f, 4.5f));
  for (float x : {-2.5f, 2.5f})
    f.Append(MeshBuilder::RoundedBox({0.26f, top - bottom, 4.9f}, 0.1f, 2, c.frame), T(x, mid, 2.1f));
  f.Append(MeshBuilder::RoundedBox({5.3f, 0.28f, 4.9f}, 0.12f, 2, c.frame), T(0, ShelfArt::kTopBarY, 2.1f));
  if (kind.trim == ShelfTrim::CounterSlot) {
    // Closed doors beside the one open slot.
    const float doorMid = ShelfArt::kOpeningCentreY, doorHeight = ShelfArt::kOpening.y - 0.2f;
    // Each door covers 0.97 to 2.27 from the middle, leaving a gap 1.94 wide for the slot of 1.55.
    for (float x : {-1.62f, 1.62f}) {
      f.Append(MeshBuilder::RoundedBox({1.3f, doorHeight, 0.16f}, 0.12f, 2, c.board), T(x, doorMid, -0.15f));
      f.Append(MeshBuilder::Cylinder(0.09f, 0.08f, 16, c.lip), T(x * 0.7f, doorMid - 0.05f, -0.26f) * Rx(90));
    }
  } else if (kind.trim == ShelfTrim::Wheels) {
    const glm::vec4 wheel(0.36f, 0.38f, 0.46f, 1), hub(0.92f, 0.93f, 0.97f, 1), arrow(1.0f, 0.86f, 0.25f, 1);
    for (float x : {-1.8f, 0.0f, 1.8f}) {
      f.Append(MeshBuilder::Cylinder(0.24f, 0.18f, 20, wheel), T(x, -1.42f, 0.2f) * Rx(90));
      // The hub's front is at z = 0.08 and the wheel's at 0.11, so the hub stays visible.
      f.Append(MeshBuilder::Cylinder(0.1f, 0.2f, 12, hub), T(x, -1.42f, 0.18f) * Rx(90));
    }
    for (float side : {-1.0f, 1.0f}) {
      for (float k : {0.0f, 0.32f}) {
        Mesh chev = MeshBuilder::Extrude(Chevron(0.28f), 0.06f, arrow);
        // Scaling x by the side mirrors the left chevrons, so both pairs point outwards.
        f.Append(chev, T(side * (1.35f + k), -1.08f, -0.35f) * glm::scale(glm::mat4(1.0f), {side, 1, 1}));
      }
    }
  }
  f.MarkChanged();
  out.frame = std::make_shared<const Mesh>(std::move(f));
  if (kind.trim == ShelfTrim::CounterSlot) {
    Mesh slot;
    // The slot is 0.2 high and spans -0.925 to -0.725, so it rests right on the board.
    slot.Append(MeshBuilder::RoundedBox({1.55f, 0.2f, 1.6f}, 0.07f, 2, c.lip),
                T(0, ShelfArt::kSlotTop - 0.1f, 0.25f));
    out.slot = std::make_shared<const Mesh>(std::move(slot));
    Mesh badge = MeshBuilder::Extrude(MeshBuilder::RoundedRectOutline({1.35f, 0.62f}, 0.28f), 0.1f,
                                      {0.22f, 0.33f, 0.74f, 1});
    // The white plate is 0.06 larger on each side and set 0.04 further back, so it shows as a
    // border round the blue.
    badge.Append(MeshBuilder::Extrude(MeshBuilder::RoundedRectOutline({1.47f, 0.74f}, 0.34f), 0.06f,
                                      {1.0f, 1.0f, 1.0f, 1}),
                 T(0, 0, 0.04f));
    out.badge = std::make_shared<const Mesh>(std::move(badge));
  }
  return out;
}

const ShelfMeshes& MeshesOf(int shelveType) {
  // Sized once, on the first call, and indexed by the kind's value. The values must therefore run
  // from 0 without gaps, and the list of kinds must be complete by then. Since the vector keeps
  // its size, returned references stay valid.
  static std::vector<ShelfMeshes> cache(ShelfKinds().size());
  const ShelfKindDef& kind = ShelfKindOf(shelveType);
  ShelfMeshes& m = cache[static_cast<size_t>(kind.Value())];
  // The board is made for every kind, so a null board means this entry isn't built yet; slot and
  // badge may stay null.
  if (!m.board) m = BuildMeshes(kind);
  return m;
}

}  // namespace

void ShelfArt::BuildShelfLook(Object& shelf, int shelveType) {
  // One material serves all kinds, because the colours are in the vertices.
  static auto mat = ArtParts::VertexColored("Shelf", 0.25f);
  const ShelfMeshes& m = MeshesOf(shelveType);
  // Shelves stand still but for a slide or the board's entrance: drawn merged while they do.
  ArtParts::Draw(*ArtParts::Child(shelf, "Board", {0, 0, 0}), m.board, mat)->staticBatching = true;
  ArtParts::Draw(*ArtParts::Child(shelf, "Frame", {0, 0, 0}), m.frame, mat)->staticBatching = true;
  if (m.slot) ArtParts::Draw(*ArtParts::Child(shelf, "Slot", {0, 0, 0}), m.slot, mat)->staticBatching = true;
  // The badge mesh is built round its own origin, unlike the others, so its child object carries
  // the position, in front of the top bar's face at -0.35.
  if (m.badge)
    ArtParts::Draw(*ArtParts::Child(shelf, "Badge", {0, kBadgeY, -0.45f}), m.badge, mat)->staticBatching =
        true;
}

// Sets only size and colours; the text and the label's place are left to the caller.
void ShelfArt::StyleCounterLabel(TextMesh& label) {
  label.characterSize = 0.32f;
  label.color = {1, 1, 1, 1};
  label.outlineColor = {0.12f, 0.2f, 0.55f, 0.9f};
  label.outlineWidth = 0.1f;
}

}  // namespace qm

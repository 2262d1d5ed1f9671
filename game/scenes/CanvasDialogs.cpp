// The dialogs of a level (outcome, top-up, lock) and the overlays that lie over every screen
// (new-goods reveal, toast, input blocker, transition, advert).
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GoodsKind.h"
#include "game/ingame/BuyMoreUI.h"
#include "game/ingame/ChestStarBtn.h"
#include "game/ingame/ConfirmExitUI.h"
#include "game/ingame/NewGoodsUI.h"
#include "game/ingame/NotifyTimeUpUI.h"
#include "game/ingame/PaidRescueUI.h"
#include "game/ingame/SettingIngameUI.h"
#include "game/ingame/WatchAdsUI.h"
#include "game/ingame/WellDoneUI.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/CanvasMenu.h"
#include "game/scenes/CanvasPages.h"
#include "game/scenes/CanvasParts.h"
#include "game/scenes/CollectionsKit.h"
#include "game/scenes/GoodsBadge.h"
#include "game/scenes/SceneFolders.h"
#include "game/services/AdsManager.h"
#include "game/ui/BaseUI.h"
#include "game/ui/BlockUI.h"
#include "game/ui/CanvasKit.h"
#include "game/ui/Notifier.h"
#include "game/ui/StatsTracker.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"

namespace qm {

using namespace ui_kit;

namespace {

// A card that shows its face while it looks at the player and its back once it has turned past
// edge-on: the UI draws a turned rect mirrored, so a face seen from behind would read backwards.
class CardFaces : public Component {
 public:
  Handle<Object> front, back;

  void LateUpdate() override {
    const glm::mat4 m = transform()->localToWorldMatrix();
    // The facing is the sign of the x and y axes' turn as the flat canvas sees them.
    const bool facing = m[0][0] * m[1][1] - m[0][1] * m[1][0] >= 0.0f;
    if (Object* f = front.get(); f && f->activeSelf() != facing) f->SetActive(facing);
    if (Object* b = back.get(); b && b->activeSelf() == facing) b->SetActive(!facing);
  }
};

// A card: a little taller than wide, its middle a little under the item's centre.
constexpr glm::vec2 kCardSize{220.0f, 300.0f};
constexpr glm::vec2 kCardCentre{0.0f, -10.0f};

// The goods each reveal shows: those after numbered levels (by unlockNum; 4 is the challenges')
// with the level each follows, and one group per challenge number.
struct NewGoodsTable {
  std::vector<std::vector<int>> afterLevels;
  std::vector<NewGoodsUI::LevelReveal> after;
  // Indexed by challenge number minus one. A number that the file leaves out below the highest one
  // keeps an empty list.
  std::vector<std::vector<int>> challenges;
};

NewGoodsTable LoadNewGoods(const SceneFolders& folders) {
  NewGoodsTable t;
  std::string path = Folders::Join(folders.levels, "new_goods.json");
  ReadResult file = ReadWholeFile(path);
  if (!file) {
    // A levels folder of a test or a designer may hold only the level files.
    path = Folders::Join(folders.shippedLevels, "new_goods.json");
    file = ReadWholeFile(path);
  }
  if (!file) {
    Log::Error("New goods: {}", file.error);
    return t;
  }
  try {
    const nlohmann::json doc = nlohmann::json::parse(*file.text);
    t.afterLevels.resize(4);
    for (const auto& r : doc.at("reveals")) {
      const int n = r.at("unlockNum").get<int>();
      if (n < 0 || n == NewGoodsUI::kChallengeParent || n > 1000) continue;
      if (static_cast<int>(t.afterLevels.size()) <= n) t.afterLevels.resize(n + 1);
      t.afterLevels[n] = r.at("kinds").get<std::vector<int>>();
      t.after.push_back({r.at("afterLevel").get<int>(), n});
    }
    for (const auto& r : doc.at("challengeReveals")) {
      const int c = r.at("challenge").get<int>();
      if (c < 1 || c > 1000) continue;
      if (static_cast<int>(t.challenges.size()) < c) t.challenges.resize(c);
      t.challenges[c - 1] = r.at("kinds").get<std::vector<int>>();
    }
  } catch (const std::exception& e) {
    Log::Error("{}: {}", path, e.what());
  }
  return t;
}

// The two paid rescues, each from its row.
void BuildRescue(CanvasParts& parts, const PaidRescueDef& row) {
  if (PaidRescueUI* ui = PaidRescueUI::BuildView(parts.canvas, row)) ui->transition = parts.transition;
}

}  // namespace

void BuildDialogs(CanvasParts& parts) {
  // Later siblings draw and take taps on top: the time-up dialog and the one-minute warning can
  // open while the no-move or the quit dialog is still up.
  BuildHomeDialogs(parts);
  BuildFeatureDialogs(parts);
  BuildCollections(parts);
  BuildRescue(parts, PaidRescueUI::FullSlot());
  if (ConfirmExitUI* quit = ConfirmExitUI::BuildView(parts.canvas, ConfirmExitUI::Def())) {
    quit->transition = parts.transition;
    quit->chestStarBtn = parts.chest;
  }
  parts.notify = NotifyTimeUpUI::BuildView(parts.canvas, NotifyTimeUpUI::Def());
  BuildRescue(parts, PaidRescueUI::TimeUp());
  WatchAdsUI::BuildView(parts.canvas, WatchAdsUI::Def());
  parts.buyMore = BuyMoreUI::BuildView(parts.canvas, BuyMoreUI::Def());
  if (WellDoneUI* done = WellDoneUI::BuildView(parts.canvas, WellDoneUI::Def())) {
    done->transition = parts.transition;
    done->chestStarBtn = parts.chest;
    parts.wellDone = done;
  }
}

void BuildOverlays(CanvasParts& parts) {
  Object* canvas = parts.canvas;

  // The new-goods reveal: five parents of goods, the last holding one group per challenge.
  // Full screen and opaque: nothing of the level behind (its last burst, the fireworks) shows through.
  Object* reveal = Stretch(canvas, "NewGoodsUI");
  StretchPanel(reveal, "Backdrop", glm::vec4(0.1f, 0.08f, 0.2f, 1.0f));
  auto* goods = reveal->AddComponent<NewGoodsUI>();
  goods->cg = reveal->AddComponent<CanvasGroup>();
  Label(reveal, "Title", glm::vec2(0.0f, 700.0f), glm::vec2(900.0f, 150.0f), "New Goods!", 96, kOrange);
  const glm::vec4 glow{1.0f, 0.85f, 0.45f, 0.9f};
  goods->chestGraphic = CanvasSkeleton(
      reveal, "Chest", glm::vec2(0.0f, 350.0f), glm::vec2(360.0f),
      {CanvasAnimation("a1", 1.0f, false, "open", glow), CanvasAnimation("a2", 1.2f, true, "pulse", glow)});
  collections_kit::ChestArt(goods->chestGraphic->gameObject(), 0.6f);
  // The goods of each reveal as new_goods.json lists them, each on a card that turns as it spins:
  // its back shows while its face looks away, so the name never reads mirrored. Each item is small
  // (it grows to scale 90 as it flies in) and holds its card at the inverse scale, so the card ends
  // at its own size.
  const NewGoodsTable table = LoadNewGoods(*parts.folders);
  auto items = [&](Object* parent, const std::vector<int>& kinds) {
    const int count = static_cast<int>(kinds.size());
    for (int k = 0; k < count; ++k) {
      float x = (static_cast<float>(k) - (count - 1) / 2.0f) * 250.0f;
      Object* item = Rect(parent, fmt::format("Item{}", k), glm::vec2(x, 0.0f), glm::vec2(2.2f));
      Object* picture = Rect(item, "Picture", glm::vec2(0.0f), glm::vec2(240.0f));
      picture->transform().SetLocalScale(glm::vec3(1.0f / 90.0f));
      const GoodsKind* kind = parts.board->catalogue.Find(kinds[k]);
      if (!kind) {
        Log::Error("NewGoodsUI: good type {} is not in the goods catalogue", kinds[k]);
        continue;
      }
      // The face: the card, the good and its name; the back a sibling the same size.
      Panel(picture, "Card", kCardCentre, kCardSize, glm::vec4(1, 1, 1, 0.12f), 30)->raycastTarget = false;
      GoodsBadge(picture, "Badge", glm::vec2(0.0f, 40.0f), 190.0f, *kind);
      Text* name = Label(picture, "Name", glm::vec2(0.0f, -95.0f), glm::vec2(kCardSize.x - 20.0f, 56.0f),
                         kind->name, 40, kWhite);
      name->wrap = false;
      name->autoSize = true;
      name->raycastTarget = false;
      Object* back = Rect(item, "Back", glm::vec2(0.0f), glm::vec2(240.0f));
      back->transform().SetLocalScale(glm::vec3(1.0f / 90.0f));
      Panel(back, "Card", kCardCentre, kCardSize, kOrange, 30)->raycastTarget = false;
      Panel(back, "Inlay", kCardCentre, kCardSize - 30.0f, glm::vec4(1, 0.85f, 0.45f, 1), 22)->raycastTarget =
          false;
      Label(back, "Mark", kCardCentre, glm::vec2(kCardSize.x), "\u2605", 150, kWhite)->raycastTarget = false;
      back->SetActive(false);
      auto* faces = item->AddComponent<CardFaces>();
      faces->front = picture;
      faces->back = back;
    }
  };
  const int parents =
      std::max<int>(NewGoodsUI::kChallengeParent + 1, static_cast<int>(table.afterLevels.size()));
  for (int i = 0; i < parents; ++i) {
    Object* parent =
        Rect(reveal, fmt::format("Unlock{}", i), glm::vec2(0.0f, -100.0f), glm::vec2(900.0f, 300.0f));
    if (i != NewGoodsUI::kChallengeParent && i < static_cast<int>(table.afterLevels.size()))
      items(parent, table.afterLevels[i]);
    parent->SetActive(false);
    goods->listUnlockParent.push_back(parent);
  }
  goods->levelReveals = table.after;
  Object* challengeParent = goods->listUnlockParent[NewGoodsUI::kChallengeParent].get();
  for (size_t c = 0; c < table.challenges.size(); ++c) {
    Object* group =
        Rect(challengeParent, fmt::format("Challenge{}", c + 1), glm::vec2(0.0f), glm::vec2(900.0f, 300.0f));
    items(group, table.challenges[c]);
    group->SetActive(false);
    goods->listChallengeUnlockGroups.push_back(group);
  }
  Button* claim = MakeButton(reveal, "ClaimBtn", glm::vec2(0.0f, -600.0f), glm::vec2(480.0f, 150.0f), kGreen,
                             "Claim", On(parts.wellDone, &WellDoneUI::OnClickClaim));
  goods->btnRect = RectTransform::Of(claim->gameObject());
  reveal->SetActive(false);
  parts.newGoods = goods;
  if (parts.wellDone) parts.wellDone->newGoods = goods;

  // The toast.
  Image* toast = Panel(canvas, "Notifier", glm::vec2(0.0f), glm::vec2(860.0f, 200.0f),
                       glm::vec4(0.15f, 0.1f, 0.08f, 0.9f), 50);
  toast->raycastTarget = false;
  auto* notifier = toast->gameObject()->AddComponent<Notifier>();
  notifier->tmContent =
      Label(toast->gameObject(), "Content", glm::vec2(0.0f), glm::vec2(820.0f, 180.0f), "", 48, kWhite);

  // The banner of the level screens.
  Image* banner = Panel(canvas, "AdBanner", glm::vec2(0.0f, -900.0f), glm::vec2(1080.0f, 120.0f),
                        glm::vec4(0.2f, 0.2f, 0.22f, 1.0f), 0);
  Label(banner->gameObject(), "Text", glm::vec2(0.0f), glm::vec2(1000.0f, 110.0f), "Advertisement", 44,
        kWhite);
  banner->gameObject()->SetActive(false);
  parts.bannerStrip = banner->gameObject();

  // The stats overlay (F3): frame time, memory and draw calls, over the screens, never in the way of
  // a touch.
  Image* stats = Panel(canvas, UIManager::kStatsName, glm::vec2(-300.0f, 600.0f), glm::vec2(460.0f, 220.0f),
                       glm::vec4(0, 0, 0, 0.55f), 16);
  stats->raycastTarget = false;
  auto* tracker = stats->gameObject()->AddComponent<StatsTracker>();
  tracker->fpsText = Label(stats->gameObject(), "Text", glm::vec2(0.0f), glm::vec2(440.0f, 210.0f), "", 30,
                           kWhite, TextAnchor::MiddleLeft);
  stats->gameObject()->SetActive(false);

  // The input blocker: transparent, over every screen.
  Image* block = StretchPanel(canvas, "BlockUI", kClear);
  block->gameObject()->AddComponent<BlockUI>();
}

}  // namespace qm

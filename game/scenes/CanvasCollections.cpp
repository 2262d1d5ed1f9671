// What the player collects around the levels: the star chest's dialog, the weekly find's two bars
// (home page and its dialog) and the dialog's tier rows. The sticker picture and dialog are built in
// CanvasStickers.cpp.
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <functional>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/board/BoosterDef.h"
#include "game/board/GoodsCatalogue.h"
#include "game/board/GoodsKind.h"
#include "game/pages/ChestStarUI.h"
#include "game/pages/HomeContent.h"
#include "game/pages/ItemWeekly.h"
#include "game/pages/MenuUI.h"
#include "game/pages/WeeklyFindHomeBar.h"
#include "game/pages/WeeklyFindManager.h"
#include "game/pages/WeeklyFindUI.h"
#include "game/progression/StickerRewardItem.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/CanvasParts.h"
#include "game/scenes/CollectionsKit.h"
#include "game/scenes/GoodsBadge.h"
#include "game/ui/CanvasKit.h"

namespace qm {

using namespace ui_kit;

namespace collections_kit {

// Sets the text to one line that shrinks no further than minSize, and stops it catching taps so
// they reach what lies under it. It hands back the same pointer, so a call can wrap Label inside
// an assignment.
Text* FlatLine(Text* t, float minSize) {
  ui_kit::OneLine(t, minSize)->raycastTarget = false;
  return t;
}

// A Panel that ignores taps, used for decoration laid over something tappable: a home bar's
// pictures must not swallow the tap meant for the button on its card.
Image* Flat(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
            float corner) {
  Image* i = Panel(parent, name, pos, size, color, corner);
  i->raycastTarget = false;
  return i;
}

namespace {

// A round chip: a disc in `colour`, a lighter face, the white glyph with a darker rim.
Image* Chip(Object* parent, const std::string& name, glm::vec2 pos, float size, glm::vec4 colour,
            const char* glyph) {
  // A corner radius of half the side turns the square panel into a disc. The face follows the same
  // rule: at size 110 it is 90.2 wide with a radius of 45.1, which leaves a rim of 9.9 in the
  // chip's own colour.
  Image* disc = Flat(parent, name, pos, glm::vec2(size), colour, size / 2);
  Image* rim = Flat(disc->gameObject(), "Face", glm::vec2(0.0f), glm::vec2(size * 0.82f),
                    glm::vec4(glm::vec3(colour) * 1.08f, 1.0f), size * 0.41f);
  Text* g = Label(rim->gameObject(), "Glyph", glm::vec2(0.0f, size * 0.02f), glm::vec2(size), glyph,
                  size * 0.6f, kWhite);
  g->raycastTarget = false;
  g->outline = true;
  g->outlineColor = glm::vec4(glm::vec3(colour) * 0.6f, 1.0f);
  return disc;
}

// Builds one reward of the chest: a holder at its resting place with an icon and an amount under
// it. The icon callback runs once, before this returns, so it may refer to the caller's locals.
// The end object may be null, as BuildChestDialog passes null when the menu or the play button is
// absent.
StickerRewardItem* FlyingReward(Object* parent, const std::string& name, glm::vec2 rest,
                                const std::function<Object*(Object*)>& icon, const std::string& amount,
                                Object* end) {
  Object* o = Rect(parent, name, rest, glm::vec2(120.0f));
  auto* item = o->AddComponent<StickerRewardItem>();
  item->movingPart = {Handle<Object>(icon(o))};
  item->rectTransform = RectTransform::Of(o);
  // Read back from the transform after Rect has placed the holder, so the stored origin is the
  // resting place in the parent's space. Moving the holder before this line would change the
  // origin.
  item->originLocalPos = o->transform().localPosition();
  item->amountTM =
      FlatLine(Label(o, "Amount", glm::vec2(0.0f, -85.0f), glm::vec2(120.0f, 60.0f), amount, 50, kWhite), 20);
  item->amountTM->outline = true;
  item->amountTM->outlineColor = kCardEdge;
  item->textTrans = item->amountTM->gameObject();
  item->endTransform = end;
  // Scale zero keeps the reward invisible while its object stays active; whoever plays the reward
  // has to scale it up.
  o->transform().SetLocalScale(glm::vec3(0.0f));
  return item;
}

}  // namespace

// Colour and glyph are picked by the enum's numeric value with no range check, so both tables must
// keep the order of RewardKind, and a new kind needs an entry in each.
Object* RewardIcon(Object* parent, const std::string& name, glm::vec2 pos, float size, RewardKind kind) {
  static const std::array<glm::vec4, 3> colours = {glm::vec4(1.0f, 0.80f, 0.20f, 1.0f), kRed,
                                                   glm::vec4(0.30f, 0.70f, 0.30f, 1.0f)};
  static const std::array<const char*, 3> glyphs = {"$", "\u2665", "\u2618"};
  const int k = static_cast<int>(kind);
  Image* disc = Chip(parent, name, pos, size, colours[k], glyphs[k]);
  // Lives carry a small infinity sign at the lower right of the disc, since the heart alone does
  // not say they are unlimited. At size 110 it sits at (35.2, -33) from the centre.
  if (kind == RewardKind::Life) {
    Text* inf = Label(disc->gameObject(), "Unlimited", glm::vec2(size * 0.32f, -size * 0.3f),
                      glm::vec2(size * 0.5f), "\u221E", size * 0.4f, kWhite);
    inf->raycastTarget = false;
    inf->outline = true;
    inf->outlineColor = kRed;
  }
  return disc->gameObject();
}

// The same chip for a booster, with colour and glyph taken from its row, so a new booster needs no
// entry in the tables above.
Object* RewardIcon(Object* parent, const std::string& name, glm::vec2 pos, float size,
                   const BoosterDef& def) {
  return Chip(parent, name, pos, size, def.chipColour, def.glyph)->gameObject();
}

StickerRewardItem* ChestReward(Object* parent, const std::string& name, glm::vec2 rest, RewardKind kind,
                               const std::string& amount, Object* end) {
  return FlyingReward(
      parent, name, rest, [kind](Object* o) { return RewardIcon(o, "Icon", glm::vec2(0.0f), 110.0f, kind); },
      amount, end);
}

// The booster form takes the object's name, look and amount from the row; a chestAmount of 2 reads
// "+2".
StickerRewardItem* ChestReward(Object* parent, glm::vec2 rest, const BoosterDef& def, Object* end) {
  // The lambda captures a pointer, which spares a copy of the row. The row only has to outlive
  // this call, because FlyingReward runs the lambda at once and does not keep it.
  const BoosterDef* row = &def;
  return FlyingReward(
      parent, def.objectName, rest,
      [row](Object* o) { return RewardIcon(o, "Icon", glm::vec2(0.0f), 110.0f, *row); },
      fmt::format("+{}", def.chestAmount), end);
}

// Draws the chest from flat panels, added back to front so that the front covers the box and the
// band and lock lie over the lid. Each offset, size, corner and font size is multiplied by the
// scale, so proportions hold: at 0.5 the lid is 190 by 55, centred at y 45.
void ChestArt(Object* chest, float scale) {
  const float k = scale;
  Flat(chest, "Box", glm::vec2(0.0f, -60.0f) * k, glm::vec2(360.0f, 220.0f) * k, kCardEdge, 30 * k);
  Flat(chest, "Front", glm::vec2(0.0f, -60.0f) * k, glm::vec2(320.0f, 180.0f) * k,
       glm::vec4(0.72f, 0.47f, 0.27f, 1.0f), 22 * k);
  Flat(chest, "Lid", glm::vec2(0.0f, 90.0f) * k, glm::vec2(380.0f, 110.0f) * k, kOrange, 40 * k);
  Flat(chest, "Band", glm::vec2(0.0f), glm::vec2(60.0f, 340.0f) * k, glm::vec4(1, 0.8f, 0.2f, 1), 10 * k);
  Text* lock =
      Label(chest, "Lock", glm::vec2(0.0f, 20.0f) * k, glm::vec2(120.0f) * k, "\u2605", 100 * k, kWhite);
  lock->raycastTarget = false;
}

// Paints a picture by asking the callback for a colour at each pixel, then registers it under one
// name as both texture and sprite. Row 0 is the top: in a 32 by 32 picture the first sample is at
// (-0.96875, 0.96875). Width and height must be positive.
void RegisterPicture(const std::string& name, int w, int h,
                     const std::function<glm::vec4(float, float)>& at) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Sample centres in -1..1, y up.
      const glm::vec4 c = glm::clamp(at((x + 0.5f) / w * 2.0f - 1.0f, 1.0f - (y + 0.5f) / h * 2.0f),
                                     glm::vec4(0.0f), glm::vec4(1.0f));
      // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128 and 1.0 becomes 255. The clamp
      // above is what keeps the value within a byte.
      for (int k = 0; k < 4; ++k)
        px[(static_cast<size_t>(y) * w + x) * 4 + k] = uint8_t(c[k] * 255.0f + 0.5f);
    }
  auto tex = std::make_shared<Texture>(w, h, std::move(px));
  tex->SetName(name);
  TextureLibrary::Register(name, tex);
  Sprite::Register(name, glm::vec2(w, h));
}

}  // namespace collections_kit

using namespace collections_kit;

namespace {

const glm::vec4 kBarBack{0.0f, 0.0f, 0.0f, 0.22f};
const glm::vec4 kWeeklyBlue{0.25f, 0.45f, 0.80f, 1.0f};

// Builds the star chest's dialog and fills the fields ChestStarUI works with. The menu and the
// home page may both be missing; the rewards then get a null end object.
void BuildChestDialog(CanvasParts& parts) {
  Object* root = Stretch(parts.canvas, "ChestStarUI");
  auto* ui = root->AddComponent<ChestStarUI>();
  // The whole screen is the tap that closes the dialog once the rewards are out.
  Image* tap = StretchPanel(root, "TapArea", glm::vec4(0.05f, 0.04f, 0.12f, 0.85f));
  tap->gameObject()->AddComponent<Button>()->onClick.Subscribe(On(ui, &ChestStarUI::OnClose));
  Object* bg = Stretch(root, "Background");
  Text* rays = Label(bg, "Rays", glm::vec2(0.0f, 0.0f), glm::vec2(1100.0f), "\u2739", 1000,
                     glm::vec4(1.0f, 0.85f, 0.4f, 0.35f));
  // The rays cover a large part of the tap area and are created after it, so they must let the
  // closing tap through.
  rays->raycastTarget = false;
  Text* title = FlatLine(
      Label(bg, "Title", glm::vec2(0.0f, 560.0f), glm::vec2(900.0f, 160.0f), "Star Chest!", 110, kOrange));
  title->outline = true;
  title->outlineColor = kWhite;
  title->outlineWidth = 6.0f;
  FlatLine(
      Label(bg, "Hint", glm::vec2(0.0f, -640.0f), glm::vec2(900.0f, 90.0f), "Tap to collect", 56, kWhite));
  // Title, rays and hint share this parent, so one switch shows them all; they start hidden while
  // the chest itself does not.
  bg->SetActive(false);
  ui->background = bg;

  // The chest: the skeleton's glow behind a box with a lid and a star lock.
  SkeletonGraphic* chest =
      CanvasSkeleton(root, "Chest", glm::vec2(0.0f), glm::vec2(420.0f),
                     {CanvasAnimation("open", 1.0f, false, "open", glm::vec4(1.0f, 0.9f, 0.5f, 0.8f))});
  // The art is parented to the skeleton's object, so it follows that object when it moves, scales
  // or is hidden.
  ChestArt(chest->gameObject(), 1.0f);
  ui->chestStarAnim = chest;

  MenuUI* menu = parts.menu;
  Object* goldEnd = menu ? menu->goldsEndTrans.get() : nullptr;
  Object* playEnd = parts.home && parts.home->playTrans ? parts.home->playTrans->gameObject() : nullptr;
  // Gold, then the chest's boosters, on an arc over the chest.
  const std::vector<const BoosterDef*> boosters = ChestBoosters();
  // With n boosters there are n + 1 rewards, numbered 0 to n, so the middle index is n / 2 and may
  // fall between two rewards. For three boosters it is 1.5, which gives x = -390, -130, 130 and
  // 390, with y = 305 at the outer two and 355 at the inner two.
  const float middle = static_cast<float>(boosters.size()) / 2.0f;
  auto rest = [middle](size_t k) {
    const float x = (static_cast<float>(k) - middle) * 260.0f;
    return glm::vec2(x, 380.0f - 50.0f * std::abs(x) / 260.0f);
  };
  // Gold takes place 0 and is put in the list first, which is why booster k rests at k + 1.
  ui->rewards = {
      ChestReward(root, "Gold", rest(0), RewardKind::Gold, fmt::format("+{}", ChestStarUI::kGold), goldEnd)};
  for (size_t k = 0; k < boosters.size(); ++k)
    ui->rewards.push_back(ChestReward(root, rest(k + 1), *boosters[k], playEnd));
  ui->chestParticle = CanvasBurst(root, "ChestParticle", glm::vec2(0.0f, 60.0f), kOrange);
  ui->menuUI = menu;
  root->SetActive(false);
}

// A weekly tier's reward: gold, a booster (its row's chip) or unlimited lives.
Object* TierIcon(Object* parent, const std::string& name, glm::vec2 pos, float size, const WeeklyTier& t) {
  // The tier's key decides the icon: a key with a booster row gives that booster, a key without
  // one gives gold, and a null key gives unlimited lives. TierText makes the same choice and must
  // stay in step, or a row's picture and words would disagree.
  if (const BoosterDef* def = t.key ? BoosterOf(t.key) : nullptr)
    return RewardIcon(parent, name, pos, size, *def);
  return RewardIcon(parent, name, pos, size, t.key ? RewardKind::Gold : RewardKind::Life);
}

// What a tier grants, as the event's dialog lists it ("2 Freeze").
std::string TierText(const WeeklyTier& t) {
  if (const BoosterDef* def = t.key ? BoosterOf(t.key) : nullptr)
    return fmt::format("{} {}", t.amount, def->caption);
  // Lives print the tier's label where the other rewards print the numeric amount.
  return t.key ? fmt::format("{} Gold", t.amount) : fmt::format("{} Unlimited Lives", t.label);
}

// The weekly bar's pictures: the number frame (plain, current) and the status (open, paid).
void RegisterWeeklyPictures() {
  // Makes a painter for a square frame. The larger of |x| and |y| gives square contours, and the
  // edge colour starts beyond 0.8. At 32 pixels the samples from the side are 0.969, 0.906, 0.844
  // and 0.781, so the edge is three pixels wide. The colours are captured by value because the
  // painter outlives this call's parameters.
  auto roundRect = [](glm::vec4 fill, glm::vec4 edge) {
    return [fill, edge](float x, float y) {
      const float d = std::max(std::abs(x), std::abs(y));
      if (d > 0.98f) return glm::vec4(0.0f);
      return d > 0.8f ? edge : fill;
    };
  };
  RegisterPicture("weekly_border_0", 32, 32, roundRect(glm::vec4(0.85f, 0.8f, 0.72f, 1), kCardEdge));
  RegisterPicture("weekly_border_1", 32, 32, roundRect(kOrange, glm::vec4(1, 1, 1, 1)));
  // Open: a grey ring; paid: a green disc with a tick.
  RegisterPicture("weekly_status_0", 64, 64, [](float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    return r < 0.95f && r > 0.7f ? glm::vec4(0.6f, 0.6f, 0.62f, 1) : glm::vec4(0.0f);
  });
  RegisterPicture("weekly_status_1", 64, 64, [](float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    if (r > 0.95f) return glm::vec4(0.0f);
    // The tick: two strokes, from (-0.45, 0) down to (-0.1, -0.35), then up to (0.5, 0.35).
    auto near = [](float px, float py, float ax, float ay, float bx, float by) {
      // Distance from a point to a stroke: project onto the segment, clamp t to its ends, and
      // compare the squared distance, so 0.018 means a half-width of about 0.134 with round ends.
      // For (0.2, 0) and the second stroke, t = (0.18 + 0.245) / 0.85 = 0.5, the nearest point is
      // (0.2, 0) itself, and the pixel is white.
      const float vx = bx - ax, vy = by - ay;
      const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
      const float dx = px - ax - t * vx, dy = py - ay - t * vy;
      return dx * dx + dy * dy < 0.018f;
    };
    if (near(x, y, -0.45f, 0.0f, -0.1f, -0.35f) || near(x, y, -0.1f, -0.35f, 0.5f, 0.35f)) return kWhite;
    return kGreen;
  });
}

// Builds one weekly bar, used for both the home page and the dialog. Texts and fill start as
// placeholders, and the pieces that change are handed to the returned component. The manager may
// be null; the catalogue is needed either way.
WeeklyFindHomeBar* BuildWeeklyBar(WeeklyFindManager* weekly, const GoodsCatalogue& catalogue, Object* parent,
                                  const std::string& name, glm::vec2 pos, bool clickable) {
  Image* card = Panel(parent, name, pos, glm::vec2(820.0f, 150.0f), kCard, 40);
  auto* bar = card->gameObject()->AddComponent<WeeklyFindHomeBar>();
  if (clickable) {
    card->gameObject()->AddComponent<Button>()->onClick.Subscribe(On(bar, &WeeklyFindHomeBar::OnClick));
  } else {
    card->raycastTarget = false;
  }
  Object* o = card->gameObject();
  Flat(o, "Edge", glm::vec2(0.0f), glm::vec2(820.0f, 150.0f), glm::vec4(0, 0, 0, 0), 40);
  // The model: a frame holding each week's good (only this week's shows).
  Image* frame = Flat(o, "ModelFrame", glm::vec2(-330.0f, 0.0f), glm::vec2(130.0f), kWeeklyBlue, 30);
  // Without a manager a fixed list of seven goods stands in, so the bar can still be built.
  const std::array<int, 7> goods = weekly ? weekly->goodIndexs : std::array<int, 7>{2, 29, 83, 42, 15, 60, 5};
  for (size_t i = 0; i < goods.size(); ++i) {
    Object* m = nullptr;
    // A good the catalogue lacks still gets a plain white disc, so models[i] keeps matching
    // goods[i]; skipping it would shift every later week.
    if (const GoodsKind* kind = catalogue.Find(goods[i]))
      m = GoodsBadge(frame->gameObject(), fmt::format("Model{}", i), glm::vec2(0.0f), 120.0f, *kind);
    else
      m = Flat(frame->gameObject(), fmt::format("Model{}", i), glm::vec2(0.0f), glm::vec2(90.0f), kWhite, 45)
              ->gameObject();
    m->SetActive(i == 0);
    bar->models.push_back(m);
  }
  // The caption and the countdown share the line above the bar, each in its own box with a gap
  // between, so the last day's "23h:59m:59s" shrinks rather than running into the caption.
  FlatLine(Label(o, "Caption", glm::vec2(-127.5f, 40.0f), glm::vec2(245.0f, 56.0f), "Weekly Find", 40, kInk,
                 TextAnchor::MiddleLeft));
  // The caption spans x -250 to -5 and this box 15 to 255, which leaves the gap of 20. Widening
  // either box means moving the other.
  bar->timeCounterTM = FlatLine(Label(o, "TimeCounter", glm::vec2(135.0f, 40.0f), glm::vec2(240.0f, 56.0f),
                                      "7d left", 36, kRed, TextAnchor::MiddleRight));
  Image* back = Flat(o, "BarBack", glm::vec2(-15.0f, -28.0f), glm::vec2(470.0f, 54.0f), kBarBack, 27);
  Image* fill = Flat(back->gameObject(), "Fill", glm::vec2(0.0f), glm::vec2(470.0f, 54.0f), kGreen, 27);
  // The fill has the full size of its back and is revealed from 0 to 1 by the fill amount, so
  // progress is set through SetFillAmount and not by resizing.
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->SetFillAmount(0.0f);
  bar->progressBar = fill;
  Text* progress = FlatLine(
      Label(back->gameObject(), "Progress", glm::vec2(0.0f), glm::vec2(440.0f, 50.0f), "0 / 15", 40, kWhite));
  progress->outline = true;
  progress->outlineColor = kCardEdge;
  bar->progressTM = progress;

  // The tier's reward at the right, the rays behind it, its label on a banner under it.
  Text* rays = Label(o, "Light", glm::vec2(320.0f, 0.0f), glm::vec2(220.0f), "\u2739", 200,
                     glm::vec4(1.0f, 0.85f, 0.3f, 0.7f));
  rays->raycastTarget = false;
  rays->gameObject()->SetActive(false);
  bar->lightTrans = rays->gameObject();
  const auto& tiers = WeeklyFindManager::Tiers();
  // The icons of all tiers are stacked on one spot, with only the first active. The list follows
  // the order of Tiers(), so an index into rewards is a tier index; showing another tier means
  // hiding the previous icon.
  for (size_t i = 0; i < tiers.size(); ++i) {
    Object* r = TierIcon(o, fmt::format("Reward{}", i), glm::vec2(320.0f, 12.0f), 100.0f, tiers[i]);
    r->SetActive(i == 0);
    bar->rewards.push_back(r);
  }
  Image* banner = Flat(o, "Banner", glm::vec2(320.0f, -50.0f), glm::vec2(130.0f, 48.0f), kRed, 20);
  bar->bannerGO = banner->gameObject();
  bar->rewardAmountTM = FlatLine(
      Label(banner->gameObject(), "Amount", glm::vec2(0.0f), glm::vec2(120.0f, 46.0f), "200", 38, kWhite));
  Text* tick = Label(o, "CompleteTick", glm::vec2(320.0f, 0.0f), glm::vec2(130.0f), "\u2714", 110, kGreen);
  tick->raycastTarget = false;
  tick->outline = true;
  tick->outlineColor = kWhite;
  tick->gameObject()->SetActive(false);
  bar->completeTickGO = tick->gameObject();
  return bar;
}

// The manager is built with the board; the scene is still being built, so it is found by name.
WeeklyFindManager* FindWeekly(CanvasParts& parts) {
  // Looks in the scene being built first and uses the global instance only when there is no scene
  // or no such object. The result can be null, also when the object lacks the component, so
  // callers must check it.
  Object* o = parts.scene ? parts.scene->Find("WeeklyFindManager") : nullptr;
  return o ? o->GetComponent<WeeklyFindManager>() : WeeklyFindManager::Instance();
}

// Pictures are registered first because the rows below set sprites by those names. The manager is
// looked up before the bars, which read its goods, and linked to them last. Home page and manager
// may be null, but parts.board must be set.
void BuildWeekly(CanvasParts& parts) {
  RegisterWeeklyPictures();
  WeeklyFindManager* weekly = FindWeekly(parts);
  WeeklyFindHomeBar* homeBar = nullptr;
  if (HomeContent* home = parts.home) {
    homeBar = BuildWeeklyBar(weekly, parts.board->catalogue, home->gameObject(), "WeeklyFindHomeBar",
                             glm::vec2(0.0f, -592.0f), true);
    home->bottomTrans.push_back(RectTransform::Of(homeBar->gameObject()));
  }

  // DialogCard returns the dialog's root and hands back the card through this pointer; the
  // component goes on the root and the visible pieces on the card.
  Object* board = nullptr;
  Object* root = DialogCard(parts.canvas, "WeeklyFindUI", glm::vec2(940.0f, 1560.0f), "Weekly Find", &board);
  auto* ui = root->AddComponent<WeeklyFindUI>();
  ui->board = RectTransform::Of(board);
  // Position carries the meaning here and in statusSp: 0 is plain or open, 1 is current or paid,
  // as in the registered pictures.
  ui->borderSp = {"weekly_border_0", "weekly_border_1"};
  ui->statusSp = {"weekly_status_0", "weekly_status_1"};
  WeeklyFindHomeBar* dialogBar =
      BuildWeeklyBar(weekly, parts.board->catalogue, board, "WeeklyFindBar", glm::vec2(0.0f, 540.0f), false);
  ui->bar = dialogBar;
  FlatLine(Label(board, "Hint", glm::vec2(0.0f, 420.0f), glm::vec2(860.0f, 70.0f),
                 "Match this week's good: each triple counts 3", 38, kInk));
  const auto& tiers = WeeklyFindManager::Tiers();
  // Seven rows, so Tiers() must hold at least seven entries; the index is not checked. Centres run
  // from y = 300 down to -510 in steps of 135, and rows 120 tall leave gaps of 15. The last row
  // ends at -570, above the close button's top at -620.
  for (int i = 0; i < 7; ++i) {
    const float y = 300.0f - 135.0f * i;
    Image* row = Flat(board, fmt::format("Tier{}", i), glm::vec2(0.0f, y), glm::vec2(840.0f, 120.0f),
                      glm::vec4(1.0f, 0.93f, 0.80f, 1.0f), 30);
    auto* item = row->gameObject()->AddComponent<ItemWeekly>();
    Image* border =
        Flat(row->gameObject(), "NumberBorder", glm::vec2(-350.0f, 0.0f), glm::vec2(96.0f), kWhite, 0);
    border->SetSprite("weekly_border_0");
    item->numberBorderImg = border;
    item->numberTM = FlatLine(Label(border->gameObject(), "Number", glm::vec2(0.0f), glm::vec2(90.0f),
                                    fmt::format("{}", i + 1), 52, kInk));
    // TierIcon returns the chip's outer disc whichever reward it picks, and that disc is an Image,
    // so the lookup finds the coloured disc and not its face.
    item->iconImg =
        TierIcon(row->gameObject(), "Icon", glm::vec2(-220.0f, 0.0f), 96.0f, tiers[i])->GetComponent<Image>();
    item->amountTM =
        FlatLine(Label(row->gameObject(), "Amount", glm::vec2(40.0f, 0.0f), glm::vec2(400.0f, 90.0f),
                       TierText(tiers[i]), 44, kInk, TextAnchor::MiddleLeft));
    Image* status = Flat(row->gameObject(), "Status", glm::vec2(340.0f, 0.0f), glm::vec2(64.0f), kWhite, 0);
    status->SetSprite("weekly_status_0");
    item->lockGO = status->gameObject();
    // The goal is written once, at build time: 15, 28, 41 and so on up to 93 for the seventh tier.
    // The first value matches the bar's starting text "0 / 15".
    FlatLine(Label(row->gameObject(), "Goal", glm::vec2(230.0f, 0.0f), glm::vec2(130.0f, 60.0f),
                   fmt::format("{}", 13 * i + 15), 40, kGrey));
    ui->items.push_back(item);
  }
  MakeButton(board, "CloseBtn", glm::vec2(0.0f, -680.0f), glm::vec2(360.0f, 120.0f), kRed, "Close",
             On(ui, &WeeklyFindUI::OnClose), 48);
  // Both bars exist by now, though homeBar is null when there is no home page. Without a manager
  // the dialog and bars are still built, just not linked to one.
  if (weekly) {
    weekly->homeBar = homeBar;
    weekly->dialogBar = dialogBar;
    weekly->menuUI = parts.menu;
  }
}

}  // namespace

void BuildCollections(CanvasParts& parts) {
  BuildChestDialog(parts);
  BuildWeekly(parts);
  BuildStickers(parts);
}

}  // namespace qm

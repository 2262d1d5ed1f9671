// The sticker feature's scene content: the theme pictures (one template per theme, placed on the
// home page by the manager), the sticker button's dress (caption, dot, glow, particles, the
// tutorial's arrow and highlight), the sticker dialog with its offers and completion chest, and
// the trail and reveal effects. Also lays the home page out around the picture.
#include <fmt/format.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoosterDef.h"
#include "game/pages/HomeContent.h"
#include "game/pages/ItemSticker.h"
#include "game/pages/MenuUI.h"
#include "game/pages/StickerManager.h"
#include "game/pages/StickerUI.h"
#include "game/pages/ThemeStickerController.h"
#include "game/progression/StickerRewardItem.h"
#include "game/scenes/CanvasParts.h"
#include "game/scenes/CollectionsKit.h"
#include "game/scenes/art/StickerArt.h"
#include "game/ui/CanvasKit.h"

namespace qm {

using namespace ui_kit;
using namespace collections_kit;

namespace {

const glm::vec4 kGlow{1.0f, 0.92f, 0.4f, 0.75f};
constexpr float kPictureScale = 0.93f;
constexpr glm::vec2 kStickerBtnSize{150.0f, 170.0f};

// The picture of one theme: its sky and ground, then per sticker the blank and the full image.
Template ThemePicture(const StickerArt::Theme& theme, int themeIndex) {
  return Template(fmt::format("{} Picture", theme.folderName), [theme, themeIndex](Object& root) {
    RectTransform::Of(&root)->sizeDelta = glm::vec2(StickerArt::kWidth, StickerArt::kHeight);
    // A little under its own size, so the side buttons and the sticker button's glow have room beside it.
    root.transform().SetLocalScale(glm::vec3(kPictureScale));
    auto* c = root.AddComponent<ThemeStickerController>();
    Flat(&root, "Frame", glm::vec2(0.0f), glm::vec2(StickerArt::kWidth + 24, StickerArt::kHeight + 24),
         kCardEdge, 40);
    Flat(&root, "Sky", glm::vec2(0.0f), glm::vec2(StickerArt::kWidth, StickerArt::kHeight), theme.sky, 30);
    const float groundH = theme.groundTop + StickerArt::kHeight / 2.0f;
    Flat(&root, "Ground", glm::vec2(0.0f, -StickerArt::kHeight / 2.0f + groundH / 2.0f),
         glm::vec2(StickerArt::kWidth, groundH), theme.ground, 30);
    Object* stickers =
        Rect(&root, "Stickers", glm::vec2(0.0f), glm::vec2(StickerArt::kWidth, StickerArt::kHeight));
    const std::string name = theme.folderName;
    for (size_t i = 0; i < theme.stickers.size(); ++i) {
      const StickerArt::Placed& p = theme.stickers[i];
      Image* blank = Flat(stickers, fmt::format("Blank{}", i), p.centre, p.size, kWhite, 0);
      blank->SetSprite(p.name + " Blank");
      c->listOfHollowPic.push_back(blank->gameObject());
    }
    for (size_t i = 0; i < theme.stickers.size(); ++i) {
      const StickerArt::Placed& p = theme.stickers[i];
      Image* full = Flat(stickers, fmt::format("Full{}", i), p.centre, p.size, kWhite, 0);
      full->SetSprite(p.name);
      full->type = Image::Type::Filled;
      full->fillMethod = Image::FillMethod::Vertical;
      full->gameObject()->SetActive(false);
      c->listOfFullPic.push_back(full);
    }
    (void)themeIndex;
  });
}

// The trail is a text glyph, so it needs no sprite; it ignores taps so that it cannot block a
// button it passes over.
Template Trail() {
  return Template("StickerTrail", [](Object& o) {
    RectTransform::Of(&o)->sizeDelta = glm::vec2(60.0f);
    Text* t = o.AddComponent<Text>();
    t->text = "\u2726";
    t->fontSize = 60.0f;
    t->color = glm::vec4(1.0f, 0.95f, 0.5f, 1.0f);
    t->outline = true;
    t->outlineColor = glm::vec4(1.0f, 0.6f, 0.1f, 1.0f);
    t->raycastTarget = false;
  });
}

// The star shown at a reveal, built like the trail but larger and without an outline.
Template Reveal() {
  return Template("StickerReveal", [](Object& o) {
    RectTransform::Of(&o)->sizeDelta = glm::vec2(160.0f);
    Text* t = o.AddComponent<Text>();
    t->text = "\u2605";
    t->fontSize = 110.0f;
    t->color = glm::vec4(1.0f, 0.95f, 0.55f, 0.95f);
    t->raycastTarget = false;
  });
}

// An offer of the dialog: picture, name and the clover price on a green badge.
Template Offer() {
  return Template("ItemSticker", [](Object& o) {
    RectTransform::Of(&o)->sizeDelta = glm::vec2(660.0f, 170.0f);
    Image* bg = o.AddComponent<Image>();
    bg->color = glm::vec4(1.0f, 0.93f, 0.80f, 1.0f);
    bg->cornerRadius = 36.0f;
    auto* item = o.AddComponent<ItemSticker>();
    Button* b = o.AddComponent<Button>();
    b->onClick.Subscribe(On(item, &ItemSticker::OnClick));
    Image* frame = Flat(&o, "PictureFrame", glm::vec2(-230.0f, 0.0f), glm::vec2(190.0f, 150.0f),
                        glm::vec4(1, 1, 1, 0.7f), 24);
    // The offer sizes its picture to 190 on its longer side; the frame is shorter than that, so the
    // picture stands in a holder that brings 190 down to what the frame holds with a margin.
    Object* fit = Rect(frame->gameObject(), "Fit", glm::vec2(0.0f), glm::vec2(190.0f));
    fit->transform().SetLocalScale(glm::vec3(140.0f / 190.0f));
    Image* pic = Flat(fit, "Picture", glm::vec2(0.0f), glm::vec2(100.0f), kWhite, 0);
    item->itemImg = pic;
    // Between the frame (to -135) and the price (from 165), with air on both sides.
    item->itemNameTM = FlatLine(Label(&o, "Name", glm::vec2(17.5f, 0.0f), glm::vec2(265.0f, 80.0f), "Sticker",
                                      44, kInk, TextAnchor::MiddleLeft));
    Image* price = Flat(&o, "Price", glm::vec2(240.0f, 0.0f), glm::vec2(150.0f, 100.0f), kGreen, 40);
    Object* clover =
        RewardIcon(price->gameObject(), "Clover", glm::vec2(-38.0f, 0.0f), 70.0f, RewardKind::Clover);
    (void)clover;
    item->cloverTM = FlatLine(Label(price->gameObject(), "CloverText", glm::vec2(30.0f, 0.0f),
                                    glm::vec2(70.0f, 80.0f), "1", 52, kWhite));
  });
}

// The home page around the picture: the level ribbon above it, Play below, and the sticker button
// on the right edge under the star chest, where the shop window used to stand.
void LayoutHome(HomeContent* home, StickerManager* m, Object* page) {
  auto move = [page](const char* name, glm::vec2 to) {
    if (Transform* t = page->transform().Find(name))
      RectTransform::Of(t->gameObject())->SetAnchoredPosition(to);
  };
  if (Transform* shop = page->transform().Find("ShopWindow")) shop->gameObject()->SetActive(false);
  move("RankBoard", glm::vec2(0.0f, 470.0f));
  if (Transform* rank = page->transform().Find("RankBoard")) rank->SetLocalScale(glm::vec3(0.8f));
  move("PlayHolder", glm::vec2(0.0f, -400.0f));
  move("StickerHolder", glm::vec2(home->rightEdgeX - 80.0f, 30.0f));
  Transform* holderT = page->transform().Find("StickerHolder");
  if (!holderT || !home->stickerTrans) return;
  Object* holder = holderT->gameObject();
  RectTransform::Of(holder)->sizeDelta = kStickerBtnSize;
  // On the right edge it leaves and comes back with the other edge buttons.
  home->rightTrans.push_back(RectTransform::Of(holder));
  RectTransform* btn = home->stickerTrans.get();
  btn->sizeDelta = kStickerBtnSize;
  if (Image* img = btn->gameObject()->GetComponent<Image>()) {
    img->color = glm::vec4(0.62f, 0.42f, 0.80f, 1.0f);
    img->cornerRadius = 40.0f;
  }
  if (Transform* label = btn->transform()->Find("Label")) {
    RectTransform::Of(label->gameObject())->sizeDelta = glm::vec2(kStickerBtnSize.x - 10.0f, 50.0f);
    label->SetLocalPosition(glm::vec3(0.0f, -52.0f, 0.0f));
    if (Text* t = label->gameObject()->GetComponent<Text>()) {
      t->text = "STICKER";
      FlatLine(t, 16);
      t->fontSize = 30.0f;
      m->stickerBtnTM = t;
    }
  }
  Text* icon =
      Label(btn->gameObject(), "Icon", glm::vec2(0.0f, 18.0f), glm::vec2(120.0f), "\u273F", 90, kWhite);
  icon->raycastTarget = false;
  // The glow and the tutorial's highlight stay between the picture and the screen's edge.
  Image* glow = Flat(holder, "Behind", glm::vec2(0.0f), kStickerBtnSize + 20.0f, kGlow, 50);
  glow->transform()->SetSiblingIndex(0);
  glow->gameObject()->SetActive(false);
  m->stickerBtnBehindGO = glow->gameObject();
  Image* tutorialBg = Flat(holder, "TutorialBG", glm::vec2(0.0f), kStickerBtnSize + 20.0f,
                           glm::vec4(1.0f, 1.0f, 1.0f, 0.8f), 50);
  tutorialBg->transform()->SetSiblingIndex(0);
  tutorialBg->gameObject()->SetActive(false);
  m->stickerBtnBgGO = tutorialBg->gameObject();
  Image* dot = Flat(btn->gameObject(), "Dot", kStickerBtnSize / 2.0f - 16.0f, glm::vec2(40.0f), kRed, 20);
  dot->gameObject()->SetActive(false);
  m->dotStickerGO = dot->gameObject();
  m->stickerBtnParticle = CanvasBurst(holder, "Particle", glm::vec2(0.0f), kGlow);
  Text* arrow = Label(holder, "StickerArrow", glm::vec2(0.0f, 180.0f), glm::vec2(100.0f), "\u25BC", 90, kRed);
  arrow->outline = true;
  arrow->outlineColor = kWhite;
  arrow->raycastTarget = false;
  arrow->gameObject()->SetActive(false);
  m->stickerBtnArrowTrans = arrow->rectTransform();
  m->stickerBtnTrans = btn;
}

void BuildDialog(CanvasParts& parts, StickerManager* m) {
  Object* board = nullptr;
  Object* root = DialogCard(parts.canvas, "StickerUI", glm::vec2(900.0f, 1250.0f), "HALLOWEEN", &board);
  auto* ui = root->AddComponent<StickerUI>();
  ui->board = RectTransform::Of(board);
  ui->background = root->transform().Find("Backdrop")->gameObject();
  ui->titleTM = board->transform().Find("Title")->gameObject()->GetComponent<Text>();
  ui->menuUI = parts.menu;
  ui->homeContent = parts.home;
  ui->itemStickerPrefab = Offer();
  FlatLine(Label(board, "Hint", glm::vec2(0.0f, 420.0f), glm::vec2(820.0f, 70.0f),
                 "Spend clover on stickers to finish the picture", 38, kInk));
  Image* back = Flat(board, "ProgressBack", glm::vec2(-60.0f, 180.0f), glm::vec2(560.0f, 60.0f),
                     glm::vec4(0, 0, 0, 0.2f), 30);
  Image* fill = Flat(back->gameObject(), "Fill", glm::vec2(0.0f), glm::vec2(560.0f, 60.0f), kGreen, 30);
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  ui->progressBar = fill;
  Text* progress = FlatLine(
      Label(back->gameObject(), "Progress", glm::vec2(0.0f), glm::vec2(520.0f, 56.0f), "0 / 0", 44, kWhite));
  progress->outline = true;
  progress->outlineColor = kCardEdge;
  ui->progressTM = progress;

  // The completion chest rests at the bar's end on the panel.
  ui->chestOrinLocalPos = glm::vec3(300.0f, 200.0f, 0.0f);
  Object* chest = Rect(board, "CompleteChest", glm::vec2(300.0f, 200.0f), glm::vec2(150.0f));
  SkeletonGraphic* chestAnim =
      CanvasSkeleton(chest, "ChestAnim", glm::vec2(0.0f), glm::vec2(150.0f),
                     {CanvasAnimation("jump", 0.6f, true, "pulse", glm::vec4(1, 0.9f, 0.5f, 0.5f)),
                      CanvasAnimation("open", 0.8f, false, "open", glm::vec4(1, 0.95f, 0.6f, 0.8f))});
  Flat(chest, "Box", glm::vec2(0.0f, -22.0f), glm::vec2(130.0f, 80.0f), kCardEdge, 14);
  Flat(chest, "Lid", glm::vec2(0.0f, 30.0f), glm::vec2(140.0f, 44.0f), glm::vec4(0.62f, 0.42f, 0.80f, 1.0f),
       18);
  Flat(chest, "Band", glm::vec2(0.0f, 0.0f), glm::vec2(24.0f, 124.0f), glm::vec4(1, 0.8f, 0.2f, 1), 6);
  ui->chestAnim = chestAnim;
  ui->completeChestTransform = RectTransform::Of(chest);

  Object* closeHolder = Rect(board, "Close", glm::vec2(0.0f, -560.0f), glm::vec2(360.0f, 110.0f));
  MakeButton(closeHolder, "CloseBtn", glm::vec2(0.0f), glm::vec2(360.0f, 110.0f), kRed, "Close",
             On(ui, &StickerUI::OnClose), 48);

  // The tutorial's highlight and arrow over the first offer.
  Image* itemBg =
      Flat(board, "TutorialItemBG", glm::vec2(0.0f, -45.0f), glm::vec2(700.0f, 200.0f), kGlow, 50);
  itemBg->gameObject()->SetActive(false);
  m->stickerItemBgGO = itemBg->gameObject();
  Text* arrow = Label(board, "ItemArrow", glm::vec2(-380.0f, -45.0f), glm::vec2(100.0f), "\u25B6", 80, kRed);
  arrow->outline = true;
  arrow->outlineColor = kWhite;
  arrow->raycastTarget = false;
  arrow->gameObject()->SetActive(false);
  m->stickerItemArrowTrans = arrow->rectTransform();

  // The completion form over the whole dialog: the banner, the tap prompt, the rays, the rewards.
  SkeletonGraphic* banner = CanvasSkeleton(root, "Banner", glm::vec2(0.0f, 560.0f), glm::vec2(800.0f),
                                           {CanvasAnimation("animation", 1.2f, false, "banner", kRed)});
  Text* bannerText = FlatLine(Label(banner->gameObject(), "Text", glm::vec2(0.0f, 0.0f),
                                    glm::vec2(700.0f, 120.0f), "Theme Complete!", 72, kWhite));
  bannerText->outline = true;
  bannerText->outlineColor = kCardEdge;
  banner->gameObject()->SetActive(false);
  ui->bannerAnim = banner;
  Image* fx =
      Flat(root, "ChestOpenEffect", glm::vec2(0.0f), glm::vec2(500.0f), glm::vec4(1, 0.9f, 0.5f, 0.45f), 250);
  fx->gameObject()->SetActive(false);
  ui->chestOpenEffectGO = fx->gameObject();
  Image* tap = StretchPanel(root, "TapToOpen", kClear);
  tap->gameObject()->AddComponent<Button>()->onClick.Subscribe(On(ui, &StickerUI::onTap));
  Text* prompt = FlatLine(Label(tap->gameObject(), "Prompt", glm::vec2(0.0f, -560.0f),
                                glm::vec2(900.0f, 110.0f), "Tap to open chest", 64, kWhite));
  prompt->outline = true;
  prompt->outlineColor = kCardEdge;
  tap->gameObject()->SetActive(false);
  ui->tapToOpenGO = tap->gameObject();
  ui->tapTxtTrans = prompt->rectTransform();
  MenuUI* menu = parts.menu;
  Object* goldEnd = menu ? menu->goldsEndTrans.get() : nullptr;
  Object* playEnd = parts.home && parts.home->playTrans ? parts.home->playTrans->gameObject() : nullptr;
  Object* lifeEnd = menu && menu->lifeTM ? menu->lifeTM->gameObject() : nullptr;
  // Gold, the chest's boosters, then the unlimited lives, in a shallow arc between the banner and
  // the chest, 250 apart: out of the chest they stand at twice their size, so each icon and its
  // amount keep clear of the next. The two ends sit lower.
  const std::vector<const BoosterDef*> boosters = ChestBoosters();
  const size_t last = boosters.size() + 1;
  auto rest = [last](size_t k) {
    return glm::vec2((static_cast<float>(k) - static_cast<float>(last) / 2.0f) * 250.0f,
                     k == 0 || k == last ? 330.0f : 350.0f);
  };
  ui->rewards = {
      ChestReward(root, "Gold", rest(0), RewardKind::Gold, fmt::format("+{}", StickerUI::kGold), goldEnd)};
  for (size_t k = 0; k < boosters.size(); ++k)
    ui->rewards.push_back(ChestReward(root, rest(k + 1), *boosters[k], playEnd));
  ui->rewards.push_back(ChestReward(root, "Life", rest(last), RewardKind::Life, "30m", lifeEnd));
  for (auto& r : ui->rewards)
    if (r) r->gameObject()->SetActive(false);
  ui->stickerBtnTrans = m->stickerBtnTrans;
  ui->playBtnTrans = parts.home ? parts.home->playTrans : Handle<RectTransform>();
  m->stickerUI = ui;
}

}  // namespace

void BuildStickers(CanvasParts& parts) {
  HomeContent* home = parts.home;
  // No home page means no manager and no dialog either.
  if (!home) return;
  const std::vector<StickerArt::Theme>& themes = StickerArt::Register();
  auto* m = parts.scene->CreateObject("StickerManager")->AddComponent<StickerManager>();
  m->homeContent = home;
  // The index is used both as a THEME value and as a position in themes, so the registered list
  // must follow the enum's order and hold at least kThemeCount entries.
  for (int t = 0; t < kThemeCount; ++t) {
    m->stickerThemes.push_back(
        {ThemeStickerKey(static_cast<THEME>(t)), static_cast<int>(themes[t].stickers.size())});
    // Added once per pass together with the stickerThemes entry, so one index finds a theme's key,
    // sticker count and picture in both lists.
    m->themeControllers.push_back(ThemePicture(themes[t], t));
  }
  // This list is written out by hand and does not follow kThemeCount; a new theme needs its own
  // Blank and Full pair here.
  for (const char* f :
       {"BIRTHDAY Blank", "BIRTHDAY Full", "CAMPING Blank", "CAMPING Full", "CHRISTMAS Blank",
        "CHRISTMAS Full", "HALLOWEEN Blank", "HALLOWEEN Full", "PRINCESS Blank", "PRINCESS Full"})
    m->folders.push_back(f);
  m->trailPrefab = Trail();
  m->revealPrefab = Reveal();
  LayoutHome(home, m, home->gameObject());
  BuildDialog(parts, m);
}

}  // namespace qm

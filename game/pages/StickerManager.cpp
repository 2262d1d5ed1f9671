/*
 * Tracks which stickers of the current theme are placed and drives the home page's picture, the
 * sticker button and the availability dot from the save. InitData turns the saved background into
 * currentTheme, and Theme, PlacedStickers and the checks built on them depend on that value, so it
 * has to run before them. SavePlacedSticker changes the saved list but redraws nothing; the dot,
 * the picture and the button follow when their own methods are called. CreateParticle plays the
 * effect after a purchase with the input blocker on, and its last trail either releases the
 * blocker or starts the reveal of the finished theme.
 */
#include "game/pages/StickerManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFolders.h"
#include "engine/ui/Text.h"
#include "game/pages/HomeContent.h"
#include "game/pages/StickerUI.h"
#include "game/pages/ThemeStickerController.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/BlockUI.h"
#include "game/ui/UiFeedback.h"

namespace qm {

namespace {
DataPersistenceManager* Store() { return DataPersistenceManager::Instance(); }

void Block(bool on) {
  if (BlockUI* b = BlockUI::Instance()) b->SetActive(on);
}
}  // namespace

int StickerManager::Price(int n) {
  if (n <= 1) return 1;
  if (n <= 4) return 2;
  if (n <= 8) return 3;
  return 4;
}

StickerManager* StickerManager::Instance() { return BoundManager<StickerManager>(); }

void StickerManager::Awake() {
  // A second manager still loads the images (as the first did), then leaves.
  LoadFolders();
  if (!BindFirst(*this)) {
    Destroy(this);
    return;
  }
}

void StickerManager::OnDestroy() { scene()->ctx().Unbind(*this); }

void StickerManager::LoadFolders() {
  for (const std::string& folder : folders) {
    SpriteFolders::List list = SpriteFolders::LoadAll("Stickers/" + folder);
    Log::Info("Folder: {}, Number of Sprites: {}", folder, list.size());
    // An empty folder gets no entry, so GetSprite answers for it as for an unknown one. The key is
    // the bare folder name, without the "Stickers/" prefix.
    if (!list.empty()) spriteDictionary[folder] = std::move(list);
  }
}

void StickerManager::Start() {
  // A surplus manager stops here, so it neither reads the theme nor touches the dot.
  if (Instance() != this) return;
  InitData();
  // The point is taken in the button's local space and kept in world space, because the trails of
  // CreateParticleTask end there. It is worked out once and does not follow a button that moves
  // later.
  if (RectTransform* btn = stickerBtnTrans.get())
    originStickerPos = btn->transform()->TransformPoint(glm::vec3(-220.0f, 140.0f, 0.0f));
  CheckStickerAvailible();
}

// False without a store. Step 3 of TutorialStickerMove sets isShowSticker, which ends the tutorial
// for good.
bool StickerManager::TutorialDue() {
  return Store() && Store()->Get(&GameData::unlockedLevel) == 2 && !Store()->Get(&GameData::isShowSticker);
}

void StickerManager::InitData() {
  int bg = Store() ? Store()->Get(&GameData::currentBackground) : 0;
  // The number must fit both the theme count and the configured list: with three entries in
  // stickerThemes, a saved 3 falls back to theme 0. The saved value itself is left as it is.
  if (bg < 0 || bg >= kThemeCount || bg >= static_cast<int>(stickerThemes.size())) {
    Log::Error("StickerManager: saved currentBackground {} is outside 0..4, using theme 0", bg);
    bg = 0;
  }
  currentTheme = static_cast<THEME>(bg);
  boughtedSticker = PlacedStickers();
}

const StickerTheme& StickerManager::Theme() const {
  // InitData settles on theme 0 even when stickerThemes is empty, so this default theme covers
  // that case. It is static because the method returns a reference.
  static const StickerTheme none;
  const int t = static_cast<int>(currentTheme);
  return t < static_cast<int>(stickerThemes.size()) ? stickerThemes[t] : none;
}

int StickerManager::MaxOf(int theme) const {
  return theme >= 0 && theme < static_cast<int>(stickerThemes.size()) ? stickerThemes[theme].max : 0;
}

// Reads the save on each call and gives an empty list without a store or a key for the theme, so
// callers see purchases at once and need no refresh of boughtedSticker.
std::vector<int> StickerManager::PlacedStickers() const {
  if (!Store() || !Theme().key) return {};
  return Store()->Get(Theme().key);
}

std::string StickerManager::FullFolder() const { return fmt::format("{} Full", ThemeName(currentTheme)); }

bool StickerManager::SavePlacedSticker(int index) {
  std::vector<int> placed = PlacedStickers();
  // The duplicate test keeps each index in the list once. CheckCompleteTheme compares the list's
  // length with the theme's sticker count, so a repeated index would make a theme look finished
  // too early.
  if (!Store() || !Theme().key || index < 0 || index >= Theme().max ||
      std::find(placed.begin(), placed.end(), index) != placed.end())
    return false;
  placed.push_back(index);
  Store()->Set(Theme().key, placed);
  boughtedSticker = placed;
  return true;
}

void StickerManager::RefreshCurrentTheme() {
  HomeContent* home = homeContent.get();
  if (!home) return;
  // An existing picture is reused and just given the new sticker list; one is created only while
  // the handle is empty. To switch themes, the handle must be cleared first, as
  // ChangeStickerThemeController does.
  if (!currentThemeController) {
    const int t = static_cast<int>(currentTheme);
    if (t >= static_cast<int>(themeControllers.size()) || !themeControllers[t]) {
      Log::Error("StickerManager: no picture for theme {}", ThemeName(currentTheme));
      return;
    }
    Object* o = gameObject()->scene()->Instantiate(themeControllers[t], home->gameObject());
    o->transform().SetLocalPosition(glm::vec3(0.0f, 40.0f, 0.0f));
    o->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    o->transform().SetSiblingIndex(1);
    currentThemeController = o->GetComponent<ThemeStickerController>();
  }
  boughtedSticker = PlacedStickers();
  if (ThemeStickerController* c = currentThemeController.get()) c->Init(currentTheme, boughtedSticker);
  // The highlight layer goes last among its siblings again, so that it draws over a picture that
  // was just added.
  if (Object* layer = home->highlightStickerLayer.get()) layer->transform().SetAsLastSibling();
}

void StickerManager::ChangeStickerThemeController() {
  // InitData comes first because the picture and the dot both depend on currentTheme; the caller
  // must already have saved the new currentBackground.
  InitData();
  if (ThemeStickerController* c = currentThemeController.get()) c->DestroySelf();
  // Cleared by hand so that RefreshCurrentTheme builds the new theme's picture whether or not the
  // old one is gone yet.
  currentThemeController = Handle<ThemeStickerController>();
  RefreshCurrentTheme();
  CheckStickerAvailible();
}

void StickerManager::CheckStickerAvailible() {
  const int placed = static_cast<int>(PlacedStickers().size());
  const int clover = Store() ? Store()->Get(&GameData::clover) : 0;
  // The price follows the number of stickers placed: with 5 placed it is Price(5) = 3, so the dot
  // needs at least 3 clover and a theme of more than 5 stickers.
  if (Object* dot = dotStickerGO.get()) dot->SetActive(clover >= Price(placed) && placed < Theme().max);
}

// A theme with no stickers does not count as complete, even though its empty list would match a
// count of 0.
bool StickerManager::CheckCompleteTheme() {
  return Theme().max > 0 && static_cast<int>(PlacedStickers().size()) == Theme().max;
}

// Chooses among three looks. isNewTheme is a request, not the result: it is dropped when the next
// background is owned already, and becomes "Coming Soon!" once more than four backgrounds are
// owned.
void StickerManager::ChangeStickerBtnStatus(bool isNewTheme) {
  RectTransform* btn = stickerBtnTrans.get();
  auto caption = [this](const char* text) {
    if (stickerBtnTM) stickerBtnTM->text = text;
  };
  auto glow = [this](bool on) {
    if (Object* g = stickerBtnBehindGO.get()) g->SetActive(on);
    if (ParticleSystem* p = stickerBtnParticle.get()) {
      p->gameObject()->SetActive(on);
      if (on) p->Play();
    }
  };
  const std::vector<int> bought = Store() ? Store()->Get(&GameData::boughtedBg) : std::vector<int>{};
  const size_t owned = bought.size();
  if (isNewTheme && owned <= 4) {
    // A finished picture of an earlier background, chosen again, earns nothing new: the background
    // after it is owned already, so the button stays the sticker button.
    const int next = (Store() ? Store()->Get(&GameData::currentBackground) : 0) + 1;
    if (std::find(bought.begin(), bought.end(), next) != bought.end()) isNewTheme = false;
  }
  if (isNewTheme && owned > 4) {
    caption("Coming Soon!");
    if (btn)
      if (Button* b = btn->gameObject()->GetComponent<Button>()) b->interactable = false;
    _buttonLook = 2;
    return;
  }
  // A pulse stopped halfway would leave the button at a scale between 1 and 1.05, so the scale is
  // put back before either look is applied.
  if (btn) {
    KillTweens(btn->transform());
    btn->transform()->SetLocalScale(glm::vec3(1.0f));
  }
  if (isNewTheme) {
    caption("NEW THEME");
    glow(true);
    if (btn) {
      // The pulse loops without end, so the old sequence is killed before its handle is
      // overwritten.
      pulseSequence.Kill();
      pulseSequence = NewSequence();
      pulseSequence.SetTarget(btn->transform())
          .Append(TweenScale(btn->transform(), 1.05f, 0.5f))
          .Append(TweenScale(btn->transform(), 1.0f, 0.5f))
          .SetLoops(-1);
    }
    _buttonLook = 1;
  } else {
    pulseSequence.Kill();
    caption("STICKER");
    glow(false);
    _buttonLook = 0;
  }
}

// Steps are meant to run in the order 1, 2, 3, as each one takes down the arrow and backdrop the
// one before put up. An unknown step is logged and leaves _tutorialStep unchanged.
void StickerManager::TutorialStickerMove(int step) {
  auto arrowLoop = [](RectTransform* arrow, bool vertical, float to) {
    if (!arrow) return;
    arrow->gameObject()->SetActive(true);
    // Running tweens are killed first, so that repeating a step does not stack a second endless
    // loop on the arrow.
    KillTweens(arrow->transform());
    (vertical ? TweenLocalMoveY(arrow->transform(), to, 0.4f) : TweenLocalMoveX(arrow->transform(), to, 0.4f))
        .SetLoops(-1, LoopType::Yoyo);
  };
  auto stop = [](RectTransform* arrow) {
    if (!arrow) return;
    KillTweens(arrow->transform());
    arrow->gameObject()->SetActive(false);
  };
  auto show = [](const Handle<Object>& o, bool on) {
    if (Object* g = o.get()) g->SetActive(on);
  };
  switch (step) {
    case 1:
      arrowLoop(stickerBtnArrowTrans.get(), true, 260.0f);
      show(stickerBtnBgGO, true);
      break;
    case 2:
      stop(stickerBtnArrowTrans.get());
      show(stickerBtnBgGO, false);
      show(stickerItemBgGO, true);
      if (StickerUI* ui = stickerUI.get()) ui->HideOtherOptions();
      arrowLoop(stickerItemArrowTrans.get(), false, -440.0f);
      break;
    case 3:
      // Saved before the home page takes over, so TutorialDue is false from here on and closing
      // the sticker dialog again does not replay this step.
      if (Store()) Store()->Set(&GameData::isShowSticker, true);
      stop(stickerItemArrowTrans.get());
      show(stickerItemBgGO, false);
      if (HomeContent* home = homeContent.get()) home->TutorialPlayBtn();
      break;
    default:
      Log::Error("StickerManager: the sticker tutorial has no step {}", step);
      return;
  }
  _tutorialStep = step;
}

void StickerManager::CreateParticle(int stickerIndex) { CreateParticleTask(stickerIndex).Forget(); }

// Runs in two parts: the reveal effect climbs from the sticker's toe to its head, then, after the
// wait, three trails fly from the head to the sticker button. Positions on the picture are read
// before the wait, so the second part does not need the picture.
Task<> StickerManager::CreateParticleTask(int stickerIndex) {
  Handle<StickerManager> me(this);
  Block(true);
  HomeContent* home = homeContent.get();
  ThemeStickerController* picture = currentThemeController.get();
  if (!home || !picture) {
    Block(false);
    co_return;
  }
  Scene* scene = gameObject()->scene();
  const glm::vec3 toe = picture->GetImgPosToe(stickerIndex);
  const glm::vec3 head = picture->GetImgPosHead(stickerIndex);
  if (revealPrefab) {
    Object* fx = scene->Instantiate(revealPrefab, home->gameObject());
    fx->transform().SetPosition(toe);
    Handle<Object> h(fx);
    TweenMoveY(&fx->transform(), head.y, 1.0f).OnComplete([h] {
      if (Object* o = h.get()) Destroy(o);
    });
  }
  co_await Wait(1000);
  // The manager or the home page may have been destroyed during the wait, so both are fetched
  // again through handles.
  StickerManager* self = me.get();
  if (!self) co_return;
  home = self->homeContent.get();
  if (!home) co_return;
  const glm::vec3 e = self->originStickerPos;
  const float c = -1.0f;
  const float ms[3] = {0.7f, -1.4f, 1.4f};
  // Copied so that the trail's landing callback depends on the button's handle alone, not on the
  // manager.
  Handle<RectTransform> btn = self->stickerBtnTrans;
  for (int k = 0; k < 3; ++k) {
    Object* trail = self->trailPrefab ? scene->Instantiate(self->trailPrefab, home->gameObject())
                                      : scene->CreateObject("Trail", home->gameObject());
    trail->transform().SetPosition(head);
    trail->transform().SetLocalScale(glm::vec3(1.6f));
    Handle<Object> h(trail);
    const float kk = static_cast<float>(k);
    // Both control offsets grow with k, which fans the trails out. For k = 0 they are zero and the
    // path is straight; for k = 1 they are (-2, 2.1) from the head and (-1, 1.5) from the end
    // point.
    const glm::vec3 c1 = head + glm::vec3(2.0f * c * kk, 1.5f * ms[k] * c * kk, 0.0f);
    const glm::vec3 c2 = e + glm::vec3(c * kk, -1.5f * c * kk, 0.0f);
    Sequence s = NewSequence();
    s.SetTarget(trail)
        .AppendInterval(0.08f * kk)
        .AppendCallback([] { PlaySfx(SFX_NAME::PARTICLE); })
        .Append(TweenBezierMove(&trail->transform(), head, c1, c2, e, self->duration).SetEase(Ease::InSine))
        .AppendCallback([btn] {
          if (btn) ShakeScale(btn->transform(), 0.05f, 0.1f, 1, 45.0f, true, ShakeMode::Harmonic);
        })
        .AppendInterval(1.3f)
        .AppendCallback([h] {
          if (Object* o = h.get()) Destroy(o);
        });
    // The third trail starts last, so its end closes the show: with duration 0.6 that is 0.16 +
    // 0.6 + 1.3 = 2.06 into the sequence.
    if (k == 2)
      s.AppendCallback([me] {
        StickerManager* m = me.get();
        if (!m) return;
        if (!m->CheckCompleteTheme()) {
          Block(false);
          return;
        }
        // The blocker stays on until the completion chest has paid.
        HomeContent* page = m->homeContent.get();
        if (page) page->EndHighlightClover();
        if (ThemeStickerController* p = m->currentThemeController.get())
          p->RevealWholeTheme(page, m->revealPrefab, m->stickerUI.get());
      });
  }
}

std::shared_ptr<const Sprite> StickerManager::GetSprite(const std::string& folderName, int index) const {
  auto it = spriteDictionary.find(folderName);
  // An unknown folder or an index outside the list gives null, so callers must be ready for a
  // missing image.
  if (it == spriteDictionary.end() || index < 0 || index >= static_cast<int>(it->second.size()))
    return nullptr;
  return it->second[index];
}

std::shared_ptr<const Sprite> StickerManager::GetSprite(const std::string& folderName,
                                                        const std::string& spriteName) const {
  auto it = spriteDictionary.find(folderName);
  if (it == spriteDictionary.end()) return nullptr;
  // A linear search that returns the first sprite of that name and skips empty entries.
  for (const auto& s : it->second)
    if (s && s->name == spriteName) return s;
  return nullptr;
}

}  // namespace qm

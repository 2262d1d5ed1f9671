/*
 * Shows which stickers of a theme picture are placed, and plays the scenes for one new sticker and
 * for a finished picture. Outlines and full pictures sit in two lists matched by index, and the
 * same index names the sticker in the saved list of placed ones. Init sets the resting state; the
 * two scenes restart the fills and build tween sequences that go on after the call returns. Their
 * delayed callbacks hold handles and test them first, because the page or a picture may be gone by
 * then.
 */
#include "game/pages/ThemeStickerController.h"

#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/pages/HomeContent.h"
#include "game/pages/StickerUI.h"

namespace qm {

// Gives null both for an index outside the list and for an empty handle, so callers need one test
// for either case.
Image* ThemeStickerController::Full(int i) const {
  return i >= 0 && i < static_cast<int>(listOfFullPic.size()) ? listOfFullPic[i].get() : nullptr;
}

void ThemeStickerController::Init(THEME, const std::vector<int>& placed) {
  auto isPlaced = [&placed](int i) { return std::find(placed.begin(), placed.end(), i) != placed.end(); };
  for (size_t i = 0; i < listOfHollowPic.size(); ++i)
    if (Object* o = listOfHollowPic[i].get()) o->SetActive(!isPlaced(static_cast<int>(i)));
  for (size_t i = 0; i < listOfFullPic.size(); ++i)
    if (Image* f = listOfFullPic[i].get()) {
      // Outline and full picture get opposite states from the same test: with placed = {0, 2},
      // pictures 0 and 2 show full and outline 1 stays.
      f->gameObject()->SetActive(isPlaced(static_cast<int>(i)));
      // Both scenes start a picture at fill 0, so the resting state has to put the fill back to
      // whole.
      f->SetFillAmount(1.0f);
    }
}

void ThemeStickerController::ApplyNewSticker(int index, HomeContent* home) {
  Image* pic = Full(index);
  if (!pic) return;
  pic->gameObject()->SetActive(true);
  if (index < static_cast<int>(listOfHollowPic.size()))
    if (Object* o = listOfHollowPic[index].get()) o->SetActive(false);
  Transform* t = pic->transform();
  Transform* holder = t->parent();
  // Parent and sibling index must be read before the move to the highlight layer; the last
  // callback uses them to restore the drawing order.
  const int sibling = t->GetSiblingIndex();
  if (home) {
    home->HightlightSticker();
    if (Object* layer = home->highlightStickerLayer.get()) t->SetParent(&layer->transform());
  }
  pic->SetFillAmount(0.0f);
  TweenFillAmount(pic, 1.0f, 0.6f);
  Handle<HomeContent> h(home);
  Handle<Object> self(pic->gameObject());
  Handle<Object> back(holder ? holder->gameObject() : nullptr);
  // The two scalings and the pause end the highlight at 0.4 + 0.4 + 1.0 = 1.8 s; the picture
  // returns to its old parent at 2.0 s.
  NewSequence()
      .SetTarget(t)
      .Append(TweenScale(t, 1.25f, 0.4f))
      .Append(TweenScale(t, 1.0f, 0.4f))
      .AppendInterval(1.0f)
      .AppendCallback([h] {
        if (h) h->StopHighlightSticker();
      })
      .AppendInterval(0.2f)
      .AppendCallback([self, back, sibling] {
        Object* o = self.get();
        Object* b = back.get();
        if (!o || !b) return;
        o->transform().SetParent(&b->transform());
        o->transform().SetSiblingIndex(sibling);
      });
}

void ThemeStickerController::RisingEffect(int i, const Template& reveal, HomeContent* home, float delay) {
  if (!reveal || !home) return;
  Object* fx = gameObject()->scene()->Instantiate(reveal, home->gameObject());
  fx->transform().SetPosition(GetImgPosToe(i));
  Handle<Object> h(fx);
  // The target height is read now, not when the delay ends. The effect object belongs to this
  // tween, whose completion destroys it.
  TweenMoveY(&fx->transform(), GetImgPosHead(i).y, 1.0f).SetDelay(delay).OnComplete([h] {
    if (Object* o = h.get()) Destroy(o);
  });
}

void ThemeStickerController::RevealWholeTheme(HomeContent* home, const Template& reveal, StickerUI* ui) {
  if (home) home->ExpandUI();
  for (auto& o : listOfHollowPic)
    if (o) o->SetActive(true);
  Handle<HomeContent> hh(home);
  Handle<StickerUI> hu(ui);
  const int count = static_cast<int>(listOfFullPic.size());
  for (int i = 0; i < count; ++i) {
    Image* pic = Full(i);
    if (!pic) continue;
    pic->SetFillAmount(0.0f);
    pic->gameObject()->SetActive(false);
    Transform* t = pic->transform();
    Handle<Object> ho(pic->gameObject());
    Handle<Image> hi(pic);
    // Staggers the pictures by a quarter second: picture 2 appears at 0.8 s, and its effect rises
    // at 0.8 + 0.4 + 0.55 = 1.75 s.
    const float wait = 0.25f * i + 0.3f;
    Sequence s = NewSequence();
    s.SetTarget(t)
        .AppendInterval(wait)
        .AppendCallback([ho] {
          if (ho) ho->SetActive(true);
        })
        // From the moment it shows: a join here would start at the wait's beginning (a callback takes
        // no place of its own), so an early sticker would show half filled and pop with a flat top.
        .Insert(wait, TweenFillAmount(pic, 1.0f, 0.4f))
        .Append(ShakeScale(t, 0.55f, 0.1f, 1, 45.0f, true, ShakeMode::Harmonic));
    // The effect rises once the sticker has filled and shaken.
    RisingEffect(i, reveal, home, wait + 0.4f + 0.55f);
    // The last index has the longest wait, so the closing steps hang on its sequence: the page
    // shrinks back first, then the reward shows.
    if (i == count - 1)
      s.AppendInterval(0.2f)
          .AppendCallback([hh] {
            if (hh) hh->MinimizeUI();
          })
          .AppendInterval(0.8f)
          .AppendCallback([hu] {
            if (hu) hu->ShowCompleteReward();
          });
  }
}

glm::vec3 ThemeStickerController::GetImgPos(int i) const {
  Image* pic = Full(i);
  return pic ? pic->transform()->position() : transform()->position();
}

glm::vec3 ThemeStickerController::GetImgPosHead(int i) const {
  Image* pic = Full(i);
  if (!pic) return transform()->position();
  // The offset is in the picture's own space, so its scale and rotation count: a height of 200
  // gives the point 100 above its origin.
  return pic->transform()->TransformPoint(glm::vec3(0.0f, pic->rectTransform()->sizeDelta.y / 2.0f, 0.0f));
}

glm::vec3 ThemeStickerController::GetImgPosToe(int i) const {
  Image* pic = Full(i);
  if (!pic) return transform()->position();
  return pic->transform()->TransformPoint(glm::vec3(0.0f, -pic->rectTransform()->sizeDelta.y / 2.0f, 0.0f));
}

void ThemeStickerController::DestroySelf() { Destroy(gameObject()); }

}  // namespace qm

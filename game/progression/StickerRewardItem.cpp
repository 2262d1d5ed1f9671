/*
 * Runs a reward icon's two flights: out of the chest to its resting place, then along a curve to
 * its counter. MovingOutOfChest builds one sequence in itemSeq and, when it completes, starts an
 * endless bob. MovingToStuff stops that and gives each icon a sequence of its own. Completion
 * callbacks hold tracked handles, because the objects may be gone by the time a tween ends.
 */
#include "game/progression/StickerRewardItem.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/SfxManager.h"

namespace qm {

void StickerRewardItem::ChangeAmountTM(const std::string& text) {
  if (amountTM) amountTM->text = text;
}

void StickerRewardItem::StopTweens() {
  // The bob is started by itemSeq's completion callback and is not part of it, so killing the
  // sequence alone is not enough.
  itemSeq.Kill();
  KillTweens(gameObject());
  if (textTrans) KillTweens(textTrans.get());
}

Task<> StickerRewardItem::MovingOutOfChest(glm::vec3 scale, float time, float delayTime) {
  Object* self = gameObject();
  self->SetActive(true);
  if (textTrans) textTrans->SetActive(true);
  // A lone entry may be the item itself, which is placed and scaled below, so only a real group of
  // parts is reset.
  if (movingPart.size() > 1) {
    for (const Handle<Object>& part : movingPart) {
      if (!part) continue;
      part->transform().SetLocalPosition(glm::vec3(0.0f));
      part->transform().SetLocalScale(glm::vec3(1.4f));
    }
  }
  Transform* t = transform();
  t->SetLocalScale(glm::vec3(0.0f));
  t->SetPosition(glm::vec3(0.0f));
  if (textTrans) {
    // Only x collapses; y and z keep their values, so the x tween below is enough to unfold the
    // label.
    glm::vec3 s = textTrans->transform().localScale();
    textTrans->transform().SetLocalScale(glm::vec3(0.0f, s.y, s.z));
  }

  StopTweens();
  itemSeq = NewSequence();
  itemSeq.SetTarget(self);
  itemSeq.AppendInterval(delayTime);
  // With delayTime 0.2 and time 0.5, move and scale run from 0.2 to 0.7 s and the label unfolds
  // from 0.7 to 1.2 s.
  itemSeq.Append(TweenLocalMove(t, originLocalPos, time).SetEase(Ease::InSine));
  itemSeq.Join(TweenScale(t, scale, time));
  if (textTrans) itemSeq.Append(TweenScaleX(&textTrans->transform(), 1.0f, time).SetEase(Ease::OutBack));
  Handle<StickerRewardItem> me(this);
  itemSeq.OnComplete([me] {
    StickerRewardItem* item = me.get();
    if (!item) return;
    // Bobs until it is sent to its counter.
    TweenLocalMoveY(item->transform(), item->originLocalPos.y + 20.0f, item->duration)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  });
  co_await Tween(itemSeq);
}

void StickerRewardItem::MovingToStuff(float desiredScale, float curve) {
  StopTweens();
  if (textTrans) textTrans->SetActive(false);
  Object* end = endTransform.get();
  const glm::vec3 s = transform()->position();
  // Without a target the curve ends where it began.
  const glm::vec3 e = end ? end->transform().position() : s;
  const bool several = movingPart.size() > 1;
  Handle<StickerRewardItem> me(this);
  for (size_t j = 0; j < movingPart.size(); ++j) {
    Object* icon = movingPart[j].get();
    if (!icon) continue;
    Transform* it = &icon->transform();
    it->SetLocalScale(glm::vec3(2.0f));
    Sequence seq = NewSequence();
    seq.SetTarget(icon);
    // Icons leave 0.03 s apart: icon 3 starts at 0.09 s and lands at 0.84 s.
    seq.AppendInterval(0.03f * static_cast<float>(j));
    seq.Append(TweenBezierMove(it, s, s + glm::vec3(-2.0f * curve, 2.0f * curve, 0.0f),
                               e + glm::vec3(0.0f, 4.0f * curve, 0.0f), e, 0.75f)
                   .SetEase(Ease::OutQuad));
    seq.Join(TweenScale(it, desiredScale, 0.5f));
    Handle<Object> iconRef(icon);
    Handle<Object> endRef(end);
    seq.OnComplete([me, iconRef, endRef, several] {
      if (StickerRewardItem* item = me.get()) {
        item->gameObject()->SetActive(false);
        item->transform()->SetLocalPosition(item->originLocalPos);
      }
      if (Object* i = iconRef.get()) {
        if (several) i->transform().SetPosition(glm::vec3(0.0f));
        i->transform().SetLocalScale(glm::vec3(2.0f));
      }
      if (Object* target = endRef.get())
        ShakeScale(&target->transform(), 0.05f, 0.1f, 1, 45.0f, true, ShakeMode::Harmonic);
      if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayOneShot(SFX_NAME::STAR_REWARD);
    });
  }
}

}  // namespace qm

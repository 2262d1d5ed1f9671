/*
 * Plays a toast that grows, holds, shrinks and then deactivates its object. The object's active
 * flag doubles as the "showing" state, so Start switches it off and Init returns early while it is
 * on.
 */
#include "game/ui/Notifier.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace qm {

Notifier* Notifier::Instance() { return BoundManager<Notifier>(); }

void Notifier::Awake() {
  if (!BindFirst(*this)) {
    Destroy(this);
    return;
  }
}

void Notifier::Start() {
  gameObject()->SetActive(false);
  transform()->SetLocalPosition(glm::vec3(0.0f));
}

void Notifier::OnDestroy() { scene()->ctx().Unbind(*this); }

void Notifier::SetContent(const std::string& text) {
  if (tmContent) tmContent->text = text;
}

std::string Notifier::content() const { return tmContent ? tmContent->text : std::string(); }

void Notifier::Show(const std::string& text) {
  if (Notifier* n = Instance()) {
    n->SetContent(text);
    n->Init();
  }
}

void Notifier::Init() {
  if (gameObject()->activeSelf()) return;
  gameObject()->SetActive(true);
  Transform* t = transform();
  t->SetLocalScale(glm::vec3(0.0f));
  Handle<Object> self(gameObject());
  seq = NewSequence();
  // Runs 0.3 s in, 1.5 s held and 0.3 s out, 2.1 s in all; text set meanwhile does not extend it.
  seq.Append(TweenScale(t, 1.0f, 0.3f).SetEase(Ease::OutBack))
      .AppendInterval(1.5f)
      .Append(TweenScale(t, 0.0f, 0.3f).SetEase(Ease::InBack))
      .AppendCallback([self] {
        // Checked because the object may be gone by the time the sequence ends.
        if (self) self->SetActive(false);
      });
}

}  // namespace qm

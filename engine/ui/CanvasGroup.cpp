#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/Object.h"

namespace qm {

namespace {
// Visits the enabled groups from the object upwards until fn says stop or a group ignores its parents.
template <class Fn>
void ForEachGroup(const Object* o, Fn&& fn) {
  for (; o; o = o->parent()) {
    for (auto& c : o->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      if (!fn(*g) || g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Object* o) {
  float a = 1.0f;
  ForEachGroup(o, [&](const CanvasGroup& g) {
    a *= std::clamp(g.alpha, 0.0f, 1.0f);
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const Object* o) {
  bool ok = true;
  ForEachGroup(o, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const Object* o) {
  bool ok = true;
  ForEachGroup(o, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
  return ok;
}

}  // namespace qm

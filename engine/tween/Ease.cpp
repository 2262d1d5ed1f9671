/*
 * Evaluates an ease for callers that need no inlined arithmetic, by forwarding to the shared
 * inline code, and turns a written ease name into its enum value by searching a fixed table.
 */
#include "engine/tween/Ease.h"

#include <cstring>

#include "engine/tween/EaseMath.h"

namespace qm {
namespace {
struct Named {
  const char* name;
  Ease ease;
};
// EaseFromName knows just the names in this table, so an ease added to the enum needs a row here
// too. Unset has no row, which leaves it free to mean that nothing matched.
constexpr Named kNames[] = {
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};
}  // namespace

float EaseValue(Ease ease, float t) { return detail::EaseAt(ease, t); }

// The match is exact and case-sensitive: "OutBack" is found, while "outback" gives Unset, as does
// null.
Ease EaseFromName(const char* name) {
  if (!name) return Ease::Unset;
  for (const Named& n : kNames)
    if (std::strcmp(n.name, name) == 0) return n.ease;
  return Ease::Unset;
}

}  // namespace qm

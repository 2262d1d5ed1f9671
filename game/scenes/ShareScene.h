#pragma once
#include <string>

namespace qm {
class Scene;
class Object;
class SocialShare;
// The sharing of the main scene: SocialShare, its share sheet under the canvas, and the share button
// of the well-done dialog. Runs after the dialogs are built.
SocialShare* BuildShare(Scene& scene, Object* canvas, const std::string& cacheFolder);
}  // namespace qm

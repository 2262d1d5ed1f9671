#pragma once
// The one-line toast that tells the player why an action did not happen. The caller sets the
// text, then calls Init(); a toast requested while one shows only changes the text.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/tween/Sequence.h"

namespace qm {

class Text;

class Notifier : public Component {
 public:
  static Notifier* Instance();  // the live one of the loaded scenes, bound in its scene's context

  Handle<Text> tmContent;
  Sequence seq;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetContent(const std::string& text);
  std::string content() const;
  bool IsShown() const { return gameObject()->activeSelf(); }
  void Init();
  // The one-line toast with `text`, on the loaded scenes' notifier; nothing without one.
  static void Show(const std::string& text);

 private:
};

}  // namespace qm

#pragma once
// Base of the main menu's tab pages: each page redraws itself when its tab is opened.
#include "engine/scene/Component.h"

namespace qm {

class BaseContent : public Component {
 public:
  virtual void RefreshContentStatus() {}
};

}  // namespace qm

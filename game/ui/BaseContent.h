#pragma once
// The main menu's tab pages derive from it; opening a tab calls the page's RefreshContentStatus.
#include "engine/scene/Component.h"

namespace qm {

class BaseContent : public Component {
 public:
  virtual void RefreshContentStatus() {}
};

}  // namespace qm

#pragma once
// The owner of timed work that belongs to something shorter-lived than the object that starts it:
// a board's deal and matches belong to the board being played, not to the controller that outlives
// every board. A member coroutine is bound to the scope its object names as the owner of its work
// (`TrackRef TaskOwner() const`, see PromiseBase); a free coroutine whose first argument is a scope
// is bound to that scope. Renew() ends the scope's run: every task bound so far is dropped instead
// of resumed, and tasks started afterwards belong to the new run. The scope's going ends it too.
#include <memory>

#include "engine/scene/Tracked.h"

namespace qm {

class TaskScope {
 public:
  TaskScope() : _run(std::make_unique<Run>()) {}
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;

  // The current run: what tasks started now are bound to.
  TrackRef TaskOwner() const { return TrackRef(_run.get()); }
  void Renew() { _run = std::make_unique<Run>(); }

 private:
  struct Run : Tracked {};
  std::unique_ptr<Run> _run;
};

}  // namespace qm

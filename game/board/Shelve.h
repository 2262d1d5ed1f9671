#pragma once
// A shelf: three spots in its front row and layers of goods standing behind it, front first.
// Layer i stands at world z = 3 i; the front row is lit and touchable, the layer behind shown
// shaded, deeper ones hidden. Any shelf may be locked behind chains, a padlock and glass; every
// match on the board counts its lock down.
#include <glm/glm.hpp>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScope.h"
#include "game/board/Goods.h"
#include "game/board/ShelfKindDef.h"

namespace qm {

using GoodsRow = std::vector<Handle<Goods>>;

class Shelve : public Component {
 public:
  static constexpr float kLayerDepth = 3.0f;

  int shelveIndex = 0;
  int shelveType = 0;  // a ShelfKind value; Kind() is its row
  int maxLock = 0;
  Handle<SkeletonAnimation> lockAnim, chain1Anim, chain2Anim, glassAnim;
  Handle<TextMesh> lockCountTM;
  std::vector<GoodsRow> goodsInLayerList;
  int animCount = 3;
  GoodsRow list;

  void Awake() override;
  void OnDestroy() override;

  const ShelfKindDef& Kind() const { return ShelfKindOf(shelveType); }

  // Layers.
  virtual void UpdateLayerList();
  virtual Task<> SortLayerList();
  virtual void FillGoods(Goods* good, const std::vector<glm::vec3>& objectPosition, int row, int col,
                         int type);
  virtual void ShowLayerBehind();
  virtual bool HasLayer() const { return !goodsInLayerList.empty(); }
  virtual int RemainLayer() const { return static_cast<int>(goodsInLayerList.size()); }
  GoodsRow& GetSurfaceGoods();
  std::vector<GoodsRow>& GetGoodsInLayer() { return goodsInLayerList; }
  void RemoveMatchedLayer();
  // The full-board rescue: lifts goods out of a full front row into the layers behind, so the row
  // has room again. Returns how many goods moved.
  virtual int RelocateGoods();

  void EnableBoxCollider(bool enable);
  // The shelf can be touched (its collider is on).
  bool ColliderEnabled() const { return _boxCollider && _boxCollider->enabled(); }
  // Set with the template: the touch target (ray casts hit it) and the lock cover.
  BoxCollider* boxCollider() const { return _boxCollider.get(); }
  void boxCollider(BoxCollider* collider) { _boxCollider = collider; }
  Object* lockObject() const { return _lockObject.get(); }
  void lockObject(Object* cover) { _lockObject = cover; }
  // The touch target's centre in the shelf's own space.
  glm::vec3 ColliderCentre() const { return _boxCollider ? _boxCollider->center : glm::vec3(0.0f); }
  void DestroySelf();

  // Locks.
  int lockCount() const { return _lockCount; }
  void lockCount(int value);
  bool lockStatus() const { return _locked; }
  void lockStatus(bool value);
  void EnableLockSurface(bool isLocked);
  void ChangeLockCountLabel(int val);
  void ChangeLockAppearance(int val);
  void CountDownLock() { lockCount(lockCount() - 1); }
  void OpenAllLock();
  void PlayAllAnim();
  void ResetLock();

  // The shelf's timed work (its layers closing up, its lock opening) belongs to one deal: a lock
  // set again for a new deal drops what the last one still had pending.
  TrackRef TaskOwner() const { return _work.TaskOwner(); }

  // Goods hanging under this shelf, hidden ones included, sorted by world z (stable).
  std::vector<Goods*> GoodsBelowByDepth() const;

 protected:
  // Aligns layer i to z = 3 i after 200 ms; `moveTime` and how many layers are shown differ per type.
  Task<> AlignLayers(float moveTime, int shownLayers);
  void RebuildLayersByDepth();

 private:
  Handle<BoxCollider> _boxCollider;
  Handle<Object> _lockObject;
  bool _locked = false;
  int _lockCount = 0;
  void ListenForPadlockEnd();
  Task<> OpenAfterPadlock();
  EventToken _destroyAllToken = 0;
  EventToken _padlockToken = 0;
  bool _padlockListening = false;
  TaskScope _work;
};

}  // namespace qm

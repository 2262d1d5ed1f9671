// A scene's context: one manager per type, found by type, never a dead one nor a stranger in its
// slot; the engine's lookup across scenes in load order, and the first-to-wake rule built on it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace qm;

namespace {

struct Store : Component {};
struct Screens : Component {};

struct SceneContextTest : ::testing::Test {
  Engine engine;
  Scene& main = engine.CreateScene("Main");

  template <class T>
  static T* Place(Scene& scene, const char* name) {
    return scene.CreateObject(name)->AddComponent<T>();
  }
};

}  // namespace

TEST_F(SceneContextTest, OnePerTypeAndTypesApart) {
  Store* store = Place<Store>(main, "Store");
  Screens* screens = Place<Screens>(main, "Screens");
  EXPECT_EQ(main.ctx().Find<Store>(), nullptr);
  EXPECT_TRUE(main.ctx().Bind(*store));
  EXPECT_TRUE(main.ctx().Bind(*store));  // again: still the one
  EXPECT_EQ(main.ctx().Find<Screens>(), nullptr);
  EXPECT_TRUE(main.ctx().Bind(*screens));
  EXPECT_EQ(main.ctx().Find<Store>(), store);
  EXPECT_EQ(main.ctx().Find<const Store>(), store);
  EXPECT_EQ(main.ctx().Find<Screens>(), screens);

  Store* second = Place<Store>(main, "Store2");
  EXPECT_FALSE(main.ctx().Bind(*second));
  main.ctx().Unbind(*second);  // not the bound one: changes nothing
  EXPECT_EQ(main.ctx().Find<Store>(), store);
  main.ctx().Unbind(*store);
  EXPECT_EQ(main.ctx().Find<Store>(), nullptr);
  EXPECT_TRUE(main.ctx().Bind(*second));
  EXPECT_EQ(main.ctx().Find<Store>(), second);
}

TEST_F(SceneContextTest, ADestroyedManagerIsGoneAtTheEndOfItsFrameWithoutUnbinding) {
  Store* store = Place<Store>(main, "Store");
  ASSERT_TRUE(main.ctx().Bind(*store));
  Destroy(store->gameObject());
  EXPECT_EQ(main.ctx().Find<Store>(), store);  // destroy is deferred
  engine.Step(1);
  EXPECT_EQ(main.ctx().Find<Store>(), nullptr);
  EXPECT_EQ(engine.FindBound<Store>(), nullptr);
}

TEST_F(SceneContextTest, ANewManagerInTheDeadOnesSlotIsNotTakenForIt) {
  Object* holder = main.CreateObject("Holder");
  Store* old = holder->AddComponent<Store>();
  ASSERT_TRUE(main.ctx().Bind(*old));
  const TrackRef oldRef(old);
  main.Destroy(old);
  engine.Step(1);
  Store* fresh = holder->AddComponent<Store>();
  ASSERT_EQ(TrackRef(fresh).index, oldRef.index);  // the registry hands the freed slot out again
  EXPECT_EQ(main.ctx().Find<Store>(), nullptr);
  EXPECT_TRUE(main.ctx().Bind(*fresh));  // the dead binding does not block it
  EXPECT_EQ(main.ctx().Find<Store>(), fresh);
}

TEST_F(SceneContextTest, TheSameTypeInTwoScenesIsFoundFirstInLoadOrder) {
  Scene& loading = engine.CreateScene("Loading");
  Store* inMain = Place<Store>(main, "Store");
  Store* inLoading = Place<Store>(loading, "Store");
  ASSERT_TRUE(loading.ctx().Bind(*inLoading));
  EXPECT_EQ(engine.FindBound<Store>(), inLoading);
  ASSERT_TRUE(main.ctx().Bind(*inMain));  // each scene has its own context
  EXPECT_EQ(loading.ctx().Find<Store>(), inLoading);
  EXPECT_EQ(main.ctx().Find<Store>(), inMain);
  EXPECT_EQ(engine.FindBound<Store>(), inMain);  // main was loaded first

  engine.UnloadScene(&main);
  engine.Step(1);
  EXPECT_EQ(engine.FindBound<Store>(), inLoading);
  EXPECT_EQ(BoundManager<Store>(), inLoading);
}

TEST_F(SceneContextTest, TheFirstToWakeWinsAcrossScenesUntilItIsGone) {
  Scene& later = engine.CreateScene("Later");
  Store* first = Place<Store>(later, "Store");
  ASSERT_TRUE(BindFirst(*first));
  // A newcomer loses whichever scene it is in, the earlier-loaded one included.
  Store* inMain = Place<Store>(main, "Store");
  EXPECT_FALSE(BindFirst(*inMain));
  EXPECT_EQ(main.ctx().Find<Store>(), nullptr);
  EXPECT_FALSE(BindFirst(*Place<Store>(later, "Store2")));
  EXPECT_EQ(BoundManager<Store>(), first);

  later.DestroyImmediate(first->gameObject());
  EXPECT_EQ(BoundManager<Store>(), nullptr);
  EXPECT_TRUE(BindFirst(*inMain));
  EXPECT_EQ(BoundManager<Store>(), inMain);
}

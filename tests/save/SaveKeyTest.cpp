/*
 * Checks access by typed key, such as &GameData::gold, against access by name. The rules on types
 * are checked while compiling: a static_assert below stops the build if Set or AddInt accepts a
 * type it must refuse. The tests then run both forms side by side and compare the files they
 * leave, and look at a store that was never opened.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/save/DataPersistenceManager.h"
#include "game/save/SaveKey.h"
#include "tests/save/SaveStoreFixture.h"

using namespace qm;
using SaveKeys = qm::test::SaveStoreFixture;

namespace {
// A typed Set takes only the member's own type: no conversions, no string literal for a text key.
template <class K, class V>
concept Settable = requires(DataPersistenceManager& s, K key, V&& v) {
  // This call is only checked for being valid and never runs. If Set does not accept the type, the
  // concept is false instead of the build failing, which is what lets the asserts below test
  // refusals.
  s.Set(key, std::forward<V>(v));
};

static_assert(Settable<SaveKey<int>, int>);
static_assert(Settable<SaveKey<std::string>, std::string>);
static_assert(Settable<SaveKey<std::vector<int>>, std::vector<int>&>);
static_assert(!Settable<SaveKey<int>, bool>);
// A long would convert to int silently in plain C++, possibly losing its upper part, so it is
// refused at compile time.
static_assert(!Settable<SaveKey<int>, long>);
static_assert(!Settable<SaveKey<bool>, int>);
static_assert(!Settable<SaveKey<std::string>, const char*>);
// The type of a two-letter string literal, which is an array and not a const char*, so it needs
// its own check.
static_assert(!Settable<SaveKey<std::string>, const char (&)[3]>);
static_assert(!Settable<SaveKey<std::vector<float>>, std::vector<int>>);
template <class K>
concept AddsInt = requires(DataPersistenceManager& s, K key) {
  s.AddInt(key, 1);
};
static_assert(AddsInt<SaveKey<int>>);
static_assert(!AddsInt<SaveKey<bool>>);
}  // namespace

TEST_F(SaveKeys, EveryMemberIsNamedAsInTheFile) {
  // The member is a variant, and visit passes KeyName the key in its own type. The name found that
  // way must equal the one in the field table, or typed and by-name access would use different
  // names.
  for (const GameData::Field& f : GameData::Fields())
    std::visit([&](auto member) { EXPECT_STREQ(KeyName(member), f.name); }, f.member);
}

// The typed forms and the by-name forms leave the same record and the same file bytes.
TEST_F(SaveKeys, TypedAndByNameWritesGiveTheSameFile) {
  std::string byName;
  {
    auto store = StartStore();
    store->SetByName("gold", 120);
    store->SetByName("isSoundOn", false);
    store->SetByName("weeklyDate", std::string("2026-12-21 00:00:00"));
    store->SetByName("halloweenStickers", std::vector<int>{2, 0});
    store->SetByName("lifeRegainDates", std::vector<std::string>{"a", "b"});
    store->SetByName("challengeCompleteTimes", std::vector<float>{12.5f});
    store->AddIntByName("hammer", 2);
    // This change is made in place and is not written by itself; the Set of clover after it brings
    // it into the file. The typed half below uses the same order.
    store->GetByName<std::vector<int>>("completedTasks").push_back(4);
    store->SetByName("clover", 1);
    byName = SaveText();
  }
  // Without this the second store would load the first one's values, and the files could match
  // even if the typed writes did nothing.
  std::filesystem::remove(SavePath());
  auto store = StartStore();
  store->Set(&GameData::gold, 120);
  store->Set(&GameData::isSoundOn, false);
  store->Set(&GameData::weeklyDate, std::string("2026-12-21 00:00:00"));
  // A named constant list, so Set is also tried with a value it has to copy and cannot move from.
  const std::vector<int> stickers{2, 0};
  store->Set(&GameData::halloweenStickers, stickers);
  store->Set(&GameData::lifeRegainDates, std::vector<std::string>{"a", "b"});
  store->Set(&GameData::challengeCompleteTimes, std::vector<float>{12.5f});
  // A new game starts with 3 hammers, so adding 2 gives 5.
  EXPECT_EQ(store->AddInt(&GameData::hammer, 2), 5);
  // A list comes back as the record's own.
  store->Get(&GameData::completedTasks).push_back(4);
  EXPECT_TRUE(store->Set(&GameData::clover, 1));
  EXPECT_EQ(SaveText(), byName);
  EXPECT_EQ(store->Get(&GameData::gold), 120);
  EXPECT_EQ(store->Get(&GameData::weeklyDate), "2026-12-21 00:00:00");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveKeys, AddIntStopsAtTheIntRange) {
  auto store = StartStore();
  const int top = std::numeric_limits<int>::max();
  store->Set(&GameData::gold, top - 1);
  EXPECT_EQ(store->AddInt(&GameData::gold, 5), top);
  store->Set(&GameData::gold, std::numeric_limits<int>::min() + 1);
  EXPECT_EQ(store->AddInt(&GameData::gold, -5), std::numeric_limits<int>::min());
}

// A store that has not loaded a record says so by the key's name and keeps nothing.
TEST_F(SaveKeys, BeforeTheLoadNothingIsReadOrKept) {
  // Built without Open, so there is no record behind any key.
  DataPersistenceManager store;
  EXPECT_EQ(store.Get(&GameData::life), 0);
  EXPECT_FALSE(store.Set(&GameData::gold, 5));
  std::vector<int>& none = store.Get(&GameData::boughtedBg);
  EXPECT_TRUE(none.empty());
  none.push_back(3);
  // A different list key must not show the 3 pushed above, even though both Gets had no record to
  // refer to.
  EXPECT_TRUE(store.Get(&GameData::pickedChest).empty());
  const std::vector<std::string> errors = Errors();
  // One line each for life, gold, boughtedBg and pickedChest.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "The saved game is not loaded yet; \"life\" cannot be read");
  EXPECT_EQ(errors[1], "The saved game is not loaded yet; \"gold\" cannot be set");
}

// The foreground/background notification: one raise per change, in order, whoever reports it (the
// desktop window's minimise and focus, the page's visibility).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AppState.h"

namespace qm {
namespace {

TEST(AppStateNotifier, RaisesOncePerChange) {
  AppStateNotifier::Reset();
  std::vector<AppState> seen;
  const EventToken token =
      AppStateNotifier::appStateChanged().Subscribe([&](AppState s) { seen.push_back(s); });
  for (AppState s : {AppState::Background, AppState::Background, AppState::Foreground, AppState::Foreground,
                     AppState::Background, AppState::Foreground})
    AppStateNotifier::Notify(s);
  AppStateNotifier::appStateChanged().Unsubscribe(token);
  EXPECT_EQ(seen, (std::vector<AppState>{AppState::Background, AppState::Foreground, AppState::Background,
                                         AppState::Foreground}));
  EXPECT_EQ(AppStateNotifier::current(), AppState::Foreground);
}

}  // namespace
}  // namespace qm

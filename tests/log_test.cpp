/*
 * Checks that an error logged while logging is off is still kept for Drain, formatted.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"

using namespace qm;

TEST(Log, TailRecordsEvenWhenSwitchedOff) {
  Log::SetEcho(false);
  // Lines left over from earlier tests would break the exact count below.
  Log::Clear();
  Log::SetEnabled(false);
  Log::Error("Error occured when set value to save game data, data name: {}, {}", "gold", true);
  Log::SetEnabled(true);
  auto lines = Log::Drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_EQ(lines[0].text, "Error occured when set value to save game data, data name: gold, true");
  // The first Drain took the line out.
  EXPECT_TRUE(Log::Drain().empty());
}

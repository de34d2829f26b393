#include "search/engine/scanning/Ring.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using search::TRing;

// Values come out in the order they went in across wrap-arounds and growth; resized slots are
// empty; a value taken from the front is freed at once.
TEST(Ring, FirstInFirstOutAcrossWrapsAndGrowth) {
  TRing<std::optional<int>> ring;
  int next = 0;
  int expected = 0;
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < round % 7 + 3; ++i) ring.push_back(next++);
    for (int i = 0; i < round % 5 + 1 && !ring.empty(); ++i) {
      ASSERT_EQ(ring.front(), expected++);
      ring.pop_front();
    }
  }
  for (size_t i = 0; i < ring.size(); ++i) ASSERT_EQ(ring[i], expected + static_cast<int>(i));
  const size_t size = ring.size();
  ring.resize(size + 40);
  for (size_t i = size; i < ring.size(); ++i) EXPECT_FALSE(ring[i].has_value()) << i;

  TRing<std::shared_ptr<int>> owners;
  const auto value = std::make_shared<int>(1);
  owners.push_back(std::shared_ptr<int>(value));
  EXPECT_EQ(value.use_count(), 2);
  owners.pop_front();
  EXPECT_EQ(value.use_count(), 1);
}

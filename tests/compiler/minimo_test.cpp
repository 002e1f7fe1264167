#include "compiler/minimo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

TEST(MinimoTest, GivesTheSmallerValue) {
  EXPECT_EQ(minimo<int16_t>(180, 270), 180);
  EXPECT_EQ(minimo<int16_t>(180, 75), 75);
}

TEST(MinimoTest, GivesTheFirstValueOnATie) {
  // 0.0 and -0.0 compare equal but can be told apart by their sign.
  EXPECT_FALSE(std::signbit(minimo(0.0, -0.0)));
  EXPECT_TRUE(std::signbit(minimo(-0.0, 0.0)));
}

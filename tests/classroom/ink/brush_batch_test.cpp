// The brush stroke batch in both directions.
#include "classroom/ink/brush_batch.h"

#include <gtest/gtest.h>

namespace {

// Checks that WriteBrushBatch scales window points to a 0 to 10000 range in JSON, and that
// ReadBrushBatch turns such text back into points without scaling them. Unusable text gives no
// value, which is kept apart from an empty batch.
bool Same(const std::vector<POINT>& a, const std::vector<POINT>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; });
}

}  // namespace

// 540 of 1080 becomes 5000, while the start and end markers pass through unscaled as -1 and -2.
TEST(BrushBatchTest, PointsGoAsTenThousandthsBetweenTheMarkers) {
  EXPECT_EQ(WriteBrushBatch({kBatchStrokeStart, {0, 0}, {1920, 540}, {960, 1080}, kBatchStrokeEnd}, 1920, 1080),
            R"([{"x":-1,"y":-1},{"x":0,"y":0},{"x":10000,"y":5000},{"x":5000,"y":10000},{"x":-2,"y":-2}])");
  // 1 / 3 of 10000 is 3333.33, written as a whole number.
  EXPECT_EQ(WriteBrushBatch({{1, 1}}, 3, 3), R"([{"x":3333,"y":3333}])");
}

TEST(BrushBatchTest, ReadingTable) {
  struct Case {
    const char* text;
    std::optional<std::vector<POINT>> points;
  } cases[] = {
      {R"([{"x":-1,"y":-1},{"x":0,"y":0},{"x":10000,"y":10000},{"x":-2,"y":-2}])",
       std::vector<POINT>{{-1, -1}, {0, 0}, {10000, 10000}, {-2, -2}}},
      {R"([{"x":5000.5,"y":"7"}, 3, "a", null, {"y":9}])", std::vector<POINT>{{0, 0}, {0, 0}, {0, 9}}},
      {"null", std::vector<POINT>{}},
      {R"({"x":1,"y":1})", std::nullopt},
      {"7", std::nullopt},
      {"[{", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto read = ReadBrushBatch(c.text);
    // Must stop the test on a mismatch, because both optionals are dereferenced below.
    ASSERT_EQ(read.has_value(), c.points.has_value()) << c.text;
    if (read) {
      EXPECT_TRUE(Same(*read, *c.points)) << c.text;
    }
  }
}

// Where a template picture's tiles go for each kind of row and column count.
#include "classroom/ink/tile_layout.h"

#include <gtest/gtest.h>

#include <vector>

static bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(TileLayoutTest, TilesForEachCountKind) {
  struct Case {
    const char* name;
    RECT area;
    SIZE picture;
    STileGrid grid;
    std::vector<RECT> tiles;
  } cases[] = {
      // 350 / 110 = 3, and 330 + 100 is not below 350: no fourth; (350 - 330) / 2 = 10 in.
      {"as many as fit",
       {0, 0, 370, 370},
       {100, 100},
       {-1, -1, 10, 10, 10, 10, 10, 10},
       {{20, 20, 120, 120}, {130, 20, 230, 120}, {240, 20, 340, 120},
        {20, 130, 120, 230}, {130, 130, 230, 230}, {240, 130, 340, 230},
        {20, 240, 120, 340}, {130, 240, 230, 340}, {240, 240, 340, 340}}},
      // 350 / 120 = 2, and 240 + 100 is below 350: a third, the lot 340 wide and 5 in.
      {"one more when its picture still fits",
       {0, 0, 350, 100},
       {100, 100},
       {-1, -1, 20, 0},
       {{5, 0, 105, 100}, {125, 0, 225, 100}, {245, 0, 345, 100}}},
      {"stretched both ways", {0, 0, 500, 300}, {100, 50}, {0, 0, 0, 0, 10, 20, 30, 40}, {{10, 20, 470, 260}}},
      {"stretched rows keep natural columns", {0, 0, 250, 300}, {100, 50}, {0, 2, 10}, {{0, 0, 100, 300}, {110, 0, 210, 300}}},
      // 400 wide in 200: half size, 200 x 100, centred in 200 x 80 after shrinking to the height: 160 x 80.
      {"shrunk to fit and centred", {0, 0, 200, 80}, {400, 200}, {1, 1}, {{20, 0, 180, 80}}},
      {"small picture centred", {0, 0, 300, 200}, {100, 50}, {1, 1}, {{100, 75, 200, 125}}},
      {"taller than the area", {0, 0, 300, 100}, {100, 200}, {1, 1}, {{125, 0, 175, 100}}},
      {"fixed counts", {0, 0, 300, 300}, {50, 50}, {2, 3, 5, 5}, {{0, 0, 50, 50}, {55, 0, 105, 50}, {110, 0, 160, 50},
                                                                   {0, 55, 50, 105}, {55, 55, 105, 105}, {110, 55, 160, 105}}},
      // One row centres by one tile's width, whatever the column count.
      {"a huge count stops at the area", {0, 0, 100, 60}, {50, 50}, {1, 1000000000}, {{25, 5, 75, 55}, {75, 5, 125, 55}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayOutTiles(c.area, c.picture, c.grid), c.tiles) << c.name;
  }
}

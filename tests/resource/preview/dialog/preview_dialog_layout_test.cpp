// The preview dialog's arithmetic: the big picture in its 610 x 488 box, the
// size label's text, and where full screen draws a page or a picture.
#include <gtest/gtest.h>

#include "resource/preview/dialog/preview_dialog_layout.h"

namespace {

using namespace preview_layout;

// The larger of the two overflow ratios divides both sides, so the proportions stay: 1220 x 488 is
// twice too wide and fits in height, giving 610 x 244. A picture inside the box keeps its size,
// and 0 x 0 must come back as 0 x 0 without a division by zero.
TEST(PreviewDialogLayoutTest, TheBigPictureFitsTheBoxByTheSideThatOverflowsMore) {
  const struct {
    SIZE picture, shown;
  } cases[] = {
      {{1220, 488}, {610, 244}}, {{400, 976}, {200, 488}}, {{600, 400}, {600, 400}},
      {{610, 488}, {610, 488}},  {{1220, 976}, {610, 488}}, {{0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    const SIZE shown = FitIntoBox(c.picture);
    EXPECT_EQ(shown.cx, c.shown.cx) << c.picture.cx << " x " << c.picture.cy;
    EXPECT_EQ(shown.cy, c.shown.cy) << c.picture.cx << " x " << c.picture.cy;
  }
}

// The unit changes at a power of ten but the divisor is a power of two, so 1000 is already KB and
// reads 1000 / 1024 = 0.98.
TEST(PreviewDialogLayoutTest, SizesCountInPowersOfTenAndDivideByPowersOfTwo) {
  const struct {
    uint32_t size;
    const wchar_t* text;
  } cases[] = {
      {0, L"0.00 B"},          {1, L"0.00 B"},          {2, L"2.00 B"},         {999, L"999.00 B"},
      {1000, L"0.98 KB"},      {1048576, L"1.00 MB"},   {999999, L"976.56 KB"}, {1000000000, L"0.93 GB"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFileSize(c.size), c.text) << c.size;
}

// Centring is half the difference: (1280 - 800) / 2 = 240. On a height of 500 the page would start
// at -30, so the top is held at 0. The taller picture is halved by its height, 2160 / 1080, and
// the unreadable one gets a 90 x 70 place.
TEST(PreviewDialogLayoutTest, FullScreenDrawsPagesAt800By560CentredAndPicturesNeverEnlarged) {
  const struct {
    const char* what;
    SPlacement placed, expected;
  } cases[] = {
      {"page on 1280 x 720", PlacePage(1280, 720), {240, 80, 800, 560, false}},
      {"page on 800 x 600", PlacePage(800, 600), {0, 20, 800, 560, true}},
      {"page on 1024 x 500", PlacePage(1024, 500), {112, 0, 800, 560, false}},
      {"small picture", PlacePicture({300, 200}, 1920, 1080), {810, 440, 300, 200, false}},
      {"tall picture", PlacePicture({1000, 2160}, 1920, 1080), {710, 0, 500, 1080, false}},
      {"wide picture", PlacePicture({3840, 1000}, 1920, 1080), {0, 290, 1920, 500, false}},
      {"unreadable picture", PlacePicture({0, 0}, 1920, 1080), {915, 505, 90, 70, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.placed.left, c.expected.left) << c.what;
    EXPECT_EQ(c.placed.top, c.expected.top) << c.what;
    EXPECT_EQ(c.placed.width, c.expected.width) << c.what;
    EXPECT_EQ(c.placed.height, c.expected.height) << c.what;
    EXPECT_EQ(c.placed.scrolls, c.expected.scrolls) << c.what;
  }
}

}  // namespace

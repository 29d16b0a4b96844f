// The primary screen's size comes from the display the windows show on.
#include "core/system/screen_size.h"

#include <gtest/gtest.h>

#include "core/image/image_helpers.h"
#include "platform/win/display.h"

namespace {

TEST(ScreenSizeTest, OffScreenThePrimaryScreenIsTheFixedOneAndPicturesAreFittedToIt) {
  orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  int width = 0;
  int height = 0;
  GetScreenSize(width, height);
  EXPECT_EQ(width, 1920);
  EXPECT_EQ(height, 1080);
  EXPECT_EQ(ImageScreenSize(), std::make_pair(1920, 1080));
}

}  // namespace

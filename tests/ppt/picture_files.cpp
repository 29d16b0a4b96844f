#include "tests/ppt/picture_files.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/image/image_helpers.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/solid_brush.h"

using namespace Gdiplus;

namespace orva::test {

namespace {
std::pair<int, int> Screen1920x1080() { return {1920, 1080}; }
}  // namespace

void UseScreen1920x1080() { SetImageScreenSizeSource(&Screen1920x1080); }

std::wstring WritePicture(const std::filesystem::path& path, int width, int height, uint32_t argb) {
  std::filesystem::create_directories(path.parent_path());
  Bitmap bitmap(width, height, PixelFormat32bppARGB);
  {
    Graphics graphics(&bitmap);
    SolidBrush fill{Color(argb)};
    graphics.FillRectangle(&fill, 0, 0, width, height);
  }
  CLSID encoder;
  EXPECT_TRUE(GetEncoderClsid(L"image/png", &encoder));
  EXPECT_EQ(bitmap.Save(path.wstring().c_str(), &encoder), Ok);
  return path.wstring();
}

std::pair<int, int> PictureSize(const std::wstring& path) {
  std::unique_ptr<Image> image(Image::FromFile(path.c_str()));
  if (!image) return {0, 0};
  return {static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight())};
}

uint32_t PixelAt(const std::wstring& path, int x, int y) {
  std::unique_ptr<Bitmap> bitmap(Bitmap::FromFile(path.c_str()));
  Color colour;
  if (!bitmap || bitmap->GetPixel(x, y, &colour) != Ok) return 0;
  return colour.GetValue();
}

}  // namespace orva::test

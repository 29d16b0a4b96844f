/*
 * Builds icon files byte by byte and checks what LoadImageW makes of them. The small writers
 * append little-endian numbers, DibEntry composes one bitmap entry from them, and WriteIcon puts a
 * directory in front of the entries. Load turns app.ico in the test's folder into a GDI+ bitmap
 * whose pixels can be compared, so the file has to be written first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/gfx/gdi.h"
#include "platform/win/last_error.h"
#include "platform/gfx/gdiplus.h"
#include "tests/platform/gfx/pixels.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// Low byte first, as icon files store numbers; bits above the lowest 16 are dropped, so 0x12345
// comes out as 45 23.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A bitmap entry of `side` pixels: 32 bits with straight alpha (left half opaque red,
// right half clear), or 24 bits blue with the AND mask clearing the right half.
std::vector<uint8_t> DibEntry(int side, int bits) {
  std::vector<uint8_t> out;
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(side));
  // The header counts colour rows and mask rows together, so a 16 pixel icon declares a height of
  // 32.
  Put32(out, static_cast<uint32_t>(side * 2));
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(bits));
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  // Rows are padded to whole 32-bit words: 16 pixels of 24 bits are 384 bits, which gives 48
  // bytes. All rows are alike, so bottom-up storage makes no difference.
  const size_t stride = ((side * bits + 31) / 32) * 4;
  for (int row = 0; row < side; ++row) {
    std::vector<uint8_t> line(stride, 0);
    for (int x = 0; x < side; ++x) {
      const bool left = x < side / 2;
      if (bits == 32) {
        uint32_t pixel = left ? 0xFFFF0000u : 0x00000000u;
        std::memcpy(&line[x * 4], &pixel, 4);
      } else {
        line[x * 3] = 0xFF;  // blue
      }
    }
    out.insert(out.end(), line.begin(), line.end());
  }
  const size_t maskStride = ((side + 31) / 32) * 4;
  for (int row = 0; row < side; ++row) {
    std::vector<uint8_t> line(maskStride, 0);
    // The leftmost pixel of a byte is its highest bit, and a set bit means transparent: for 16
    // pixels the second byte becomes 0xFF.
    for (int x = side / 2; x < side; ++x) line[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

void WriteIcon(const std::filesystem::path& file, const std::vector<std::pair<int, std::vector<uint8_t>>>& entries) {
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(entries.size()));
  // Image data starts behind the 6-byte header and one 16-byte record per entry, at 54 for three
  // entries. The data must later be appended in the same order as these records, or the offsets
  // point into the wrong image.
  uint32_t offset = static_cast<uint32_t>(6 + 16 * entries.size());
  for (const auto& [side, data] : entries) {
    out.push_back(static_cast<uint8_t>(side));
    out.push_back(static_cast<uint8_t>(side));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<uint32_t>(data.size()));
    Put32(out, offset);
    offset += static_cast<uint32_t>(data.size());
  }
  for (const auto& entry : entries) out.insert(out.end(), entry.second.begin(), entry.second.end());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.data()),
                                              static_cast<std::streamsize>(out.size()));
}

class IconFileTest : public ProgramFolderTest {
 protected:
  std::unique_ptr<Gdiplus::Bitmap> Load(int width, int height, UINT flags) {
    HICON icon = static_cast<HICON>(
        LoadImageW(nullptr, (Root() / "app.ico").wstring().c_str(), IMAGE_ICON, width, height, flags));
    if (icon == nullptr) return nullptr;
    // The bitmap is read after the icon is destroyed, so it must not depend on the handle.
    std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromHICON(icon));
    DestroyIcon(icon);
    return bitmap;
  }
};

TEST_F(IconFileTest, TheEntryNearestTheSizeIsTakenWithItsTransparency) {
  std::vector<uint8_t> png;
  {
    Gdiplus::Bitmap green(48, 48);
    Gdiplus::Graphics(&green).Clear(Gdiplus::Color(0xFF00FF00));
    std::filesystem::path file = Root() / "entry.png";
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<Gdiplus::ImageCodecInfo> codecs(count);
    Gdiplus::GetImageEncoders(count, size, codecs.data());
    for (const auto& codec : codecs) {
      if (std::wstring(codec.MimeType) == L"image/png") green.Save(file.wstring().c_str(), &codec.Clsid);
    }
    std::ifstream in(file, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  WriteIcon(Root() / "app.ico", {{16, DibEntry(16, 24)}, {32, DibEntry(32, 32)}, {48, png}});

  struct Case {
    const char* name;
    int width;
    UINT flags;
    UINT expectedSide;
    Gdiplus::ARGB left;
    Gdiplus::ARGB right;
  };
  // No entry has 64 pixels, so the last case expects the 48 pixel one scaled up; a width of 0 with
  // LR_DEFAULTSIZE expects 32.
  const Case cases[] = {
      {"default size: alpha of its own", 0, LR_LOADFROMFILE | LR_DEFAULTSIZE, 32, 0xFFFF0000, 0},
      {"small: the mask clears", 16, LR_LOADFROMFILE, 16, 0xFF0000FF, 0},
      {"large: stored as PNG", 48, LR_LOADFROMFILE, 48, 0xFF00FF00, 0xFF00FF00},
      {"scaled to an asked size", 64, LR_LOADFROMFILE, 64, 0xFF00FF00, 0xFF00FF00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bitmap = Load(c.width, c.width, c.flags);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), c.expectedSide);
    const int side = static_cast<int>(c.expectedSide);
    EXPECT_EQ(PixelAt(*bitmap, 1, side / 2), c.left);
    EXPECT_EQ(PixelAt(*bitmap, side - 2, side / 2), c.right);
  }
}

TEST_F(IconFileTest, FilesThatAreNotIconsGiveNoHandle) {
  std::ofstream(Root() / "app.ico") << "not an icon at all";
  EXPECT_EQ(LoadImageW(nullptr, (Root() / "app.ico").wstring().c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
  // Read straight after the failed load, before another call can replace the error.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
  EXPECT_EQ(LoadImageW(nullptr, (Root() / "none.ico").wstring().c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
}

}  // namespace
}  // namespace orva::test

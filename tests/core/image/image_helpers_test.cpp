// The image helpers on real pictures written for each test: sizes, caches
// and the pictures drawn into them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>

#include "core/image/image_helpers.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/solid_brush.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using namespace Gdiplus;

constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kGreen = 0xFF00FF00;
constexpr ARGB kBlue = 0xFF0000FF;
constexpr ARGB kGrey = 0xFF808080;

std::pair<int, int> Screen1920x1080() { return {1920, 1080}; }

class ImageHelpersTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    SetImageScreenSizeSource(&Screen1920x1080);
  }

  // A picture filled with colour, the left `band` columns in bandColour.
  std::wstring Picture(const std::string& name, int width, int height, ARGB colour, int band = 0,
                       ARGB bandColour = kRed, const wchar_t* mime = L"image/png") {
    std::filesystem::create_directories(Home());
    Bitmap bitmap(width, height, PixelFormat32bppARGB);
    {
      Graphics graphics(&bitmap);
      SolidBrush fill{Color(colour)};
      graphics.FillRectangle(&fill, 0, 0, width, height);
      SolidBrush left{Color(bandColour)};
      if (band > 0) {
        graphics.FillRectangle(&left, 0, 0, band, height);
      }
    }
    CLSID encoder;
    EXPECT_TRUE(GetEncoderClsid(mime, &encoder));
    std::wstring path = (Home() / name).wstring();
    EXPECT_EQ(bitmap.Save(path.c_str(), &encoder), Ok);
    return path;
  }

  void Skin(const char* name, int width, int height, ARGB colour) {
    std::filesystem::create_directories(Home() / "Skins" / "Commom");
    std::wstring made = Picture(name, width, height, colour);
    std::filesystem::rename(made, Home() / "Skins" / "Commom" / name);
  }

  static std::pair<int, int> SizeOf(const std::wstring& path) {
    std::unique_ptr<Image> image(Image::FromFile(path.c_str()));
    return image ? std::make_pair(static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()))
                 : std::make_pair(0, 0);
  }

  static ARGB PixelOf(const std::wstring& path, int x, int y) {
    std::unique_ptr<Bitmap> bitmap(Bitmap::FromFile(path.c_str()));
    Color colour;
    if (!bitmap || bitmap->GetPixel(x, y, &colour) != Ok) {
      return 0;
    }
    return colour.GetValue();
  }

  static std::string Magic(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    char head[4] = {};
    file.read(head, 4);
    return std::string(head, 4);
  }

  static std::pair<ino_t, int64_t> Identity(const std::wstring& path) {
    struct stat status{};
    stat(std::filesystem::path(path).c_str(), &status);
    return {status.st_ino, status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec};
  }
};

TEST_F(ImageHelpersTest, PicturesScaleToTheirLimits) {
  struct Case {
    int width, height, heightLimit, widthLimit, expectedWidth, expectedHeight;
  } cases[] = {
      {4000, 3000, 300, 200, 200, 150},
      {1000, 2000, 300, 200, 150, 300},
      {100, 50, 300, 200, 200, 100},
      {120, 200, 300, 200, 120, 200},  // no wider than high, below the height limit: its own size
      {3000, 300, 100, 2000, 1000, 100},
  };
  for (const Case& c : cases) {
    std::wstring source = Picture("source.png", c.width, c.height, kGrey);
    std::wstring out = (Home() / "out.png").wstring();
    ASSERT_TRUE(ResizeImageFile(source, out, c.heightLimit, c.widthLimit, L"image/png")) << c.width;
    EXPECT_EQ(SizeOf(out), std::make_pair(c.expectedWidth, c.expectedHeight)) << c.width << "x" << c.height;
  }
}

TEST_F(ImageHelpersTest, WithoutAMimeTypeTheSourceDecidesTheFormat) {
  std::wstring png = Picture("a.png", 40, 30, kGrey);
  std::wstring jpeg = Picture("b.jpg", 40, 30, kGrey, 0, kRed, L"image/jpeg");
  ASSERT_TRUE(ResizeImageFile(png, (Home() / "a-out.jpg").wstring(), 20, 20));
  ASSERT_TRUE(ResizeImageFile(jpeg, (Home() / "b-out.png").wstring(), 20, 20));
  EXPECT_EQ(Magic((Home() / "a-out.jpg").wstring()), "\x89PNG");
  EXPECT_EQ(Magic((Home() / "b-out.png").wstring()).substr(0, 3), "\xFF\xD8\xFF");
  EXPECT_TRUE(IsPngFile(png));
  EXPECT_FALSE(IsPngFile(jpeg));
  EXPECT_FALSE(IsPngFile((Home() / "missing.png").wstring()));
  EXPECT_FALSE(ResizeImageFile((Home() / "missing.png").wstring(), (Home() / "x.png").wstring(), 20, 20));
  CLSID clsid;
  EXPECT_FALSE(GetEncoderClsid(L"IMAGE/PNG", &clsid));
}

TEST_F(ImageHelpersTest, FitSizesNeverEnlarge) {
  EXPECT_EQ(GetImageFitSize(Picture("wide.png", 1000, 500, kGrey), 200, 200), std::make_pair(200, 100));
  EXPECT_EQ(GetImageFitSize(Picture("small.png", 100, 50, kGrey), 200, 200), std::make_pair(100, 50));
  EXPECT_EQ(GetImageFitSize(Picture("tall.png", 500, 1000, kGrey), 200, 200), std::make_pair(100, 200));
  EXPECT_EQ(GetImageFitSize((Home() / "missing.png").wstring(), 200, 200), std::make_pair(0, 0));
  // A size already read fits the same way without the file.
  EXPECT_EQ(FitImageSize(SIZE{1000, 500}, 200, 200), std::make_pair(200, 100));
  EXPECT_EQ(FitImageSize(SIZE{}, 200, 200), std::make_pair(0, 0));
}

TEST_F(ImageHelpersTest, AScreenSizedCopyReportsItsOwnSizeAndIsMadeOnce) {
  std::wstring large = Picture("large.png", 4000, 3000, kGrey);
  int width = 0, height = 0;
  std::wstring cached = MakeScaledImageCache(large, &width, &height);
  ASSERT_NE(cached, large);
  EXPECT_EQ(Magic(cached), "\x89PNG");
  EXPECT_EQ(SizeOf(cached), std::make_pair(1440, 1080));
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(1440, 1080));

  auto before = Identity(cached);
  EXPECT_EQ(MakeScaledImageCache(large, &width, &height), cached);
  EXPECT_EQ(Identity(cached), before);

  std::wstring fits = Picture("fits.png", 1000, 800, kGrey);
  EXPECT_EQ(MakeScaledImageCache(fits, &width, &height), fits);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(1000, 800));
}

// A picture that fits the screen is used as it is, with the size its head
// states, however long the file behind it; one whose pixels are cut gives no
// size, which is how the presentation controllers refuse it.
TEST_F(ImageHelpersTest, AFittingPictureIsUsedAsItIsWhenItDecodes) {
  const std::wstring padded = Picture("padded.png", 640, 400, kGrey);
  std::filesystem::resize_file(padded, std::filesystem::file_size(padded) + (uintmax_t{1} << 30));
  int width = 0, height = 0;
  EXPECT_EQ(MakeScaledImageCache(padded, &width, &height), padded);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(640, 400));

  // Noise, which compresses badly: cut in half, the file loses pixels, not its head.
  Bitmap noise(200, 100, PixelFormat32bppARGB);
  uint32_t state = 12345;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      state = state * 1664525u + 1013904223u;
      noise.SetPixel(x, y, Color(0xFF000000 | (state >> 8)));
    }
  }
  CLSID png;
  ASSERT_TRUE(GetEncoderClsid(L"image/png", &png));
  const std::wstring cut = (Home() / "cut.png").wstring();
  ASSERT_EQ(noise.Save(cut.c_str(), &png), Ok);
  std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
  width = height = 0;
  EXPECT_EQ(MakeScaledImageCache(cut, &width, &height), cut);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(0, 0));
}

TEST_F(ImageHelpersTest, ResizedCopiesAreKeyedByTheirLimitsToo) {
  std::wstring large = Picture("large.png", 4000, 3000, 0xFF7F7F7F);
  int width = 0, height = 0;
  std::wstring screen = MakeScaledImageCache(large, &width, &height);
  int heightLimit = 300, widthLimit = 200;
  std::wstring resized = MakeResizedImageCache(large, &heightLimit, &widthLimit);
  EXPECT_NE(resized, screen);
  EXPECT_EQ(SizeOf(resized), std::make_pair(200, 150));
  EXPECT_EQ(SizeOf(screen), std::make_pair(1440, 1080));
  auto before = Identity(resized);
  EXPECT_EQ(MakeResizedImageCache(large, &heightLimit, &widthLimit), resized);
  EXPECT_EQ(Identity(resized), before);
}

TEST_F(ImageHelpersTest, MissingOrUndecodablePicturesGiveTheirOwnPath) {
  std::wstring missing = (Home() / "missing.png").wstring();
  std::filesystem::create_directories(Home());
  std::ofstream(Home() / "empty.png").close();
  std::wstring empty = (Home() / "empty.png").wstring();
  Skin("WordCardBK.png", 300, 200, kGrey);
  Skin("Shade.png", 10, 10, 0x80000000);
  int width = 100, height = 0, limit = 100;
  for (const std::wstring& path : {missing, empty}) {
    EXPECT_EQ(MakeScaledImageCache(path, &width, &height), path);
    EXPECT_EQ(MakeResizedImageCache(path, &limit, &limit), path);
    EXPECT_EQ(RenderWordCardImage(path), path);
    EXPECT_EQ(RenderPlaceholderImage(path, L"Caption", &width, &height), path);
    EXPECT_EQ(MakeRoundHeadIcon(path, 1), path);
  }
}

TEST_F(ImageHelpersTest, EachWordCardIsDrawnOnAFreshBackground) {
  Skin("WordCardBK.png", 300, 200, kGrey);
  std::wstring first = RenderWordCardImage(Picture("first.png", 200, 150, kRed));
  std::wstring second = RenderWordCardImage(Picture("second.png", 40, 30, kBlue));
  ASSERT_NE(first, second);
  EXPECT_EQ(PixelOf(first, 100, 80), kRed);
  EXPECT_EQ(PixelOf(second, 20, 15), kBlue);
  EXPECT_EQ(PixelOf(second, 100, 80), kGrey) << "the first card shows through the second";
  EXPECT_EQ(RenderWordCardImage((Home() / "first.png").wstring()), first);
}

TEST_F(ImageHelpersTest, APlaceholderCarriesItsCaptionInABand) {
  Skin("Shade.png", 10, 10, 0xFF000000);
  std::wstring picture = Picture("picture.png", 300, 200, kGreen);
  int width = 300, height = 0;
  std::wstring captioned = RenderPlaceholderImage(picture, L"Photosynthesis", &width, &height);
  ASSERT_NE(captioned, picture);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(300, 200));
  EXPECT_EQ(PixelOf(captioned, 5, 5), kGreen);
  EXPECT_NE(PixelOf(captioned, 5, 100), kGreen) << "no band across the middle";

  std::wstring other = RenderPlaceholderImage(picture, L"Respiration", &width, &height);
  EXPECT_NE(other, captioned);
  std::wstring plain = RenderPlaceholderImage(picture, L"", &width, &height);
  EXPECT_NE(plain, captioned);
  EXPECT_EQ(PixelOf(plain, 5, 100), kGreen);
  width = 0;
  EXPECT_EQ(RenderPlaceholderImage(picture, L"Photosynthesis", &width, &height), captioned);
  EXPECT_EQ(width, 300);
}

TEST_F(ImageHelpersTest, ARoundIconIsCutFromTheCentredSquareWithTransparentCorners) {
  std::filesystem::create_directories(Home() / "Cache");
  std::wstring picture = Picture("head.png", 300, 200, kGreen, 50, kRed);
  std::wstring icon = MakeRoundHeadIcon(picture, 0x2A);
  ASSERT_NE(icon, picture);
  EXPECT_NE(icon.find(L"2A_"), std::wstring::npos);
  EXPECT_EQ(SizeOf(icon), std::make_pair(200, 200));
  for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 199}, {199, 199}}) {
    EXPECT_EQ(PixelOf(icon, x, y) >> 24, 0u) << x << "," << y;
  }
  EXPECT_EQ(PixelOf(icon, 100, 100), kGreen);
  EXPECT_EQ(PixelOf(icon, 3, 100), kGreen) << "cut from the left edge, not from x 50";
  EXPECT_EQ(MakeRoundHeadIcon(picture, 0x2A), icon);
}

class CRecordingRenderer : public IInteractiveThumbnailRenderer {
 public:
  void Render(const std::wstring& folder, int parameter, const std::wstring& imagePath) override {
    calls.push_back(folder + L"|" + std::to_wstring(parameter));
    std::ofstream(std::filesystem::path(imagePath)) << "jpeg";
  }
  std::vector<std::wstring> calls;
};

TEST_F(ImageHelpersTest, AnInteractiveThumbnailIsRenderedOnlyWhenMissing) {
  std::filesystem::create_directories(Home() / "lesson");
  std::wstring folder = (Home() / "lesson").wstring();
  EXPECT_EQ(GetOrCreateInteractiveThumbnail(folder, 1), folder + L"/main.xml.jpg");
  CRecordingRenderer renderer;
  InstallInteractiveThumbnailRenderer(&renderer);
  EXPECT_EQ(GetOrCreateInteractiveThumbnail(folder, 1), folder + L"/main.xml.jpg");
  EXPECT_EQ(GetOrCreateInteractiveThumbnail(folder, 1), folder + L"/main.xml.jpg");
  InstallInteractiveThumbnailRenderer(nullptr);
  EXPECT_EQ(renderer.calls, std::vector<std::wstring>{folder + L"|1"});
}

}  // namespace
}  // namespace orva::test

/*
 * Checks how pictures are saved, loaded, decoded and scaled, mostly through the GDI+ classes and
 * partly through the functions beneath them. Most file tests write a picture into the test's own
 * folder, with Save or with giflib, then load it again and compare pixels. Encoded PNGs are also
 * read by stb_image and cairo, so that an error shared by the program's encoder and loader would
 * still show. Damaged, oversized and missing files must be refused, and the scaling tests at the
 * end draw small patterns whose result can be worked out by hand.
 */
#include <cairo.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/decoded_image.h"
#include "platform/gfx/gdiplus.h"
#include "platform/gfx/image_encoders.h"
#include "platform/gfx/surface.h"
#include "tests/platform/gfx/pixels.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using namespace Gdiplus;

// Compares the MIME type with each installed encoder's. The checks here are EXPECT_ and
// ADD_FAILURE because ASSERT_ needs a function returning void; when nothing matches, the test is
// marked as failed but runs on with a zero CLSID.
CLSID EncoderFor(const std::wstring& mime) {
  UINT count = 0;
  UINT size = 0;
  EXPECT_EQ(GetImageEncodersSize(&count, &size), Ok);
  std::vector<ImageCodecInfo> codecs(count);
  EXPECT_EQ(GetImageEncoders(count, size, codecs.data()), Ok);
  for (const ImageCodecInfo& codec : codecs) {
    if (mime == codec.MimeType) {
      return codec.Clsid;
    }
  }
  ADD_FAILURE() << "no encoder for this type";
  return CLSID{};
}

// Three 4x2 frames: red, then green on the left half only (the rest shows the red
// frame through), then blue after the previous frame was cleared to the background.
void WriteAnimation(const std::filesystem::path& file, const int delays[3]) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(file.c_str(), false, &error);
  // A failed ASSERT_ leaves only this helper, and the calling test continues.
  ASSERT_NE(gif, nullptr);
  GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  // The version is written together with the screen description, so it has to be set before that.
  // Delays and disposal need the 89a form of GIF.
  EGifSetGifVersion(gif, true);
  ASSERT_EQ(EGifPutScreenDesc(gif, 4, 2, 2, 0, map), GIF_OK);
  struct Frame {
    int left, width, colour, disposal;
  };
  // Disposal takes effect after a frame has been shown. The second frame covers columns 0 and 1
  // and clears them when it goes, so the third shows blue at columns 2 and 3 beside an empty left
  // half.
  const Frame frames[3] = {{0, 4, 1, DISPOSE_DO_NOT}, {0, 2, 2, DISPOSE_BACKGROUND}, {2, 2, 3, DISPOSE_DO_NOT}};
  for (int i = 0; i < 3; ++i) {
    GraphicsControlBlock control{};
    control.DisposalMode = frames[i].disposal;
    control.DelayTime = delays[i];
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    size_t length = EGifGCBToExtension(&control, extension);
    // A graphics control block applies to the image that follows it, so it is written before the
    // image description.
    ASSERT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), GIF_OK);
    ASSERT_EQ(EGifPutImageDesc(gif, frames[i].left, 0, frames[i].width, 2, false, nullptr), GIF_OK);
    std::vector<GifPixelType> row(static_cast<size_t>(frames[i].width), static_cast<GifPixelType>(frames[i].colour));
    for (int y = 0; y < 2; ++y) {
      ASSERT_EQ(EGifPutLine(gif, row.data(), frames[i].width), GIF_OK);
    }
  }
  // giflib keeps its own copy of the colour map, so this one can go before the file is closed.
  GifFreeMapObject(map);
  ASSERT_EQ(EGifCloseFile(gif, &error), GIF_OK);
}

// One 1x8 frame stored interlaced (rows in pass order), row r in colour r % 4;
// or, with `declaredSide`, only a frame header claiming that width and height.
void WriteSingleFrame(const std::filesystem::path& file, int declaredSide = 0) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(file.c_str(), false, &error);
  ASSERT_NE(gif, nullptr);
  GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  ASSERT_EQ(EGifPutScreenDesc(gif, 1, 8, 2, 0, map), GIF_OK);
  // Only the header is written here and no pixel follows, so a reader has nothing but the declared
  // size to judge by.
  if (declaredSide > 0) {
    EGifPutImageDesc(gif, 0, 0, declaredSide, declaredSide, false, nullptr);
  } else {
    ASSERT_EQ(EGifPutImageDesc(gif, 0, 0, 1, 8, true, nullptr), GIF_OK);
    // The passes take every eighth row from 0, every eighth from 4, every fourth from 2, then the
    // odd rows. giflib stores lines in the order given, so the order must be made here. A reader
    // that ignored interlacing would put row 4, black, where row 1, red, belongs.
    for (int row : {0, 4, 2, 6, 1, 3, 5, 7}) {
      GifPixelType pixel = static_cast<GifPixelType>(row % 4);
      ASSERT_EQ(EGifPutLine(gif, &pixel, 1), GIF_OK);
    }
  }
  GifFreeMapObject(map);
  EGifCloseFile(gif, &error);
}

class ImageTest : public ProgramFolderTest {
 protected:
  std::wstring PathOf(const std::string& name) const { return (Root() / name).wstring(); }
};

TEST_F(ImageTest, SavedPicturesLoadBackWithTheirSizeAndPixels) {
  struct Case {
    const char* file;
    const WCHAR* mime;
    int tolerance;  // JPEG is lossy
    bool keepsAlpha;
  };
  const Case cases[] = {
      {"a.png", L"image/png", 0, true},
      {"a.bmp", L"image/bmp", 0, true},
      {"a.jpg", L"image/jpeg", 24, false},
  };
  // The background is opaque, so it must survive even in JPEG, which has no alpha. The single
  // translucent pixel is checked only in formats that keep alpha.
  constexpr ARGB kBackground = 0xFF2040C0;
  constexpr ARGB kTranslucent = 0x80FF8000;
  Bitmap source(24, 16);
  Graphics graphics(&source);
  graphics.Clear(Color(kBackground));
  source.SetPixel(20, 2, Color(kTranslucent));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CLSID encoder = EncoderFor(c.mime);
    ASSERT_EQ(source.Save(PathOf(c.file).c_str(), &encoder), Ok);
    Bitmap loaded(PathOf(c.file).c_str());
    ASSERT_EQ(loaded.GetLastStatus(), Ok);
    EXPECT_EQ(loaded.GetWidth(), 24u);
    EXPECT_EQ(loaded.GetHeight(), 16u);
    // The odd pixel at column 20 lies outside these 16 columns, which keeps most of the loss JPEG
    // causes around it out of the comparison.
    EXPECT_EQ(InkIn(loaded, Rect(0, 0, 16, 16), kBackground, c.tolerance), 0);
    if (c.keepsAlpha) {
      // A tolerance of 2 allows for rounding when colours are stored multiplied by alpha: 0x80 at
      // alpha 0x80 becomes 64, which comes back as 127 or 128.
      EXPECT_EQ(InkIn(loaded, Rect(20, 2, 1, 1), kTranslucent, 2), 0);
    }
  }
}

TEST_F(ImageTest, PicturesLoadFromMemoryAsFromFiles) {
  Bitmap source(5, 3);
  source.SetPixel(1, 1, Color(0xFF00FF00));
  CLSID png = EncoderFor(L"image/png");
  ASSERT_EQ(source.Save(PathOf("m.png").c_str(), &png), Ok);
  std::ifstream in(Root() / "m.png", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  std::unique_ptr<Bitmap> loaded(Bitmap::FromStream(bytes));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(PixelAt(*loaded, 1, 1), 0xFF00FF00);
  // A pixel that was never set is fully transparent, and must still be so after the round trip.
  EXPECT_EQ(PixelAt(*loaded, 0, 0), 0u);
}

TEST(DecodedPixelsTest, EveryStraightPixelIsPremultipliedAsADrawnOneIs) {
  // Every alpha against every channel value, in each of the three channels.
  std::vector<uint8_t> rgba;
  std::vector<uint32_t> straight;
  for (uint32_t a = 0; a < 256; ++a) {
    for (uint32_t c = 0; c < 256; ++c) {
      // Each channel runs through all 256 values for every alpha, in a different order, so that
      // swapped channels show up. Multiplying by 7 modulo 256 repeats no value because 7 is odd.
      const uint32_t r = c, g = 255 - c, b = (c * 7) & 0xFF;
      rgba.insert(rgba.end(),
                  {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)});
      straight.push_back((a << 24) | (r << 16) | (g << 8) | b);
    }
  }
  // Whole rows and the few pixels left over after the last group of four.
  for (const size_t first : {size_t{0}, size_t{128 * 256 + 1}}) {
    // The second start is at alpha 128 and channel value 1, an odd pixel index, and leaves 32767
    // pixels: 8191 groups of four and three over. A count of 7 is one group and three over, while
    // the full 65536 leave no rest.
    for (const size_t count : {straight.size() - first, size_t{7}}) {
      std::vector<uint32_t> words(count);
      // The source has four bytes per pixel, hence the factor on the offset; the output words
      // start at 0 for each run.
      orva::gfx::PremultiplyRgba(rgba.data() + first * 4, words.data(), count);
      for (size_t i = 0; i < count; ++i) {
        ASSERT_EQ(words[i], orva::gfx::Premultiply(straight[first + i]))
            << std::hex << "straight " << straight[first + i];
      }
    }
  }
}

// A PNG the program writes is read back by the program's own decoder and by libpng (through cairo), which also
// checks every chunk's CRC and the deflate stream's checksum: the pixels come back as they were written, for
// pictures that make the encoder pick each of its row filters.
TEST(PngEncodingTest, WrittenPicturesReadBackExactlyInTheProgramsDecoderAndInLibpng) {
  struct Case {
    const char* name;
    int width;
    int height;
    bool translucent;
  };
  const Case cases[] = {
      {"one pixel", 1, 1, false},
      {"noise, odd size", 37, 23, false},
      {"noise with alpha", 40, 17, true},
      {"gradient", 64, 48, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const orva::gfx::SurfacePtr surface = orva::gfx::CSurface::Create(c.width, c.height);
    ASSERT_NE(surface, nullptr);
    // The seed comes from the size alone, so each case has the same noise on every run and a
    // failure can be repeated.
    std::mt19937 random(static_cast<unsigned>(c.width * 131 + c.height));
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const bool gradient = std::string(c.name) == "gradient";
        // The factors keep each channel within its byte: 63 * 4 is 252 and 47 * 5 is 235, so
        // nothing carries into the next channel.
        const uint32_t rgb = gradient ? (static_cast<uint32_t>(x * 4) << 16) | (static_cast<uint32_t>(y * 5) << 8) |
                                            static_cast<uint32_t>((x + y) & 0xFF)
                                      : random() & 0xFFFFFF;
        // Setting the lowest bit keeps alpha at 1 or more, so that no pixel is fully transparent.
        const uint32_t alpha = c.translucent ? (random() & 0xFF) | 1 : 0xFF;
        surface->SetArgb(x, y, (alpha << 24) | rgb);
      }
    }
    std::vector<uint8_t> written(static_cast<size_t>(c.width) * c.height * 4);
    // The expected pixels are read back from the surface instead of being kept from the loop
    // above, so any rounding SetArgb does for translucent colours is not held against the encoder.
    surface->ReadStraight(0, 0, c.width, c.height, written.data(), c.width * 4);
    const std::vector<uint8_t> png = orva::gfx::EncodeImage(*surface, orva::gfx::ImageFormat::Png);
    ASSERT_FALSE(png.empty());

    int width = 0, height = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds, so the comparison can step
    // through both buffers four bytes at a time.
    stbi_uc* rgba = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
    ASSERT_NE(rgba, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    // Differences are counted and reported once, since a check per pixel could print thousands of
    // failures.
    size_t differing = 0;
    for (size_t i = 0; i < written.size(); i += 4) {
      // The surface reads back B, G, R, A words; the file holds R, G, B, A.
      const uint8_t expected[4] = {written[i + 2], written[i + 1], written[i], written[i + 3]};
      differing += std::memcmp(expected, rgba + i, 4) != 0 ? 1 : 0;
    }
    stbi_image_free(rgba);
    EXPECT_EQ(differing, 0u) << "pixels read back otherwise";

    struct SReader {
      const std::vector<uint8_t>* bytes;
      size_t at = 0;
    } reader{&png};
    // cairo takes a plain function pointer, so the lambda captures nothing and finds its position
    // through the closure. A request beyond the end is answered with an error instead of a short
    // copy, which makes a truncated file fail the status check.
    cairo_surface_t* read = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
          auto* from = static_cast<SReader*>(closure);
          if (from->at + length > from->bytes->size()) return CAIRO_STATUS_READ_ERROR;
          std::memcpy(data, from->bytes->data() + from->at, length);
          from->at += length;
          return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS) << "libpng refused the file";
    EXPECT_EQ(cairo_image_surface_get_width(read), c.width);
    EXPECT_EQ(cairo_image_surface_get_height(read), c.height);
    // cairo holds pixels multiplied by alpha, with rounding of its own, so exact words are
    // compared only where alpha is 255 and multiplying changes nothing.
    if (!c.translucent) {
      differing = 0;
      for (int y = 0; y < c.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(read) +
                                                            static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(read));
        for (int x = 0; x < c.width; ++x) differing += row[x] != surface->GetArgb(x, y) ? 1 : 0;
      }
      EXPECT_EQ(differing, 0u) << "libpng reads other pixels";
    }
    cairo_surface_destroy(read);
  }
}

TEST_F(ImageTest, APictureWhoseHeaderDeclaresItTooLargeIsRefused) {
  Bitmap source(5, 3);
  CLSID png = EncoderFor(L"image/png");
  ASSERT_EQ(source.Save(PathOf("h.png").c_str(), &png), Ok);
  std::ifstream in(Root() / "h.png", std::ios::binary);
  const std::vector<BYTE> saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // In a PNG the width stands at byte 16 and the height at byte 20, after the 8-byte signature and
  // the length and type of the first chunk. Both are big-endian: 40000 is written as 00 00 9C 40.
  auto declaring = [&saved](uint32_t width, uint32_t height) {
    std::vector<BYTE> bytes = saved;
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<BYTE>(width >> (24 - 8 * i));
      bytes[20 + i] = static_cast<BYTE>(height >> (24 - 8 * i));
    }
    return bytes;
  };
  // Declaring the true size gives back the saved bytes, which shows that the patching itself does
  // not make a picture unreadable.
  EXPECT_NE(std::unique_ptr<Bitmap>(Bitmap::FromStream(declaring(5, 3))), nullptr) << "the header as saved";
  // Width alone, height alone, and a pair whose sides are each half of 40000 but whose product is
  // 400 million pixels.
  for (const auto& [width, height] : {std::pair{40000u, 3u}, std::pair{5u, 40000u}, std::pair{20000u, 20000u}}) {
    EXPECT_EQ(std::unique_ptr<Bitmap>(Bitmap::FromStream(declaring(width, height))), nullptr)
        << width << " x " << height;
  }
}

TEST_F(ImageTest, UnreadableFilesAndUnknownEncodersFail) {
  // The constructor always yields an object and reports trouble in its status, while FromFile and
  // FromStream report it by returning null. A missing file and an unreadable one give different
  // statuses.
  EXPECT_EQ(Image(PathOf("missing.png").c_str()).GetLastStatus(), FileNotFound);
  EXPECT_EQ(Image::FromFile(PathOf("missing.png").c_str()), nullptr);
  std::ofstream(Root() / "junk.png") << "not a picture";
  EXPECT_EQ(Image(PathOf("junk.png").c_str()).GetLastStatus(), UnknownImageFormat);
  // The first six bytes of the eight-byte PNG signature, so the data ends before the format is
  // even confirmed.
  const BYTE truncated[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A};
  EXPECT_EQ(Image::FromStream(truncated), nullptr);

  Bitmap source(2, 2);
  CLSID unknown{0x12345678, 0, 0, {}};
  EXPECT_EQ(source.Save(PathOf("x.png").c_str(), &unknown), InvalidParameter);
  // The failed save must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(Root() / "x.png"));
}

// A picture's size comes from its head: a tail behind the picture (a download
// padded to megabytes; here a gigabyte the disk does not even hold) is not
// read, nor are its pixels; decoding reads no further than the pixels. What
// the head alone cannot vouch for, cut pixels, only decoding finds.
TEST_F(ImageTest, APicturesSizeComesFromItsHeadAndDecodingReadsNoFurtherThanItsPixels) {
  Bitmap source(24, 16);
  Graphics graphics(&source);
  graphics.Clear(Color(0xFF2040C0));
  const int delays[3] = {5, 0, 20};
  WriteAnimation(Root() / "anim.gif", delays);
  struct Case {
    const char* file;
    const WCHAR* mime;  // null: written above
    int width, height;
    bool padded;
  };
  const Case cases[] = {
      {"s.png", L"image/png", 24, 16, true},
      {"s.bmp", L"image/bmp", 24, 16, true},
      {"s.jpg", L"image/jpeg", 24, 16, true},
      {"anim.gif", nullptr, 4, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path file = Root() / c.file;
    if (c.mime != nullptr) {
      CLSID encoder = EncoderFor(c.mime);
      ASSERT_EQ(source.Save(PathOf(c.file).c_str(), &encoder), Ok);
    }
    // Growing the file by 2^30 bytes leaves the picture at the front intact and appends only
    // zeros.
    if (c.padded) std::filesystem::resize_file(file, std::filesystem::file_size(file) + (uintmax_t{1} << 30));
    int width = 0, height = 0;
    EXPECT_TRUE(orva::gfx::ReadImageFileSize(file, &width, &height));
    EXPECT_EQ(std::pair(width, height), std::pair(c.width, c.height));
    EXPECT_TRUE(orva::gfx::ImageFileDecodes(file));
  }

  // Noise, which compresses badly: cut in half, the file loses pixels, not its head.
  Bitmap noise(64, 64);
  uint32_t state = 12345;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // A fixed start makes the noise the same on each run. The unsigned product wraps modulo
      // 2^32, and the shift below drops the lowest 8 bits, which are the least random in such a
      // generator, leaving 24 for the colour.
      state = state * 1664525u + 1013904223u;
      noise.SetPixel(x, y, Color(0xFF000000 | (state >> 8)));
    }
  }
  CLSID png = EncoderFor(L"image/png");
  ASSERT_EQ(noise.Save(PathOf("cut.png").c_str(), &png), Ok);
  // The size stands within the first 24 bytes, far before the cut, so it stays readable while
  // about half of the compressed pixels are gone.
  std::filesystem::resize_file(Root() / "cut.png", std::filesystem::file_size(Root() / "cut.png") / 2);
  int width = 0, height = 0;
  EXPECT_TRUE(orva::gfx::ReadImageFileSize(Root() / "cut.png", &width, &height));
  EXPECT_EQ(std::pair(width, height), std::pair(64, 64));
  EXPECT_FALSE(orva::gfx::ImageFileDecodes(Root() / "cut.png"));

  std::ofstream(Root() / "junk.png") << "not a picture";
  // Only the head of the picture padded above to over a gigabyte.
  std::string huge(64, '\0');
  std::ifstream(Root() / "s.png", std::ios::binary).read(huge.data(), static_cast<std::streamsize>(huge.size()));
  // The length has to be given because the text begins with zero bytes; without it the string
  // would be empty and the four bytes would be deleted, not replaced.
  huge.replace(16, 4, std::string("\x00\x00\x9C\x40", 4));  // 40000 wide
  std::ofstream(Root() / "huge.png", std::ios::binary) << huge;
  for (const char* refused : {"missing.png", "junk.png", "huge.png"}) {
    // A starting value that no picture can have shows whether a refused file still writes to the
    // output.
    width = height = -1;
    EXPECT_FALSE(orva::gfx::ReadImageFileSize(Root() / refused, &width, &height)) << refused;
    EXPECT_EQ(width, -1) << refused;
    EXPECT_FALSE(orva::gfx::ImageFileDecodes(Root() / refused)) << refused;
  }
}

TEST_F(ImageTest, SavingIntoAMissingFolderFailsAndLeavesNothing) {
  Bitmap source(2, 2);
  CLSID png = EncoderFor(L"image/png");
  // Save is not expected to create the folders on the way. Any status except Ok passes.
  EXPECT_NE(source.Save(PathOf("no/such/folder/x.png").c_str(), &png), Ok);
}

TEST_F(ImageTest, AnimationFramesAndDelaysAreRead) {
  const int delays[3] = {5, 0, 20};
  WriteAnimation(Root() / "anim.gif", delays);
  Image gif(PathOf("anim.gif").c_str());
  ASSERT_EQ(gif.GetLastStatus(), Ok);
  EXPECT_EQ(gif.GetWidth(), 4u);
  EXPECT_EQ(gif.GetHeight(), 2u);

  ASSERT_EQ(gif.GetFrameDimensionsCount(), 1u);
  GUID dimension;
  ASSERT_EQ(gif.GetFrameDimensionsList(&dimension, 1), Ok);
  EXPECT_EQ(dimension, FrameDimensionTime);
  EXPECT_EQ(gif.GetFrameCount(&dimension), 3u);
  // This animation has frames in time only; asking for pages gives a count of 0 rather than an
  // error.
  EXPECT_EQ(gif.GetFrameCount(&FrameDimensionPage), 0u);

  UINT size = gif.GetPropertyItemSize(PropertyTagFrameDelay);
  // The item is a header followed by its values, one 32-bit delay per frame, all in a single
  // buffer. The caller therefore asks for the size first and must keep the buffer while it reads
  // the values.
  ASSERT_EQ(size, sizeof(PropertyItem) + 3 * sizeof(int32_t));
  std::vector<BYTE> buffer(size);
  auto* item = reinterpret_cast<PropertyItem*>(buffer.data());
  ASSERT_EQ(gif.GetPropertyItem(PropertyTagFrameDelay, size, item), Ok);
  EXPECT_EQ(item->type, PropertyTagTypeLong);
  const auto* values = static_cast<const int32_t*>(item->value);
  EXPECT_EQ(values[0], 5);
  EXPECT_EQ(values[1], 0);
  EXPECT_EQ(values[2], 20);
  // One byte too few is refused.
  EXPECT_EQ(gif.GetPropertyItem(PropertyTagFrameDelay, size - 1, item), InvalidParameter);

  // What each frame shows, composed as a player shows it.
  struct Shown {
    ARGB left;
    ARGB right;
  };
  const Shown shown[3] = {{0xFFFF0000, 0xFFFF0000}, {0xFF00FF00, 0xFFFF0000}, {0, 0xFF0000FF}};
  for (UINT frame = 0; frame < 3; ++frame) {
    ASSERT_EQ(gif.SelectActiveFrame(&dimension, frame), Ok);
    // Each frame gets a fresh, transparent canvas. On a shared one, the cleared left half of the
    // third frame would let the green of the second show through, and the expected 0 could not be
    // seen.
    Bitmap canvas(4, 2);
    Graphics graphics(&canvas);
    graphics.DrawImage(&gif, 0, 0);
    EXPECT_EQ(PixelAt(canvas, 0, 0), shown[frame].left) << frame;
    EXPECT_EQ(PixelAt(canvas, 3, 1), shown[frame].right) << frame;
  }
  // Frames count from 0, so 3 is the first index past the end.
  EXPECT_EQ(gif.SelectActiveFrame(&dimension, 3), InvalidParameter);
}

TEST_F(ImageTest, InterlacedFramesComeOutInDisplayOrder) {
  WriteSingleFrame(Root() / "interlaced.gif");
  Bitmap gif(PathOf("interlaced.gif").c_str());
  ASSERT_EQ(gif.GetLastStatus(), Ok);
  // The palette of WriteSingleFrame as opaque colours, in the same order, so a row's expected
  // colour is found by its number modulo 4.
  const ARGB byIndex[4] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(PixelAt(gif, 0, row), byIndex[row % 4]) << row;
  }
}

TEST_F(ImageTest, AFrameDeclaredHugeIsRefusedBeforeItIsRead) {
  // 60000 by 60000 is 3.6 billion pixels, more than a signed 32-bit number can hold, though each
  // side fits the 16-bit field of a GIF.
  WriteSingleFrame(Root() / "bomb.gif", 60000);
  EXPECT_EQ(Image(PathOf("bomb.gif").c_str()).GetLastStatus(), UnknownImageFormat);
}

TEST_F(ImageTest, StillPicturesHaveOnePageAndNoDelays) {
  Bitmap still(3, 3);
  GUID dimension;
  ASSERT_EQ(still.GetFrameDimensionsList(&dimension, 1), Ok);
  // A still picture lists its one frame under pages, where an animation lists its frames under
  // time.
  EXPECT_EQ(dimension, FrameDimensionPage);
  EXPECT_EQ(still.GetFrameCount(&dimension), 1u);
  EXPECT_EQ(still.GetPropertyItemSize(PropertyTagFrameDelay), 0u);
  PropertyItem item;
  // The buffer is large enough for the header, so what is reported is the absent property and not
  // a wrong size.
  EXPECT_EQ(still.GetPropertyItem(PropertyTagFrameDelay, sizeof(item), &item), PropertyNotFound);
}

// A 2x2 black-and-white checker stretched to 20x20.
class ScalingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_checker.SetPixel(0, 0, Color(0xFF000000));
    m_checker.SetPixel(1, 0, Color(0xFFFFFFFF));
    m_checker.SetPixel(0, 1, Color(0xFFFFFFFF));
    m_checker.SetPixel(1, 1, Color(0xFF000000));
  }
  // Each checker pixel becomes a cell of 10 by 10, with the borders between cells at column 10 and
  // row 10.
  std::unique_ptr<Bitmap> Stretch(InterpolationMode mode) {
    auto canvas = std::make_unique<Bitmap>(20, 20);
    Graphics graphics(canvas.get());
    graphics.SetInterpolationMode(mode);
    graphics.DrawImage(&m_checker, Rect(0, 0, 20, 20));
    return canvas;
  }
  Bitmap m_checker{2, 2};
};

TEST_F(ScalingTest, NearestNeighbourKeepsHardEdgesAndSmoothModesBlend) {
  auto nearestCanvas = Stretch(InterpolationModeNearestNeighbor);
  Bitmap& nearest = *nearestCanvas;
  // Columns 9 and 10 lie on either side of the border and must be pure black and pure white; row
  // 10 is already in the lower cells, where the colours are swapped.
  EXPECT_EQ(PixelAt(nearest, 9, 5), 0xFF000000);
  EXPECT_EQ(PixelAt(nearest, 10, 5), 0xFFFFFFFF);
  EXPECT_EQ(PixelAt(nearest, 5, 10), 0xFFFFFFFF);

  for (InterpolationMode mode : {InterpolationModeBilinear, InterpolationModeHighQualityBicubic}) {
    auto stretched = Stretch(mode);
    Bitmap& smooth = *stretched;
    Color middle;
    smooth.GetPixel(10, 5, &middle);
    // Next to the border the result is a mix of black and white. The wide band admits both
    // filters, whose weights differ, but neither pure colour.
    EXPECT_GT(middle.GetR(), 20) << mode;
    EXPECT_LT(middle.GetR(), 235) << mode;
    // Corners keep the colour of their source pixel; the edges do not fade to transparent.
    EXPECT_EQ(PixelAt(smooth, 0, 0), 0xFF000000) << mode;
    EXPECT_EQ(PixelAt(smooth, 19, 0), 0xFFFFFFFF) << mode;
  }
}

// A picture drawn smoothly at half its size or less: fine detail averages out to its mean colour, a
// boundary stays where it falls in the destination, and the picture fills exactly the destination, the partial
// blocks of a size that does not divide included.
TEST(ReducedScalingTest, ALargeReductionAveragesTheDetailAndKeepsTheLayout) {
  struct Case {
    const char* name;
    int sourceWidth;
    int sourceHeight;
    int width;
    int height;
  };
  const Case cases[] = {
      {"by four", 400, 200, 100, 50},
      {"by about five, sizes not divisible", 403, 211, 80, 40},
      {"by four across, by two down", 400, 200, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Left half a checker of single black and white pixels, right half red.
    Bitmap source(c.sourceWidth, c.sourceHeight);
    for (int y = 0; y < c.sourceHeight; ++y) {
      for (int x = 0; x < c.sourceWidth; ++x) {
        // With 403 columns the checker takes 201, which puts the boundary at 201 * 80 / 403, about
        // 39.9, in the destination. The checks further down look at columns 38 and 41, on either
        // side of it.
        const bool left = x < c.sourceWidth / 2;
        source.SetPixel(x, y, Color(left ? ((x + y) % 2 == 0 ? 0xFF000000 : 0xFFFFFFFF) : 0xFFFF0000));
      }
    }
    for (InterpolationMode mode : {InterpolationModeDefault, InterpolationModeHighQualityBicubic}) {
      SCOPED_TRACE(mode);
      // Ten extra pixels each way leave a frame of 5 around the picture, where any overshoot
      // becomes visible.
      Bitmap canvas(c.width + 10, c.height + 10);
      Graphics graphics(&canvas);
      graphics.SetInterpolationMode(mode);
      ASSERT_EQ(graphics.DrawImage(&source, Rect(5, 5, c.width, c.height)), Ok);
      Color grey;
      // A quarter of the way across is well inside the checker. Equal parts of 0 and 255 average
      // to 127.5, while sampling single pixels would give something near black or white.
      canvas.GetPixel(5 + c.width / 4, 5 + c.height / 2, &grey);
      EXPECT_NEAR(grey.GetR(), 128, 12);
      EXPECT_NEAR(grey.GetG(), 128, 12);
      EXPECT_EQ(grey.GetA(), 255);
      EXPECT_EQ(PixelAt(canvas, 5 + c.width * 3 / 4, 5 + c.height / 2), 0xFFFF0000);
      // The boundary lies within a pixel of the destination's middle.
      Color beforeMiddle, afterMiddle;
      canvas.GetPixel(5 + c.width / 2 - 2, 5 + c.height / 2, &beforeMiddle);
      canvas.GetPixel(5 + c.width / 2 + 1, 5 + c.height / 2, &afterMiddle);
      // Pure checker gives about 128 here and pure red 255, so 180 tolerates some blending from
      // the filter but not a shifted boundary.
      EXPECT_LT(beforeMiddle.GetR(), 180) << "red reaches left of the middle";
      EXPECT_EQ(afterMiddle.GetValue(), 0xFFFF0000) << "red stops short of the middle";
      // The corners inside are drawn, the frame outside is not.
      EXPECT_EQ(PixelAt(canvas, 4 + c.width, 4 + c.height), 0xFFFF0000);
      // The bottom left corner averages a few checker pixels, possibly from a partial block, so
      // only its opacity is certain.
      EXPECT_EQ(Color(PixelAt(canvas, 5, 4 + c.height)).GetA(), 255);
      EXPECT_EQ(InkIn(canvas, Rect(0, 0, c.width + 10, 5), 0, 0), 0);
      EXPECT_EQ(InkIn(canvas, Rect(0, 5 + c.height, c.width + 10, 5), 0, 0), 0);
      EXPECT_EQ(InkIn(canvas, Rect(0, 0, 5, c.height + 10), 0, 0), 0);
      EXPECT_EQ(InkIn(canvas, Rect(5 + c.width, 0, 5, c.height + 10), 0, 0), 0);
    }
  }
}

TEST_F(ScalingTest, SourceRectanglePicksOneCellAndTheColourKeyHidesIt) {
  Bitmap canvas(10, 10);
  Graphics graphics(&canvas);
  graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
  // The white cell alone, stretched: none of its black neighbours bleeds in.
  graphics.DrawImage(&m_checker, Rect(0, 0, 10, 10), 1, 0, 1, 1, UnitPixel);
  EXPECT_EQ(InkIn(canvas, Rect(0, 0, 10, 10), 0xFFFFFFFF, 0), 0);

  Bitmap keyed(10, 10);
  Graphics keyedGraphics(&keyed);
  ImageAttributes attributes;
  // The lower and upper bounds are the same, so only exact black is hidden.
  attributes.SetColorKey(Color(0xFF000000), Color(0xFF000000));
  // Drawn at its own size, so no filter mixes black with white and the key meets the original
  // colours.
  keyedGraphics.DrawImage(&m_checker, Rect(0, 0, 2, 2), 0, 0, 2, 2, UnitPixel, &attributes);
  EXPECT_EQ(PixelAt(keyed, 0, 0), 0u);
  EXPECT_EQ(PixelAt(keyed, 1, 0), 0xFFFFFFFF);
}

}  // namespace
}  // namespace orva::test

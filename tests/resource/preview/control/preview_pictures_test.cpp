// The picture work the previews share, on real files: GIF sniffing, the
// scaled copies in the temporary folder, and the zoom and pan arithmetic.
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/image/image_helpers.h"
#include "platform/dui/render_engine.h"
#include "platform/win/temp_path.h"
#include "resource/preview/control/preview_pictures.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// Builds small JPEG, PNG and GIF files in a folder of the test's own and checks what the shared
// picture helpers make of them. SetUp points TMPDIR into that folder before asking for the
// temporary path, so the copies made by a test are the only ones Copies can find. Write, Picture
// and Gif produce the inputs; Copies and SizeOf inspect the results. The zoom and pan test is
// plain arithmetic and needs no files.
class PreviewPicturesTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_temp = Root() / "tmp";
    std::filesystem::create_directories(m_temp);
    // Must come before GetTempPath, whose answer depends on it; the final 1 replaces a value
    // already set.
    setenv("TMPDIR", m_temp.c_str(), 1);
    wchar_t folder[520] = {};
    ASSERT_NE(GetTempPath(520, folder), 0u);
    m_copies = std::filesystem::path(folder);
  }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = Root() / name;
    // The stream is a temporary, so the file is flushed and closed before the path is returned. An
    // existing file of that name is overwritten.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  std::filesystem::path Picture(const std::string& name, int width, int height, bool png) {
    // Three bytes a pixel, all of one grey.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3, 0x60);
    std::string bytes;
    // The lambda captures nothing, so it converts to the plain function pointer stb expects; the
    // string to fill travels through the void pointer.
    auto append = [](void* into, void* data, int size) {
      static_cast<std::string*>(into)->append(static_cast<char*>(data), size);
    };
    png ? stbi_write_png_to_func(append, &bytes, width, height, 3, pixels.data(), width * 3)
        : stbi_write_jpg_to_func(append, &bytes, width, height, 3, pixels.data(), 90);
    return Write(name, bytes);
  }
  std::filesystem::path Gif(const std::string& name, int width, int height) {
    const std::filesystem::path file = Root() / name;
    int error = 0;
    GifFileType* gif = EGifOpenFileName(file.c_str(), false, &error);
    GifColorType colours[2] = {{90, 90, 90}, {200, 200, 200}};
    // giflib takes colour maps only in powers of two, so two entries are the smallest that leave a
    // choice of index.
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifPutScreenDesc(gif, width, height, 1, 0, map);
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    std::vector<GifPixelType> row(static_cast<size_t>(width), 1);
    for (int y = 0; y < height; ++y) EGifPutLine(gif, row.data(), width);
    GifFreeMapObject(map);
    EGifCloseFile(gif, &error);
    return file;
  }
  std::vector<std::filesystem::path> Copies() const {
    std::vector<std::filesystem::path> copies;
    // The iterator throws when the folder does not exist, so this is to be called before a test
    // removes it.
    for (const auto& entry : std::filesystem::directory_iterator(m_copies)) copies.push_back(entry.path());
    return copies;
  }
  static std::pair<int, int> SizeOf(const std::wstring& file) {
    const SIZE size = DuiLib::CRenderEngine::GetImageSize(file.c_str());
    return {size.cx, size.cy};
  }
  std::filesystem::path m_temp;
  std::filesystem::path m_copies;  // the program's temporary folder inside it
};

TEST_F(PreviewPicturesTest, AGifIsKnownByItsSixFirstBytes) {
  // The near misses are a wrong version digit, a signature one byte short and an empty file. Each
  // sample overwrites the one before it.
  const struct {
    std::string bytes;
    bool gif;
  } cases[] = {{"GIF89a....", true}, {"GIF87a", true}, {"GIF88a", false}, {"GIF89", false}, {"", false},
               {"\x89PNG\r\n", false}};
  for (const auto& sample : cases) {
    EXPECT_EQ(IsGifFile(Write("sample", sample.bytes).wstring()), sample.gif) << sample.bytes;
  }
  EXPECT_FALSE(IsGifFile((Root() / "missing.gif").wstring()));
}

TEST_F(PreviewPicturesTest, AGifShowsFromItsOwnFileBoundedByTheBoxAndALargerStillFromACopy) {
  // The smaller ratio decides and fractions are dropped: 600 x 200 in 400 x 300 gives 200 * 400 /
  // 600 = 133, and 300 x 1600 gives 300 * 300 / 1600 = 56. Pictures within the box keep their
  // size.
  const struct {
    const char* name;
    int width;
    int height;
    bool gif;
    SIZE shown;
    bool copied;
  } cases[] = {{"wide.gif", 800, 600, true, {400, 300}, false},   {"flat.gif", 600, 200, true, {400, 133}, false},
               {"tall.gif", 300, 1600, true, {56, 300}, false},   {"small.gif", 200, 100, true, {200, 100}, false},
               {"large.jpg", 1600, 900, false, {400, 225}, true}, {"small.jpg", 300, 200, false, {300, 200}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path =
        (c.gif ? Gif(c.name, c.width, c.height) : Picture(c.name, c.width, c.height, false)).wstring();
    const SFittedPicture fitted = FitPreviewPicture(path, 400, 300, L"image/jpeg");
    EXPECT_EQ(fitted.gif, c.gif);
    EXPECT_EQ(fitted.size.cx, c.shown.cx);
    EXPECT_EQ(fitted.size.cy, c.shown.cy);
    // A path other than the source's means that a scaled copy is shown.
    EXPECT_EQ(fitted.shown != path, c.copied);
  }
  const SFittedPicture unreadable = FitPreviewPicture(Write("broken.png", "\x89PNG\r\n").wstring(), 400, 300, nullptr);
  EXPECT_EQ(unreadable.size.cx, 0) << "nothing to draw";
}

TEST_F(PreviewPicturesTest, AScaledCopyIsMadeOncePerBoxAndKeepsThePngEncoding) {
  const std::wstring still = Picture("still.jpg", 2000, 1000, false).wstring();
  const std::wstring copy = MakeScreenImage(still, 1000, 1000, L"image/jpeg");
  ASSERT_FALSE(copy.empty());
  // 2000 x 1000 is halved to fit the box of 1000; the box of 500 below gives 500 x 250.
  EXPECT_EQ(SizeOf(copy), std::make_pair(1000, 500));
  EXPECT_EQ(std::filesystem::path(copy).extension(), ".jpg");
  // An equal path alone would not show reuse, since a copy could be rewritten under the same name;
  // the unchanged write time does.
  const auto written = std::filesystem::last_write_time(std::filesystem::path(copy));
  EXPECT_EQ(MakeScreenImage(still, 1000, 1000, L"image/jpeg"), copy) << "the same file, reused";
  EXPECT_EQ(std::filesystem::last_write_time(std::filesystem::path(copy)), written);
  const std::wstring other = MakeScreenImage(still, 500, 500, L"image/jpeg");
  EXPECT_NE(other, copy) << "another box gets a copy of its own";
  EXPECT_EQ(SizeOf(other), std::make_pair(500, 250));

  const std::wstring png = MakeScreenImage(Picture("still.png", 1000, 2000, true).wstring(), 500, 500, nullptr);
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(std::filesystem::path(png).extension(), ".png");
  EXPECT_TRUE(IsPngFile(png)) << "PNG content under a PNG name";
  // Two JPEG copies, one for each box, and one PNG.
  EXPECT_EQ(Copies().size(), 3u) << "no temporary left behind";
}

TEST_F(PreviewPicturesTest, NoCopyOfABrokenPictureOrIntoAnUnwritableFolder) {
  // An empty file, a JPEG that breaks off after its first bytes, and plain text.
  for (const std::string& bytes : {std::string(), std::string("\xFF\xD8\xFF\xE0 cut", 9), std::string("text")}) {
    EXPECT_EQ(MakeScreenImage(Write("broken.jpg", bytes).wstring(), 300, 300, L"image/jpeg"), L"");
  }
  EXPECT_EQ(MakeScreenImage((Root() / "missing.jpg").wstring(), 300, 300, L"image/jpeg"), L"");
  // Checked before the folder is removed below, as Copies needs it to exist.
  EXPECT_TRUE(Copies().empty());
  const std::wstring still = Picture("still.jpg", 800, 800, false).wstring();
  // The program's temporary folder cannot be made: a file stands in its place.
  std::filesystem::remove_all(m_copies);
  Write("in-the-way", "");
  // The temporary path ends in a separator, so parent_path gives the folder's own name without it,
  // and the file takes that name.
  std::filesystem::rename(Root() / "in-the-way", m_copies.parent_path());
  EXPECT_EQ(MakeScreenImage(still, 300, 300, L"image/jpeg"), L"") << "the caller shows the original";
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "screen_")) << "nothing written elsewhere";
}

TEST_F(PreviewPicturesTest, ZoomStepsAndPanLimits) {
  // Step 5 is the natural size. Above it the factor is the step less 4, so 10 gives 6; below it is
  // 1 / (6 - step), so 0 gives 1/6.
  const double factors[] = {1.0 / 6, 1.0 / 5, 1.0 / 4, 1.0 / 3, 1.0 / 2, 1, 2, 3, 4, 5, 6};
  for (int value = 0; value <= 10; ++value) EXPECT_DOUBLE_EQ(ZoomFactor(value), factors[value]) << value;
  const struct {
    int pictureLow, pictureHigh, delta, moved;
  } pans[] = {
      {-50, 150, 30, 30},   {-50, 150, 80, 50},    // right, then as far as the box's left edge
      {-50, 150, -30, -30}, {-50, 150, -90, -50},  // left, then as far as its right edge
      {10, 90, 20, 0},                             // a picture within the box does not move
  };
  for (const auto& pan : pans) {
    // The box runs from 0 to 100. A picture from -50 to 150 asked to move by 80 stops at 50, where
    // its low edge meets 0, so no gap opens beside it.
    EXPECT_EQ(PanOffset(0, 100, pan.pictureLow, pan.pictureHigh, pan.delta), pan.moved) << pan.delta;
  }
}

}  // namespace
}  // namespace orva::test

// The skin image cache: one slot and one read per name, null slots for missing
// files, and file-type icons written as PNG files with their alpha.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/skin/skin_image_cache.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/gdi.h"
#include "platform/win/utf8.h"
#include "tests/support/program_folder.h"

namespace {

// Each test starts with an empty skin folder of its own and a newly made cache, so no slot from an
// earlier test can answer a lookup. The tests then write, cut or remove files in that folder and
// check what the cache, the file loader and the icon helpers give back. Pictures go from a file
// into a slot, while icons go from a handle to a PNG file that is read again to compare its
// pixels.
class SkinImageCacheTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_folder = Root() / "Title";
    std::filesystem::create_directories(m_folder);
    SkinImageCache::DestroyInstance();
    SkinImageCache::GetInstance()->SetFolder(orva::win::FromUtf8(m_folder.string()) + L"/");
  }
  void TearDown() override {
    // Drops this test's slots and folder so that they do not carry over to the next user of the
    // cache.
    SkinImageCache::DestroyInstance();
    ProgramFolderTest::TearDown();
  }
  std::filesystem::path m_folder;
};

TEST_F(SkinImageCacheTest, TwoAsksShareOneSlotReadOnceAndMissingFilesGiveANullSlot) {
  std::filesystem::copy_file(std::filesystem::path(ORVA_SKINS_DIR) / "Title" / "close_hover.png",
                             m_folder / "close_hover.png");
  ImageSlot first = SkinImageCache::GetInstance()->GetImage(L"close_hover.png");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(*first, nullptr);
  EXPECT_EQ((*first)->GetWidth(), 30u);
  std::filesystem::remove(m_folder / "close_hover.png");  // a second read would now fail
  ImageSlot second = SkinImageCache::GetInstance()->GetImage(L"close_hover.png");
  // The slots are compared as pointers: the same name must give the very same slot, not just an
  // equal picture.
  EXPECT_EQ(second, first);
  EXPECT_NE(*second, nullptr);

  ImageSlot missing = SkinImageCache::GetInstance()->GetImage(L"nothing_here.png");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(*missing, nullptr);
  // A file that turns up after the first ask does not bring a new slot; the name keeps the one it
  // was given.
  std::ofstream(m_folder / "nothing_here.png") << "not a picture";
  EXPECT_EQ(SkinImageCache::GetInstance()->GetImage(L"nothing_here.png"), missing);
  EXPECT_EQ(*missing, nullptr);
  // This name is asked for the first time with its file in place, so the null comes from decoding
  // and not from a missing file.
  std::ofstream(m_folder / "broken.png") << "not a picture";
  EXPECT_EQ(*SkinImageCache::GetInstance()->GetImage(L"broken.png"), nullptr);
}

TEST_F(SkinImageCacheTest, AFileIsReadWholeAndAnythingButAWholePictureGivesNoBitmap) {
  const std::filesystem::path picture = std::filesystem::path(ORVA_SKINS_DIR) / "Title" / "window_bg.png";
  const auto size = std::filesystem::file_size(picture);
  std::filesystem::copy_file(picture, m_folder / "whole.png");
  std::filesystem::copy_file(picture, m_folder / "cut.png");
  // The first half stays intact, so a loader that looked only at the start of the file would take
  // it for a picture.
  std::filesystem::resize_file(m_folder / "cut.png", size / 2);
  std::ofstream(m_folder / "empty.png").close();
  // On Linux fopen can open a directory for reading and only the read itself fails, so this case
  // gets as far as the loader.
  std::filesystem::create_directories(m_folder / "folder.png");
  const struct {
    const char* name;
    bool picture;
  } cases[] = {{"whole.png", true}, {"cut.png", false}, {"empty.png", false}, {"folder.png", false}};
  for (const auto& c : cases) {
    FILE* file = std::fopen((m_folder / c.name).c_str(), "rb");
    ASSERT_NE(file, nullptr) << c.name;
    std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadBitmapFromFile(file));
    // The test closes the stream, so the loader must leave it open, and the bitmap must no longer
    // need it: its width is read afterwards.
    std::fclose(file);
    EXPECT_EQ(bitmap != nullptr, c.picture) << c.name;
    if (bitmap) {
      EXPECT_EQ(bitmap->GetWidth(), 64u) << "every byte was read";
    }
  }
}

TEST_F(SkinImageCacheTest, AThirtyTwoBitIconKeepsItsAlphaInTheSavedPng) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 16;
  // A negative height stores the rows from the top down, so the first 128 of the 256 pixels are
  // rows 0 to 7.
  info.bmiHeader.biHeight = -16;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* pixels = static_cast<uint32_t*>(bits);
  for (int i = 0; i < 256; ++i) pixels[i] = (i < 128) ? 0x80400000u : 0u;  // half: red at alpha 128, premultiplied
  ICONINFO icon{};
  icon.hbmColor = colour;
  HICON handle = CreateIconIndirect(&icon);
  // CreateIconIndirect copies the bitmap, so the icon does not need this one any longer.
  DeleteObject(colour);
  ASSERT_NE(handle, nullptr);
  std::filesystem::path out = Root() / "icon.png";
  ASSERT_TRUE(SaveImageAsPng(handle, orva::win::FromUtf8(out.string())));
  std::unique_ptr<Gdiplus::Bitmap> saved(Gdiplus::Bitmap::FromFile(orva::win::FromUtf8(out.string()).c_str()));
  ASSERT_EQ(saved->GetLastStatus(), Gdiplus::Ok);
  Gdiplus::Color opaqueHalf;
  Gdiplus::Color clearHalf;
  // With 16 pixels a row, (3, 2) is index 35, in the red half, and (3, 12) is index 195, in the
  // clear half.
  saved->GetPixel(3, 2, &opaqueHalf);
  saved->GetPixel(3, 12, &clearHalf);
  EXPECT_NEAR(opaqueHalf.GetA(), 128, 1);
  // The stored red is 0x40, or 64, already multiplied by alpha. Undone, that is 64 * 255 / 128 =
  // 127.5, so a value near 64 would mean the premultiplied colour was saved as it stood.
  EXPECT_NEAR(opaqueHalf.GetR(), 128, 2);
  EXPECT_EQ(clearHalf.GetA(), 0);
  DestroyIcon(handle);
  EXPECT_FALSE(SaveImageAsPng(nullptr, orva::win::FromUtf8(out.string())));
}

TEST_F(SkinImageCacheTest, FileTypeIconsComeFromTheIconThemeAndUnknownTypesHaveNone) {
  // The test creates none of these paths, so the answer has to come from the extension alone.
  HICON pdf = GetFileIconHandle(L"C:\\lessons\\week1.pdf");
  ASSERT_NE(pdf, nullptr);
  std::filesystem::path out = Root() / "pdf.png";
  EXPECT_TRUE(SaveImageAsPng(pdf, orva::win::FromUtf8(out.string())));
  EXPECT_GT(std::filesystem::file_size(out), 0u);
  DestroyIcon(pdf);
  EXPECT_EQ(GetFileIconHandle(L"C:\\lessons\\notes.zzqqxx"), nullptr);
  EXPECT_EQ(GetFileIconHandle(L"C:\\lessons\\no_extension"), nullptr);
}

}  // namespace

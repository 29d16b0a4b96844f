// An animated picture steps through its frames on its own timer, in a real
// window, drawing the frame it is on.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/dui/gif_anim_ui.h"
#include "tests/platform/dui/skin_window.h"
#include "tests/support/program_folder.h"

namespace {

// Two 4x4 frames, red then blue, 20 ms each.
void WriteTwoFrames(const std::filesystem::path& file) {
  int error = 0;
  // The false lets giflib overwrite a file already at that path.
  GifFileType* gif = EGifOpenFileName(file.c_str(), false, &error);
  ASSERT_NE(gif, nullptr);
  // The palette order matters: the loop variable below serves as both frame number and palette
  // index, so frame 0 is red and frame 1 is blue.
  GifColorType colours[2] = {{255, 0, 0}, {0, 0, 255}};
  ColorMapObject* map = GifMakeMapObject(2, colours);
  EGifSetGifVersion(gif, true);
  ASSERT_EQ(EGifPutScreenDesc(gif, 4, 4, 1, 0, map), GIF_OK);
  for (GifPixelType colour = 0; colour < 2; ++colour) {
    GraphicsControlBlock control{};
    // GIF delays count hundredths of a second, so 2 gives the 20 ms.
    control.DelayTime = 2;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    size_t length = EGifGCBToExtension(&control, extension);
    // A graphics control block applies to the image that follows it, so it has to be written
    // before that frame's descriptor.
    ASSERT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), GIF_OK);
    ASSERT_EQ(EGifPutImageDesc(gif, 0, 0, 4, 4, false, nullptr), GIF_OK);
    GifPixelType row[4] = {colour, colour, colour, colour};
    for (int y = 0; y < 4; ++y) ASSERT_EQ(EGifPutLine(gif, row, 4), GIF_OK);
  }
  GifFreeMapObject(map);
  ASSERT_EQ(EGifCloseFile(gif, &error), GIF_OK);
}

class GifAnimTest : public orva::test::ProgramFolderTest {};

TEST_F(GifAnimTest, FramesAdvanceOnTheTimerAndStopGoesBackToTheFirst) {
  std::filesystem::create_directories(Root() / "Skins");
  WriteTwoFrames(Root() / "Skins" / "loading.gif");
  {
    // The inner scope closes the stream, so the skin is wholly on disk before the window reads it.
    std::ofstream skin(Root() / "Skins" / "gif.xml");
    skin << "<Window size=\"40,40\"><GifAnim name=\"anim\" bkimage=\"loading.gif\"/></Window>";
  }
  orva::test::CSkinWindow window(L"gif.xml");
  DuiLib::CPaintManagerUI::SetResourcePath(Root().wstring().c_str());
  ASSERT_NE(window.Create(nullptr, L"Gif", DuiLib::UI_WNDSTYLE_DIALOG, 0, 0, 0, 40, 40), nullptr);
  auto* anim = static_cast<DuiLib::CGifAnimUI*>(window.Find(L"anim"));
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->GetFrameCount(), 2u);
  EXPECT_TRUE(anim->IsPlaying());
  // Frames advance only while messages are pumped, as the timer arrives through the queue.
  ASSERT_TRUE(orva::test::PumpUntil([&] { return anim->GetCurrentFrame() == 1; }));
  // Paused first, so that the frame cannot change again between the wait and the capture.
  anim->PauseGif();
  std::filesystem::path png = Root() / "frame.png";
  ASSERT_TRUE(window.GetPaintManager().CaptureToPng(png.wstring().c_str()));
  // Opaque blue, the second frame. The probe at 20,20 lies outside the picture's own 4x4 pixels,
  // so it also shows that the picture fills the larger control.
  EXPECT_EQ(orva::test::PixelOf(png, 20, 20), 0xFF0000FFu);
  anim->StopGif();
  EXPECT_EQ(anim->GetCurrentFrame(), 0u);
  // A new capture to the same path: the frame number alone would not show that the first frame is
  // drawn again.
  ASSERT_TRUE(window.GetPaintManager().CaptureToPng(png.wstring().c_str()));
  EXPECT_EQ(orva::test::PixelOf(png, 20, 20), 0xFFFF0000u);
  DestroyWindow(window);
}

}  // namespace

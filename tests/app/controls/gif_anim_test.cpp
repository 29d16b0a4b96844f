// An animated picture steps through its frames on its own timer, in a real
// window, each frame for its own delay, drawing the frame it is on.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <latch>
#include <thread>
#include <vector>

#include "app/controls/gif_anim_ui.h"
#include "app/controls/gif_frames.h"
#include "platform/dui/container_ui.h"
#include "platform/gfx/gdiplus.h"
#include "platform/win/message_queue.h"
#include "tests/app/controls/program_window.h"
#include "tests/support/program_folder.h"

namespace {

// 4x4 frames, red, blue, green ..., with the given delays in hundredths (-1: the frame declares none).
void WriteFrames(const std::filesystem::path& file, const std::vector<int>& delays) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(file.c_str(), false, &error);
  ASSERT_NE(gif, nullptr);
  GifColorType colours[4] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {0, 0, 0}};
  // The frames pass no palette of their own, so this one serves them all. It is this function's to
  // free once the screen descriptor is written.
  ColorMapObject* map = GifMakeMapObject(4, colours);
  // The version goes into the header that EGifPutScreenDesc writes, so it has to be chosen before
  // that call.
  EGifSetGifVersion(gif, true);
  ASSERT_EQ(EGifPutScreenDesc(gif, 4, 4, 2, 0, map), GIF_OK);
  for (size_t frame = 0; frame < delays.size(); ++frame) {
    // A delay of 0 still writes a control block that says zero, while -1 writes no block at all.
    // The delay test needs both kinds of frame.
    if (delays[frame] >= 0) {
      GraphicsControlBlock control{};
      control.DelayTime = delays[frame];
      // The struct starts zeroed, and a transparent index of 0 would make the red frames
      // see-through.
      control.TransparentColor = NO_TRANSPARENT_COLOR;
      GifByteType extension[4];
      size_t length = EGifGCBToExtension(&control, extension);
      // A graphics control block applies to the image that follows it, so it must precede the
      // image descriptor.
      ASSERT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), GIF_OK);
    }
    ASSERT_EQ(EGifPutImageDesc(gif, 0, 0, 4, 4, false, nullptr), GIF_OK);
    // Frames 0, 1 and 2 are red, blue and green, and frame 3 is red again. The fourth palette
    // entry is never drawn.
    GifPixelType colour = static_cast<GifPixelType>(frame % 3);
    GifPixelType row[4] = {colour, colour, colour, colour};
    for (int y = 0; y < 4; ++y) ASSERT_EQ(EGifPutLine(gif, row, 4), GIF_OK);
  }
  GifFreeMapObject(map);
  ASSERT_EQ(EGifCloseFile(gif, &error), GIF_OK);
}

// Serves the thread's messages until done holds, or gives up with false after five seconds. The
// timers that advance the frames only fire while messages are served. The condition is tested once
// a round, after the queue has been emptied, so a state must outlast a round to be noticed.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Reads one pixel as ARGB. A picture that cannot be opened or a point outside it gives 0, which
// equals none of the opaque colours the tests expect, so a failure shows up as a mismatch.
DWORD PixelOf(const std::filesystem::path& picture, int x, int y) {
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(picture.wstring().c_str()));
  Gdiplus::Color color;
  if (!bitmap || bitmap->GetPixel(x, y, &color) != Gdiplus::Ok) return 0;
  return color.GetValue();
}

class GifAnimTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directories(Root() / "Skins");
    DuiLib::CPaintManagerUI::SetResourcePath((Root().wstring() + L"/").c_str());
  }
  // The animation is the only child of a white layout in a 40 by 40 window. The pixel at 20,20
  // therefore shows the current frame, or white when nothing was drawn.
  void WriteSkin(const std::string& anim) {
    std::ofstream(Root() / "Skins" / "gif.xml") << "<Window size=\"40,40\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
                                                 << anim << "</VerticalLayout></Window>";
  }
};

TEST_F(GifAnimTest, FramesAdvanceOnTheTimerAndStopGoesBackToTheFirst) {
  WriteFrames(Root() / "Skins" / "loading.gif", {2, 2});
  WriteSkin("<GifAnim name=\"anim\" bkimage=\"loading.gif\" autoplay=\"true\"/>");
  orva::test::CProgramWindow window(L"gif.xml");
  ASSERT_NE(window.Open(40, 40), nullptr);
  auto* anim = static_cast<CGifAnimUI*>(window.Find(L"anim"));
  ASSERT_NE(anim, nullptr);
  window.GetPaintManager().Paint();  // the first paint loads and, with autoplay, plays
  EXPECT_EQ(anim->GetFrameCount(), 2u);
  EXPECT_TRUE(anim->IsPlaying());
  ASSERT_TRUE(PumpUntil([&] { return anim->GetCurrentFrame() == 1; }));
  std::filesystem::path png = Root() / "frame.png";
  // No message is served between the wait and this capture, so frame 1, the blue one, is still
  // current.
  ASSERT_TRUE(window.GetPaintManager().CaptureToPng(png.wstring().c_str()));
  EXPECT_EQ(PixelOf(png, 20, 20), 0xFF0000FFu);
  anim->StopGif();
  EXPECT_EQ(anim->GetCurrentFrame(), 0u);
  EXPECT_FALSE(anim->IsPlaying());
  // Stopping must also change what is drawn: the new capture shows the red first frame.
  ASSERT_TRUE(window.GetPaintManager().CaptureToPng(png.wstring().c_str()));
  EXPECT_EQ(PixelOf(png, 20, 20), 0xFFFF0000u);
  DestroyWindow(window);
}

TEST_F(GifAnimTest, EachFrameShowsForItsOwnDelayAndAMissingDelayCountsAsNone) {
  WriteFrames(Root() / "Skins" / "delays.gif", {0, 5, 12, -1});
  CGifAnimUI anim;
  // This control belongs to no window, and its path starts at the resource folder, so it includes
  // Skins. A control in a skin names the bare file.
  anim.SetBkImage(L"Skins\\delays.gif");
  // Without a window there is no first paint to load the picture, so the test loads it directly.
  anim.InitGifImage();
  ASSERT_TRUE(anim.IsLoaded());
  // Hundredths become milliseconds by a factor of ten: 5 gives 50 and 12 gives 120. A delay of
  // zero, a frame that declares none and an index beyond the four frames all give 100.
  struct Case {
    UINT frame;
    UINT ms;
  } cases[] = {{0, 100}, {1, 50}, {2, 120}, {3, 100}, {1000, 100}};
  for (const Case& c : cases) EXPECT_EQ(anim.FrameDelayMs(c.frame), c.ms) << c.frame;
}

TEST_F(GifAnimTest, AnotherFileStopsAndRewindsAndHidingRestartsAtTheFirstFrame) {
  WriteFrames(Root() / "Skins" / "a.gif", {1, 1, 1});
  WriteFrames(Root() / "Skins" / "b.gif", {1, 1});
  WriteSkin("<GifAnim name=\"anim\" bkimage=\"a.gif\"/>");
  orva::test::CProgramWindow window(L"gif.xml");
  ASSERT_NE(window.Open(40, 40), nullptr);
  auto* anim = static_cast<CGifAnimUI*>(window.Find(L"anim"));
  window.GetPaintManager().Paint();
  EXPECT_FALSE(anim->IsPlaying());  // no autoplay
  ASSERT_TRUE(anim->PlayGif());
  // Waiting for a later frame first makes the checks for frame 0 below prove a real rewind.
  ASSERT_TRUE(PumpUntil([&] { return anim->GetCurrentFrame() == 2; }));

  anim->SetBkImage(L"a.gif");  // the same file: nothing changes
  EXPECT_TRUE(anim->IsPlaying());
  anim->SetBkImage(L"b.gif");
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(anim->GetCurrentFrame(), 0u);
  EXPECT_FALSE(anim->IsLoaded());

  // Setting another file only dropped the old frames. PlayGif loads the new ones itself, with no
  // paint in between.
  ASSERT_TRUE(anim->PlayGif());
  ASSERT_TRUE(PumpUntil([&] { return anim->GetCurrentFrame() == 1; }));
  // Hiding stops the animation and rewinds it. Showing it again resumes play without another
  // PlayGif, though the skin sets no autoplay.
  anim->SetVisible(false);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(anim->GetCurrentFrame(), 0u);
  anim->SetVisible(true);
  EXPECT_TRUE(anim->IsPlaying());
  EXPECT_EQ(anim->GetCurrentFrame(), 0u);
  DestroyWindow(window);
}

TEST_F(GifAnimTest, AutoplayIsExactAndABrokenFileNeitherDrawsNorPlays) {
  WriteFrames(Root() / "Skins" / "ok.gif", {1, 1});
  {
    std::ifstream whole(Root() / "Skins" / "ok.gif", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    // The header and screen descriptor take 13 bytes and the four-colour palette 12 more, so 20
    // bytes end inside the palette, before any frame.
    std::ofstream(Root() / "Skins" / "cut.gif", std::ios::binary) << bytes.substr(0, 20);
    std::ofstream(Root() / "Skins" / "text.gif") << "not a picture at all";
  }
  // The first case has a good file but writes True with a capital, which does not count as
  // autoplay. The others ask for autoplay correctly and fail on the file.
  struct Case {
    const char* element;
    bool loads;
    bool plays;
  } cases[] = {
      {"<GifAnim name=\"anim\" bkimage=\"ok.gif\" autoplay=\"True\"/>", true, false},
      {"<GifAnim name=\"anim\" bkimage=\"cut.gif\" autoplay=\"true\"/>", false, false},
      {"<GifAnim name=\"anim\" bkimage=\"text.gif\" autoplay=\"true\"/>", false, false},
      {"<GifAnim name=\"anim\" bkimage=\"absent.gif\" autoplay=\"true\"/>", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    WriteSkin(c.element);
    orva::test::CProgramWindow window(L"gif.xml");
    ASSERT_NE(window.Open(40, 40), nullptr);
    auto* anim = static_cast<CGifAnimUI*>(window.Find(L"anim"));
    std::filesystem::path png = Root() / "broken.png";
    // The capture paints the window, and that paint is what tries to load the file and start it.
    ASSERT_TRUE(window.GetPaintManager().CaptureToPng(png.wstring().c_str()));
    EXPECT_EQ(anim->IsLoaded(), c.loads);
    EXPECT_EQ(anim->IsPlaying(), c.plays);
    if (!c.loads) {
      EXPECT_FALSE(anim->PlayGif());
      // White is the layout's background, so the broken picture left nothing on it.
      EXPECT_EQ(PixelOf(png, 20, 20), 0xFFFFFFFFu);
    }
    DestroyWindow(window);
  }
}

// The colour WriteFrames gives each frame.
DWORD FrameColour(UINT frame) {
  // The order must match the palette in WriteFrames, here written as opaque ARGB.
  const DWORD colours[] = {0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u};
  return colours[frame % 3];
}

TEST_F(GifAnimTest, ControlsOnOneFileDecodeItOnceAndEachAnimatesOnItsOwn) {
  WriteFrames(Root() / "Skins" / "shared.gif", {1, 1, 1});
  std::ofstream(Root() / "Skins" / "two.xml")
      << "<Window size=\"80,40\"><HorizontalLayout name=\"row\" bkcolor=\"#FFFFFFFF\">"
         "<GifAnim name=\"a\" bkimage=\"shared.gif\" width=\"40\"/><GifAnim name=\"b\" bkimage=\"shared.gif\"/>"
         "</HorizontalLayout></Window>";
  // The count is shared by the whole process, and other tests raise it too, so only the difference
  // from this value means anything.
  const size_t before = CGifFrames::DecodeCount();
  {
    orva::test::CProgramWindow window(L"two.xml");
    ASSERT_NE(window.Open(80, 40), nullptr);
    auto* a = static_cast<CGifAnimUI*>(window.Find(L"a"));
    auto* b = static_cast<CGifAnimUI*>(window.Find(L"b"));
    ASSERT_TRUE(a && b);
    window.GetPaintManager().Paint();
    ASSERT_TRUE(a->IsLoaded() && b->IsLoaded());
    EXPECT_EQ(CGifFrames::DecodeCount() - before, 1u);
    const std::filesystem::path png = Root() / "two.png";
    // The first control covers columns 0 to 39 and the second 40 to 79, so x 20 and 60 are their
    // middles. Each call captures the window anew and compares one pixel with the colour of the
    // expected frame.
    auto shows = [&](int x, UINT frame) {
      return window.GetPaintManager().CaptureToPng(png.wstring().c_str()) && PixelOf(png, x, 20) == FrameColour(frame);
    };

    ASSERT_TRUE(a->PlayGif());
    ASSERT_TRUE(PumpUntil([&] { return a->GetCurrentFrame() == 2; }));
    EXPECT_TRUE(shows(20, 2));
    EXPECT_FALSE(b->IsPlaying());
    // Sharing the decoded frames does not share the position: the second control still shows its
    // first frame.
    EXPECT_TRUE(shows(60, 0));

    ASSERT_TRUE(b->PlayGif());
    a->StopGif();
    ASSERT_TRUE(PumpUntil([&] { return b->GetCurrentFrame() == 1; }));
    EXPECT_EQ(a->GetCurrentFrame(), 0u);
    EXPECT_TRUE(shows(20, 0));
    EXPECT_TRUE(shows(60, b->GetCurrentFrame()));

    // The other control going away leaves this one its frames and its timer.
    auto* row = static_cast<DuiLib::CContainerUI*>(window.Find(L"row"));
    ASSERT_TRUE(row->Remove(a));
    // The remaining control was on frame 1. Waiting for 0 and then for 2 makes it wrap round and
    // step on, so its timer must have fired several times after the removal.
    ASSERT_TRUE(PumpUntil([&] { return b->GetCurrentFrame() == 0; }));
    ASSERT_TRUE(PumpUntil([&] { return b->GetCurrentFrame() == 2; }));
    EXPECT_TRUE(shows(60, 2));
    EXPECT_EQ(CGifFrames::DecodeCount() - before, 1u);
    DestroyWindow(window);
  }
  // With no control left the frames are gone: the next one decodes the file anew.
  CGifAnimUI later;
  later.SetBkImage(L"Skins\\shared.gif");
  later.InitGifImage();
  EXPECT_TRUE(later.IsLoaded());
  // One decode served both controls in the window, and this one is the second.
  EXPECT_EQ(CGifFrames::DecodeCount() - before, 2u);
}

TEST_F(GifAnimTest, WindowThreadsAskingForOneFileAtOnceDecodeItOnce) {
  WriteFrames(Root() / "Skins" / "threads.gif", {1, 1});
  constexpr int kThreads = 4;
  // The vector has its full size before any thread starts and is not resized, so the references
  // the threads hold stay valid. Each thread works on its own control.
  std::vector<CGifAnimUI> anims(kThreads);
  const size_t before = CGifFrames::DecodeCount();
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (CGifAnimUI& anim : anims) {
    threads.emplace_back([&] {
      anim.SetBkImage(L"Skins\\threads.gif");
      // Each thread sets its picture first and then waits here for the others, so the loads start
      // as close together as possible.
      start.arrive_and_wait();
      anim.InitGifImage();
    });
  }
  // The controls may be read, and later destroyed, only once no thread uses them.
  for (std::thread& thread : threads) thread.join();
  for (const CGifAnimUI& anim : anims) EXPECT_EQ(anim.GetFrameCount(), 2u);
  EXPECT_EQ(CGifFrames::DecodeCount() - before, 1u);
}

TEST_F(GifAnimTest, TheShippedSpinnerHasItsFramesAndDelays) {
  // The resource path is the shipped Skins folder itself here, so the picture's path below does
  // not start with Skins.
  DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR L"Skins/");
  CGifAnimUI anim;
  anim.SetBkImage(L"Guide\\loading.gif");
  anim.InitGifImage();
  ASSERT_TRUE(anim.IsLoaded());
  EXPECT_EQ(anim.GetFrameCount(), 8u);
  // Frame 7 is the last of the eight, and 80 ms is a declared delay of 8 hundredths.
  EXPECT_EQ(anim.FrameDelayMs(7), 80u);
}

}  // namespace

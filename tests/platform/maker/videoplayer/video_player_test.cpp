// The video player as a slide show uses it: started from the run folder, told
// by copy-data to its window, and judged by what the screen shows where the
// video was placed (the clips are single colours).
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/maker/videoplayer/video_command.h"
#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "tests/support/child_process.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kClips = ORVA_VIDEO_CLIPS;
// Colours are 0xRRGGBB, the form ColourAt returns.
constexpr uint32_t kGreen = 0x20C040;
constexpr uint32_t kMagenta = 0xC02080;
constexpr uint32_t kFailureBackground = 0x202020;
constexpr ULONG_PTR kCommandCode = 5000;
// An upper limit, not a delay: WaitUntil returns as soon as its condition holds.
constexpr std::chrono::seconds kBound{30};

// Compares red, green and blue separately and allows each to be off by up to 28, since video
// coding and colour conversion shift values a little. For the green part of kGreen, 0xC0 or 192,
// that accepts 164 to 220. The casts to int keep a negative difference from wrapping round.
bool Near(uint32_t colour, uint32_t wanted) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((colour >> shift) & 0xFF) - static_cast<int>((wanted >> shift) & 0xFF)) > 28) {
      return false;
    }
  }
  return true;
}

// The box is always 320 by 240: left 400 and top 300 give right 720 and bottom 540, with the
// centre at 560, 420. The path goes in unescaped, so it must hold no quote or backslash.
std::string CreateJson(int id, int left, int top, const fs::path& file) {
  return "{\"message\":\"create\",\"id\":" + std::to_string(id) + ",\"left\":" + std::to_string(left) +
         ",\"top\":" + std::to_string(top) + ",\"right\":" + std::to_string(left + 320) +
         ",\"bottom\":" + std::to_string(top + 240) + ",\"show\":5,\"filepath\":\"" + file.string() + "\"}";
}

// Runs the real player as a child process and talks to it only through its window. What it does is
// read back from the pixels of the X screen, so the tests need a display, and the watched points
// must not be covered by other windows.
class VideoPlayerTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    // The player reads the teacher's language where the program keeps it.
    fs::create_directories(Home() / "Setting");
    std::ofstream(Home() / "Setting" / "Config.ini") << "[Option]\nlanguageItem=1\n";
    fs::create_symlink(RunFolder() / "language", Home() / "language");
    // Must be set before the player starts, because a child process takes its environment at its
    // start.
    setenv("ORVASHOW_HOME", Home().c_str(), 1);
    m_player = std::make_unique<CChildProcess>(RunFolder() / "bin" / "RAZIZAderar" / "RAZIZAderar",
                                               std::vector<std::string>{});
    // The window appears some time after the process starts, so it is polled for. The condition
    // also stores the handle that Send uses later.
    ASSERT_TRUE(WaitUntil([&] { return (m_window = FindWindow(L"RAZizAderar", L"RAZizAderar")) != nullptr; }))
        << "the player listed no window";
  }
  void TearDown() override {
    // The player goes first, while its program folder still exists. The display can be null here,
    // because TearDown also runs after a failed SetUp.
    m_player.reset();
    if (m_x) XCloseDisplay(m_x);
    ProgramFolderTest::TearDown();
  }

  // Tests the condition before the clock, so it is tried at least once, and polls every 20 ms. The
  // steady clock keeps the limit right when the system time is changed.
  bool WaitUntil(const std::function<bool()>& done) {
    const auto until = Clock::now() + kBound;
    while (!done()) {
      if (Clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  // The message points straight at the bytes of json, which live until the call ends; SendMessage
  // returns only once the window has handled it. The length leaves out the terminating zero.
  void Send(const std::string& json) {
    COPYDATASTRUCT data;
    data.dwData = kCommandCode;
    data.cbData = static_cast<DWORD>(json.size());
    data.lpData = const_cast<char*>(json.data());
    SendMessage(m_window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }
  // Reads a single pixel of the root window, which includes the windows lying over it, so this is
  // what a viewer sees. The point must be on the screen. The mask drops whatever lies above the 24
  // colour bits, and a failed read gives 0, black.
  uint32_t ColourAt(int x, int y) {
    XImage* image = XGetImage(m_x, DefaultRootWindow(m_x), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const uint32_t colour = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return colour;
  }
  bool Shows(int x, int y, uint32_t colour) {
    // Polls because the player and the window manager work in their own time; a single look could
    // come too early.
    return WaitUntil([&] { return Near(ColourAt(x, y), colour); });
  }
  bool PlayerAlive() { return !m_player->Finished(); }

  // A window of another program's, in one colour, that the window manager stacks: the show full screen, or a
  // question over it.
  Window ManagedWindow(uint32_t colour, bool fullScreen) {
    XSetWindowAttributes attributes{};
    attributes.background_pixel = colour;
    const Window window = XCreateWindow(m_x, DefaultRootWindow(m_x), 0, 0, 1000, 800, 0, CopyFromParent, InputOutput,
                                        CopyFromParent, CWBackPixel, &attributes);
    XSizeHints place{};
    // Marks position and size as chosen by the user, so that the window manager keeps them rather
    // than placing the window itself. The position stays 0, 0 from the zeroed struct.
    place.flags = USPosition | USSize;
    place.width = 1000;
    place.height = 800;
    XSetWMNormalHints(m_x, window, &place);
    if (fullScreen) {
      // Before a window is mapped, its state is asked for by setting this property directly, so
      // this has to come ahead of XMapWindow. Xlib takes items of format 32 as longs, which is the
      // size of an Atom.
      Atom state = XInternAtom(m_x, "_NET_WM_STATE_FULLSCREEN", False);
      XChangeProperty(m_x, window, XInternAtom(m_x, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&state), 1);
    }
    XMapWindow(m_x, window);
    // Makes sure the X server has handled the requests. The window manager may still be busy, so
    // callers wait with Shows.
    XSync(m_x, False);
    return window;
  }
  // As the teacher's click would: the window manager raises it and gives it the keyboard.
  void Activate(Window window) {
    XEvent activate{};
    activate.xclient.type = ClientMessage;
    activate.xclient.window = window;
    activate.xclient.message_type = XInternAtom(m_x, "_NET_ACTIVE_WINDOW", False);
    activate.xclient.format = 32;
    // Source 2 stands for a direct action of the user in the window manager conventions; a request
    // marked as an application's own may be turned down.
    activate.xclient.data.l[0] = 2;
    // The request goes to the root window with these two masks because that is where the window
    // manager listens, not to the window itself.
    XSendEvent(m_x, DefaultRootWindow(m_x), False, SubstructureRedirectMask | SubstructureNotifyMask, &activate);
    XSync(m_x, False);
  }

  Display* m_x = nullptr;
  std::unique_ptr<CChildProcess> m_player;
  HWND m_window = nullptr;
};

TEST_F(VideoPlayerTest, EveryKindOfClipPlaysAtItsPlaceAndCloseTakesThemAllAway) {
  // A folder and a name with spaces and Chinese characters, as teachers name their files.
  const fs::path odd = Root() / "课堂 视频" / "绿色 片段.mp4";
  fs::create_directories(odd.parent_path());
  fs::copy_file(kClips / "green.mp4", odd);
  struct Case {
    fs::path file;
    uint32_t colour;
  };
  // Neighbouring cases differ in colour, green, magenta, green, so a picture left from the clip
  // before cannot pass for the next one.
  const Case cases[] = {{kClips / "green.mp4", kGreen}, {kClips / "magenta.webm", kMagenta}, {odd, kGreen}};
  for (const Case& c : cases) {
    // Each clip is created with id 0 in the same box, so it has to take the place of the one
    // before it.
    Send(CreateJson(0, 400, 300, c.file));
    EXPECT_TRUE(Shows(560, 420, c.colour)) << c.file << ": the screen shows " << std::hex << ColourAt(560, 420);
  }
  // Two videos of one slide play side by side.
  Send(CreateJson(1, 900, 300, kClips / "magenta.webm"));
  // The second box runs from 900 to 1220 and the first ends at 720, so they do not overlap; 1060
  // is the middle of the second.
  EXPECT_TRUE(Shows(1060, 420, kMagenta)) << "the second video: " << std::hex << ColourAt(1060, 420);
  // Looks once without waiting: the first video must still be there at the moment the second one
  // shows.
  EXPECT_TRUE(Near(ColourAt(560, 420), kGreen)) << "the second video ended the first";

  // The second video has id 1, yet this one close must end both.
  Send("{\"message\":\"close\",\"id\":0}");
  EXPECT_TRUE(WaitUntil([&] { return !Near(ColourAt(560, 420), kGreen) && !Near(ColourAt(1060, 420), kMagenta); }))
      << "a video stayed on screen after the close";
  EXPECT_TRUE(PlayerAlive());
}

TEST_F(VideoPlayerTest, AFileThatCannotPlayShowsWhyInItsPlaceAndTheNextVideoPlays) {
  const fs::path damaged = Root() / "damaged.mp4";
  {
    std::ifstream good(kClips / "green.mp4", std::ios::binary);
    // Keeps just the first 3000 bytes, so the file begins like a real clip and then breaks off.
    std::string bytes(3000, '\0');
    good.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(damaged, std::ios::binary) << bytes;
  }
  const fs::path notAVideo = Root() / "notes.mp4";
  std::ofstream(notAVideo) << "not a video at all\n";
  for (const fs::path& file : {damaged, Root() / "missing.mp4", notAVideo}) {
    Send(CreateJson(0, 400, 300, file));
    // The point lies 10 right of and 5 below the corner of the box. The background is 32 per
    // channel away from black, more than the 28 that Near allows, so a black area or a failed read
    // does not pass.
    EXPECT_TRUE(Shows(410, 305, kFailureBackground)) << file << ": the screen shows " << std::hex << ColourAt(410, 305);
    // Stops at the first file that ends the player, since the later ones would have no window to
    // go to.
    ASSERT_TRUE(PlayerAlive()) << file;
  }
  Send(CreateJson(0, 400, 300, kClips / "green.mp4"));
  EXPECT_TRUE(Shows(560, 420, kGreen)) << "after the failures: " << std::hex << ColourAt(560, 420);
}

// The video lies on its show: a question that comes over the show comes over the video too, out of the video's
// way; the show coming to the front again brings its video with it.
TEST_F(VideoPlayerTest, AVideoStaysOnItsShowUnderAQuestionOverTheShowAndComesBackWithTheShow) {
  // Grey, blue and the green of the clip lie more than 28 apart in at least two channels, so each
  // colour names one window.
  constexpr uint32_t kShowGrey = 0x808080;
  constexpr uint32_t kQuestionBlue = 0x2040C0;
  const Window show = ManagedWindow(kShowGrey, true);
  ASSERT_TRUE(Shows(100, 100, kShowGrey)) << "the show did not come: " << std::hex << ColourAt(100, 100);
  // The show must be the active window before the video is created, as it is during a lesson.
  Activate(show);
  Send(CreateJson(0, 400, 300, kClips / "green.mp4"));
  ASSERT_TRUE(Shows(560, 420, kGreen)) << "the video did not play over the show: " << std::hex << ColourAt(560, 420);

  const Window question = ManagedWindow(kQuestionBlue, false);
  Activate(question);
  // The question covers 1000 by 800 from the corner, so both the middle of the video and the point
  // beside it must turn blue.
  EXPECT_TRUE(Shows(560, 420, kQuestionBlue)) << "the question lies under the video: " << std::hex << ColourAt(560, 420);
  EXPECT_TRUE(Shows(100, 100, kQuestionBlue)) << "the question did not come over the show";

  Activate(show);
  // 100, 100 lies outside the video and shows the show itself, while 560, 420 shows whether the
  // video came back above it.
  EXPECT_TRUE(Shows(100, 100, kShowGrey)) << "the show did not come to the front";
  EXPECT_TRUE(Shows(560, 420, kGreen)) << "the show came without its video: " << std::hex << ColourAt(560, 420);
  XDestroyWindow(m_x, question);
  XDestroyWindow(m_x, show);
  XSync(m_x, False);
  // The player outlives the windows its video was lying on.
  EXPECT_TRUE(PlayerAlive()) << "the player ended with its show's windows";
}

TEST(VideoCommandTest, OnlyWellFormedCommandsAreObeyed) {
  using orva::videoplayer::ReadVideoCommand;
  using Kind = orva::videoplayer::SVideoCommand::Kind;
  auto create = ReadVideoCommand(
      "{\"message\":\"create\",\"id\":2,\"left\":10,\"top\":20,\"right\":330,\"bottom\":260,\"show\":5,"
      "\"filepath\":\"/v/a.mp4\"}");
  ASSERT_TRUE(create);
  EXPECT_EQ(create->kind, Kind::kCreate);
  EXPECT_EQ(create->id, 2);
  // 330 - 10 is 320: the edges arrive as edges, not as a width.
  EXPECT_EQ(create->right - create->left, 320);
  EXPECT_TRUE(create->show);
  EXPECT_EQ(ReadVideoCommand("{\"message\":\"close\",\"id\":0}")->kind, Kind::kClose);
  // Text that is no object, an unknown message, a right edge of 5 left of the left edge 10, an
  // edge at 90000 and an empty path must each give no command.
  for (const char* refused : {
           "not json", "[1]", "{\"message\":\"play\"}",
           "{\"message\":\"create\",\"id\":1,\"left\":10,\"top\":20,\"right\":5,\"bottom\":260,\"filepath\":\"/a\"}",
           "{\"message\":\"create\",\"id\":1,\"left\":10,\"top\":20,\"right\":90000,\"bottom\":260,\"filepath\":\"/a\"}",
           "{\"message\":\"create\",\"id\":1,\"left\":10,\"top\":20,\"right\":50,\"bottom\":260,\"filepath\":\"\"}",
       }) {
    EXPECT_FALSE(ReadVideoCommand(refused)) << refused;
  }
}

}  // namespace
}  // namespace orva::test

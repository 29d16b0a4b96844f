// The show's pager over the in-memory host's running show: groups of five,
// the strip's scrolling and label, the steps and their guard, the thumbnails
// exported only once painted and each showing its slide, the jump by a
// thumbnail, and the scan of the shown slide.
#include "classroom/pager/screen_pagger_ui.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/services/frame_services.h"
#include "app/services/lua_wrapper.h"
#include "app/services/routing_services.h"
#include "app/services/show_services.h"
#include "classroom/pager/screen_thumb_item_ui.h"
#include "classroom/toolbar/show_keys.h"
#include "core/text/program_paths.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/display.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "tests/classroom/pager/show_host.h"

namespace orva::test {
namespace {

// Drives the pager in a bare 1200 by 400 window and reads the effects back from control state,
// painted pixels, the in-memory show's position and the recorders. Clicks go in as notifications,
// slide changes as direct SelectPage calls, and script events through a recording Lua manager that
// echoes them to the pager. The fixture installs its recorders in global slots before the window
// opens, because the pager already wakes a script while it is being created. Moves of the show,
// exports and scans finish through messages, so those tests pump until the result is there.
class CPagerWindow : public DuiLib::WindowImplBase {
 public:
  HWND Open() { return Create(nullptr, L"pager", WS_POPUP | WS_VISIBLE, 0, 0, 0, 1200, 400); }
  CScreenPaggerUI& Pager() { return *static_cast<CScreenPaggerUI*>(m_PaintManager.FindControl(L"pager")); }
  DuiLib::CControlUI* Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }
  void Click(const wchar_t* name) { Click(Find(name)); }
  // The notification bypasses mouse hit testing, so a test can press a button without knowing
  // where it is laid out.
  void Click(DuiLib::CControlUI* control) { m_PaintManager.SendNotify(control, L"click"); }
  orva::win::SFrame Painted() { return PaintedWindow(GetHWND()); }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaPagerWindow"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override {
    // The strip named vr_tool_lay lies outside the pager; the step test watches whether a step
    // hides it.
    return L"<Window size=\"1200,400\"><VerticalLayout><Control name=\"vr_tool_lay\" height=\"10\"/>"
           L"<ScreenPagger name=\"pager\"/></VerticalLayout></Window>";
  }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override {
    // The view compares the text, not the pointers. A null answer leaves the name to the builder,
    // which makes the standard controls itself.
    return std::wstring_view(name) == L"ScreenPagger" ? new CScreenPaggerUI : nullptr;
  }
};

struct SListener : IPageListener {
  void OnPageChanging() override { calls.push_back("changing"); }
  void OnPageChanged(int page) override { calls.push_back("changed " + std::to_string(page)); }
  void OnPageScanned() override { calls.push_back("scanned"); }
  std::vector<std::string> calls;
};

// A script host that hands every raised event straight back to whoever registered for it.
struct SEchoingLua : ILuaManager {
  void SetMainWindow(HWND) override {}
  void RegisterHostFunctions() override {}
  void RegisterLuaEvent(const std::string& name, CLua_Wrapper* receiver) override {
    receivers.emplace_back(name, receiver);
  }
  void UnregisterLuaEvents(CLua_Wrapper* receiver) override {
    // One receiver may have registered for several events, so every entry that holds it goes.
    std::erase_if(receivers, [receiver](const auto& entry) { return entry.second == receiver; });
  }
  void CallLuaEvent(const std::string& name, const std::string& argument) override {
    // Recorded before delivery and whoever raises it, so an event the test raises itself is listed
    // beside the pager's own.
    raised.push_back(name);
    // The loop runs over a copy because a handler may register or unregister while it is called,
    // which would invalidate iterators into the live list.
    for (const auto& [event, receiver] : std::vector(receivers)) {
      if (event == name) receiver->OnLuaEvent(name, argument);
    }
  }
  std::wstring CurrentCourseId() override { return {}; }
  void SetCurrentCourseId(const std::wstring&) override {}
  void SetScriptFile(const std::wstring&) override {}
  void WakeWaiter(const std::wstring& name) override { woken.push_back(name); }
  std::vector<std::pair<std::string, CLua_Wrapper*>> receivers;
  std::vector<std::string> raised;
  std::vector<std::wstring> woken;
};

struct SPictureDialogs : show_services::SNoImageCtrlDialogManager {
  bool IsImageCtrlDialogShown() override { return shown; }
  bool shown = false;
};

struct SCubeshow : routing_services::SNoCubeshowMessenger {
  void SendChangePage(int offset) override { pages.push_back(offset); }
  void SendNextAction() override { ++steps; }
  std::vector<int> pages;
  int steps = 0;
};

class ScreenPaggerTest : public ShowHostTest {
 protected:
  void SetUp() override {
    ShowHostTest::SetUp();
    // The slots take raw pointers to fixture members. They must be filled before the window opens,
    // or the wake-up sent during creation would miss the recorder.
    LuaManagerSlot::Install(&lua);
    ImageCtrlDialogManagerSlot::Install(&dialogs);
    CubeshowMessengerSlot::Install(&cubeshow);
    // A failed open stops here, before Pager() dereferences a control that was never built.
    ASSERT_NE(window.Open(), nullptr);
    Pager().AddPageListener(&listener);
  }
  void TearDown() override {
    // The window goes first and its queued messages are drained while the recorders are still
    // installed. The slots are emptied afterwards, before the members they point to are destroyed.
    DestroyWindow(window.GetHWND());
    PumpWindowMessages();
    CubeshowMessengerSlot::Install(nullptr);
    ImageCtrlDialogManagerSlot::Install(nullptr);
    LuaManagerSlot::Install(nullptr);
    ShowHostTest::TearDown();
  }
  CScreenPaggerUI& Pager() { return window.Pager(); }
  // Sets only what the pager believes and builds its thumbnails; the host gets no slides from
  // this. Tests that move or export the show call Show with the same number first.
  void Slides(int count) {
    Pager().SetPageCount(count);
    Pager().RebuildThumbnails();
  }
  // The strip opened and laid out, as the teacher sees it.
  void OpenStrip() {
    window.Click(L"thumbnail_expand");
    // Painting forces the layout, without which scroll offsets and control positions would not be
    // settled yet.
    window.Painted();
  }
  int StripScroll() {
    return static_cast<DuiLib::CContainerUI*>(window.Find(L"thumbnail_list"))->GetScrollPos().cx;
  }
  std::wstring ThumbnailPicture(int index) {
    // An unexported thumbnail carries the default picture here, an exported one the path of its
    // slide's file, so the tests can follow an export by this string.
    return FindCardControl(Pager().Thumbnail(index), L"image")->GetBkImage().GetData();
  }

  SEchoingLua lua;
  SPictureDialogs dialogs;
  SCubeshow cubeshow;
  CPagerWindow window;
  SListener listener;
};

TEST_F(ScreenPaggerTest, ThePagerOfAStartingShowLetsTheScriptThatStartedItGoOn) {
  // The test does nothing itself: the name was recorded while SetUp opened the window.
  EXPECT_EQ(lua.woken, std::vector<std::wstring>{L"lua_PlayPPT"});
}

TEST_F(ScreenPaggerTest, SlidesGoInGroupsOfFiveWithPagingOnlyForMore) {
  struct SCase {
    int slides, groups;
    bool paging;
  };
  OpenStrip();
  // Groups are the slide count divided by five and rounded up: 5 gives 1, 6 gives 2, 11 gives 3.
  // The closing zero follows eleven slides, so it also proves that a rebuild drops the old
  // thumbnails.
  for (const SCase& c : {SCase{5, 1, false}, SCase{6, 2, true}, SCase{10, 2, true}, SCase{11, 3, true}, SCase{0, 0, false}}) {
    SCOPED_TRACE(c.slides);
    Slides(c.slides);
    EXPECT_EQ(Pager().GroupCount(), c.groups);
    EXPECT_EQ(window.Find(L"pre_page")->IsVisible(), c.paging);
    EXPECT_EQ(window.Find(L"next_page")->IsVisible(), c.paging);
    // With no slides this asks for index -1, which must give null just as the index past the end
    // does.
    EXPECT_EQ(Pager().Thumbnail(c.slides - 1) != nullptr, c.slides > 0);
    EXPECT_EQ(Pager().Thumbnail(c.slides), nullptr);
    if (c.slides > 0) {
      EXPECT_TRUE(Pager().Thumbnail(0)->IsSelected());
    }
  }
}

TEST_F(ScreenPaggerTest, TheStripScrollsToTheShownSlidesGroupAndPagesWithinTheShow) {
  Show(11);
  Slides(11);
  OpenStrip();
  // The gap is pinned because the 500 below rests on it: five places of 100, each a thumbnail of
  // 97 and a gap of 3.
  ASSERT_EQ(static_cast<DuiLib::CContainerUI*>(window.Find(L"thumbnail_list"))->GetChildPadding(), 3);
  // Slides count from 1, thumbnails and groups from 0. Slide 6 is thumbnail 5 and opens group 1,
  // while slide 5 is still the last of group 0.
  Pager().SelectPage(6, true);
  EXPECT_EQ(StripScroll(), 500);
  EXPECT_EQ(Pager().CurrentGroup(), 1);
  EXPECT_TRUE(Pager().Thumbnail(5)->IsSelected());
  EXPECT_FALSE(Pager().Thumbnail(0)->IsSelected());
  Pager().SelectPage(5, true);
  EXPECT_EQ(StripScroll(), 0);

  window.Click(L"pre_page");
  EXPECT_EQ(Pager().CurrentGroup(), 0) << "no group before the first";
  window.Click(L"next_page");
  window.Click(L"next_page");
  EXPECT_EQ(Pager().CurrentGroup(), 2);
  // The last group holds slide 11 alone. Its offset is compared only with itself, to show that a
  // further press does not move the strip.
  const int last = StripScroll();
  window.Click(L"next_page");
  EXPECT_EQ(Pager().CurrentGroup(), 2) << "no group after the last";
  EXPECT_EQ(StripScroll(), last);
}

TEST_F(ScreenPaggerTest, TheLabelShowsTheSlideInWhiteAndTheCountInGrey) {
  Slides(12);
  Pager().SelectPage(7, true);
  // Number and count are separate runs in one font that differ only in colour, and both labels
  // carry the same text.
  const std::wstring expected = L"{f 160100}{c #FFFFFF}7{/c}{/f}{f 160100}{c #BCBCBC}/12{/c}{/f}";
  EXPECT_EQ(window.Find(L"thumbnail_pickup")->GetText().GetData(), expected);
  EXPECT_EQ(window.Find(L"thumbnail_expand")->GetText().GetData(), expected);
  EXPECT_EQ((listener.calls), (std::vector<std::string>{"changing", "changed 7"}));

  listener.calls.clear();
  // With false the listeners hear that a change begins but not that it is done, and label and
  // selection stay on slide 7, which is thumbnail 6.
  Pager().SelectPage(9, false);
  EXPECT_EQ(listener.calls, std::vector<std::string>{"changing"});
  EXPECT_EQ(window.Find(L"thumbnail_pickup")->GetText().GetData(), expected) << "the label stays";
  EXPECT_TRUE(Pager().Thumbnail(6)->IsSelected());
  EXPECT_FALSE(Pager().Thumbnail(8)->IsSelected());
}

// The pill that opens the strip again holds its slide number in the middle, however long the number is, with the
// pill's rounded end clear of it on either side.
TEST_F(ScreenPaggerTest, ThePillsNumberStandsInItsMiddleAndThePillFitsIt) {
  struct SCase {
    int slide, slides;
  };
  // One, two and three digits, so a pill of fixed width or a number placed from one side would
  // show.
  for (const SCase& c : {SCase{1, 3}, SCase{12, 30}, SCase{128, 130}}) {
    SCOPED_TRACE(std::to_string(c.slide) + "/" + std::to_string(c.slides));
    Slides(c.slides);
    Pager().SelectPage(c.slide, true);
    const orva::win::SFrame frame = window.Painted();
    const RECT pill = window.Find(L"thumbnail_expand")->GetPos();
    ASSERT_TRUE(window.Find(L"thumbnail_expand")->IsVisible());
    // The number's pixels: light (its white and its grey) on the dark pill.
    LONG left = pill.right, right = pill.left;
    for (LONG y = pill.top; y < pill.bottom; ++y) {
      for (LONG x = pill.left; x < pill.right; ++x) {
        const uint32_t pixel = frame.pixels.at(size_t(y) * size_t(frame.size.cx) + size_t(x));
        // Green serves as the brightness: the label's FF and BC both pass 0x90, while the pill and
        // the faintest edges of the digits fall below it.
        if (((pixel >> 8) & 0xFF) < 0x90) continue;
        left = std::min(left, x);
        // One past the pixel, so that right is exclusive like the right edge of a RECT and the
        // middle is not half a pixel off.
        right = std::max(right, x + 1);
      }
    }
    ASSERT_LT(left, right) << "no number shows on the pill";
    EXPECT_NEAR((left + right) / 2.0, (pill.left + pill.right) / 2.0, 2.0)
        << "the number runs from " << left << " to " << right << " on a pill from " << pill.left << " to " << pill.right;
    // Half the pill's height is the radius of its round end; four pixels of overlap are allowed.
    EXPECT_GE(left - pill.left, (pill.bottom - pill.top) / 2 - 4) << "the number runs into the pill's rounded end";
  }
}

TEST_F(ScreenPaggerTest, TheStepButtonsTakeTheBarsItemWidthAndSitAboveTheBottomCorners) {
  window.Painted();
  int32_t layout[5] = {60, 80, 48, 0, 0};  // hover height, item width, icon size, reserved, font
  // The event carries the array's address as an integer, so the array has to stay alive while the
  // pager handles it. The paint that follows lays the buttons out with the new width.
  CEventBus::GetInstance()->Dispatch(event_id::kScreenPagerRecord, 0, reinterpret_cast<intptr_t>(layout), 0);
  window.Painted();
  const RECT pager = Pager().GetPos();
  const RECT left = window.Find(L"left_action_buttons")->GetPos();
  const RECT right = window.Find(L"right_action_buttons")->GetPos();
  EXPECT_EQ(left.right - left.left, 80 + 4 + 4 + 2) << "the item width, the insets and 2";
  EXPECT_EQ(left.left, pager.left);
  EXPECT_EQ(left.bottom, pager.bottom - 27);
  EXPECT_EQ(right.right, pager.right);
  EXPECT_EQ(right.right - right.left, left.right - left.left);
  EXPECT_EQ(right.top, left.top);
}

TEST_F(ScreenPaggerTest, StepsMoveTheShowOnceEachAndNotWhilePictureDialogsAreUp) {
  Show(11);
  Slides(11);
  // While such a dialog shows, a click must be dropped before anything is told or hidden, not
  // merely fail to move the show.
  dialogs.shown = true;
  window.Click(L"next_action");
  window.Click(L"pre_action");
  EXPECT_TRUE(listener.calls.empty()) << "not even the listeners hear of it";
  EXPECT_TRUE(lua.raised.empty());
  EXPECT_TRUE(window.Find(L"vr_tool_lay")->IsVisible());

  dialogs.shown = false;
  window.Click(L"next_action");
  ASSERT_TRUE(PumpMessagesUntil([&] { return ShowPosition() == 2; }));
  // The pump stops as soon as slide 2 is reached, so a second step could go unseen in the
  // position. The single listener call and the single raised event are what rule it out.
  EXPECT_EQ(listener.calls, std::vector<std::string>{"changing"});
  EXPECT_EQ(lua.raised, std::vector<std::string>{"lua_PlayNextPage"}) << "its own event did not step again";
  EXPECT_EQ(cubeshow.steps, 1);
  EXPECT_FALSE(window.Find(L"vr_tool_lay")->IsVisible());

  // Raised by the test, as a script would do it. The pager must obey this one although it ignores
  // the echo of its own event.
  lua.CallLuaEvent("lua_PlayPlayPrePage", "");
  ASSERT_TRUE(PumpMessagesUntil([&] { return ShowPosition() == 1; }));
  // If ignoring an echo left the pager still ignoring, this click would be lost and the show would
  // stay on slide 1.
  window.Click(L"next_action");
  ASSERT_TRUE(PumpMessagesUntil([&] { return ShowPosition() == 2; })) << "a script's step, then one more";
}

// A course player of the program's own (its child) and one the teacher started (not a child of ours).
TEST_F(ScreenPaggerTest, AStepEndsOnlyTheCoursePlayersThisProgramStarted) {
  const std::filesystem::path player = Home() / "Lessoria";
  // A copy of sleep under the player's file name gives a process that looks like the player and
  // lasts long enough to be ended.
  std::filesystem::copy_file("/bin/sleep", player);
  std::string program = player.string();
  std::string seconds = "60";
  char* ownArgs[] = {program.data(), seconds.data(), nullptr};
  pid_t own = -1;
  ASSERT_EQ(posix_spawn(&own, program.c_str(), nullptr, nullptr, ownArgs, environ), 0);
  // The shell puts the player in the background and exits, so the player is no descendant of this
  // program any more. The redirection keeps it from holding the pipe open, and the shell prints
  // its process id for the test to read.
  const std::string detach = "'" + program + "' 60 >/dev/null 2>&1 & echo $!";
  FILE* shell = popen(detach.c_str(), "r");
  ASSERT_NE(shell, nullptr);
  int teachers = 0;
  ASSERT_EQ(std::fscanf(shell, "%d", &teachers), 1);
  pclose(shell);

  Slides(3);
  window.Click(L"next_action");
  int status = 0;
  // Polling without blocking lets messages run on. The call succeeds only for a child nobody has
  // reaped yet, so it also confirms that this was the program's own.
  EXPECT_TRUE(PumpMessagesUntil([&] { return waitpid(own, &status, WNOHANG) == own; }));
  // Ended by a signal, not by its 60 seconds running out.
  EXPECT_TRUE(WIFSIGNALED(status));
  // Signal 0 delivers nothing and only asks whether the process exists.
  EXPECT_EQ(kill(teachers, 0), 0) << "the teacher's own player runs on";
  kill(teachers, SIGKILL);
}

TEST_F(ScreenPaggerTest, OnlyPaintedThumbnailsExportAndEachShowsItsSlide) {
  Show(11);
  Slides(11);
  // Job 0 means no export has been asked for; a collapsed strip paints no thumbnails.
  for (int index = 0; index < 11; ++index) EXPECT_EQ(Pager().Thumbnail(index)->ExportJob(), 0u) << "collapsed";
  OpenStrip();
  auto exported = [&](int first, int last) {
    for (int index = first; index <= last; ++index) {
      if (ThumbnailPicture(index).find(L"Slide_") == std::wstring::npos) return false;
    }
    return true;
  };
  ASSERT_TRUE(PumpMessagesUntil([&] { return exported(0, 4); }));
  const std::filesystem::path folder = ToFsPath(*CSlideImageExporter::GetExportFolder(kCurrentPresentationJob));
  for (int slide = 1; slide <= 11; ++slide) {
    // The files are checked as well as the pictures, so an export made for a thumbnail out of view
    // would show even if it was never displayed.
    EXPECT_EQ(std::filesystem::exists(folder / ("Slide_" + std::to_string(slide) + ".jpg")), slide <= 5) << slide;
  }
  const orva::win::SFrame frame = window.Painted();
  for (int index = 0; index < 5; ++index) {
    SCOPED_TRACE(index);
    const RECT& image = FindCardControl(Pager().Thumbnail(index), L"image")->GetPos();
    // The middle of the picture, clear of borders and rounded corners, found by row times frame
    // width plus column.
    const uint32_t pixel = frame.pixels.at(size_t((image.top + image.bottom) / 2) * size_t(frame.size.cx) +
                                           size_t((image.left + image.right) / 2));
    const uint32_t expected = SlideColour(index + 1);
    for (int shift : {0, 8, 16}) {
      // Neighbouring slides differ by 20 in red and in blue (slide 1 is 20, 0, 235 and slide 2 is
      // 40, 0, 215), so a tolerance of 12 absorbs scaling and JPEG loss yet tells them apart.
      EXPECT_NEAR(int(pixel >> shift & 0xFF), int(expected >> shift & 0xFF), 12) << "channel at bit " << shift;
    }
  }
  // Slide 6 scrolls thumbnails 5 to 9 into view, and painting them is what starts their export.
  // Thumbnail 10 belongs to the third group and keeps the default picture.
  Pager().SelectPage(6, true);
  window.Painted();
  ASSERT_TRUE(PumpMessagesUntil([&] { return exported(5, 9); }));
  EXPECT_EQ(ThumbnailPicture(10), L"ScreenTool\\thumbnail\\item_bk_default.png") << "still out of view";
}

TEST_F(ScreenPaggerTest, AThumbnailGoesToItsSlide) {
  Show(11);
  Slides(11);
  OpenStrip();
  // The click belongs to the item control inside the thumbnail, not to the thumbnail itself.
  window.Click(FindCardControl(Pager().Thumbnail(3), L"item"));
  ASSERT_TRUE(PumpMessagesUntil([&] { return ShowPosition() == 4; }));
  // The messenger receives the slide number counted from 1, although its parameter is called
  // offset: index 3 sends 4.
  EXPECT_EQ(cubeshow.pages, std::vector<int>{4});
}

// Home and End that a window over the show passes on take the show to its last and first slide as a thumbnail does.
TEST_F(ScreenPaggerTest, HomeAndEndPassedOnFromAWindowOverTheShowGoToTheFirstAndLastSlide) {
  Show(11);
  Slides(11);
  ASSERT_TRUE(PassShowKey(VK_END));
  // The show must have arrived before the next key, or Home could find it still on slide 1 and the
  // wait for 1 would prove nothing.
  EXPECT_TRUE(PumpMessagesUntil([&] { return ShowPosition() == 11; })) << "End left the show at " << ShowPosition();
  ASSERT_TRUE(PassShowKey(VK_HOME));
  EXPECT_TRUE(PumpMessagesUntil([&] { return ShowPosition() == 1; })) << "Home left the show at " << ShowPosition();
  EXPECT_EQ(cubeshow.pages, (std::vector<int>{11, 1}));
}

TEST_F(ScreenPaggerTest, TheShownSlideIsScannedOnceAndItsListenersToldWhenTheAnswerComes) {
  PowerPoint::_Presentation presentation = Show(11);
  const std::wstring picture = SomePicture();
  // The picture is embedded, not linked. The bracketed mark opening its alternative text is what
  // the scan finds, and the text returned later no longer has it.
  presentation.GetSlides().Item(VARIANT::I4(3)).GetShapes().AddPicture(picture, 0, -1, 0, 0, 10, 10)
      .PutAlternativeText(L"[VR]Ocean|a|b|c|d");
  Slides(11);
  Pager().SelectPage(3, true);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"changing", "changed 3"}));
  // The fixture's frame queues control results instead of passing them on, so the test takes this
  // one and hands it to the pager itself.
  std::unique_ptr<CByteStream> answer = WaitForControlResult(34);
  ASSERT_NE(answer, nullptr);
  Pager().OnPageResult(*answer);
  EXPECT_EQ(listener.calls.back(), "scanned");
  EXPECT_EQ(Pager().Scanner().GetVRText(3), L"Ocean|a|b|c|d");

  listener.calls.clear();
  Pager().SelectPage(3, true);
  // A slide scanned before needs no new answer: the third call arrives within SelectPage, with no
  // pumping.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"changing", "changed 3", "scanned"})) << "known already";
}

}  // namespace
}  // namespace orva::test

// What the frame makes beside its caption and how it follows its own moves:
// the hidden auxiliary windows it owns, the first update check unless the
// pad app's download comes first, tips and floating windows that follow a
// move, and the width a new office document keeps when the frame is maximised.
#include <gtest/gtest.h>

#include "app/frame/attach_float_windows.h"
#include "app/services/auxiliary_windows.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/app/frame/recording_float_windows.h"

namespace orva::test {
namespace {

// Not due by default, so a test that leaves it alone gets the program's own update check.
struct SApkUpdater : IKyrApkUpdater {
  bool CheckDownApk() override { return due; }
  bool due = false;
};

// The overrides do nothing because the tests look at how the window is made, which the recording
// base notes.
struct SModularityWindow : TRecordingFloatWindow<IModularityDownload> {
  void PostAddModule(const std::wstring&, const std::wstring&, CloseListener) override {}
  void PostModuleTips(const std::wstring&, const std::wstring&) override {}
  void PostModuleProgress(const std::wstring&, int) override {}
  void PostRemoveModule(const std::wstring&) override {}
  void PostShowWindow(bool) override {}
};

// A template, since the recording windows stand for different interfaces. The style is compared as
// a whole, so an extra bit such as WS_VISIBLE fails as well. A window that was not made ends this
// helper but not the test that called it.
template <typename Window>
void ExpectHiddenPopupOf(const Window& made, const wchar_t* name, HWND frame) {
  SCOPED_TRACE(name);
  ASSERT_NE(made.window, nullptr);
  EXPECT_EQ(made.name, name);
  EXPECT_EQ(made.owner, frame);
  EXPECT_EQ(made.style, static_cast<DWORD>(WS_POPUP));
  EXPECT_FALSE(made.Visible());
}

class MainFrameAuxiliaryTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The slots are filled before a test calls MakeFrame, because the frame makes these windows
    // while it is being created. The index in windows is also the index in the first test's list
    // of names.
    QuestionTopStateWindowSlot::Install(&windows[0]);
    SubjectToolTopStateWindowSlot::Install(&windows[1]);
    SuperEditStateWindowSlot::Install(&windows[2]);
    NormalEditStateWindowSlot::Install(&windows[3]);
    FullPreviewWindowSlot::Install(&windows[4]);
    UpdateTipDialogSlot::Install(&windows[5]);
    ModularityDownloadWindowSlot::Install(&modules);
    KyrApkUpdaterSlot::Install(&apk);
  }
  void TearDown() override {
    // The frame goes first, while the slots still hold their windows; the slots are then emptied
    // before the fixture's members are destroyed.
    FrameTest::TearDown();
    g_hPPTWnd = nullptr;
    QuestionTopStateWindowSlot::Install(nullptr);
    SubjectToolTopStateWindowSlot::Install(nullptr);
    SuperEditStateWindowSlot::Install(nullptr);
    NormalEditStateWindowSlot::Install(nullptr);
    FullPreviewWindowSlot::Install(nullptr);
    UpdateTipDialogSlot::Install(nullptr);
    ModularityDownloadWindowSlot::Install(nullptr);
    KyrApkUpdaterSlot::Install(nullptr);
  }
  bool Posted(UINT message) {
    MSG msg;
    // The filter lets one message number through, and a match is taken off the queue without being
    // dispatched, so each call accounts for one posting.
    return PeekMessage(&msg, frameWindow, message, message, PM_REMOVE) != FALSE;
  }

  TRecordingFloatWindow<IFloatWindow> windows[6];
  SModularityWindow modules;
  SApkUpdater apk;
  CRecordingFloatWindows floats;
};

TEST_F(MainFrameAuxiliaryTest, TheAuxiliaryWindowsAreMadeHiddenAndOwnedByTheFrameAndTheProgramChecksForItsUpdate) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  const wchar_t* names[] = {L"QuestionTopStateWindow", L"SubjectToolTopStateWindow", L"SuperEditStateWindow",
                            L"NormalEditStateWindow",  L"FullPreviewWindow",         L"UpdateTipDialog"};
  for (int i = 0; i < 6; ++i) ExpectHiddenPopupOf(windows[i], names[i], frame->GetSafeHwnd());
  // This window carries the same name as windows[5]; the two are told apart by the slot each was
  // made through.
  ExpectHiddenPopupOf(modules, L"UpdateTipDialog", frame->GetSafeHwnd());
  EXPECT_EQ(services->log.Count("Update.CheckForUpdate"), 1);
}

TEST_F(MainFrameAuxiliaryTest, ADuePadAppDownloadTakesThePlaceOfTheProgramsUpdateCheck) {
  // Set before the frame is made, since the choice between the two checks falls during its
  // creation.
  apk.due = true;
  ASSERT_NE(MakeFrame(), nullptr);
  EXPECT_EQ(services->log.Count("Update.CheckForUpdate"), 0);
}

TEST_F(MainFrameAuxiliaryTest, AMoveTakesTheUpdateTipAndTheVisibleFloatingWindowsAlong) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  frame->SendMessage(kPlaceAddSlideWindowMessage);
  ASSERT_TRUE(floats.addSlide.Visible());
  // Empties the queue, so that a 1825 found below was posted after this point and not during
  // start-up.
  PumpWindowMessages();
  ::ShowWindow(windows[5].window, SW_SHOWNOACTIVATE);
  // Centring may already have run while the frame was made, so the test looks for growth rather
  // than a fixed count.
  const int centred = services->log.Count("DownloadManager.Center");
  frame->MoveWindow(300, 200, 1100, 700);
  EXPECT_TRUE(Posted(1825)) << "the update tip is placed again";
  EXPECT_GT(services->log.Count("DownloadManager.Center"), centred);
  // The bar keeps its distance from the frame's lower left corner: left is 300 + 20 = 320, and top
  // is the bottom edge at 900 less 26 and 70, which is 804.
  ASSERT_TRUE(PumpMessagesUntil([&] { return floats.addSlide.Rect().left == 300 + 20; }));
  EXPECT_EQ(floats.addSlide.Rect().top, 200 + 700 - 26 - 70);
}

// A slide show minimises the frame and gives it back at its end; the bar it put away comes back with it, but a
// bar hidden on purpose (the host's File view) does not come back at the next size.
TEST_F(MainFrameAuxiliaryTest, TheAddSlideBarHiddenByAMinimiseComesBackWithTheFrame) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  frame->ShowWindow(SW_SHOWNORMAL);
  frame->SendMessage(kPlaceAddSlideWindowMessage);
  ASSERT_TRUE(floats.addSlide.Visible());
  frame->ShowWindow(SW_MINIMIZE);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !floats.addSlide.Visible(); })) << "minimised: the bar goes";
  frame->ShowWindow(SW_RESTORE);
  EXPECT_TRUE(PumpMessagesUntil([&] { return floats.addSlide.Visible(); })) << "the frame is back: so is the bar";

  // Hidden by request and not by the minimise, so the restore below has nothing to bring back.
  HideAddSlideWindow();
  frame->ShowWindow(SW_MINIMIZE);
  frame->ShowWindow(SW_RESTORE);
  // There is no change to wait for, so the queue is run empty before the bar is checked.
  PumpWindowMessages();
  EXPECT_FALSE(floats.addSlide.Visible());
}

TEST_F(MainFrameAuxiliaryTest, ANewOfficeDocumentKeepsTheRememberedWidthAtTheNextMaximisedSizeOnly) {
  RegisterPlainClass(L"mdiClass");
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  const HWND host = ::CreateWindowEx(0, L"mdiClass", L"Deck", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300,
                                     nullptr, nullptr, nullptr, nullptr);
  g_hPPTWnd = host;
  ASSERT_TRUE(frame->AttachPPTWindow(host));
  frame->MoveWindow(0, 0, 1000, 700);
  RECT client{};
  // Taken before the frame is maximised; this is the width the host has to keep.
  frame->GetClientRect(&client);
  // Arms the remembered width for one maximised size. The check below still uses the earlier
  // client rectangle, so a client 1000 wide would give a host of 896 on the larger frame.
  EXPECT_EQ(frame->SendMessage(2033), 1);
  frame->ShowWindow(SW_MAXIMIZE);
  RECT hostRect{};
  ::GetWindowRect(host, &hostRect);
  EXPECT_EQ(hostRect.right - hostRect.left, client.right - 104);
  frame->MoveWindow(0, 0, 1200, 760);
  frame->ShowWindow(SW_MAXIMIZE);
  // Read again after maximising, so the same subtraction now starts from the maximised width and
  // shows that the remembered one was used up.
  frame->GetClientRect(&client);
  ::GetWindowRect(host, &hostRect);
  EXPECT_EQ(hostRect.right - hostRect.left, client.right - 104) << "the maximised frame's own width again";
  ::DestroyWindow(host);
}

}  // namespace
}  // namespace orva::test

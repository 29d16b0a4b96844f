// Taking the host's document window into a real frame, placing the floating
// windows over it, and the two host-window watchers: each watcher only posts
// what it saw, and the frame puts its floating windows and caption buttons
// away for the host's full-page view and back when the view goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/frame/attach_float_windows.h"
#include "app/frame/attach_ppt_neighbours.h"
#include "app/settings/app_settings.h"
#include "platform/dui/language.h"
#include "platform/win/menu.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/app/frame/recording_float_windows.h"
#include "tests/app/frame/recording_view_services.h"

namespace orva::test {
namespace {

constexpr SWatchTiming kQuick{std::chrono::milliseconds(1), std::chrono::milliseconds(1)};

class AttachHostWindowTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    RegisterPlainClass(L"mdiClass");
    RegisterPlainClass(L"MsoCommandBarDock");
    RegisterPlainClass(L"FullpageUIHost");
  }
  void TearDown() override {
    g_hPPTWnd = nullptr;
    if (::IsWindow(host)) ::DestroyWindow(host);
    FrameTest::TearDown();
  }
  // The host's document window, top-level as the host makes it, known as the host's window.
  HWND MakeHostWindow() {
    host = ::CreateWindowEx(0, L"mdiClass", L"Deck", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                            nullptr, nullptr, nullptr);
    g_hPPTWnd = host;
    return host;
  }
  // With the classroom-play module shown and the host's window taken in; null when the frame could not be made.
  CMainFrame* MakeFrameWithClassroomPlay() {
    std::filesystem::create_directories(Home() / "Setting");
    std::ofstream(Home() / "Setting" / "ModuleVisible.xml")
        << "<Config><ModuleLists><Module_ZV_KYRPlay><Visible>true</Visible></Module_ZV_KYRPlay></ModuleLists></Config>";
    if (!GetAppSettings()->LoadModuleVisibleXml()) return nullptr;
    CMainFrame* frame = MakeFrame();
    if (frame == nullptr) return nullptr;
    frame->AttachPPTWindow(MakeHostWindow());
    PumpWindowMessages();
    return frame;
  }
  // Serves what other threads send meanwhile, but leaves every posted message queued.
  bool WaitUntilPosted(UINT message) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    MSG msg;
    while (!PeekMessage(&msg, frameWindow, message, message, PM_NOREMOVE)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  std::optional<MSG> TakePosted(UINT message) {
    MSG msg;
    if (!PeekMessage(&msg, frameWindow, message, message, PM_REMOVE)) return std::nullopt;
    return msg;
  }

  CRecordingFloatWindows floats;
  CRecordingViewServices viewServices;
  HWND host = nullptr;
};

TEST_F(AttachHostWindowTest, AHandleThatIsNoWindowResetsTheFrameToNoDocumentAndAttachesNothing) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  PumpWindowMessages();
  EXPECT_FALSE(frame->AttachPPTWindow(nullptr));
  EXPECT_FALSE(TakePosted(WM_COMMAND).has_value()) << "a null handle is no attempt";
  const HWND gone = ::CreateWindowEx(0, L"mdiClass", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ::DestroyWindow(gone);
  EXPECT_EQ(frame->SendMessage(2032, reinterpret_cast<WPARAM>(gone), 0), 1);
  const std::optional<MSG> reset = TakePosted(WM_COMMAND);
  ASSERT_TRUE(reset.has_value());
  EXPECT_EQ(reset->wParam, 0x100001u);
  EXPECT_EQ(frame->m_bHostAttached, 0);
  EXPECT_EQ(floats.exercises.window, nullptr);
}

TEST_F(AttachHostWindowTest, TheHostWindowBecomesAChildWhoseSystemMenuKeepsOnlyItsLastItemDisabled) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  const HWND document = MakeHostWindow();
  HMENU menu = ::GetSystemMenu(document, FALSE);
  const int items = ::GetMenuItemCount(menu);
  ASSERT_GT(items, 2);
  const UINT lastItem = ::GetMenuItemID(menu, items - 1);

  EXPECT_TRUE(frame->AttachPPTWindow(document));
  EXPECT_EQ(::GetParent(document), frame->GetSafeHwnd());
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLong(document, GWL_STYLE)), WS_CHILD | WS_VISIBLE | WS_SYSMENU);
  ASSERT_EQ(::GetMenuItemCount(menu), 1);
  EXPECT_EQ(::GetMenuItemID(menu, 0), lastItem);
  EXPECT_TRUE(::GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED);

  EXPECT_EQ(frame->m_bHostAttached, 1);
  EXPECT_EQ(floats.modularity.owner, document);
  EXPECT_EQ(floats.exercises.owner, document);
  EXPECT_EQ(floats.exercises.name, L"ExercisesEditWindow");
  EXPECT_EQ(floats.vrDistribute.owner, document);
  EXPECT_EQ(floats.modularity.name, L"ModularityWindow");
  EXPECT_EQ(floats.modularity.style, static_cast<DWORD>(WS_POPUP | WS_CHILD));
  EXPECT_EQ(floats.modularity.extendedStyle, static_cast<DWORD>(WS_EX_NOACTIVATE));
  EXPECT_FALSE(floats.exercises.Visible()) << "made hidden";
  EXPECT_EQ(floats.addSlide.window, nullptr) << "the frame's own window waits for its first placing";

  const LONG style = ::GetWindowLong(document, GWL_STYLE) | WS_CAPTION;
  ::SetWindowLong(document, GWL_STYLE, style);
  EXPECT_TRUE(frame->AttachPPTWindow(document)) << "with the presentation application a parented window stays";
  EXPECT_EQ(::GetWindowLong(document, GWL_STYLE), style);
}

// The host's window comes in at the top-left of the frame, over the caption, and goes to the host area at once.
TEST_F(AttachHostWindowTest, TheHostWindowGoesToTheHostAreaWhenItIsTakenIn) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  frame->MoveWindow(100, 50, 1280, 800);
  PumpWindowMessages();
  const HWND document = MakeHostWindow();
  ASSERT_TRUE(frame->AttachPPTWindow(document));
  RECT client{};
  frame->GetClientRect(&client);
  RECT placed{};
  ::GetWindowRect(document, &placed);
  POINT topLeft{placed.left, placed.top}, bottomRight{placed.right, placed.bottom};
  ::ScreenToClient(frame->GetSafeHwnd(), &topLeft);
  ::ScreenToClient(frame->GetSafeHwnd(), &bottomRight);
  placed = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  const int titleOffset = GetOfficeTitleOffset(0);
  EXPECT_EQ(placed.left, 0);
  EXPECT_EQ(placed.top, -titleOffset) << "below the caption, only the host's own title area above the client area";
  EXPECT_EQ(placed.right, client.right - 104) << "left of the side panel";
  EXPECT_EQ(placed.bottom, client.bottom);
}

TEST_F(AttachHostWindowTest, FloatingWindowsGoToTheirPlacesAndHideWhileMinimisedOrUnderTheStartWindow) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  frame->MoveWindow(100, 50, 1280, 800);
  frame->AttachPPTWindow(MakeHostWindow());
  RECT outer{};
  frame->GetWindowRect(&outer);
  const int pane = 104;

  EXPECT_EQ(frame->SendMessage(kPlaceExercisesWindowMessage), 1);
  ASSERT_TRUE(floats.exercises.Visible());
  EXPECT_EQ(floats.exercises.Rect().left, outer.right - pane - 54);
  EXPECT_EQ(floats.exercises.Rect().top, outer.top + 205);
  EXPECT_EQ(floats.exercises.Rect().right - floats.exercises.Rect().left, 50);

  EXPECT_EQ(frame->SendMessage(kPlaceModularityWindowMessage), 1);
  EXPECT_EQ(floats.modularity.Rect().left, outer.right - pane - 70);
  EXPECT_EQ(floats.modularity.Rect().top, outer.bottom - 50);

  const int guideTasks = services->log.Count("NoviceGuide.StartTask");
  EXPECT_EQ(frame->SendMessage(kPlaceAddSlideWindowMessage), 1);
  EXPECT_EQ(floats.addSlide.owner, frame->GetSafeHwnd());
  EXPECT_EQ(floats.addSlide.Rect().left, outer.left + 20);
  EXPECT_EQ(floats.addSlide.Rect().top, outer.bottom - 26 - 70);
  EXPECT_EQ(services->log.Count("NoviceGuide.StartTask"), guideTasks + 1) << "the add-slide guide goes on";
  EXPECT_EQ(services->noviceGuide.lastTask, L"AddSlide") << "the bar's task is named by its window class";
  EXPECT_EQ(services->noviceGuide.lastKind, 7);

  dynamic_cast<CPavletView*>(frame->GetActiveView())->ShowStartWindow();
  frame->SendMessage(kPlaceAddSlideWindowMessage);
  EXPECT_FALSE(floats.addSlide.Visible()) << "under the start window";
  dynamic_cast<CPavletView*>(frame->GetActiveView())->ShowViewHost(false);

  frame->ShowWindow(SW_MINIMIZE);
  frame->SendMessage(kPlaceExercisesWindowMessage);
  EXPECT_FALSE(floats.exercises.Visible()) << "while minimised";
}

TEST_F(AttachHostWindowTest, AFullPageViewPutsTheFloatingWindowsAndCaptionButtonsAwayByPostingAndItsRemovalBringsThemBack) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  frame->AttachPPTWindow(MakeHostWindow());
  frame->SendMessage(kPlaceAddSlideWindowMessage);
  ShowExercisesEditWindow(frame, L"", L"");
  ASSERT_TRUE(PumpMessagesUntil([&] { return floats.exercises.Visible(); }));
  ASSERT_TRUE(floats.addSlide.Visible());
  frame->m_fullPageWatcher.Start(frameWindow, kQuick);

  const HWND view = ::CreateWindowEx(0, L"FullpageUIHost", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, frameWindow,
                                     nullptr, nullptr, nullptr);
  // Until the frame reads what the watcher posted, nothing of the frame's has changed.
  ASSERT_TRUE(WaitUntilPosted(kHostWatchMessage));
  EXPECT_TRUE(floats.addSlide.Visible());
  EXPECT_FALSE(frame->GetButton(9).disabled);

  ASSERT_TRUE(PumpMessagesUntil([&] { return !floats.addSlide.Visible() && !floats.exercises.Visible(); }));
  EXPECT_TRUE(frame->GetButton(9).disabled);
  EXPECT_TRUE(frame->GetButton(14).disabled);
  EXPECT_TRUE(frame->GetButton(11).disabled);
  RECT client{}, viewRect{};
  frame->GetClientRect(&client);
  ASSERT_TRUE(PumpMessagesUntil([&] {
    ::GetWindowRect(view, &viewRect);
    return viewRect.bottom - viewRect.top == client.bottom + 6;
  }));
  EXPECT_EQ(viewRect.right - viewRect.left, client.right);

  ::DestroyWindow(view);
  ASSERT_TRUE(PumpMessagesUntil([&] { return floats.addSlide.Visible() && floats.exercises.Visible(); }));
  EXPECT_FALSE(frame->GetButton(9).disabled);
  EXPECT_FALSE(frame->GetButton(14).disabled);
  EXPECT_EQ(frame->m_nHostWatchFlags.load(), 0);
}

TEST_F(AttachHostWindowTest, WhileTheHostsDetachedCommandBarIsUpTheHostWindowIsNoChild) {
  const auto folder = Root() / "lang";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "en_US.lang") << "136032=Floating ribbon\n";
  ASSERT_TRUE(DuiLib::CLanguage::Load((folder.wstring() + L"/").c_str(), L"en_US"));
  RegisterPlainClass(L"MsoCommandBar");
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  const HWND document = MakeHostWindow();
  ASSERT_TRUE(frame->AttachPPTWindow(document));
  const HWND dock = ::CreateWindowEx(0, L"MsoCommandBarDock", L"MsoDockTop", WS_CHILD | WS_VISIBLE, 0, 0, 800, 40,
                                     document, nullptr, nullptr, nullptr);
  frame->m_fullPageWatcher.Start(frameWindow, kQuick);
  const HWND bar = ::CreateWindowEx(0, L"MsoCommandBar", L"Floating ribbon", WS_CHILD | WS_VISIBLE, 0, 0, 800, 40,
                                    dock, nullptr, nullptr, nullptr);
  auto isChild = [&] { return (::GetWindowLong(document, GWL_STYLE) & WS_CHILD) != 0; };
  ASSERT_TRUE(PumpMessagesUntil([&] { return !isChild(); }));
  ::DestroyWindow(bar);
  ASSERT_TRUE(PumpMessagesUntil(isChild));
}

TEST_F(AttachHostWindowTest, TheDockWatcherEndsAtItsTwoHundredAndFirstMissAndOnceTheSeenDockIsGone) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  const HWND document = MakeHostWindow();
  const HWND dock = ::CreateWindowEx(0, L"MsoCommandBarDock", L"MsoDockLeft", WS_CHILD, 0, 0, 200, 500, document,
                                     nullptr, nullptr, nullptr);
  frame->m_dockWatcher.Start(frameWindow, kQuick);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !frame->m_dockWatcher.IsRunning(); }));
  EXPECT_EQ(frame->m_dockWatcher.Misses(), 201);
  EXPECT_EQ(frame->m_dockWatcher.State(), CHostDockWatcher::kFinished);

  frame->SendMessage(kPlaceAddSlideWindowMessage);
  ::ShowWindow(floats.addSlide.window, SW_HIDE);
  ::ShowWindow(dock, SW_SHOW);
  frame->m_dockWatcher.Start(frameWindow, kQuick);
  ASSERT_TRUE(PumpMessagesUntil([&] { return frame->m_dockWatcher.State() == CHostDockWatcher::kSeen; }));
  ASSERT_TRUE(PumpMessagesUntil([&] { return floats.addSlide.Visible(); })) << "the dock's width places it again";
  ::ShowWindow(dock, SW_HIDE);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !frame->m_dockWatcher.IsRunning(); }));
  EXPECT_EQ(frame->m_dockWatcher.State(), CHostDockWatcher::kFinished);
  EXPECT_EQ(frame->m_dockWatcher.Misses(), 0);
}

TEST_F(AttachHostWindowTest, TheHostsEventThreadsReachTheFrameOnlyThroughPostedAsks) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  const HWND document = MakeHostWindow();
  auto* view = dynamic_cast<CPavletView*>(frame->GetActiveView());
  view->ShowStartWindow();
  view->ShowViewHost(false);
  CFrameHostNeighbours neighbours;
  EXPECT_EQ(neighbours.MainFrameWindow(), frameWindow);
  std::thread([&] {
    neighbours.AttachPPTWindow(document);
    neighbours.EnableCaptionButtons(false);
    neighbours.SetActiveViewFlag(true);
    neighbours.StartDockWatch();
  }).join();
  EXPECT_EQ(::GetParent(document), nullptr) << "nothing is done on the host's thread";
  EXPECT_FALSE(frame->GetButton(9).disabled);
  ASSERT_TRUE(PumpMessagesUntil([&] {
    return ::GetParent(document) == frameWindow && frame->GetButton(9).disabled && view->IsStartWindowShown() &&
           frame->m_dockWatcher.IsRunning();
  }));
  std::thread([&] { neighbours.EnableCaptionButtons(true); }).join();
  ASSERT_TRUE(PumpMessagesUntil([&] { return !frame->GetButton(9).disabled; }));
}

TEST_F(AttachHostWindowTest, TheHostsEventSideAsksForTheFloatingWindowsByPostsAndTellsTheFramesOwnSaveOnce) {
  CMainFrame* frame = MakeFrameWithClassroomPlay();
  ASSERT_NE(frame, nullptr);
  CFrameHostNeighbours neighbours;
  EXPECT_TRUE(neighbours.IsModuleVisible(L"Module_ZV_KYRPlay")) << "the settings' module list answers";
  std::thread([&] {
    neighbours.ShowExercisesEditWindow(L"tool.json", true, L"ruler");
    neighbours.ShowExercisesEditWindow(L"page.json", false, L"not a tool");
    neighbours.ShowClassroomPlayWindows(L"vr-package", 5);
  }).join();
  EXPECT_TRUE(floats.exercises.metadata.empty()) << "nothing is done on the host's thread";
  ASSERT_TRUE(PumpMessagesUntil([&] { return floats.exercises.metadata.size() == 2 && floats.vrDistribute.number == 5; }));
  EXPECT_EQ(floats.exercises.metadata, (std::vector<std::wstring>{L"tool.json|ruler", L"page.json|"}));
  EXPECT_EQ(floats.vrDistribute.package, L"vr-package");
  ASSERT_TRUE(PumpMessagesUntil([&] { return floats.exercises.Visible() && floats.vrDistribute.Visible(); }));

  EXPECT_FALSE(neighbours.TakeOwnSaveFlag()) << "the teacher's own saves are reported";
  frame->SaveAndCloseWithShade(L"/lessons/deck.pptx", 1, 0, 0, 10);
  bool own = false;
  std::thread([&] { own = neighbours.TakeOwnSaveFlag(); }).join();
  EXPECT_TRUE(own) << "the save the frame started is its own";
  EXPECT_FALSE(neighbours.TakeOwnSaveFlag()) << "once";
}

TEST_F(AttachHostWindowTest, ExerciseAndClassroomWindowsAreAskedForOnlyOutsideASlideShow) {
  CMainFrame* frame = MakeFrameWithClassroomPlay();
  ASSERT_NE(frame, nullptr);
  auto posted = [&](UINT message) {
    MSG msg;
    return PeekMessage(&msg, frameWindow, message, message, PM_REMOVE) != FALSE;
  };

  EXPECT_EQ(ShowExercisesEditWindow(frame, L"page.json", L"single"), 0);
  EXPECT_TRUE(posted(kPlaceExercisesWindowMessage));
  EXPECT_EQ(floats.exercises.metadata, std::vector<std::wstring>{L"page.json|single"});
  ShowExercisesEditWindow(frame, L"", L"ignored");
  EXPECT_EQ(floats.exercises.metadata.size(), 1u) << "an empty first text loads nothing";
  EXPECT_TRUE(posted(kPlaceExercisesWindowMessage));
  ShowClassroomPlayWindows(L"package", frame, 3);
  EXPECT_TRUE(posted(kPlaceVRDistributeWindowMessage));
  EXPECT_EQ(floats.vrDistribute.package, L"package");
  EXPECT_EQ(floats.vrDistribute.number, 3);

  RegisterPlainClass(L"screenClass");
  const HWND show = ::CreateWindowEx(0, L"screenClass", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  g_hSlideShowWnd = show;
  ShowExercisesEditWindow(frame, L"other.json", L"");
  ShowClassroomPlayWindows(L"other", frame, 4);
  EXPECT_FALSE(posted(kPlaceExercisesWindowMessage));
  EXPECT_FALSE(posted(kPlaceVRDistributeWindowMessage));
  EXPECT_EQ(floats.vrDistribute.package, L"package");
  g_hSlideShowWnd = nullptr;
  ::DestroyWindow(show);

  EXPECT_EQ(HideVRDistributeWindow(), 0) << "not shown yet";
  frame->SendMessage(kPlaceVRDistributeWindowMessage);
  EXPECT_EQ(HideVRDistributeWindow(), 1);
  EXPECT_FALSE(floats.vrDistribute.Visible());
}

TEST_F(AttachHostWindowTest, TheFramesPopupIsActiveUnlessAnotherWindowsBoxIsTheLastActivePopup) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(IsMainFramePopupActive(), 1);
  frame->SendMessage(kPlaceAddSlideWindowMessage);
  EXPECT_EQ(IsMainFramePopupActive(), 1) << "its own floating window";
  RegisterPlainClass(L"OtherBox");
  const HWND box = ::CreateWindowEx(0, L"OtherBox", L"Question", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, frameWindow,
                                    nullptr, nullptr, nullptr);
  EXPECT_EQ(IsMainFramePopupActive(), 0);
  ::DestroyWindow(box);
}

}  // namespace
}  // namespace orva::test

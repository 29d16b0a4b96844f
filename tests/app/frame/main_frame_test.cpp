// The main frame made off-screen as start-up makes it: its class, where its
// window is published, the docked side panel, the order of its creation
// steps, a creation that fails without its pane, and a destroyed frame that
// leaves no subscription behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/frame/host_mode.h"
#include "app/settings/app_settings.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/win/registry.h"
#include "platform/win/window_placement.h"
#include "tests/app/frame/frame_fixture.h"

namespace orva::test {
namespace {

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassName(window, name, 64);
  return name;
}

std::wstring RegistryHandle() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, L"Pavlet", 0, KEY_READ, &key) != 0) return L"no key";
  wchar_t value[64] = {};
  DWORD size = sizeof value - sizeof(wchar_t);
  DWORD type = 0;
  const LONG result = RegQueryValueEx(key, L"mainHwnd", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (result != 0 || type != REG_SZ) return L"no value";
  return std::wstring(value, size / sizeof(wchar_t));
}

using MainFrameTest = FrameTest;

TEST_F(MainFrameTest, TheFrameIsAnOrvashowWindowPublishedToOtherProgramsWithThePaneAtItsRight) {
  GetAppSettings()->WriteInt(L"Insert", L"Picture", 3);
  GetAppSettings()->WriteInt(L"Insert", L"Video", 5);
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  const HWND window = frame->GetSafeHwnd();
  EXPECT_EQ(ClassOf(window), L"Orvashow");
  EXPECT_EQ(::FindWindow(L"Orvashow", nullptr), window);

  const std::wstring handle = std::to_wstring(reinterpret_cast<uintptr_t>(window));
  EXPECT_EQ(GetAppSettings()->ReadString(L"config", L"MainHwnd", L""), handle);
  EXPECT_EQ(RegistryHandle(), handle) << "written without its terminating zero";
  EXPECT_EQ(CMainFrame::MainWindow(), window);
  EXPECT_EQ(CEventBus::GetInstance()->MainWindow(), window);
  EXPECT_EQ(CPPTControllerManager::GetInstance()->NotifyWindow(), window);

  EXPECT_EQ(frame->m_wndMainPane.GetDlgCtrlID(), 1000);
  EXPECT_EQ(::GetParent(frame->m_wndMainPane.GetSafeHwnd()), window);
  RECT pane{}, client{};
  frame->m_wndMainPane.GetWindowRect(&pane);
  frame->GetClientRect(&client);
  frame->ScreenToClient(&pane);
  EXPECT_EQ(pane.right - pane.left, 104);
  EXPECT_EQ(pane.right, client.right);

  EXPECT_EQ(frame->m_nPictureCount, 3);
  EXPECT_EQ(frame->m_nFlashCount, 0);
  EXPECT_EQ(frame->m_nVideoCount, 5);
  EXPECT_EQ(services->lua.Names(),
            (std::vector<std::string>{"lua_PlayPPT", "lua_OverPlayPPT", "lua_StartSyncCourse", "lua_PlayChangePage"}));
}

TEST_F(MainFrameTest, CreationRunsItsStepsInOrderAndHandsEveryListenerTheWindow) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  const auto& log = services->log;
  const std::vector<std::string> order = {"DownloadManager.ShowHidden", "CloudFile.SetMainWindow",
                                          "SlideImageExporter.SetMainWindow", "PPTPack.SetMainWindow",
                                          "ModuleDownloads.SetMainWindow", "Lua.SetMainWindow",
                                          "NoviceGuide.AttachTitleBar", "CefIpc.Start"};
  for (size_t i = 0; i < order.size(); ++i) {
    ASSERT_GE(log.IndexOf(order[i]), 0) << order[i];
    if (i > 0) {
      EXPECT_GT(log.IndexOf(order[i]), log.IndexOf(order[i - 1])) << order[i];
    }
  }
  EXPECT_EQ(services->pptPack.window, frame->GetSafeHwnd());
  EXPECT_EQ(log.Count("StartupWindow.ShowModal"), 0) << "the presentation application needs no start-up window";
  const std::vector<int> modes = factory->Modes();
  ASSERT_FALSE(modes.empty()) << "the UI thread's controller was asked for";
  EXPECT_EQ(std::count(modes.begin(), modes.end(), 0), static_cast<long>(modes.size())) << "every one of mode 0";
}

TEST_F(MainFrameTest, WithTheOfficeSuiteExactlyOneSideOfTheStartUpHandOverActsOnTheStartUpWindow) {
  GetAppSettings()->WriteString(L"config", L"PPTMode", L"2");
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  // The recording controller makes no document, so the window is shown first and closed by the thread.
  EXPECT_EQ(services->log.Count("StartupWindow.ShowModal"), 1);
  ASSERT_TRUE(PumpMessagesUntil([&] { return services->startupWindow.closes.load() == 1; }));
  EXPECT_EQ(HostMode(), 2);
}

struct SAnchor {
  int id;
  RECT anchor;  // left and right as distances from the frame's right edge
};

void ExpectAnchors(CMainFrame& frame, const std::vector<SAnchor>& anchors) {
  for (const SAnchor& c : anchors) {
    ASSERT_EQ(frame.buttons.count(c.id), 1u) << c.id;
    const RECT anchor = frame.GetButton(c.id).anchorRect;
    EXPECT_EQ(anchor.left, c.anchor.left) << c.id;
    EXPECT_EQ(anchor.top, c.anchor.top) << c.id;
    EXPECT_EQ(anchor.right, c.anchor.right) << c.id;
    EXPECT_EQ(anchor.bottom, c.anchor.bottom) << c.id;
    EXPECT_TRUE(frame.GetButton(c.id).rightAnchored) << c.id;
  }
}

TEST_F(MainFrameTest, TheCaptionsRightGroupStepsLeftFromTheDownloadButtonPastTheAccountButton) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  ExpectAnchors(*frame, {{216, {159, 10, 129, 40}}, {217, {221, 4, 179, 46}}, {218, {429, 5, 243, 45}},
                         {219, {283, 4, 241, 46}}, {220, {383, 4, 287, 46}}, {221, {430, 4, 388, 46}}});
  EXPECT_EQ(frame->m_pBtnHead, &frame->GetButton(217));
  EXPECT_EQ(frame->m_pBtnChapter, &frame->GetButton(218));
  EXPECT_FALSE(frame->m_pBtnChapter->hitTestable);
  EXPECT_TRUE(frame->m_pBtnChapter->noAdvance);
  EXPECT_EQ(frame->m_pBtnInsert, &frame->GetButton(14));
  for (int id : {7, 9, 10, 11, 12, 14, 18, 19, 20}) EXPECT_FALSE(frame->GetButton(id).rightAnchored) << id;
  EXPECT_EQ(frame->GetButton(18).anchorRect.right - frame->GetButton(18).anchorRect.left, 84);
  EXPECT_NE(frame->GetButton(7).tooltipText.find(L"Final.2016.1230.1005"), std::wstring::npos);
}

TEST_F(MainFrameTest, WithoutTheLoginModuleTheChapterPlateSpans367To181AndItsButtonsFollow) {
  std::filesystem::create_directories(Home() / "Setting");
  std::ofstream(Home() / "Setting" / "ModuleVisible.xml")
      << "<Config><ModuleLists><Module_Login><Visible>false</Visible></Module_Login></ModuleLists></Config>";
  ASSERT_TRUE(GetAppSettings()->LoadModuleVisibleXml());
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  ExpectAnchors(*frame, {{216, {159, 10, 129, 40}}, {218, {367, 5, 181, 45}}, {219, {221, 4, 179, 46}},
                         {220, {321, 4, 225, 46}}, {221, {368, 4, 326, 46}}});
  EXPECT_EQ(frame->buttons.count(217), 0u) << "no account button";
  EXPECT_EQ(frame->m_pBtnHead, nullptr);
}

TEST_F(MainFrameTest, WithoutThePhoneModuleTheCaptionHasNoPhoneButton) {
  std::filesystem::create_directories(Home() / "Setting");
  std::ofstream(Home() / "Setting" / "ModuleVisible.xml")
      << "<Config><ModuleLists><Module_MobileConnect><Visible>false</Visible></Module_MobileConnect></ModuleLists>"
         "</Config>";
  ASSERT_TRUE(GetAppSettings()->LoadModuleVisibleXml());
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->buttons.count(20), 0u);
  EXPECT_EQ(frame->buttons.count(19), 1u) << "the play button stays";
}

TEST_F(MainFrameTest, AFrameWhosePaneCannotBeMadeIsNotMadeAtAll) {
  WNDCLASSEX blockerClass;
  blockerClass.lpfnWndProc = &DefWindowProc;
  blockerClass.lpszClassName = L"PaneBlocker";
  RegisterClassEx(&blockerClass);
  // A pane object already bound to a window cannot make its own.
  auto* frame = new CMainFrame;
  HWND blocker = ::CreateWindowEx(0, L"PaneBlocker", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(frame->m_wndMainPane.SubclassWindow(blocker));
  EXPECT_FALSE(frame->CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW, RECT{0, 0, 1280, 800}, nullptr, 0));
  EXPECT_TRUE(CWnd::LastCreateReachedWindow()) << "the half-made window went, and the frame with it";
  EXPECT_EQ(services->log.Count("NoviceGuide.AttachTitleBar"), 0) << "no step after the pane ran";
  EXPECT_EQ(services->log.Count("CefIpc.Start"), 0);
  EXPECT_EQ(CMainFrame::MainWindow(), nullptr);
  EXPECT_TRUE(services->lua.registered.empty());
  ::DestroyWindow(blocker);
}

TEST_F(MainFrameTest, ADestroyedFrameLeavesNoSubscriptionBehind) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(services->lua.registered.size(), 4u);
  frame->DestroyWindow();
  EXPECT_FALSE(::IsWindow(frameWindow));
  EXPECT_TRUE(services->lua.registered.empty());
  EXPECT_EQ(CMainFrame::MainWindow(), nullptr);
  // The exit-for-update event would close through a frame still subscribed.
  CEventBus::GetInstance()->Dispatch(event_id::kCloseToRestart, 0, 0, 0);
  EXPECT_EQ(services->log.Count("ScreenInstrument.Close"), 0);
  EXPECT_FALSE(exitCode.has_value());
}

}  // namespace
}  // namespace orva::test

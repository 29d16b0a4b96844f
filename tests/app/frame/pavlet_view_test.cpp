// The view's share of start-up on a real frame: 1224 opens the presentation
// named on the command line once (later asks start a new one), a start by a
// link only embeds the host's window, 1225 checks the office module, opens
// the guide when the caches are missing, shows the introduction pages after
// an update and logs in automatically unless a link or the settings say no;
// and the start window that covers the view while no presentation is open;
// a new program icon has the desktop rebuild its association caches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/settings/app_settings.h"
#include "core/text/program_paths.h"
#include "platform/win/window_placement.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/app/frame/recording_view_services.h"
#include "tests/app/skin/main_pane_support.h"

namespace orva::test {

IMPLEMENT_DYNCREATE(CDocumentRecordingFrame, CMainFrame)

BEGIN_MESSAGE_MAP(CDocumentRecordingFrame, CMainFrame)
ON_MESSAGE(10136, &CDocumentRecordingFrame::OnCheckOfficeModule)
END_MESSAGE_MAP()

namespace {

namespace fs = std::filesystem;

class CEmbedRecordingController : public CRecordingController {
 public:
  using CRecordingController::CRecordingController;
  bool EmbedPPTWindow(HWND host, bool force) override {
    embeds.push_back({host, force});
    return true;
  }
  inline static std::vector<std::pair<HWND, bool>> embeds;
};

class CEmbedRecordingFactory : public IPPTControllerFactory {
 public:
  std::unique_ptr<CPPTController> CreateController(int) override {
    return std::make_unique<CEmbedRecordingController>(std::make_shared<CCallLog>());
  }
};

class PavletViewTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    CEmbedRecordingController::embeds.clear();
    CPPTControllerManager::SetDefaultFactory(std::make_shared<CEmbedRecordingFactory>());
    InstallSidePanelServices(&panel);
  }
  void TearDown() override {
    FrameTest::TearDown();
    InstallSidePanelServices(nullptr);
  }
  // Made, with start-up's 1224 and 1225 both handled.
  CDocumentRecordingFrame* StartFrame() {
    auto* frame = dynamic_cast<CDocumentRecordingFrame*>(MakeFrame(RUNTIME_CLASS(CDocumentRecordingFrame)));
    if (frame == nullptr) return nullptr;
    EXPECT_TRUE(PumpMessagesUntil([&] { return frame->officeModuleChecks == 1; }));
    return frame;
  }
  CPavletView& ViewOf(CMainFrame& frame) { return *dynamic_cast<CPavletView*>(frame.GetActiveView()); }

  CRecordingViewServices view;
  CRecordingServices panel;
};

TEST_F(PavletViewTest, TheCommandLinePresentationOpensOnceAndALaterAskStartsANewOne) {
  app->SetOpenFilePath(L"/lessons/week1.pptx");
  CDocumentRecordingFrame* frame = StartFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->opened, (std::vector<std::pair<std::wstring, int>>{{L"/lessons/week1.pptx", 1}}));
  EXPECT_EQ(frame->cursorWhileOpening, LoadCursor(nullptr, IDC_WAIT)) << "the wait cursor while it opens";
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW)) << "and the one before it afterwards";
  EXPECT_EQ(frame->newPresentations, 0);
  EXPECT_EQ(app->GetOpenFilePath(), L"");
  ViewOf(*frame).SendMessage(kOpenPendingPresentationMessage, 0, 0);
  EXPECT_EQ(frame->newPresentations, 1);
  EXPECT_EQ(frame->opened.size(), 1u);
  ViewOf(*frame).SendMessage(kOpenPendingPresentationMessage, 1, 0);
  EXPECT_EQ(frame->newPresentations, 1) << "a non-zero ask only embeds the host's window";
  EXPECT_EQ(CEmbedRecordingController::embeds.size(), 1u);
}

TEST_F(PavletViewTest, ANewProgramIconHasTheDesktopRebuildItsAssociationCachesOnlyThen) {
  const fs::path data = Root() / "data";
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string savedData = saved ? saved : "";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  fs::create_directories(data / "applications");
  std::ofstream(data / "applications" / "orvashow.desktop")
      << "[Desktop Entry]\nType=Application\nName=Orvashow\nExec=Orvashow %f\nMimeType=application/x-zvpx;\n";
  const fs::path cache = data / "applications" / "mimeinfo.cache";
  CDocumentRecordingFrame* frame = StartFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(fs::exists(cache)) << "the icon stayed";
  app->m_bIconChanged = 1;
  ViewOf(*frame).SendMessage(kOpenPendingPresentationMessage, 1, 0);
  EXPECT_TRUE(fs::exists(cache));
  if (saved) {
    setenv("XDG_DATA_HOME", savedData.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

struct SStartCase {
  const char* name;
  int linkLaunch;
  int orvaneSource;
  const wchar_t* notAutoLogin;
  const wchar_t* autoLogin;
  int newPresentations;
  size_t embeds;
  int logins;
};

void PrintTo(const SStartCase& c, std::ostream* out) { *out << c.name; }

class PavletViewStartTest : public PavletViewTest, public ::testing::WithParamInterface<SStartCase> {};

TEST_P(PavletViewStartTest, HowTheProgramWasStartedDecidesBetweenANewPresentationAndTheAutomaticLogin) {
  const SStartCase& c = GetParam();
  app->m_bLinkLaunch = c.linkLaunch;
  app->m_bOrvaneSource = c.orvaneSource;
  GetAppSettings()->WriteString(L"Option", L"notAutoLogin", c.notAutoLogin);
  GetAppSettings()->WriteString(L"config", L"AutoLogin", c.autoLogin);
  CDocumentRecordingFrame* frame = StartFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->newPresentations, c.newPresentations);
  EXPECT_EQ(CEmbedRecordingController::embeds.size(), c.embeds);
  if (c.embeds) {
    EXPECT_EQ(CEmbedRecordingController::embeds[0].first, frame->GetSafeHwnd());
  }
  EXPECT_EQ(view.login.logins, c.logins);
  EXPECT_EQ(panel.loginLayouts, std::vector<int>(c.logins, 0)) << "the explorer shows its login layout first";
  EXPECT_EQ(app->m_bLinkLaunch, c.orvaneSource ? c.linkLaunch : 0) << "read once";
  EXPECT_EQ(app->m_bOrvaneSource, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, PavletViewStartTest,
    ::testing::Values(SStartCase{"PlainStart", 0, 0, L"false", L"true", 1, 0, 1},
                      SStartCase{"SettingsInAnotherCase", 0, 0, L"FALSE", L"True", 1, 0, 1},
                      SStartCase{"AutomaticLoginOff", 0, 0, L"false", L"false", 1, 0, 0},
                      SStartCase{"TurnedOffInThePasswordDialog", 0, 0, L"true", L"true", 1, 0, 0},
                      SStartCase{"ByALink", 1, 0, L"false", L"true", 0, 1, 0},
                      SStartCase{"ByALinkFromTheClassroomPlatform", 1, 1, L"false", L"true", 0, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PavletViewTest, MissingCachesOpenTheGuideFromTheSidePanelOnce) {
  CDocumentRecordingFrame* frame = StartFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(PumpMessagesUntil([&] { return panel.guideAsks.size() == 1; }));
  EXPECT_EQ(panel.guideAsks[0].mode, 1);
  EXPECT_EQ(panel.guideAsks[0].frame, frame->GetSafeHwnd());
  EXPECT_EQ(ViewOf(*frame).m_bFirstActivation, 0);
  ViewOf(*frame).SendMessage(kAfterShowMessage, 0, 0);
  PumpWindowMessages();
  EXPECT_EQ(panel.guideAsks.size(), 1u) << "only at the first activation";
  EXPECT_EQ(frame->officeModuleChecks, 2);
}

struct SIntroductionCase {
  const char* name;
  std::vector<std::string> listLines;  // empty: no list.txt
  std::vector<std::string> existing;   // pictures in the introduction folder
  bool defaultPicture;
  std::vector<std::string> shown;      // file names, in order; empty: nothing shown
};

void PrintTo(const SIntroductionCase& c, std::ostream* out) { *out << c.name; }

class PavletViewIntroductionTest : public PavletViewTest, public ::testing::WithParamInterface<SIntroductionCase> {};

TEST_P(PavletViewIntroductionTest, AfterAnUpdateTheIntroductionShowsTheListedPicturesThatExistElseTheSkinsDefault) {
  const SIntroductionCase& c = GetParam();
  const auto folder = Home() / "Introduction";
  std::filesystem::create_directories(folder);
  if (!c.listLines.empty()) {
    std::ofstream list(folder / "list.txt", std::ios::binary);
    for (const std::string& line : c.listLines) list << line << "\n";
  }
  for (const std::string& picture : c.existing) std::ofstream(folder / picture) << "picture";
  if (c.defaultPicture) {
    std::filesystem::create_directories(Home() / "Skins" / "Introduction");
    std::ofstream(Home() / "Skins" / "Introduction" / "Default.png") << "picture";
  }
  GetAppSettings()->updateOutcome = 7;
  CDocumentRecordingFrame* frame = StartFrame();
  ASSERT_NE(frame, nullptr);
  if (c.shown.empty()) {
    EXPECT_TRUE(view.introduction.shown.empty());
    return;
  }
  ASSERT_EQ(view.introduction.shown.size(), 1u);
  std::vector<std::string> names;
  for (const std::wstring& page : view.introduction.shown[0]) names.push_back(ToFsPath(page).filename().string());
  EXPECT_EQ(names, c.shown);
  EXPECT_EQ(view.introduction.owner, ViewOf(*frame).GetSafeHwnd());
  RECT frameRect{};
  frame->GetWindowRect(&frameRect);
  EXPECT_EQ(view.introduction.rect.right - view.introduction.rect.left, frameRect.right - frameRect.left);
}

INSTANTIATE_TEST_SUITE_P(
    Updates, PavletViewIntroductionTest,
    ::testing::Values(SIntroductionCase{"ListedAndPresent",
                                        {"second.png\r", "missing.png", "", "first.png"},
                                        {"first.png", "second.png"},
                                        true,
                                        {"second.png", "first.png"}},
                      SIntroductionCase{"OnlyMissingPicturesListed", {"missing.png"}, {}, true, {"Default.png"}},
                      SIntroductionCase{"NoList", {}, {"first.png"}, true, {"Default.png"}},
                      SIntroductionCase{"NothingToShow", {"missing.png"}, {}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PavletViewTest, TheStartWindowCoversTheViewAndFollowsItsSizeAndIsTheOverlayFlag) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  CPavletView& pavletView = ViewOf(*frame);
  EXPECT_FALSE(pavletView.IsStartWindowShown());
  pavletView.ShowStartWindow();
  const HWND start = view.untitled.window;
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(::GetParent(start), frame->GetSafeHwnd());
  EXPECT_TRUE(pavletView.IsStartWindowShown());
  EXPECT_EQ(view.untitled.thirdAreaShows, 1);

  auto expectCovering = [&] {
    RECT viewClient{}, startRect{};
    pavletView.GetClientRect(&viewClient);
    ::GetWindowRect(start, &startRect);
    EXPECT_EQ(startRect.right - startRect.left, viewClient.right + 8);
    EXPECT_EQ(startRect.bottom - startRect.top, viewClient.bottom + 5);
    POINT origin{startRect.left, startRect.top};
    ::ScreenToClient(frame->GetSafeHwnd(), &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
  };
  expectCovering();

  pavletView.ShowViewHost(false);
  EXPECT_FALSE(::IsWindowVisible(start));
  EXPECT_FALSE(pavletView.IsStartWindowShown());

  frame->MoveWindow(0, 0, 1000, 700);
  pavletView.ShowStartWindow();
  EXPECT_EQ(view.untitled.window, start) << "made once";
  EXPECT_TRUE(::IsWindowVisible(start));
  EXPECT_TRUE(pavletView.IsStartWindowShown());
  EXPECT_EQ(view.untitled.contentAreaShows, 2);
  EXPECT_EQ(view.untitled.thirdAreaShows, 2);
  expectCovering();

  frame->MoveWindow(0, 0, 1200, 760);
  expectCovering();
}

}  // namespace
}  // namespace orva::test

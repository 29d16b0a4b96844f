#include "ppt/controller/controller_base_services.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "core/text/program_paths.h"
#include "platform/win/display.h"
#include "platform/win/native_path.h"
#include "platform/win/registry.h"
#include "platform/win/window.h"
#include "ppt/controller/ppt_controller.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/support/program_folder.h"

namespace {

TEST(ControllerBaseServicesTest, VersionCodesNamesAndTitleOffsets) {
  const struct {
    float version;
    int code;
    std::wstring name;
    int titleOffset;
  } cases[] = {
      {0.0f, 1001, L"未知版本", 0},  {8.0f, -1, L"Office97", 8},   {11.0f, 0, L"Office2003", 0},
      {12.0f, 1, L"Office2007", 8},  {14.0f, 2, L"Office2010", 2}, {15.0f, 3, L"Office2013", 2},
      {16.0f, 4, L"Office2016", 6},  {1000.0f, 1000, L"PPT编辑器", 0}, {2000.0f, 1001, L"未知版本", 0},
  };
  for (const auto& c : cases) {
    g_fOfficeVersion = c.version;
    EXPECT_EQ(GetOfficeVersionType(), c.code) << c.version;
    EXPECT_EQ(GetOfficeVersionName(), c.name) << c.version;
    EXPECT_EQ(GetOfficeTitleOffset(0), c.titleOffset) << c.version;
    EXPECT_EQ(GetOfficeTitleOffset(1), 0) << "the office suite has no title offset";
  }
  g_fOfficeVersion = 0.0f;
}

TEST(ControllerBaseServicesTest, TheShowMonitorIsTheOneHoldingTheShowWindowElseThePrimaryScreen) {
  orva::win::SetOffScreenMonitorSize(SIZE{1280, 720});
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = L"OrvaShowMonitorTest";
  RegisterClassEx(&windowClass);
  const HWND show =
      CreateWindowEx(0, L"OrvaShowMonitorTest", L"", WS_POPUP, 100, 100, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(show, nullptr);
  const struct {
    HWND window;
    const char* what;
  } cases[] = {
      {nullptr, "no show"}, {show, "a show window"}, {reinterpret_cast<HWND>(uintptr_t{0x7777}), "a stale one"}};
  for (const auto& c : cases) {
    g_hSlideShowWnd = c.window;
    const RECT monitor = GetSlideShowMonitorRect();
    EXPECT_EQ((std::array{monitor.left, monitor.top, monitor.right, monitor.bottom}),
              (std::array<LONG, 4>{0, 0, 1280, 720}))
        << c.what;
  }
  g_hSlideShowWnd = nullptr;
  DestroyWindow(show);
  orva::win::SetOffScreenMonitorSize(SIZE{1920, 1080});
}

TEST(ControllerBaseServicesTest, SlideRectanglesLandOnTheShowMonitor) {
  const struct {
    int slideWidth, slideHeight;
    std::array<int, 4> rect;
    int fit;
    std::array<int, 4> expected;
  } cases[] = {
      {720, 540, {0, 0, 720, 540}, 1, {241, 1, 1441, 1081}},
      {960, 540, {0, 0, 960, 540}, 0, {0, 0, 1920, 1080}},
      {960, 720, {0, 0, 480, 360}, 1, {241, 1, 721, 541}},
      {960, 400, {10, 0, 960, 400}, 2, {20, 0, 1920, 800}},
  };
  for (auto c : cases) {
    g_nPlaySlideWidth = c.slideWidth;
    g_nPlaySlideHeight = c.slideHeight;
    int fit = -1;
    ASSERT_TRUE(FitRectToSlideRatio(c.rect.data(), &fit));
    EXPECT_EQ(fit, c.fit) << c.slideWidth << "x" << c.slideHeight;
    EXPECT_EQ(c.rect, c.expected) << c.slideWidth << "x" << c.slideHeight;
  }
  g_nPlaySlideWidth = 0;
  std::array<int, 4> rect{1, 2, 3, 4};
  int fit = 0;
  EXPECT_FALSE(FitRectToSlideRatio(rect.data(), &fit)) << "before any show there is no slide size";
}

TEST(ControllerBaseServicesTest, SlideFractionsLandOnTheShowMonitorPastTheBars) {
  const struct {
    int slideWidth, slideHeight;
    float x, y;
    float expectedX, expectedY;
  } cases[] = {
      {720, 540, 0.5f, 0.5f, 960.0f, 540.0f},   // bars left and right
      {720, 540, -1.0f, 2.0f, 240.0f, 1080.0f},  // clamped to (0, 1)
      {720, 540, 1.0f, 0.0f, 1680.0f, 0.0f},
      {960, 540, 0.25f, 0.75f, 480.0f, 810.0f},  // same ratio, no bars
      {960, 400, 0.5f, 0.0f, 960.0f, 140.0f},    // bars above and below
      {960, 400, 0.0f, 1.0f, 0.0f, 940.0f},
  };
  for (const auto& c : cases) {
    float x = c.x;
    float y = c.y;
    ASSERT_TRUE(TransPercentToPoint(&x, &y, c.slideWidth, c.slideHeight));
    EXPECT_FLOAT_EQ(x, c.expectedX) << c.slideWidth << "x" << c.slideHeight << " at " << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(y, c.expectedY) << c.slideWidth << "x" << c.slideHeight << " at " << c.x << "," << c.y;
  }
  for (const auto& size : {std::array<int, 2>{0, 540}, std::array<int, 2>{720, 0}}) {
    float x = 0.5f;
    float y = 0.5f;
    EXPECT_FALSE(TransPercentToPoint(&x, &y, size[0], size[1])) << "a slide without a size has no point";
    EXPECT_EQ(x, 0.5f);
  }
}

TEST(ControllerBaseServicesTest, DatedNamesKeepTheExtension) {
  std::tm when{};
  when.tm_mday = 7;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 3;
  EXPECT_EQ(MakeDatedFileName(L"lesson.pptx", when), L"lesson_7090503.pptx");
  EXPECT_EQ(MakeDatedFileName(L"notes", when), L"notes_7090503");
}

TEST(ControllerBaseServicesTest, SharedOperationsOfTheInterface) {
  CPPTController controller;
  EXPECT_EQ(controller.PointToAreaFraction(10, 20, 20, 10, 100, 50), (FloatPair{0, 0}));
  EXPECT_EQ(controller.PointToAreaFraction(0, 95, 20, 10, 100, 50), (FloatPair{0, 1.5f})) << "no upper clamp";
  EXPECT_EQ(controller.PointToAreaFraction(5, 5, 0, 0, 0, 10), (FloatPair{0, 0})) << "an empty area";
  EXPECT_EQ(controller.NotifyVRMediaStart(3), 1);
  EXPECT_EQ(controller.Open(L"x.pptx", 0, 0), 0) << "an operation the host lacks fails";
  EXPECT_EQ(controller.CountOpenPresentations(), -1);
  std::vector<std::wstring> names{L"kept"};
  EXPECT_EQ(controller.GetControlEntryNames({}, names), 0);
  EXPECT_EQ(names.size(), 1u);
}

class BaseServicesFolderTest : public orva::test::ProgramFolderTest {};

TEST_F(BaseServicesFolderTest, TheCurrentVersionIsTheNumberAfterTheLastDot) {
  EXPECT_EQ(GetPowerPointCurVer(), 0) << "no key";
  HKEY application = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, L"Powerpoint.Application", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                           &application, nullptr),
            0);
  EXPECT_EQ(GetPowerPointCurVer(), 0) << "no CurVer key";
  HKEY current = nullptr;
  ASSERT_EQ(RegCreateKeyEx(application, L"CurVer", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &current, nullptr), 0);
  EXPECT_EQ(GetPowerPointCurVer(), 0) << "no value";
  const struct {
    std::wstring value;
    int version;
  } cases[] = {
      {L"PowerPoint.Application.15", 15}, {L"PowerPoint.Application.16", 16}, {L"12", 12},
      {L"PowerPoint.Application", 0},     {L"PowerPoint.Application.", 0},   {std::wstring(300, L'9'), 0},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(RegSetValueEx(current, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(c.value.c_str()),
                            static_cast<DWORD>((c.value.size() + 1) * sizeof(wchar_t))),
              0);
    EXPECT_EQ(GetPowerPointCurVer(), c.version) << std::filesystem::path(c.value).string();
  }
  RegCloseKey(current);
  RegCloseKey(application);
}

TEST_F(BaseServicesFolderTest, TheEditorsUserFolderMovesAsideAndBack) {
  const std::wstring folder = GetAppDirectory() + L"\\Deckedit\\UserWorkTop";
  const std::filesystem::path live = orva::win::NativePath(folder);
  const std::filesystem::path backup = orva::win::NativePath(folder + L"Bak");
  std::filesystem::create_directories(live);
  std::ofstream(live / "layout.json") << "{}";
  BackupUserWorkTop(false);
  EXPECT_FALSE(std::filesystem::exists(live));
  EXPECT_TRUE(std::filesystem::exists(backup / "layout.json"));
  BackupUserWorkTop(false);  // nothing left to move: the backup is not touched
  EXPECT_TRUE(std::filesystem::exists(backup / "layout.json"));
  BackupUserWorkTop(true);
  EXPECT_TRUE(std::filesystem::exists(live / "layout.json"));
  EXPECT_FALSE(std::filesystem::exists(backup));
}

}  // namespace

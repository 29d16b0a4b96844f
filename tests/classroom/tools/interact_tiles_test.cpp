// The interactive view as the tool bar builds it, off screen, from the shipped
// skins and catalogue: one tile per tool with its name and picture, empty
// cells filling the last row, and a click on a tile starting its tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/services/kyr_player.h"
#include "app/services/owners/phone_connection_services.h"
#include "app/services/spotlight_tool.h"
#include "app/settings/app_settings.h"
#include "classroom/catalogue/interact_tool_config.h"
#include "classroom/team/random_team_ui.h"
#include "classroom/timer/timer_ui.h"
#include "classroom/toolbar/interact_tool_view_ui.h"
#include "classroom/tools/classroom_companions.h"
#include "classroom/tools/interact_course_tool_item_ui.h"
#include "classroom/tools/interact_tool_actions.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/resource_misses.h"
#include "platform/dui/tile_layout_ui.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "remote/interact/kyr_player_host.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// A window holding the view in a tab, as the tool bar does beside its column.
class CViewHost : public DuiLib::WindowImplBase {
 public:
  CInteractToolViewUI* View() const { return m_view; }
  DuiLib::CControlUI* Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }
  void Click(DuiLib::CControlUI* control) { m_PaintManager.SendNotify(control, L"click"); }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override {
    return std::wstring(name) == L"InteractToolView" ? new CInteractToolViewUI : nullptr;
  }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaInteractViewHost"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"<Window size=\"600,500\"><TabLayout name=\"tab\"/></Window>"; }
  void InitWindow() override {
    auto* tab = static_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"tab"));
    DuiLib::CDialogBuilder builder;
    m_view = dynamic_cast<CInteractToolViewUI*>(
        builder.Create(L"ScreenTool\\InteractToolView.xml", nullptr, this, &m_PaintManager, tab));
    if (m_view) tab->Add(m_view);
  }

 private:
  CInteractToolViewUI* m_view = nullptr;
};

struct SSpotLight : spotlight_tool::SNoSpotLight {
  bool IsShown() override { return shown; }
  void ShowSpotLight(bool show) override {
    shown = show;
    if (onShow) onShow();
  }
  bool shown = false;
  std::function<void()> onShow;
};

struct SPhoneConnection : IPhoneConnectionServices {
  void ShowPhoneConnection(const RECT& frame) override { shown.push_back(frame); }
  std::vector<RECT> shown;
};

class InteractTilesTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(UseShippedResources());
    GetAppSettings()->language = 1;
    const fs::path own = ToFsPath(ProgramPath(L"bin\\Config\\interacts"));
    fs::create_directories(own);
    fs::copy_file(RunFolder() / "bin" / "Config" / "interacts" / "interacts.txt", own / "interacts.txt");
    if (m_withPlugIn) {
      const fs::path plugIn = ToFsPath(ProgramPath(L"bin\\plugins\\kyr\\resource"));
      fs::create_directories(plugIn);
      fs::copy_file(fs::path(ORVA_CATALOGUE_DATA) / "kyr_toolbar.json", plugIn / "kyr_toolbar.json");
    }
    // The catalogue keeps retrying while the plug-in's file is missing, so each test reads this one.
    InteractToolConfig::GetInstance()->SetLoaded(false);
    SpotLightToolSlot::Install(&m_light);
    PhoneConnectionServicesSlot::Install(&m_phoneConnection);
    InstallInstrumentCompanions();
    DuiLib::CResourceMisses::Clear();
    ASSERT_NE(m_host.Create(nullptr, L"tools", WS_POPUP | WS_VISIBLE, 0, 0, 0, 600, 500), nullptr);
    ASSERT_NE(m_host.View(), nullptr);
    PumpWindowMessages();
  }
  void TearDown() override {
    DestroyWindow(m_host.GetHWND());
    CTimerUI::GetInstance()->Hide();
    CRandomTeamUI::CloseBoth();
    PumpMessagesUntil([] { return CTimerUI::GetInstance()->GetHWND() == nullptr && !CRandomTeamUI::Existing(); });
    UninstallInstrumentCompanions();
    SpotLightToolSlot::Install(nullptr);
    PhoneConnectionServicesSlot::Install(nullptr);
    GetAppSettings()->language = 0;
    ProgramFolderTest::TearDown();
  }
  CInteractCourseToolItemUI* Tile(int index) {
    auto* list = static_cast<DuiLib::CTileLayoutUI*>(m_host.Find(L"interact_list"));
    return list ? dynamic_cast<CInteractCourseToolItemUI*>(list->GetItemAt(index)) : nullptr;
  }
  void ClickTile(int index) { m_host.Click(Tile(index)->FindSubControl(L"interact_item")); }

  bool m_withPlugIn = false;
  SSpotLight m_light;
  SPhoneConnection m_phoneConnection;
  CViewHost m_host;
};

TEST_F(InteractTilesTest, EachToolHasATileWithItsNameAndPictureAndEmptyCellsFillTheRow) {
  auto* list = static_cast<DuiLib::CTileLayoutUI*>(m_host.Find(L"interact_list"));
  auto* grid = static_cast<DuiLib::CTileLayoutUI*>(m_host.Find(L"interact_list_line"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 8);
  EXPECT_EQ(grid->GetCount(), 8);
  const wchar_t* names[] = {L"Timer", L"Random teams", L"Magic pen", L"Spotlight", L"Blackboard", L"Phone"};
  for (int index = 0; index < 6; ++index) {
    ASSERT_NE(Tile(index), nullptr) << index;
    EXPECT_FALSE(Tile(index)->IsIconOnly());
    EXPECT_EQ(std::wstring(Tile(index)->FindSubControl(L"tool_name")->GetText().GetData()), names[index]);
  }
  EXPECT_EQ(std::wstring(Tile(0)->GetName().GetData()), L"105");
  EXPECT_TRUE(Tile(6)->IsIconOnly());
  EXPECT_FALSE(Tile(7)->FindSubControl(L"interact_item")->IsVisible());
  EXPECT_EQ(list->GetFixedHeight(), 2 * m_host.View()->ItemHeight());
  PumpWindowMessages();
  for (const std::wstring& miss : DuiLib::CResourceMisses::List()) ADD_FAILURE() << WideToUtf8(miss);
}

TEST_F(InteractTilesTest, TheTimerAndTheTeamPickerOpenFromTheirTiles) {
  ClickTile(0);
  ASSERT_NE(CTimerUI::GetInstance()->GetHWND(), nullptr);
  EXPECT_TRUE(IsWindowVisible(CTimerUI::GetInstance()->GetHWND()));
  EXPECT_FALSE(m_host.View()->IsVisible());
  ClickTile(1);
  EXPECT_NE(CRandomTeamUI::Existing(), nullptr);
}

TEST_F(InteractTilesTest, TheSpotlightTileTogglesTheLightAndAnEmptyCellDoesNothing) {
  ClickTile(3);
  EXPECT_TRUE(m_light.shown);
  ClickTile(3);
  EXPECT_FALSE(m_light.shown);
  ClickTile(6);
  EXPECT_FALSE(m_light.shown);
  EXPECT_EQ(CTimerUI::GetInstance()->GetHWND(), nullptr);
}

// A tool may take the screen as it is when it comes (the magic pen freezes it, and without a compositor its
// see-through window shows what the screen was): the view is off the screen before its tile runs.
TEST_F(InteractTilesTest, TheViewIsOffTheScreenBeforeItsTileRuns) {
  m_host.View()->SetVisible(true);
  bool viewShownAtTheTool = true;
  m_light.onShow = [&] { viewShownAtTheTool = m_host.View()->IsVisible(); };
  ClickTile(3);
  m_light.onShow = nullptr;
  ASSERT_TRUE(m_light.shown);
  EXPECT_FALSE(viewShownAtTheTool) << "the tool came with the view still over the screen";
}

TEST_F(InteractTilesTest, ThePhoneTileShowsThePhoneConnectionOverTheWindowHoldingIt) {
  ClickTile(5);
  ASSERT_EQ(m_phoneConnection.shown.size(), 1u);
  RECT holder{};
  GetWindowRect(m_host.GetHWND(), &holder);
  EXPECT_EQ(m_phoneConnection.shown[0].right - m_phoneConnection.shown[0].left, holder.right - holder.left);
  EXPECT_EQ(m_phoneConnection.shown[0].bottom - m_phoneConnection.shown[0].top, holder.bottom - holder.top);
}

struct SPlugInHost : IKyrPlayerHost {
  bool Start(int toolIndex) override {
    started.push_back(toolIndex);
    return true;
  }
  std::vector<int> started;
};

struct SPlugInPackage : kyr_player::SNoKyrPlayer {
  int GetUnzipStatus(bool& browserReady, bool) override {
    browserReady = true;
    return status;
  }
  int status = kUnzipReady;
};

class PlugInTilesTest : public InteractTilesTest {
 protected:
  PlugInTilesTest() { m_withPlugIn = true; }
  void SetUp() override {
    InteractTilesTest::SetUp();
    KyrPlayerHost::Install(m_plugIn);
    KyrPlayerSlot::Install(&m_package);
  }
  void TearDown() override {
    KyrPlayerHost::Install(nullptr);
    KyrPlayerSlot::Install(nullptr);
    InteractTilesTest::TearDown();
  }
  void ClickTool(const wchar_t* id) {
    auto* tile = static_cast<DuiLib::CContainerUI*>(m_host.View()->FindSubControl(id));
    m_host.Click(tile->FindSubControl(L"interact_item"));
  }
  std::shared_ptr<SPlugInHost> m_plugIn = std::make_shared<SPlugInHost>();
  SPlugInPackage m_package;
};

TEST_F(PlugInTilesTest, APlugInTileStartsItsToolOnlyOnceThePackageIsReady) {
  m_package.status = 2;
  ClickTool(L"6");
  EXPECT_TRUE(m_plugIn->started.empty());
  m_package.status = kUnzipReady;
  ClickTool(L"6");
  ClickTool(L"3");
  EXPECT_EQ(m_plugIn->started, (std::vector<int>{6, 3}));
}

TEST_F(PlugInTilesTest, TheStudentToolboxTileShowsThePlugInsCountOfEnabledEntries) {
  auto* toolbox = dynamic_cast<CStudentToolboxItemUI*>(m_host.View()->FindSubControl(L"11"));
  ASSERT_NE(toolbox, nullptr);
  DuiLib::CControlUI* number = toolbox->FindSubControl(L"lb_num");
  ASSERT_NE(number, nullptr);
  EXPECT_FALSE(number->GetParent()->IsVisible());
  CEventBus::GetInstance()->Dispatch(event_id::kToolboxEntryCount, 12, 0, 0);
  EXPECT_TRUE(number->GetParent()->IsVisible());
  EXPECT_EQ(std::wstring(number->GetText().Str()), L"12");
  CEventBus::GetInstance()->Dispatch(event_id::kToolboxEntryCount, 0, 0, 0);
  EXPECT_FALSE(number->GetParent()->IsVisible());
}

TEST(InteractToolActions, ThePlugInsToolsReportTheirOwnEvents) {
  const std::pair<int, int> cases[] = {{1, 1704}, {2, 1705}, {3, 1714}, {4, 1707},  {5, 1715}, {6, 0},
                                       {7, 1708}, {8, 1709}, {9, 1710}, {10, 1711}, {11, 1713}, {12, 0}};
  for (const auto& [tool, event] : cases) EXPECT_EQ(PlugInToolStatisticsEvent(tool), event) << tool;
}

}  // namespace
}  // namespace orva::test

// The random team picker and its settings dialog, made from the shipped skins
// and texts, with a class roster of the test's own, a seeded random source and
// control timers on a stepped clock.
#include "classroom/team/random_team_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "app/settings/app_settings.h"
#include "classroom/team/rand_team_first_dialog_ui.h"
#include "classroom/team/random_team_item_ui.h"
#include "classroom/team/team_captions.h"
#include "platform/dui/combo_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/language.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/resource_misses.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/win/display.h"
#include "platform/win/touch_input.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/pointer_input.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/classroom/team/stepped_timers.h"
#include "tests/support/window_pump.h"

namespace {

using orva::test::CSteppedTimers;

class RandomTeamUITest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(orva::test::UseShippedResources());
    GetAppSettings()->language = 0;
  }
  void TearDown() override {
    CRandomTeamUI::CloseBoth();
    EXPECT_TRUE(orva::test::PumpMessagesUntil([] { return CRandomTeamUI::Existing() == nullptr; }));
    orva::test::PumpWindowMessages();
    CRandomTeamUI::SetDependencies({});
    ProgramFolderTest::TearDown();
  }

  // Opens the picker beside a tool column at the right edge, over a class of
  // that many students (boys at the even places); no roster when size < 0.
  CRandomTeamUI* Open(int classSize) {
    m_timers.Forget();  // the timers of a picker closed before went with its controls
    SRandomTeamDeps deps;
    deps.loadRoster = [classSize](std::vector<SRosterStudent>& students) {
      if (classSize < 0) return false;
      for (int i = 0; i < classSize; ++i) {
        students.push_back({L"学生" + std::to_wstring(i), i % 2, L"ScreenTool\\ClassroomEvaluation\\male.png"});
      }
      return true;
    };
    deps.random = [this] {
      ++m_draws;
      return m_random();
    };
    deps.timers = &m_timers;
    deps.messageBox = [this](HWND, const std::wstring& content) { m_boxes.push_back(content); };
    CRandomTeamUI::SetDependencies(deps);
    CRandomTeamUI* picker = CRandomTeamUI::GetInstance();
    picker->SetAnchorRect(RECT{1800, 0, 1920, 1080});
    picker->ShowFirstDialog();
    return picker;
  }
  static DuiLib::CControlUI* In(CRandomTeamUI* picker, const wchar_t* name) {
    return picker->GetPaintManager().FindControl(name);
  }
  static CRandTeamFirstDialogUI* Dialog() { return CRandTeamFirstDialogUI::Existing(); }
  static DuiLib::CControlUI* InDialog(const wchar_t* name) { return Dialog()->GetPaintManager().FindControl(name); }
  static void Click(DuiLib::CControlUI* control) {
    ASSERT_NE(control, nullptr);
    control->GetManager()->SendNotify(control, L"click");
  }
  // A key pressed in the dialog with a label of that wheel focused.
  static void KeyOnWheel(const wchar_t* wheel, WPARAM key, int times = 1) {
    auto* list = static_cast<DuiLib::CContainerUI*>(InDialog(wheel));
    Dialog()->GetPaintManager().SetFocus(list->GetItemAt(4));
    for (int i = 0; i < times; ++i) SendMessage(Dialog()->GetHWND(), WM_KEYDOWN, key, 0);
  }

  CSteppedTimers m_timers;
  RandomSource m_random = MakeSeededRandomSource(17);
  int m_draws = 0;
  std::vector<std::wstring> m_boxes;
};

TEST_F(RandomTeamUITest, OneTeamDrawsSixtyFramesInThreeSeconds) {
  CRandomTeamUI* picker = Open(12);
  ASSERT_TRUE(picker->IsWindowInitialised());
  EXPECT_TRUE(IsWindowVisible(Dialog()->GetHWND()));
  picker->StartDrawing({1, 3, 0, 0, true, false});
  EXPECT_FALSE(IsWindowVisible(Dialog()->GetHWND()));
  EXPECT_EQ(m_draws, 3) << "the first frame at once";
  m_timers.Advance(2999);
  EXPECT_FALSE(picker->ResultShown());
  EXPECT_EQ(m_draws, 3 * 60);
  m_timers.Advance(1);
  EXPECT_TRUE(picker->ResultShown());
  m_timers.Advance(1000);
  EXPECT_EQ(m_draws, 3 * 60) << "no frame after the result";
  EXPECT_EQ(In(picker, L"lab_caption")->GetText().Str(), team_captions::FinishedCaption());
}

TEST_F(RandomTeamUITest, FiveTeamsAreFixedOneASecond) {
  CRandomTeamUI* picker = Open(12);
  picker->StartDrawing({5, 2, 0, 0, true, false});
  auto at = [this](uint64_t ms) { m_timers.Advance(ms - m_timers.Now()); };
  for (int team = 1; team <= 4; ++team) {
    SCOPED_TRACE(testing::Message() << "team " << team);
    at(1000 * team - 1);
    EXPECT_EQ(picker->Drawing().TeamsFixed(), team - 1);
    at(1000 * team);
    EXPECT_EQ(picker->Drawing().TeamsFixed(), team);
    // The fixed team stays in view for 500 ms before the next one's frames.
    const int draws = m_draws;
    at(1000 * team + 499);
    EXPECT_EQ(m_draws, draws);
    at(1000 * team + 500);
    EXPECT_GT(m_draws, draws);
  }
  at(4999);
  EXPECT_FALSE(picker->ResultShown());
  at(5000);
  EXPECT_TRUE(picker->ResultShown());
  // No student in two teams, and every one placed is marked.
  std::set<int> placed;
  for (int team = 0; team < 5; ++team) {
    for (int slot = 0; slot < 2; ++slot) EXPECT_TRUE(placed.insert(picker->Drawing().Member(team, slot)).second);
  }
  for (int index : placed) EXPECT_EQ(picker->Drawing().Student(index)->picked, 1);
}

TEST_F(RandomTeamUITest, ATapOnTheTeamsEndsTheDrawingAndWalksThem) {
  CRandomTeamUI* picker = Open(12);
  picker->StartDrawing({4, 3, 0, 0, true, false});
  m_timers.Advance(1500);
  ASSERT_EQ(picker->Drawing().TeamsFixed(), 1);
  picker->GetPaintManager().Paint();
  // The press lands on a tile's place; while drawing the area takes it, not the tile.
  const std::vector<CRandomTeamItemUI*> tiles = picker->TeamTiles(1);
  ASSERT_FALSE(tiles.empty());
  const RECT tile = tiles[0]->GetPos();
  SendMessage(picker->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tile.left + 10, tile.top + 10));
  SendMessage(picker->GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(tile.left + 10, tile.top + 10));
  EXPECT_TRUE(picker->ResultShown());
  EXPECT_EQ(picker->TeamTiles(3).size(), 3u) << "the teams not yet fixed take the last frame";
  // The walk shows the remaining teams, 500 ms each, and ends on team A.
  DuiLib::CControlUI* setting = In(picker, L"btn_BeginTeam_setting");
  EXPECT_FALSE(setting->IsEnabled());
  m_timers.Advance(1000);
  EXPECT_FALSE(setting->IsEnabled());
  m_timers.Advance(500);
  EXPECT_TRUE(setting->IsEnabled());
  EXPECT_EQ(static_cast<DuiLib::CTabLayoutUI*>(In(picker, L"mulTeam_tab"))->GetCurSel(), 0);
}

TEST_F(RandomTeamUITest, SevenMembersMakeThreeRowsOfThree) {
  CRandomTeamUI* picker = Open(12);
  picker->StartDrawing({1, 7, 0, 0, true, false});
  EXPECT_EQ(picker->Grid().columns, 3);
  EXPECT_EQ(picker->Grid().rows, 3);
  // 1920 x 1080 beside a 120 column: content 1394 x 683, rows of 177, pictures of 126.
  EXPECT_EQ(picker->Area().contentWidth, 1394);
  EXPECT_EQ(picker->Area().contentHeight, 683);
  const std::vector<CRandomTeamItemUI*> tiles = picker->TeamTiles(0);
  ASSERT_EQ(tiles.size(), 7u);
  for (CRandomTeamItemUI* tile : tiles) {
    EXPECT_EQ(tile->GetFixedWidth(), 126);
    EXPECT_EQ(tile->GetFixedHeight(), 176);
    EXPECT_EQ(tile->BlueFrame()->GetBkImage().Str(), std::wstring(L"file='ScreenTool\\RandomTeam\\pic_blue_126.png' "));
    EXPECT_FALSE(tile->NameLabel()->GetText().IsEmpty());
  }
  EXPECT_EQ(In(picker, L"singleTeam_Height")->GetFixedHeight(), 3 * 176 + 110);
}

TEST_F(RandomTeamUITest, SettingsWheelsSplitAndRefusal) {
  CRandomTeamUI* picker = Open(11);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(InDialog(L"Btn_StartTeam")->IsEnabled());
  EXPECT_FALSE(InDialog(L"opt_setTeamName")->IsEnabled());

  // The mouse wheel turns the wheel under the mouse; 1 turns back to 20 and on to 1.
  auto* count = InDialog(L"SetTeamCount_lay");
  Dialog()->GetPaintManager().SendNotify(count, L"mouseenter");
  SendMessage(Dialog()->GetHWND(), WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, 0);
  EXPECT_EQ(Dialog()->TeamCount(), 20);
  EXPECT_EQ(Dialog()->CountWheelY(), 1120);
  SendMessage(Dialog()->GetHWND(), WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(-120)) << 16, 0);
  EXPECT_EQ(Dialog()->TeamCount(), 1);
  EXPECT_EQ(Dialog()->CountWheelY(), 56);
  Dialog()->GetPaintManager().SendNotify(count, L"mouseleave");

  // Arrow keys turn the focused wheel: three teams of five, boys and girls apart.
  KeyOnWheel(L"SetTeamCount_lay", VK_DOWN, 2);
  KeyOnWheel(L"SetTeamMember_lay", VK_RIGHT, 4);
  EXPECT_EQ(Dialog()->TeamCount(), 3);
  EXPECT_EQ(Dialog()->MembersPerTeam(), 5);
  static_cast<DuiLib::COptionUI*>(InDialog(L"opt_noSex"))->Selected(false);
  EXPECT_EQ(Dialog()->Height(), 634);
  EXPECT_EQ(Dialog()->BoysPerTeam(), 2);
  EXPECT_EQ(Dialog()->GirlsPerTeam(), 3);
  const std::pair<int, int> afterBoyClicks[] = {{3, 2}, {4, 1}, {5, 0}, {0, 5}};
  for (const auto& [boys, girls] : afterBoyClicks) {
    Click(InDialog(L"Btn_boyNum"));
    EXPECT_EQ(Dialog()->BoysPerTeam(), boys);
    EXPECT_EQ(Dialog()->GirlsPerTeam(), girls);
    EXPECT_EQ(InDialog(L"Btn_girlNum")->GetText().Str(), std::to_wstring(girls));
  }
  KeyOnWheel(L"SetTeamMember_lay", VK_DOWN);
  EXPECT_EQ(Dialog()->BoysPerTeam(), 3) << "six members split afresh";
  KeyOnWheel(L"SetTeamMember_lay", VK_UP);
  EXPECT_EQ(Dialog()->BoysPerTeam(), 2);
  EXPECT_EQ(Dialog()->GirlsPerTeam(), 3);

  // Collapsed, the dialog is 476 high; three teams of five need 15 of the 11.
  Click(InDialog(L"btn_SetTeamHasSex_pickup"));
  EXPECT_EQ(Dialog()->Height(), 476);
  Click(InDialog(L"Btn_StartTeam"));
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0], std::wstring(DuiLib::CLanguage::GetText(211023).Str()) + L"11");
  EXPECT_FALSE(In(picker, L"beginTeam_dialog")->IsVisible());
  EXPECT_TRUE(IsWindowVisible(Dialog()->GetHWND()));

  // Two teams of five fit: the drawing starts with the dialog's settings.
  KeyOnWheel(L"SetTeamCount_lay", VK_UP);
  Click(InDialog(L"Btn_StartTeam"));
  EXPECT_EQ(m_boxes.size(), 1u);
  EXPECT_TRUE(In(picker, L"beginTeam_dialog")->IsVisible());
  EXPECT_EQ(picker->Drawing().Settings().teamCount, 2);
  EXPECT_FALSE(picker->Drawing().Settings().noSex);
  EXPECT_EQ(picker->Drawing().Settings().boysPerTeam, 2);
}

TEST_F(RandomTeamUITest, AFingerTurnsAWheelAndItSnapsWhenLifted) {
  Open(12);
  Dialog()->GetPaintManager().Paint();
  const RECT wheel = InDialog(L"SetTeamMember_lay")->GetPos();
  POINT at{(wheel.left + wheel.right) / 2, wheel.top + 100};
  ClientToScreen(Dialog()->GetHWND(), &at);
  // Up by 2 x 56 + 20 pixels: two values on, and the 20 pixels snap back.
  auto touch = [&](DWORD flags, int dy) {
    TOUCHINPUT record;
    record.x = at.x * 100;
    record.y = (at.y + dy) * 100;
    record.dwID = 7;
    record.dwFlags = flags;
    ASSERT_TRUE(orva::win::InjectTouch(Dialog()->GetHWND(), {record}));
    orva::test::PumpWindowMessages();
  };
  touch(TOUCHEVENTF_DOWN, 0);
  touch(TOUCHEVENTF_MOVE, -60);
  touch(TOUCHEVENTF_MOVE, -132);
  EXPECT_EQ(Dialog()->MemberWheelY(), 56 + 132);
  touch(TOUCHEVENTF_UP, -132);
  EXPECT_EQ(Dialog()->MembersPerTeam(), 3);
  EXPECT_EQ(Dialog()->MemberWheelY(), 3 * 56);
}

TEST_F(RandomTeamUITest, AMemberCountTurnedOutOfSightStillGetsItsSplit) {
  CRandomTeamUI* picker = Open(20);
  KeyOnWheel(L"SetTeamMember_lay", VK_DOWN, 3);  // four members
  static_cast<DuiLib::COptionUI*>(InDialog(L"opt_noSex"))->Selected(false);
  Click(InDialog(L"btn_SetTeamHasSex_pickup"));
  KeyOnWheel(L"SetTeamMember_lay", VK_DOWN, 3);  // seven, collapsed: no split shown
  Click(InDialog(L"Btn_StartTeam"));
  const TeamDrawSettings& settings = picker->Drawing().Settings();
  EXPECT_EQ(settings.membersPerTeam, 7);
  EXPECT_EQ(settings.boysPerTeam + settings.girlsPerTeam, 7);
}

TEST_F(RandomTeamUITest, ClosingTheSettingsClosesThePickerOnlyBeforeADrawing) {
  Open(12);
  Click(InDialog(L"btn_SetTeam_close"));
  ASSERT_TRUE(orva::test::PumpMessagesUntil([] { return CRandomTeamUI::Existing() == nullptr; }));

  CRandomTeamUI* picker = Open(12);
  picker->StartDrawing({2, 3, 0, 0, true, false});
  m_timers.Advance(3000);
  Click(In(picker, L"btn_BeginTeam_setting"));
  EXPECT_TRUE(IsWindowVisible(Dialog()->GetHWND()));
  RECT placed{};
  GetWindowRect(Dialog()->GetHWND(), &placed);
  EXPECT_EQ(placed.left, 1920 - 120 - 468);
  Click(InDialog(L"btn_SetTeam_close"));
  orva::test::PumpWindowMessages();
  EXPECT_EQ(CRandomTeamUI::Existing(), picker);
  EXPECT_FALSE(IsWindowVisible(Dialog()->GetHWND()));

  // Esc in the picker closes both.
  SendMessage(picker->GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(orva::test::PumpMessagesUntil(
      [] { return CRandomTeamUI::Existing() == nullptr && CRandTeamFirstDialogUI::Existing() == nullptr; }));
}

TEST_F(RandomTeamUITest, NoRosterTellsTheTeacherAndCloses) {
  Open(-1);
  ASSERT_TRUE(orva::test::PumpMessagesUntil([] { return CRandomTeamUI::Existing() == nullptr; }));
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0], DuiLib::CLanguage::GetText(211024).Str());
}

TEST_F(RandomTeamUITest, ResultShowsCaptainsPraiseAndThePanel) {
  CRandomTeamUI* picker = Open(20);
  picker->StartDrawing({2, 8, 0, 0, true, true});
  m_timers.Advance(1000);
  // Minimising during the drawing finishes it and builds the panel.
  Click(In(picker, L"btn_BeginTeam_min"));
  EXPECT_TRUE(picker->ResultShown());
  EXPECT_FALSE(In(picker, L"beginTeam_dialog")->IsVisible());
  EXPECT_TRUE(In(picker, L"SmallWs_afterTeam")->IsVisible());
  EXPECT_EQ(picker->PanelHeight(), 673);
  EXPECT_EQ(In(picker, L"smwk_list")->GetFixedHeight(), 456);
  auto* panelTabs = static_cast<DuiLib::CTabLayoutUI*>(In(picker, L"smwk_tab"));
  ASSERT_EQ(panelTabs->GetCount(), 2);

  // Team B in the combo, then a drag against the window's right edge.
  static_cast<DuiLib::CComboUI*>(In(picker, L"Combo_chooseTeam"))->SelectItem(1);
  EXPECT_EQ(picker->PanelTeam(), 1);
  DuiLib::CControlUI* panel = In(picker, L"SmallWs_afterTeam");
  picker->GetPaintManager().Paint();
  const RECT handle = In(picker, L"smwk_htcaption")->GetPos();
  const POINT grab{handle.left + 5, handle.top + 5};
  SendMessage(picker->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
  SendMessage(picker->GetHWND(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grab.x + 900, grab.y + 40));
  SendMessage(picker->GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(grab.x + 900, grab.y + 40));
  EXPECT_EQ(panel->GetPos().right, 1920);
  EXPECT_EQ(panel->GetPos().right - panel->GetPos().left, 210);
  EXPECT_EQ(panel->GetPos().top, handle.top + 40);
  EXPECT_EQ(panelTabs->GetCurSel(), 1);

  // Praise for team B: five names, then "...", and the size in orange.
  Click(In(picker, L"btn_smwk_flower"));
  DuiLib::CControlUI* tip = In(picker, L"sendflower_lay");
  EXPECT_TRUE(tip->IsVisible());
  const std::wstring praise = In(picker, L"txt_sendflower")->GetText().Str();
  EXPECT_NE(praise.find(L"{c #000001}...{/c}"), std::wstring::npos);
  EXPECT_NE(praise.find(L"{c #f56118}8{/c}"), std::wstring::npos);
  EXPECT_EQ(std::count(praise.begin(), praise.end(), L'\u3001'), 4);
  m_timers.Advance(1999);
  EXPECT_TRUE(tip->IsVisible());
  m_timers.Advance(1);
  EXPECT_FALSE(tip->IsVisible());

  Click(In(picker, L"btn_smwk_max"));
  EXPECT_TRUE(In(picker, L"beginTeam_dialog")->IsVisible());
  EXPECT_FALSE(panel->IsVisible());

  // The captains' badges: blue for team A, yellow for team B, on slot 0.
  const std::vector<CRandomTeamItemUI*> a = picker->TeamTiles(0), b = picker->TeamTiles(1);
  ASSERT_EQ(a.size(), 8u);
  EXPECT_TRUE(a[0]->CaptainBox()->IsVisible());
  EXPECT_FALSE(a[1]->CaptainBox()->IsVisible());
  EXPECT_EQ(a[0]->CaptainIcon()->GetBkImage().Str(), TeamCaptainBadgeImage(a[0]->BadgeSize(), false));
  EXPECT_EQ(b[0]->CaptainIcon()->GetBkImage().Str(), TeamCaptainBadgeImage(b[0]->BadgeSize(), true));
}

TEST_F(RandomTeamUITest, TilesTakeTheFrameAndBadgeOfTheirWidth) {
  CRandomTeamUI* picker = Open(4);
  picker->StartDrawing({1, 1, 0, 0, true, false});
  auto* list = static_cast<DuiLib::CContainerUI*>(In(picker, L"sinPic_list"));
  struct Case {
    int width;
    const wchar_t* frame;
    int badge;
  };
  const Case cases[] = {
      {300, L"260", 78}, {213, L"213", 78}, {212, L"126", 35}, {126, L"126", 35}, {82, L"82", 35},
      {81, L"72", 20},   {75, L"72", 20},   {71, L"64", 20},   {64, L"64", 20},   {40, L"64", 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    DuiLib::CDialogBuilder builder;
    auto* tile = static_cast<CRandomTeamItemUI*>(
        builder.Create(L"ScreenTool\\RandomTeamItem.xml", nullptr, picker, &picker->GetPaintManager(), nullptr));
    ASSERT_NE(tile, nullptr);
    list->Add(tile);
    tile->SetFixedWidth(c.width);
    tile->SetBlueStyle();
    EXPECT_EQ(tile->BlueFrame()->GetBkImage().Str(),
              L"file='ScreenTool\\RandomTeam\\pic_blue_" + std::wstring(c.frame) + L".png' ");
    EXPECT_FALSE(tile->YellowFrame()->IsVisible());
    tile->SetYellowStyle();
    EXPECT_EQ(tile->YellowFrame()->GetBkImage().Str(),
              L"file='ScreenTool\\RandomTeam\\pic_yello_" + std::wstring(c.frame) + L".png' ");
    EXPECT_FALSE(tile->BlueFrame()->IsVisible());
    EXPECT_EQ(tile->BadgeSize(), c.badge);
    EXPECT_EQ(tile->CaptainIcon()->GetFixedWidth(), c.badge);
  }
}

TEST_F(RandomTeamUITest, LongNamesAreShortenedToTheirEnds) {
  CRandomTeamUI* picker = Open(4);
  picker->GetPaintManager().Paint();
  const std::wstring name = L"欧阳娜娜娜娜娜娜娜娜娜娜娜娜娜娜娜娜娜明";
  const std::wstring shortened = ElideTeamName(126, name, 240000);
  ASSERT_FALSE(shortened.empty());
  EXPECT_EQ(shortened.substr(0, 5), L"欧阳...");
  EXPECT_EQ(shortened.back(), L'明') << "the name's end is kept";
  EXPECT_LT(shortened.size(), name.size());
  EXPECT_EQ(ElideTeamName(126, L"王明", 240000), L"") << "a name that fits stays";
  EXPECT_EQ(ElideTeamName(5, L"王明", 240000), L"") << "two characters are never shortened";
  EXPECT_EQ(ElideTeamName(0, name, 240000), L"");
  GetAppSettings()->language = 1;
  EXPECT_EQ(ElideTeamName(126, name, 240000), L"") << "other languages keep the label's own ellipsis";
}

TEST_F(RandomTeamUITest, EveryLookFindsItsImagesAndTexts) {
  for (const char* language : {"zh_CN", "en_US"}) {
    SCOPED_TRACE(language);
    const std::filesystem::path run = orva::test::RunFolder();
    ASSERT_TRUE(DuiLib::CLanguage::Load((run / "language" / "").wstring().c_str(),
                                        std::wstring(language, language + 5).c_str()));
    DuiLib::CResourceMisses::Clear();
    for (const TeamDrawSettings& settings : {TeamDrawSettings{1, 4, 0, 0, true, true}, TeamDrawSettings{2, 4, 2, 2, false, true},
                                             TeamDrawSettings{4, 3, 0, 0, true, false}}) {
      CRandomTeamUI* picker = Open(16);
      Dialog()->GetPaintManager().Paint();
      static_cast<DuiLib::COptionUI*>(InDialog(L"opt_noSex"))->Selected(false);
      Click(InDialog(L"btn_SetTeamHasSex_pickup"));
      Dialog()->GetPaintManager().Paint();
      picker->StartDrawing(settings);
      picker->GetPaintManager().Paint();
      m_timers.Advance(6000);
      picker->GetPaintManager().Paint();
      Click(In(picker, L"btn_SinFlower"));
      Click(In(picker, L"btn_BeginTeam_min"));
      picker->GetPaintManager().Paint();
      CRandomTeamUI::CloseBoth();
      ASSERT_TRUE(orva::test::PumpMessagesUntil([] { return CRandomTeamUI::Existing() == nullptr; }));
    }
    EXPECT_EQ(DuiLib::CResourceMisses::List(), std::vector<std::wstring>{});
  }
}

}  // namespace

// The school selection pane off-screen in a window of the test, against the
// loopback administration service: pickers, searches, pages and OK.
#include "account/school/select_school_window_ui.h"

#include <gtest/gtest.h>

#include "account/client/zv_cloud_user.h"
#include "account/school/select_school_area_dlg.h"
#include "app/controls/more_button_layouts.h"
#include "core/events/event_bus.h"
#include "platform/dui/language.h"
#include "platform/win/utf8.h"
#include "platform/win/window_placement.h"
#include "tests/account/client/cloud_world_test.h"
#include "tests/account/test_frame.h"

namespace {

using orva::test::PumpUntil;

class CPaneWindow : public DuiLib::WindowImplBase {
 public:
  CSelectSchoolWindowUI* Pane() {
    return static_cast<CSelectSchoolWindowUI*>(m_PaintManager.FindControl(L"selectSchoolLayout"));
  }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaSchoolPaneHost"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\SelectSchoolWindow.xml"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* tag) override {
    if (std::wstring_view(tag) == L"SelectSchoolWindowUI") return new CSelectSchoolWindowUI;
    if (std::wstring_view(tag) == L"TileWithButtonLayout") return new CTileWithButtonLayoutUI;
    return nullptr;
  }
};

struct SHeldEvents {
  bool OnEvent(SEventRecord* record) {
    records.push_back({record->first, record->second});
    return true;
  }
  std::vector<std::pair<intptr_t, intptr_t>> records;
};

std::string SchoolItems(int count) {
  std::string items;
  for (int i = 1; i <= count; ++i) {
    items += (i > 1 ? "," : "") + std::string(R"({"node_id":)") + std::to_string(1000 + i) + R"(,"name":"School )" +
             std::to_string(i) + R"(","school_full_name":"F","address":"A","short_name":"S"})";
  }
  return R"({"items":[)" + items + "]}";
}

std::string AreaItems(int count) {
  std::string items;
  for (int i = 1; i <= count; ++i) {
    items += (i > 1 ? "," : "") + std::string(R"({"area_code":")") + std::to_string(100000 + i) +
             R"(","area_name":"Area )" + std::to_string(i) + R"("})";
  }
  return R"({"items":[)" + items + "]}";
}

class SelectSchoolWindowTest : public orva::test::CloudWorldTest {
 protected:
  void SetUp() override {
    CloudWorldTest::SetUp();
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
    m_frameWindow = std::make_unique<orva::test::CTestFrame>(m_app, std::vector<UINT>{});
    CCloudRequestList::GetInstance()->Attach(m_engine.get(), GetCloudUserService());
    // Requests sign with the program's session; initialising reads the hosts again, so they are kept.
    const auto hosts = PlatformHosts();
    ZVCloudInitialize(m_engine.get(), GetCloudUserService());
    PlatformHosts() = hosts;
    orva::test::SHeard heard;
    ASSERT_TRUE(GetCloudUserService()->Login(L"t01", L"pw", L"", heard.Delegate()));
    ASSERT_TRUE(PumpUntil([&] { return GetCloudUserService()->IsClassInfoReady(); }));
    ASSERT_NE(m_host.Create(m_frameWindow->Window(), L"pane", WS_POPUP | WS_VISIBLE, 0, 100, 100, 362, 560), nullptr);
    m_pane = m_host.Pane();
    ASSERT_NE(m_pane, nullptr);
  }
  void TearDown() override {
    if (IsWindow(m_host)) DestroyWindow(m_host);
    m_frameWindow.reset();
    CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
    CloudWorldTest::TearDown();
  }
  DuiLib::CControlUI* In(const wchar_t* name) { return DuiLib::CPaintManagerUI::FromWindow(m_host)->FindControl(name); }
  void Click(const wchar_t* name) { DuiLib::CPaintManagerUI::FromWindow(m_host)->SendNotify(In(name), L"click"); }
  size_t RequestsTo(const std::string& path) { return m_plain.RequestsTo(path).size(); }
  CTileWithButtonLayoutUI& List() { return *dynamic_cast<CTileWithButtonLayoutUI*>(In(L"SchoolList")); }
  int Rows() {
    int rows = 0;
    for (int i = 0; i < List().GetCount(); ++i) rows += List().GetItemAt(i) != List().MoreContainer();
    return rows;
  }
  bool MoreShown() { return List().MoreContainer() && List().MoreContainer()->IsVisible(); }
  void Pick(int level, int row) {
    CSelectSchoolAreaDlg& picker = m_pane->Picker(level);
    DuiLib::CPaintManagerUI::FromWindow(picker)->SendNotify(picker.RowAt(row), L"itemclick");
  }
  DuiLib::CControlUI* RowLabel(int row) {
    return DuiLib::CPaintManagerUI::FromWindow(m_host)->FindSubControlByName(List().GetItemAt(row), L"keyword");
  }
  void Press(int row) {
    DuiLib::TEventUI down;
    down.Type = DuiLib::UIEVENT_BUTTONDOWN;
    down.pSender = RowLabel(row);
    RowLabel(row)->OnEvent(&down);
  }

  CWinApp m_app;
  std::unique_ptr<orva::test::CTestFrame> m_frameWindow;
  CPaneWindow m_host;
  CSelectSchoolWindowUI* m_pane = nullptr;
};

TEST_F(SelectSchoolWindowTest, PickingAProvinceListsItsSchoolsAndOpensItsCitiesOnTheNextClick) {
  EXPECT_FALSE(In(L"OkBtn")->IsEnabled());
  Click(L"CityBtn");
  EXPECT_FALSE(m_pane->IsPickerOpen(1)) << "no cities before any city answer";
  Click(L"ProvinceBtn");
  ASSERT_TRUE(PumpUntil([&] { return m_pane->IsPickerOpen(0); }));
  RECT rc{};
  GetWindowRect(m_pane->Picker(0).GetHWND(), &rc);
  EXPECT_EQ(rc.bottom - rc.top, 2 * 30 + 6);
  EXPECT_EQ(rc.right - rc.left, 110);
  Pick(0, 1);  // 福建省, in code order after 北京市
  EXPECT_EQ(In(L"ProvinceBtn")->GetText().Str(), L"福建省");
  EXPECT_FALSE(m_pane->IsPickerOpen(0));
  ASSERT_TRUE(PumpUntil([&] { return Rows() == 4; }));
  EXPECT_EQ(m_plain.RequestsTo("/v06/schools").back().target, "/v06/schools?area_code=350000");
  Click(L"CityBtn");
  ASSERT_TRUE(PumpUntil([&] {
    if (!m_pane->IsPickerOpen(1)) Click(L"CityBtn");
    return m_pane->IsPickerOpen(1);
  }));
  EXPECT_EQ(m_pane->Picker(1).RowCount(), 2);
  EXPECT_EQ(m_plain.RequestsTo("/v06/schools/areas/child_list").back().target,
            "/v06/schools/areas/child_list?area_code=350000");
  EXPECT_TRUE(DuiLib::CPaintManagerUI::FromWindow(m_host)->CaptureToPng((Root() / "school-results.png").wstring().c_str()));
}

TEST_F(SelectSchoolWindowTest, PickerHeightsFollowTheirEntries) {
  const struct {
    int entries;
    int height;
  } cases[] = {{9, 276}, {10, 300}, {12, 300}, {0, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    m_plain.Script("GET", "/v06/schools/areas/child_list", orva::test::cloudsim::Reply::Json(AreaItems(c.entries)));
    if (m_pane->IsPickerOpen(0)) Click(L"ProvinceBtn");
    Click(L"ProvinceBtn");
    ASSERT_TRUE(PumpUntil([&] { return m_pane->IsPickerOpen(0); }));
    RECT rc{};
    GetWindowRect(m_pane->Picker(0).GetHWND(), &rc);
    EXPECT_EQ(rc.bottom - rc.top, c.height);
  }
}

TEST_F(SelectSchoolWindowTest, AKeywordIsSearchedOnceUntilResetAndTheResultsComeInPagesOf100) {
  m_plain.Script("GET", "/v06/schools", orva::test::cloudsim::Reply::Json(SchoolItems(250)));
  In(L"SearchText")->SetText(L"School");
  Click(L"SearchBtn");
  ASSERT_TRUE(PumpUntil([&] { return Rows() == 100; }));
  EXPECT_TRUE(MoreShown());
  const size_t searches = RequestsTo("/v06/schools");
  Click(L"SearchBtn");
  for (int i = 0; i < 5; ++i) PumpUntil([] { return false; }, std::chrono::seconds(0));
  EXPECT_EQ(RequestsTo("/v06/schools"), searches) << "the same keyword is not asked again";
  List().OnMoreClick(nullptr);
  EXPECT_EQ(Rows(), 200);
  EXPECT_TRUE(MoreShown());
  List().OnMoreClick(nullptr);
  EXPECT_EQ(Rows(), 250);
  EXPECT_FALSE(MoreShown());
  EXPECT_EQ(RowLabel(249)->GetText().Str(), L"School 250");
  m_pane->Reset();
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(In(L"ProvinceBtn")->GetText().Str(), L"Province");
  In(L"SearchText")->SetText(L"School");
  Click(L"SearchBtn");
  ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v06/schools") == searches + 1; })) << "searched again after a reset";
  EXPECT_NE(m_plain.RequestsTo("/v06/schools").back().target.find("school_name=School"), std::string::npos);
}

TEST_F(SelectSchoolWindowTest, OkAppliesThePressedRowsSchoolAndAHeldSchoolIsAnnouncedOnce) {
  SHeldEvents held;
  CEventBus::GetInstance()->Subscribe(kSchoolHeldEvent, MakeEventDelegate(&held, &SHeldEvents::OnEvent));
  In(L"SearchText")->SetText(L"中学");
  Click(L"SearchBtn");
  ASSERT_TRUE(PumpUntil([&] { return Rows() >= 2; }));
  int heldRow = -1, otherRow = -1;
  for (int row = 0; row < Rows(); ++row) {
    const int64_t id = m_pane->Results()[row].nodeId;
    if (id == orva::test::cloudsim::AdminModule::kSchoolInDistrict) heldRow = row;
    if (id != orva::test::cloudsim::AdminModule::kSchoolInDistrict && otherRow < 0) otherRow = row;
  }
  ASSERT_GE(heldRow, 0);
  ASSERT_GE(otherRow, 0);
  Press(heldRow);
  EXPECT_TRUE(In(L"OkBtn")->IsEnabled());
  EXPECT_EQ(In(L"SelectSchool")->GetText().Str(), m_pane->Results()[heldRow].name) << "pickers unset: the bare name";
  const size_t applications = RequestsTo("/v06/libraries/42/authorizations");
  Click(L"OkBtn");
  EXPECT_EQ(In(L"smallTip")->GetText().Str(), L"You already use the library of this school");
  ASSERT_EQ(held.records.size(), 1u);
  EXPECT_EQ(held.records[0].second, 1);
  EXPECT_EQ(RequestsTo("/v06/libraries/42/authorizations"), applications);
  Press(otherRow);
  Click(L"OkBtn");
  ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v06/libraries/42/authorizations") == applications + 1; }));
  EXPECT_NE(m_plain.RequestsTo("/v06/libraries/42/authorizations").back().body.find(
                std::to_string(m_pane->Results()[otherRow].nodeId)),
            std::string::npos);
  EXPECT_TRUE(PumpUntil([&] { return In(L"smallTip")->GetText().Str() == L"Your application was sent"; }))
      << orva::win::ToUtf8(In(L"smallTip")->GetText().Str());
  m_plain.Script("GET", "/v06/schools", orva::test::cloudsim::Reply::Json(SchoolItems(3)));
  In(L"SearchText")->SetText(L"other");
  Click(L"SearchBtn");
  ASSERT_TRUE(PumpUntil([&] { return Rows() == 3; }));
  EXPECT_FALSE(In(L"OkBtn")->IsEnabled()) << "the pressed school is not among the new results";
  CEventBus::GetInstance()->Unsubscribe(kSchoolHeldEvent, MakeEventDelegate(&held, &SHeldEvents::OnEvent));
}

TEST_F(SelectSchoolWindowTest, EnterSearchesOrWithAPressedSchoolAndATextConfirmsIt) {
  const size_t searches = RequestsTo("/v06/schools");
  In(L"SearchText")->SetText(L"中学");
  m_pane->OnEnterKey();
  ASSERT_TRUE(PumpUntil([&] { return Rows() >= 1; }));
  EXPECT_EQ(RequestsTo("/v06/schools"), searches + 1);
  Press(0);
  const size_t applications = RequestsTo("/v06/libraries/42/authorizations");
  SHeldEvents held;
  CEventBus::GetInstance()->Subscribe(kSchoolHeldEvent, MakeEventDelegate(&held, &SHeldEvents::OnEvent));
  m_pane->OnEnterKey();
  const bool confirmed = PumpUntil([&] {
    return !held.records.empty() || RequestsTo("/v06/libraries/42/authorizations") > applications;
  });
  CEventBus::GetInstance()->Unsubscribe(kSchoolHeldEvent, MakeEventDelegate(&held, &SHeldEvents::OnEvent));
  EXPECT_TRUE(confirmed) << "Enter pressed OK";
  EXPECT_EQ(RequestsTo("/v06/schools"), searches + 1) << "and searched nothing";
}

TEST_F(SelectSchoolWindowTest, AnAnswerWithoutSchoolsOrForAPaneThatIsGoneChangesNothing) {
  m_plain.Script("GET", "/v06/schools", orva::test::cloudsim::Reply::Json(R"({"items":[]})"));
  In(L"SearchText")->SetText(L"nowhere");
  Click(L"SearchBtn");
  ASSERT_TRUE(PumpUntil([&] { return In(L"NoResultTipLayout")->IsVisible(); }));
  EXPECT_EQ(In(L"NoResultTipLabel")->GetText().Str(), L"No school has this name");
  const size_t searches = RequestsTo("/v06/schools");
  In(L"SearchText")->SetText(L"实验");
  Click(L"SearchBtn");
  DestroyWindow(m_host);  // the pane goes before its answer
  ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v06/schools") == searches + 1; }));
  for (int i = 0; i < 20; ++i) PumpUntil([] { return false; }, std::chrono::seconds(0));
  SUCCEED();
}

}  // namespace

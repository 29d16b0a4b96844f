// The bar's new-word view from the shipped skin, as the bar's companions make
// it, against the loopback cloud's word cards: the chapter's cards on the
// first show only, a keyword search and the way back, a search that finds
// nothing, an empty box and no chapter.
#include <gtest/gtest.h>

#include "classroom/toolbar/instrument_companions.h"
#include "classroom/tools/classroom_companions.h"
#include "classroom/tools/new_word_view_ui.h"
#include "cloud/current/current_chapter.h"
#include "platform/dui/rich_edit_ui.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/dui/window_impl_base.h"
#include "platform/dui/tile_layout_ui.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/resource_lists_module.h"

namespace orva::test {
namespace {

constexpr char kWordQuery[] = "/v0.6/coursewareobjects/actions/query";
// The catalogue's one word of the chapter has two readings, a card each.
constexpr int kCardsOfTheWord = 2;
using EShown = CNewWordViewUI::EShown;

class CViewWindow : public DuiLib::WindowImplBase {
 public:
  HWND Open() { return Create(nullptr, L"NewWordTest", WS_POPUP, 0, 0, 0, 300, 500); }
  DuiLib::CTabLayoutUI* Tab() { return static_cast<DuiLib::CTabLayoutUI*>(m_PaintManager.FindControl(L"tab")); }
  ~CViewWindow() override {
    if (GetHWND()) DestroyWindow(GetHWND());
  }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaNewWordTest"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"<Window size=\"300,500\"><TabLayout name=\"tab\"/></Window>"; }
};

class NewWordViewTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    m_server.Add(std::make_unique<cloudsim::ResourceListsModule>());
    PlatformHosts().lcHost = ServerHost();
    ASSERT_TRUE(UseShippedResources());
    InstallInstrumentCompanions();
    ASSERT_NE(m_window->Open(), nullptr);
    m_view = dynamic_cast<CNewWordViewUI*>(InstrumentCompanionsSlot::Get().CreateKindView(1, m_window->Tab()));
    ASSERT_NE(m_view, nullptr);
  }
  void TearDown() override {
    m_window.reset();
    UninstallInstrumentCompanions();
    SetCurrentChapter(L"", L"", 0);
    CloudEngineTest::TearDown();
  }
  size_t Asked() const { return m_server.RequestsTo(kWordQuery).size(); }
  int Cards(const wchar_t* tiles) {
    return static_cast<DuiLib::CTileLayoutUI*>(m_view->FindSubControl(tiles))->GetCount();
  }
  void Type(const wchar_t* keyword) { m_view->FindSubControl(L"editsearch")->SetText(keyword); }
  void Click(const wchar_t* name) { m_window->GetPaintManager().SendNotify(m_view->FindSubControl(name), L"click"); }
  bool Shows(const wchar_t* name) { return m_view->FindSubControl(name)->IsVisible(); }

  std::unique_ptr<CViewWindow> m_window = std::make_unique<CViewWindow>();
  CNewWordViewUI* m_view = nullptr;
};

TEST_F(NewWordViewTest, TheChaptersCardsComeOnTheFirstShowOnly) {
  SetCurrentChapter(Utf8ToWide(cloudsim::ResourceListsModule::kSectionOne), L"第一节", 0);
  m_view->SetVisible(true);
  EXPECT_TRUE(m_view->IsLoading());
  ASSERT_TRUE(PumpUntilDelivered(1));
  EXPECT_FALSE(m_view->IsLoading());
  EXPECT_EQ(m_view->Shown(), EShown::kChapterCards);
  EXPECT_EQ(Cards(L"newwordnormalcontent"), kCardsOfTheWord);
  EXPECT_FALSE(Shows(L"btnBack"));
  m_view->SetVisible(false);
  m_view->SetVisible(true);
  EXPECT_EQ(Asked(), 1u) << "shown again, the chapter was asked for again";
}

TEST_F(NewWordViewTest, ASearchShowsItsCardsOrTheFailureAndBackReturnsToTheChapter) {
  SetCurrentChapter(Utf8ToWide(cloudsim::ResourceListsModule::kSectionOne), L"第一节", 0);
  m_view->SetVisible(true);
  ASSERT_TRUE(PumpUntilDelivered(1));
  EXPECT_FALSE(m_view->Search()) << "an empty box";
  EXPECT_EQ(Asked(), 1u);

  Type(L"胞");
  Click(L"btnSearch");
  EXPECT_EQ(m_view->Shown(), EShown::kNothing);
  ASSERT_TRUE(PumpUntilDelivered(2));
  EXPECT_EQ(m_view->Shown(), EShown::kSearchResults);
  EXPECT_EQ(Cards(L"newwordsearchcontent"), kCardsOfTheWord);
  EXPECT_TRUE(Shows(L"btnBack"));
  EXPECT_EQ(m_server.RequestsTo(kWordQuery).back().Query("words"), "胞");

  Type(L"无此字");
  ASSERT_TRUE(m_view->Search());
  ASSERT_TRUE(PumpUntilDelivered(3));
  EXPECT_EQ(m_view->Shown(), EShown::kFailure);
  EXPECT_TRUE(Shows(L"failcontent"));
  EXPECT_TRUE(Shows(L"btnBack"));
  Click(L"btnBack");
  EXPECT_EQ(m_view->Shown(), EShown::kChapterCards);
  EXPECT_TRUE(Shows(L"newwordnormalcontent"));
  EXPECT_FALSE(Shows(L"failcontent"));
}

TEST_F(NewWordViewTest, WithoutAChapterNothingIsAskedAndTheLoadingStops) {
  m_view->SetVisible(true);
  EXPECT_FALSE(m_view->IsLoading());
  m_view->SetVisible(false);
  m_view->SetVisible(true);
  EXPECT_EQ(Asked(), 0u);
}

}  // namespace
}  // namespace orva::test

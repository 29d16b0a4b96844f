// The item pager in a real window: pages of twenty items and its pager bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controls/item_page_ui.h"
#include "app/controls/shell_providers.h"
#include "platform/dui/label_ui.h"
#include "tests/app/controls/program_window.h"
#include "tests/support/program_folder.h"

namespace {

// Fills an item pager in a real window, presses the buttons of its bar and reads back the titles
// it shows. Pager adds the items and the OnCreateItem handler before BuildPages, which needs both
// to make the controls. The fixture also installs an object that counts how often the item
// explorer is hidden, which tells a real page change from a click that did nothing.
class CRecordedExplorers : public IExplorerWindows {
 public:
  void ShowGroupExplorerTop(bool) override {}
  void HideItemExplorer() override { ++hidden; }
  int hidden = 0;
};

class ItemPageTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    InstallExplorerWindows(&m_explorers);
    ASSERT_NE(m_window.Open(1000, 800), nullptr);
  }
  void TearDown() override {
    // The installed pointer refers to a member of this fixture, so it is withdrawn before the
    // fixture is destroyed.
    InstallExplorerWindows(nullptr);
    DestroyWindow(m_window);
    ProgramFolderTest::TearDown();
  }
  CItemPageUI* Pager(int items) {
    auto* pager = new CItemPageUI;
    static_cast<DuiLib::CContainerUI*>(m_window.Find(L"root"))->Add(pager);
    for (int i = 1; i <= items; ++i) pager->Items().push_back({i, L"Item " + std::to_wstring(i), L"", L"", L""});
    // The pager asks for each item's control through this request and takes the answer from its
    // created field. A label with the item's title lets Shown tell which items are on the page.
    pager->OnCreateItem += DuiLib::CDelegate(this, [](void* param) {
      auto* request = static_cast<SCreateItemRequest*>(param);
      auto* label = new DuiLib::CLabelUI;
      label->SetText(request->item->title.c_str());
      request->created = label;
      return true;
    });
    pager->BuildPages();
    if (pager->PageRoot()) pager->Add(pager->PageRoot());
    return pager;
  }
  // Sends the click notification straight to the pager's window, without mouse messages. The
  // effect is read right after it, with no message served in between.
  void Click(CItemPageUI* pager, const wchar_t* name) {
    DuiLib::CControlUI* control = pager->ContentPage()->FindSubControl(name);
    ASSERT_NE(control, nullptr) << name;
    m_window.GetPaintManager().SendNotify(control, L"click");
  }
  std::vector<std::wstring> Shown(CItemPageUI* pager) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < pager->ContentView()->GetCount(); ++i) {
      texts.push_back(pager->ContentView()->GetItemAt(i)->GetText().Str());
    }
    return texts;
  }

  CRecordedExplorers m_explorers;
  orva::test::CProgramWindow m_window{L"<Window size=\"1000,800\"><VerticalLayout name=\"root\"/></Window>"};
};

TEST_F(ItemPageTest, FortyFiveItemsMakeThreePagesAndThePagerBarMovesBetweenThem) {
  CItemPageUI* pager = Pager(45);
  ASSERT_NE(pager->ContentView(), nullptr);
  // 45 items split into pages of 20, 20 and 5.
  ASSERT_EQ(pager->ContentView()->GetCount(), 20);
  EXPECT_EQ(pager->ContentView()->GetItemAt(0)->GetPadding().left, 12);
  EXPECT_EQ(pager->ContentView()->GetItemAt(0)->GetPadding().top, 0);
  EXPECT_EQ(pager->ContentPage()->GetUserData().Str(), L"45");

  // The steps build on each other, each starting from the page the one before left. The last page
  // starts at item 2 * 20 + 1 = 41 and holds the remaining 5.
  struct Step {
    const wchar_t* control;
    std::wstring firstShown;
    int count;
  } steps[] = {
      {L"lastBtn", L"Item 41", 5},
      {L"nextBtn", L"Item 41", 5},  // on the last page: nothing
      {L"preBtn", L"Item 21", 20},
      {L"firstBtn", L"Item 1", 20},
      {L"preBtn", L"Item 1", 20},  // on the first page: nothing
      {L"nextBtn", L"Item 21", 20},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.control);
    Click(pager, s.control);
    std::vector<std::wstring> shown = Shown(pager);
    ASSERT_EQ(static_cast<int>(shown.size()), s.count);
    EXPECT_EQ(shown.front(), s.firstShown);
  }
  // The first item had no top padding right after BuildPages, but has 25 once the page was filled
  // by paging.
  EXPECT_EQ(pager->ContentView()->GetItemAt(0)->GetPadding().top, 25);
  // Four of the six clicks changed the page and hid the explorer once each. The two clicks at
  // either end did not.
  EXPECT_EQ(m_explorers.hidden, 4);
  auto* pageIndex = static_cast<DuiLib::CContainerUI*>(pager->ContentPage()->FindSubControl(L"pageIndex"));
  ASSERT_EQ(pageIndex->GetCount(), 1);
  // The bar has a single number, that of the page shown: the last step went from page 1 to page 2.
  EXPECT_EQ(pageIndex->GetItemAt(0)->GetText().Str(), L"2");

  // The number of the page shown does nothing.
  m_window.GetPaintManager().SendNotify(pageIndex->GetItemAt(0), L"click");
  EXPECT_EQ(m_explorers.hidden, 4);
}

TEST_F(ItemPageTest, OnePageOfTwentyStaysAndUnreadablePagerDataCountsAsTheFirstPage) {
  // Twenty items exactly fill one page, so there is no second one to move to and the explorer is
  // not hidden.
  CItemPageUI* pager = Pager(20);
  Click(pager, L"nextBtn");
  EXPECT_EQ(Shown(pager).front(), L"Item 1");
  EXPECT_EQ(m_explorers.hidden, 0);

  CItemPageUI* other = Pager(45);
  // The pager takes its current page from this user data. Text that is no number counts as page 1,
  // so the next button leads to page 2, which starts at item 21.
  other->ContentPage()->FindSubControl(L"pageIndex")->SetUserData(L"many");
  Click(other, L"nextBtn");
  EXPECT_EQ(Shown(other).front(), L"Item 21");
}

TEST_F(ItemPageTest, NoItemsBuildAnEmptyPageWithoutPagerBar) {
  CItemPageUI* pager = Pager(0);
  // Even without items there is a page root and an empty view, so callers can use both. Only the
  // bar is left out.
  ASSERT_NE(pager->PageRoot(), nullptr);
  EXPECT_EQ(pager->ContentView()->GetCount(), 0);
  EXPECT_EQ(pager->ContentPage()->GetCount(), 0);
}

}  // namespace

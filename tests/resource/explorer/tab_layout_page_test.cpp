// The search result pages by kind: the cloud page turns pages by asking the
// loopback cloud, the local page over its kept copy of the files handed to
// it; both lay out rows of two cards and a pager of at most five page buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/client/reply_tickets.h"
#include "account/client/zv_cloud_user.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/platform_host_settings.h"
#include "cloud/url/resource_query_urls.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "platform/dui/option_ui.h"
#include "resource/card/skin/local_media_items.h"
#include "app/controls/slider_tab_layout.h"
#include "resource/explorer/tab_layout_local_page_ui.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/core/ui_pump.h"
#include "tests/resource/explorer/cloud_explorer_fixture.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/cloudsim/resource_lists_module.h"

namespace orva::test {
namespace {

constexpr int kVideo = 1;  // kind index of the video tab; its tab is kVideo + 1

template <typename World>
class TabPageTest : public World {
 protected:
  using World::Group;
  using World::InGroup;
 protected:
  template <typename Page>
  Page& AddPage() {
    auto* page = new Page;
    auto* host = static_cast<DuiLib::CContainerUI*>(InGroup(L"searchcontent"));
    Group().Pages()->SelectItem(Group().Pages()->GetItemIndex(host));
    host->Add(page);
    return *page;
  }
  DuiLib::CControlUI* In(CTabLayoutPageUI& page, const wchar_t* name) { return page.FindSubControl(name); }
  DuiLib::CContainerUI* Box(CTabLayoutPageUI& page, const wchar_t* name) {
    return static_cast<DuiLib::CContainerUI*>(In(page, name));
  }
  // Cards per row of a content area.
  static std::vector<int> Rows(DuiLib::CContainerUI* content) {
    std::vector<int> rows;
    for (int i = 0; content && i < content->GetCount(); ++i) {
      auto* row = static_cast<DuiLib::CContainerUI*>(content->GetItemAt(i));
      rows.push_back(static_cast<DuiLib::CContainerUI*>(row->GetItemAt(0))->GetCount());
    }
    return rows;
  }
  static int Cards(DuiLib::CContainerUI* content) {
    int cards = 0;
    for (int n : Rows(content)) cards += n;
    return cards;
  }
  // The page buttons' numbers, the selected one marked negative.
  std::vector<int> PageButtons(CTabLayoutPageUI& page, const wchar_t* pager) {
    std::vector<int> numbers;
    auto* index = static_cast<DuiLib::CContainerUI*>(Box(page, pager)->FindSubControl(L"pageIndex"));
    for (int i = 0; index && i < index->GetCount(); ++i) {
      auto* button = static_cast<DuiLib::COptionUI*>(index->GetItemAt(i));
      const int number = std::stoi(button->GetText().Str());
      numbers.push_back(button->IsSelected() ? -number : number);
    }
    return numbers;
  }
  void ClickPager(CTabLayoutPageUI& page, const wchar_t* pager, const wchar_t* button) {
    DuiLib::CControlUI* control = Box(page, pager)->FindSubControl(button);
    ASSERT_NE(control, nullptr) << button;
    Group().GetPaintManager().SendNotify(control, L"click");
  }
  void ClickPageNumber(CTabLayoutPageUI& page, const wchar_t* pager, int number) {
    auto* index = static_cast<DuiLib::CContainerUI*>(Box(page, pager)->FindSubControl(L"pageIndex"));
    for (int i = 0; i < index->GetCount(); ++i) {
      if (index->GetItemAt(i)->GetText() == std::to_wstring(number).c_str()) {
        Group().GetPaintManager().SendNotify(index->GetItemAt(i), L"click");
        return;
      }
    }
    ADD_FAILURE() << "no page button " << number;
  }
};

using TabLayoutPageTest = TabPageTest<ExplorerTest>;

CByteStream LocalFiles(int count) {
  CByteStream stream(1024);
  stream.WriteInt(count);
  for (int i = 0; i < count; ++i) {
    stream.WriteWString(L"/home/teacher/video" + std::to_wstring(i) + L".mp4");
    stream.WriteWString(L"video " + std::to_wstring(i));
    stream.WriteWString(L"chapter one");
  }
  stream.position = 0;
  return stream;
}

TEST_F(TabLayoutPageTest, LocalFilesAreShownTwentyAPageOverTheKeptCopy) {
  CTabLayoutLocalPageUI& page = AddPage<CTabLayoutLocalPageUI>();
  CByteStream files = LocalFiles(45);
  page.FillLocal(kVideo, files, true);
  files.Free();  // the page turns over its own copy
  EXPECT_TRUE(In(page, L"searchSimpleVideoView")->IsVisible());
  page.SelectTab(kVideo + 1);
  EXPECT_EQ(Rows(Box(page, L"searchVideoContent")), std::vector<int>(10, 2));
  EXPECT_EQ(PageButtons(page, L"searchVideoPage"), (std::vector<int>{-1, 2, 3}));
  EXPECT_EQ(In(page, L"simpleVideoCountText")->GetText(), L"45 found");
  EXPECT_EQ(In(page, L"searchSimpleVideoView")->GetFixedHeight(), 366) << "four of 45 in two rows";
  auto* firstRow =
      static_cast<DuiLib::CContainerUI*>(Box(page, L"searchVideoContent")->FindSubControl(L"tabpageHorizontalLayout"));
  auto* card = dynamic_cast<CLocalVideoItemUI*>(static_cast<DuiLib::CContainerUI*>(firstRow->GetItemAt(0))->GetItemAt(0));
  ASSERT_NE(card, nullptr) << "a video file's card";
  EXPECT_EQ(card->GetPath(), L"/home/teacher/video0.mp4");
  EXPECT_EQ(card->GetCardName(), L"video 0");

  struct SStep {
    const wchar_t* button;
    int cards;
    std::vector<int> pages;
  };
  const SStep steps[] = {
      {L"nextBtn", 20, {1, -2, 3}}, {L"nextBtn", 5, {1, 2, -3}}, {L"nextBtn", 5, {1, 2, -3}},
      {L"preBtn", 20, {1, -2, 3}},  {L"firstBtn", 20, {-1, 2, 3}}, {L"preBtn", 20, {-1, 2, 3}},
      {L"lastBtn", 5, {1, 2, -3}},
  };
  for (const SStep& step : steps) {
    ClickPager(page, L"searchVideoPage", step.button);
    EXPECT_EQ(Cards(Box(page, L"searchVideoContent")), step.cards) << step.button;
    EXPECT_EQ(PageButtons(page, L"searchVideoPage"), step.pages) << step.button;
  }
}

TEST_F(TabLayoutPageTest, AnEmptyKindHidesItsOverviewAndEmptiesItsTabAndPager) {
  CTabLayoutLocalPageUI& page = AddPage<CTabLayoutLocalPageUI>();
  CByteStream three = LocalFiles(3);
  page.FillLocal(kVideo, three, true);
  EXPECT_EQ(In(page, L"searchSimpleVideoView")->GetFixedHeight(), 366);
  EXPECT_EQ(PageButtons(page, L"searchVideoPage"), (std::vector<int>{-1}));
  CByteStream none = LocalFiles(0);
  page.FillLocal(kVideo, none, true);
  EXPECT_FALSE(In(page, L"searchSimpleVideoView")->IsVisible());
  EXPECT_EQ(Box(page, L"searchVideoContent")->GetCount(), 0);
  EXPECT_EQ(Box(page, L"searchVideoPage")->GetCount(), 0);
  // A stream that claims a negative count, or is cut short, shows nothing.
  CByteStream negative(16);
  negative.WriteInt(-5);
  negative.position = 0;
  page.FillLocal(kVideo, negative, true);
  EXPECT_EQ(Box(page, L"searchVideoContent")->GetCount(), 0);
}

TEST_F(TabLayoutPageTest, TabButtonsAndShowAllSelectTheirTabs) {
  CTabLayoutPageUI& page = AddPage<CTabLayoutPageUI>();
  struct SCase {
    int tab;
    const wchar_t* button;
  };
  for (const SCase& c : {SCase{0, L"searchBtnAll"}, SCase{5, L"searchBtnVolume"}, SCase{7, L"searchBtnCourse"}}) {
    page.SelectTab(c.tab);
    EXPECT_TRUE(static_cast<DuiLib::COptionUI*>(In(page, c.button))->IsSelected()) << c.tab;
  }
  page.SelectTab(0);
  static_cast<DuiLib::COptionUI*>(In(page, L"searchBtnPic"))->Activate();
  EXPECT_EQ(page.TabView()->GetCurSel(), 3);
  auto* flashView = Box(page, L"searchSimpleFlashView");
  Group().GetPaintManager().SendNotify(flashView->FindSubControl(L"showAllBtn"), L"click");
  EXPECT_EQ(page.TabView()->GetCurSel(), 4);
  EXPECT_TRUE(static_cast<DuiLib::COptionUI*>(In(page, L"searchBtnFlash"))->IsSelected());
}

// The cloud page against the loopback cloud: the first page of each total is
// fetched and decoded as the search owner does, later ones by the page.
class CloudTabPageTest : public TabPageTest<CloudExplorerTest> {
 protected:
  void Serve(int videos) {
    std::vector<std::string> titles;
    for (int i = 0; i < videos; ++i) titles.push_back("searched video " + std::to_string(i));
    auto lists = std::make_unique<cloudsim::ResourceListsModule>();
    lists->AddGenerated("video", titles);
    m_server.Add(std::move(lists));
    PointAtTheCloud();
  }
  CByteStream FirstPage() {
    CByteStream list(1024);
    bool arrived = false;
    void* ticket = IssueReplyTicket(this, [&](const CDownloadResult* reply) {
      arrived = reply && reply->code == 0 &&
                ParseVideoList(reply->data, &list, static_cast<int>(reply->length));
      return true;
    });
    EXPECT_NE(ZVCloudDownload(BuildVideoQueryUrl(L"", L"searched", 0, kSearchPageSize, 0, 0), TicketedCompletion(),
                              ticket, true),
              0u);
    EXPECT_TRUE(PumpUntil([&] { return arrived; }));
    return list;
  }
  // The window of the last page request, as "(offset,count)".
  std::string LastWindow() {
    const auto requests = m_server.Requests();
    return requests.empty() ? "" : requests.back().Query("limit");
  }
  // Clicks and waits until the answer is shown: the pager then holds the new window's start.
  void TurnAndWait(CTabLayoutPageUI& page, const wchar_t* button, int number = 0) {
    DuiLib::CControlUI* index = Box(page, L"searchVideoPage")->FindSubControl(L"pageIndex");
    const std::wstring before = index->GetUserData().Str();
    if (number) {
      ClickPageNumber(page, L"searchVideoPage", number);
    } else {
      ClickPager(page, L"searchVideoPage", button);
    }
    ASSERT_TRUE(PumpUntil([&] {
      index = Box(page, L"searchVideoPage")->FindSubControl(L"pageIndex");
      return index && index->GetUserData().Str() != before;
    }));
  }
};

TEST_F(CloudTabPageTest, FortyOneResultsTurnToWindowsOfTwentyAndOne) {
  Serve(41);
  CTabLayoutPageUI& page = AddPage<CTabLayoutPageUI>();
  page.SetKeyword(L"searched");
  CByteStream first = FirstPage();
  int total = 0;
  page.FillResults(kVideo, first, &total, true, false);
  EXPECT_EQ(total, 41);
  EXPECT_EQ(Rows(Box(page, L"searchVideoContent")), std::vector<int>(10, 2));
  EXPECT_EQ(PageButtons(page, L"searchVideoPage"), (std::vector<int>{-1, 2, 3}));
  EXPECT_EQ(In(page, L"searchSimpleVideoView")->GetFixedHeight(), 321) << "four in two rows";
  page.SelectTab(kVideo + 1);

  TurnAndWait(page, L"nextBtn");
  EXPECT_EQ(LastWindow(), "(20,20)");
  EXPECT_EQ(PageButtons(page, L"searchVideoPage"), (std::vector<int>{1, -2, 3}));
  TurnAndWait(page, nullptr, 3);
  EXPECT_EQ(LastWindow(), "(40,1)");
  EXPECT_EQ(Cards(Box(page, L"searchVideoContent")), 1);
  // Nothing past the last page, nor the page shown: no request goes out.
  const size_t sent = m_server.Requests().size();
  ClickPager(page, L"searchVideoPage", L"nextBtn");
  ClickPager(page, L"searchVideoPage", L"lastBtn");
  EXPECT_EQ(m_server.Requests().size(), sent);
}

TEST_F(CloudTabPageTest, TwoHundredResultsShowFivePageButtonsAroundTheCurrentPage) {
  Serve(200);
  CTabLayoutPageUI& page = AddPage<CTabLayoutPageUI>();
  page.SetKeyword(L"searched");
  CByteStream first = FirstPage();
  page.FillResults(kVideo, first, nullptr, true, false);
  page.SelectTab(kVideo + 1);
  EXPECT_EQ(PageButtons(page, L"searchVideoPage"), (std::vector<int>{-1, 2, 3, 4, 5}));
  struct SStep {
    const wchar_t* button;
    int number;
    std::vector<int> pages;
  };
  const SStep steps[] = {
      {nullptr, 5, {3, 4, -5, 6, 7}},   {nullptr, 7, {5, 6, -7, 8, 9}},  {L"lastBtn", 0, {6, 7, 8, 9, -10}},
      {L"preBtn", 0, {6, 7, 8, -9, 10}}, {L"firstBtn", 0, {-1, 2, 3, 4, 5}}, {nullptr, 2, {1, -2, 3, 4, 5}},
  };
  for (const SStep& step : steps) {
    TurnAndWait(page, step.button, step.number);
    EXPECT_EQ(PageButtons(page, L"searchVideoPage"), step.pages) << step.number;
  }
}

TEST_F(CloudTabPageTest, OwnResourcesAreAskedOnlyForASignedInTeacher) {
  Serve(41);
  CTabLayoutPageUI& page = AddPage<CTabLayoutPageUI>();
  CByteStream first = FirstPage();
  page.FillResults(kVideo, first, nullptr, true, false);
  page.SelectTab(kVideo + 1);
  page.SetScope(kSearchOwnResources);
  GetCloudUserService()->userId = 0;
  const size_t sent = m_server.Requests().size();
  ClickPager(page, L"searchVideoPage", L"nextBtn");
  EXPECT_EQ(m_server.Requests().size(), sent) << "scope 100 with nobody signed in sends nothing";
}

}  // namespace
}  // namespace orva::test

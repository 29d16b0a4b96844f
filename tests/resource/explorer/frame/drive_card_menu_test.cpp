// A video on the teacher's cloud drive, listed in the panel in the program's
// frame on the test display with the program's own resource handlers: her
// right click on the card's picture opens the card's menu; the entry she then
// clicks reaches the card, and a click anywhere else only closes the menu.
#include <memory>
#include <string>

#include <json/json.h>

#include "account/client/reply_tickets.h"
#include "app/controls/more_button_layouts.h"
#include "cloud/cloud_request.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/url/resource_query_urls.h"
#include "net/download_result.h"
#include "resource/explorer/explorer_slots.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/handler/item_handler_maker.h"
#include "tests/support/recording_explorer_neighbours.h"

// Last: the X headers define short macro names.
#include "tests/resource/explorer/frame/explorer_frame_fixture.h"

namespace orva::test {
namespace {

constexpr uint32_t kTeacher = 42;
constexpr const char* kVideo = "drive-video-1";
constexpr int kDriveVideos = 103;
// A drive card's menu (Skins/Item/ItemMenuWindow.xml): rename and delete, 30 high each with a 9-high line between,
// inside insets of 4.
constexpr int kDriveMenuHeight = 4 + 30 + 9 + 30 + 4;
constexpr int kRenameMiddle = 4 + 15;
constexpr int kDeleteMiddle = 4 + 30 + 9 + 15;

// The drive's one video in the platform's list shape.
std::string DriveVideoList(const std::string& files) {
  Json::Value file;
  file["location"] = files + "cells.mp4";
  file["format"] = "video/mp4";
  file["md5"] = "0cc175b9c0f1b6a831c399e269772661";
  file["size"] = 20480;
  Json::Value item;
  item["identifier"] = kVideo;
  item["title"] = "细胞分裂";
  item["tech_info"]["source"] = file;
  item["tech_info"]["href"] = file;
  item["preview"]["frame1"] = files + "cells.png";
  item["life_cycle"]["status"] = "ONLINE";
  Json::Value answer;
  answer["total"] = 1;
  answer["limit"] = "(0,30)";
  answer["items"].append(item);
  return Json::writeString(Json::StreamWriterBuilder(), answer);
}

class DriveCardInFrameTest : public ExplorerFrameTest {
 protected:
  void SetUp() override {
    ExplorerFrameTest::SetUp();
    if (!Ready()) return;
    const std::string list = DriveVideoList(m_server.Url("/files/"));
    m_server.Route("GET", "/v0.6/assets/actions/query",
                   [list](const cloudsim::RecordedRequest&) { return cloudsim::Reply::Json(list); });
    m_user.userId = kTeacher;
    PlatformHosts().lcHost = PlatformHosts().csHost = PlatformHosts().cdnCsHost = Utf8ToWide(m_server.Address());
    ItemHandlerFactorySlot::Install(&m_handlers);
    InstallExplorerSlots();
  }
  void TearDown() override {
    WithdrawReplyTickets(this);
    ExplorerFrameTest::TearDown();
  }
  // The drive's video list, asked and handed to the panel as the list bar's drive row does.
  bool ShowTheDriveVideos() {
    const std::wstring path = BuildVideoQueryUrl(L"c2", L"", 0, kCloudPageSize, kTeacher, 0);
    void* ticket = IssueReplyTicket(this, [this](const CDownloadResult* reply) {
      m_list = std::make_unique<CByteStream>(4096);
      if (reply && reply->code == 0 && reply->data &&
          ParseVideoList(reply->data, m_list.get(), static_cast<int>(reply->length))) {
        CGroupExplorerUI::GetInstance()->ShowCloudList(kDriveVideos, nullptr, m_list.get(), false, true);
      }
      return true;
    });
    return ZVCloudDownload(path, TicketedCompletion(), ticket, true) != 0;
  }
  // The teacher's right click on the one card's picture; the menu it opened.
  HWND OpenTheCardsMenu() {
    CMainFrame* frame = MakeFrame();
    if (frame == nullptr) return nullptr;
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    CGroupExplorerUI& panel = *CGroupExplorerUI::GetInstance();
    if (!ShowTheDriveVideos()) return nullptr;
    if (!PumpMessagesUntil([&] {
          return panel.Content() && panel.Content()->GetItemCount() == 1 && ::IsWindowVisible(panel.GetHWND());
        }, 30000)) {
      return nullptr;
    }
    panel.GetPaintManager().Paint();
    DuiLib::CControlUI* picture = panel.GetPaintManager().FindSubControlByName(panel.Content()->GetItemAt(0), L"empty");
    if (picture == nullptr) return nullptr;
    ClickAt(MiddleOnScreen(panel.GetHWND(), picture), Button3);
    HWND menu = nullptr;
    PumpMessagesUntil([&] {
      menu = ::FindWindow(L"ItemMenu", nullptr);
      return menu != nullptr && ::IsWindowVisible(menu);
    });
    return menu;
  }

  CItemHandlerMaker m_handlers;
  std::unique_ptr<CByteStream> m_list;
  CRecordingExplorerNeighbours m_neighbours;
};

TEST_F(DriveCardInFrameTest, TheEntryTheTeacherClicksInADriveCardsMenuReachesTheCard) {
  const HWND menu = OpenTheCardsMenu();
  ASSERT_NE(menu, nullptr) << "the right click opened no menu";
  RECT box{};
  ::GetWindowRect(menu, &box);
  ASSERT_EQ(box.bottom - box.top, kDriveMenuHeight) << "a drive card's menu holds its rename and its delete";
  ClickAt(POINT{(box.left + box.right) / 2, box.top + kRenameMiddle}, Button1);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !m_neighbours.calls.empty(); }))
      << "the chosen rename never asked for the new name";
  EXPECT_EQ(m_neighbours.calls.front().rfind("rename", 0), 0u) << m_neighbours.calls.front();
  EXPECT_FALSE(::IsWindow(menu)) << "the menu stayed open after the choice";
}

// The drive's list kind (103, its videos) names the list, not the platform's collection: the delete the teacher
// chooses goes to the videos' assets; refused there with a server error, the card stays in the panel.
TEST_F(DriveCardInFrameTest, TheDeleteTheTeacherChoosesGoesToTheVideosCollectionAndARefusalKeepsTheCard) {
  const std::string collection = std::string("/v0.6/assets/") + kVideo;
  m_server.Route("DELETE", collection, [](const cloudsim::RecordedRequest&) {
    return cloudsim::Reply::Json(R"({"code":"LC/BUSY","message":"the platform is busy"})", 500);
  });
  const HWND menu = OpenTheCardsMenu();
  ASSERT_NE(menu, nullptr) << "the right click opened no menu";
  RECT box{};
  ::GetWindowRect(menu, &box);
  ClickAt(POINT{(box.left + box.right) / 2, box.top + kDeleteMiddle}, Button1);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !m_server.RequestsTo(collection).empty(); }))
      << "the delete reached no collection of the videos";
  EXPECT_EQ(m_server.RequestsTo(collection).front().method, "DELETE");
  for (const auto& request : m_server.Requests()) {
    EXPECT_EQ(request.path.find("/v0.6//"), std::string::npos) << request.path;
  }
  CGroupExplorerUI& panel = *CGroupExplorerUI::GetInstance();
  PumpMessagesUntil([] { return false; }, 500);
  EXPECT_EQ(panel.Content()->GetItemCount(), 1) << "the refused delete took the card away";
}

TEST_F(DriveCardInFrameTest, AClickBesideADriveCardsMenuClosesItAndChoosesNothing) {
  const HWND menu = OpenTheCardsMenu();
  ASSERT_NE(menu, nullptr) << "the right click opened no menu";
  RECT box{};
  ::GetWindowRect(menu, &box);
  const HWND panel = CGroupExplorerUI::GetInstance()->GetHWND();
  RECT panelBox{};
  ::GetWindowRect(panel, &panelBox);
  // Left of the menu, on the panel's own background below the one card.
  ClickAt(POINT{(panelBox.left + box.left) / 2, panelBox.bottom - 20}, Button1);
  EXPECT_TRUE(PumpMessagesUntil([&] { return !::IsWindow(menu); })) << "a click beside the menu left it open";
  EXPECT_TRUE(m_neighbours.calls.empty());
}

}  // namespace
}  // namespace orva::test

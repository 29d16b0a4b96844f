// The world of an asset test: the run folder's skins and texts, a window whose
// column hosts grids and tiles, cards with recording handlers, the event bus
// delivering on the test thread, and a real transfer engine whose answers come
// from the loopback cloud's resource lists.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/client/reply_tickets.h"
#include "account/client/zv_cloud_user.h"
#include "app/services/owners/explorer_services.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/platform_host_settings.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/text/string_convert.h"
#include "net/http_task_manager.h"
#include "app/controls/control_factory.h"
#include "app/controls/more_button_layouts.h"
#include "core/text/program_paths.h"
#include "core/files/profile_file.h"
#include "cloud/tree/content_source_request.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/tree/category_tree.h"
#include "cloud/current/current_chapter.h"
#include "tests/cloud/current/course_source.h"
#include "app/settings/app_settings.h"
#include "platform/dui/dialog_builder.h"
#include "resource/assets/asset_pages.h"
#include "resource/assets/assets_grids.h"
#include "resource/explorer/explorer_pages.h"
#include "resource/assets/assets_tiles.h"
#include "resource/card/item_handler_factory.h"
#include "resource/card/style_item_ui.h"
#include "tests/app/controls/controls_fixture.h"
#include "tests/app/controls/program_window.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/cloudsim/resource_lists_module.h"
#include "tests/support/resource/recording_item_handler.h"

namespace orva::test {

// The list queries the tiles and pages send, by path.
inline constexpr const char* kAssets = "/v0.6/assets/actions/query";
inline constexpr const char* kCoursewares = "/v0.6/coursewares/actions/query";
inline constexpr const char* kEBooks = "/v0.6/ebooks/actions/query";
inline constexpr const char* kLessons = "/index.php";

class AssetsTest : public ControlsTest {
 protected:
  using SSizedList = cloudsim::ResourceListsModule::SSizedList;

  void SetUp() override {
    ControlsTest::SetUp();
    WNDCLASSEX events{};
    events.lpfnWndProc = &EventWindowProc;
    events.lpszClassName = L"OrvaAssetsEvents";
    RegisterClassEx(&events);
    m_events = CreateWindowEx(0, L"OrvaAssetsEvents", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    CEventBus::GetInstance()->SetMainWindow(m_events);
    ItemHandlerFactorySlot::Install(&m_handlers);
    ExplorerServicesSlot::Install(&m_explorer);
    m_engine = std::make_unique<CHttpTaskManager>();
    m_engine->Initialize();
    m_engine->SetMainWindow(m_replies.Window());
    ZVCloudInitialize(m_engine.get(), &m_user);
    PlatformHosts().lcHost = Utf8ToWide(m_server.Address());
    GetAppSettings()->WriteString(setting::kContentSourceHost, Utf8ToWide(m_server.Address()));
    InstallAssetPages();
    ASSERT_NE(m_window.Open(480, 720), nullptr);
    m_window.ShowWindow(true, false);
  }
  void TearDown() override {
    if (IsVexaSource()) UseContentSource(false);
    SignIn(0, 0);
    DestroyWindow(m_window.GetHWND());
    m_engine.reset();
    CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
    ExplorerServicesSlot::Install(nullptr);
    ItemHandlerFactorySlot::Install(nullptr);
    CEventBus::GetInstance()->SetMainWindow(nullptr);
    DestroyWindow(m_events);
    ControlsTest::TearDown();
  }

  static void UseContentSource(bool vexa) { UseCourseSource(vexa); }
  // A press on a tile's title, as a click on its tab starts.
  static void ClickTab(CAssetsItem* tile) {
    DuiLib::TEventUI event;
    event.Type = DuiLib::UIEVENT_BUTTONDOWN;
    event.pSender = tile->TitleLabel();
    tile->TitleLabel()->Event(event);
  }
  DuiLib::CContainerUI* Column() { return static_cast<DuiLib::CContainerUI*>(m_window.Find(L"root")); }
  // A grid of the row, in the window's column as its page would place it.
  CAssetsLayout* AddGrid(EAssetsGrid grid) {
    CAssetsLayout* layout = CreateAssetsLayout(grid);
    Column()->Add(layout);
    return layout;
  }
  // The decoded answer of a page of a sized list, as a tile would hand it on.
  static CByteStream Decoded(const SSizedList& list, int offset, int limit,
                             bool (*decode)(const char*, CByteStream*, int)) {
    const std::string body = cloudsim::ResourceListsModule::SizedAnswer(list, offset, limit);
    CByteStream stream(1024);
    EXPECT_TRUE(decode(body.data(), &stream, static_cast<int>(body.size()))) << body.substr(0, 400);
    stream.position = 0;
    return stream;
  }
  // The card kinds of the grid's cards, in order, as their handlers were set up.
  static std::vector<int> CardKinds(const CAssetsLayout& grid);
  // Serves the engine's answers until `done`, within the pump's bound.
  bool ServeUntil(const std::function<bool()>& done) { return PumpUntil(done); }
  std::vector<std::string> QueriesTo(const std::string& path) const {
    std::vector<std::string> targets;
    for (const cloudsim::RecordedRequest& request : m_server.RequestsTo(path)) targets.push_back(request.target);
    return targets;
  }

  // The chapter event as the current chapter's change raises it.
  static void AnnounceChapter(const std::wstring& guid) {
    CByteStream stream(1024);
    stream.WriteWString(guid);
    stream.WriteWString(L"chapter");
    stream.WriteInt(0);
    CEventBus::GetInstance()->Dispatch(event_id::kChapterChanged, reinterpret_cast<intptr_t>(&stream), 0, 0);
  }
  static void Announce(int32_t id) { CEventBus::GetInstance()->Dispatch(id, 0, 0, 0); }
  // A tile of the row in the window's column above its own grid, built as its page builds it.
  template <typename Tile = CAssetsItem>
  Tile* AddTile(EAssetsTile row, EAssetsGrid grid) {
    auto* tile = dynamic_cast<Tile*>(CreateAssetsTile(row));
    CAssetsLayout* layout = AddGrid(grid);
    tile->SetOwnerGrid(layout);
    Column()->Add(tile);
    return tile;
  }
  // A page of the side panel built from its skin into the window's column, as the explorer builds it.
  template <typename Page>
  Page* AddPage(const wchar_t* skin) {
    struct SPages : DuiLib::IDialogBuilderCallback {
      DuiLib::CControlUI* CreateControl(const wchar_t* className) override {
        if (DuiLib::CControlUI* page = CreateExplorerPage(className)) return page;
        // As the explorer makes it for the pages' own card grids.
        if (std::wstring_view(className) == L"TileWithButtonLayout") return new CTileWithButtonLayoutUI;
        return CreateProgramControl(className);
      }
    } pages;
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* built = builder.Create(skin, nullptr, &pages, &m_window.GetPaintManager());
    auto* page = dynamic_cast<Page*>(built);
    EXPECT_NE(page, nullptr) << "the skin's root is not the page";
    if (!page) {
      delete built;
      return nullptr;
    }
    Column()->Add(page);
    return page;
  }
  // The teacher signed in as `user`, with the library of `school` when it is not 0.
  static void SignIn(uint32_t user, int64_t school) {
    CZVCloudUser& session = *GetCloudUserService();
    session.userId = user;
    session.libraryAuthorizations.Clear();
    if (school != 0) session.libraryAuthorizations.Put(1, CLibraryAuthorization{0, 1, school});
  }

  static LRESULT EventWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kSentEventMessage || message == kPostedEventMessage) {
      return CEventBus::HandleFrameMessage(message, wParam, lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
  }
  static LRESULT Deliver(WPARAM wParam, LPARAM lParam) {
    return CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam);
  }

  HWND m_events = nullptr;
  CRecordingHandlerFactory m_handlers;
  explorer_services::SAbsent m_explorer;
  cloudsim::CloudServer m_server;
  cloudsim::ResourceListsModule& m_lists = m_server.AddModule<cloudsim::ResourceListsModule>();
  CTestAccount m_user;
  cloudsim::CReplyWindow m_replies{&Deliver};
  std::unique_ptr<CHttpTaskManager> m_engine;
  CProgramWindow m_window{L"<Window size=\"480,720\"><VerticalLayout name=\"root\" bkcolor=\"#FFFFFFFF\"/></Window>"};
};

inline std::vector<int> AssetsTest::CardKinds(const CAssetsLayout& grid) {
  std::vector<int> kinds;
  if (!grid.content) return kinds;
  for (int i = 0; i < grid.content->GetCount(); ++i) {
    auto* card = dynamic_cast<CStyleItemUI*>(grid.content->GetItemAt(i));
    if (card && card->GetHandler()) kinds.push_back(card->GetHandler()->GetSettings().kind);
  }
  return kinds;
}

}  // namespace orva::test

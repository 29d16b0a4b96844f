// Source rows in a list of their own, opening their lists in the real group
// explorer against the loopback cloud through the real transfer engine. The
// rows hand their worker-thread count answers to a window that plays the
// main frame's part for 10031 (it runs the event source it is sent).
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/controls/more_button_layouts.h"
#include "app/settings/app_settings.h"
#include "cloud/current/current_chapter.h"
#include "core/files/profile_file.h"
#include "core/text/program_paths.h"
#include "app/controls/slider_tab_layout.h"
#include "cloud/url/resource_query_urls.h"
#include "cloud/decode/resource_list_decoders.h"
#include "core/events/event_ids.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/label_ui.h"
#include "resource/card/thumbnail_item_ui.h"
#include "platform/dui/list_ui.h"
#include "resource/listbar/bar/list_cloud_item.h"
#include "resource/listbar/bar/list_kobbin_item.h"
#include "resource/listbar/bar/list_local_item.h"
#include "tests/resource/explorer/cloud_explorer_fixture.h"
#include "tests/support/cloudsim/resource_lists_module.h"

namespace orva::test {

// How the scripted count path answers a chapter ("all" for the library).
struct SCountScript {
  std::string body;
  int delayMs = 0;
};

// The picture list of the loopback catalogue, with counts asked on a path the test scripts.
template <class Row>
class TPictureRow : public Row {
 public:
  void DoInit() override {
    this->kind = 3;
    Row::DoInit();
    this->SetTotalCountUrl(CountPath(L""));
    this->SetCurrentCountUrl(CountPath(L"none"));
    this->RefreshTotalCount();
  }
  bool Decode(const char* reply, int length, CByteStream* list) override { return ParseImageList(reply, list, length); }
  std::wstring BuildQueryUrl(const std::wstring& chapter, const std::wstring& words, const wchar_t*, int offset,
                             int limit, int) override {
    if (limit == 1) return CountPath(chapter);
    return BuildImageQueryUrl(chapter, words, offset, limit, 0, 0);
  }
  static std::wstring CountPath(const std::wstring& chapter) { return L"/counts/" + (chapter.empty() ? L"all" : chapter); }
};

class CDrivePictureRow : public CListKobbinItem {
 public:
  void DoInit() override {
    kind = 103;
    CListKobbinItem::DoInit();
    SetCountUrl(L"/counts/drive");
    SetListUrl(BuildImageQueryUrl(L"", L"", 0, 30, static_cast<int32_t>(UserId()), 0));
  }
  bool OnLoginChanged(SEventRecord*) override { return true; }
  bool Decode(const char* reply, int length, CByteStream* list) override { return ParseImageList(reply, list, length); }
  std::wstring BuildQueryUrl(const std::wstring& chapter, const std::wstring& words, const wchar_t*, int offset,
                             int limit, int owner) override {
    return BuildImageQueryUrl(chapter, words, offset, limit, owner, 0);
  }
};

class SourceRowsTest : public CloudExplorerTest, public DuiLib::IDialogBuilderCallback {
 protected:
  static constexpr UINT kHandOver = 10031;

  void SetUp() override {
    CloudExplorerTest::SetUp();
    ForgetStoredState();
    auto catalogue = std::make_unique<cloudsim::ResourceListsModule>();
    std::vector<std::string> titles;
    for (int i = 0; i < 70; ++i) titles.push_back("picture " + std::to_string(i));
    catalogue->AddGenerated("image", titles);
    AddToCatalogue(*catalogue);
    m_server.Add(std::move(catalogue));
    m_server.Route("GET", "/counts/*", [this](const cloudsim::RecordedRequest& request) {
      SCountScript script;
      {
        std::lock_guard guard(m_lock);
        script = m_counts[request.path.substr(std::string("/counts/").size())];
      }
      cloudsim::Reply reply = cloudsim::Reply::Json(script.body);
      if (script.delayMs) reply.Slow(std::chrono::milliseconds(script.delayMs));
      return reply;
    });
    PointAtTheCloud();
    WNDCLASSEX frame{};
    frame.lpfnWndProc = &HandOverProc;
    frame.lpszClassName = L"OrvaListBarFrame";
    RegisterClassEx(&frame);
    m_frame = CreateWindowEx(0, L"OrvaListBarFrame", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    HandOvers() = 0;
    BeforeHandOver() = nullptr;
    m_app.m_pMainWnd = CWnd::FromHandle(m_frame);  // what the rows take as the main frame
    m_manager.Init(m_main);
    DuiLib::CDialogBuilder builder;
    m_list = static_cast<DuiLib::CListUI*>(builder.Create(L"<List/>", nullptr, nullptr, &m_manager));
    m_manager.AttachDialog(m_list);
    m_manager.SetInitSize(300, 600);
  }
  void TearDown() override {
    m_list->RemoveAll();
    m_app.m_pMainWnd = CWnd::FromHandle(m_main);
    CloudExplorerTest::TearDown();
    DestroyWindow(m_frame);
  }
  DuiLib::CControlUI* CreateControl(const wchar_t*) override { return m_made; }
  // More of the loopback catalogue, before the server starts.
  virtual void AddToCatalogue(cloudsim::ResourceListsModule&) {}

  // The process keeps one settings object, made for the first case's program folder, and one current chapter:
  // the counts a case cached and the chapter it kept would greet the next case there.
  static void ForgetStoredState() {
    CAppSettings& settings = *GetAppSettings();
    CProfileFile(JoinPath(settings.GetSettingDirectory(), L"Config.ini")).DeleteSection(L"Data");
    settings.WriteString(setting::kChapterGuid, L"");
    SetCurrentChapter(L"", L"", 0);
  }

  void Count(const std::string& chapter, int total, int delayMs = 0) {
    Script(chapter, "{\"total\":" + std::to_string(total) + ",\"limit\":\"(1,1)\",\"items\":[]}", delayMs);
  }
  void Script(const std::string& chapter, std::string body, int delayMs = 0) {
    std::lock_guard guard(m_lock);
    m_counts[chapter] = {std::move(body), delayMs};
  }
  size_t CountRequests(const std::string& chapter) const { return m_server.RequestsTo("/counts/" + chapter).size(); }

  // Adds a row of that class with a source row's skin controls.
  template <class Row>
  Row* AddRow(const wchar_t* userData = L"Pictures") {
    auto* row = new Row;
    m_made = row;
    DuiLib::CDialogBuilder builder;
    const std::wstring markup =
        std::wstring(L"<Made userdata=\"") + userData +
        L"\" height=\"30\"><Option name=\"icon\" width=\"20\"/><Button name=\"ContentBtn\" text=\"Pictures\" width=\"120\"/>"
        L"<HorizontalLayout name=\"CountContainer\"><Label name=\"CurCount\"/><Label name=\"Separator\" width=\"8\"/>"
        L"<Label name=\"TotalCount\"/></HorizontalLayout></Made>";
    builder.Create(markup.c_str(), nullptr, this, &m_manager, nullptr);
    m_list->Add(row);
    return row;
  }
  void Click(CListBarItem* row) {
    m_list->SelectItem(m_list->GetItemIndex(row), false);
    m_manager.SendNotify(row, L"itemclick");
  }
  static DuiLib::CLabelUI* Label(CListBarItem* row, const wchar_t* name) {
    return static_cast<DuiLib::CLabelUI*>(row->FindSubControl(name));
  }
  static std::wstring Text(CListBarItem* row, const wchar_t* name) { return Label(row, name)->GetText().Str(); }
  // As the chapter tree announces a chosen chapter; `openFirst` asks the bar to open its first cloud row.
  void AnnounceChapter(const std::wstring& chapter, int32_t openFirst = 0) {
    CByteStream stream(1024);
    stream.WriteWString(chapter);
    stream.WriteWString(L"Chapter");
    stream.WriteInt(openFirst);
    stream.position = 0;
    BroadcastStreamEvent(&stream, event_id::kChapterChanged);
  }
  int ShownCards() { return Group().Content() ? Group().Content()->GetItemCount() : 0; }
  // The row's own page is the panel's page, holding cards of these names in order.
  void ExpectOnPage(ERowPage page, const std::vector<std::wstring>& names) {
    DuiLib::CContainerUI* cards = Group().RowPageCards(page);
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(Group().Pages()->GetCurSel(), Group().RowPageIndex(page));
    EXPECT_TRUE(cards->IsVisible());
    std::vector<std::wstring> shown;
    for (int i = 0; i < cards->GetCount(); ++i) {
      auto* name = FindCardControl<DuiLib::CLabelUI>(cards->GetItemAt(i), L"name");
      if (name) shown.push_back(name->GetText().Str());
    }
    EXPECT_EQ(shown, names);
  }

  static std::atomic<int>& HandOvers() {
    static std::atomic<int> count{0};
    return count;
  }
  // Run once, when the next hand-over has come and before it runs: the worker is past any cancelling then.
  static std::function<void()>& BeforeHandOver() {
    static std::function<void()> hook;
    return hook;
  }
  static LRESULT HandOverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kHandOver) return DefWindowProc(window, message, wParam, lParam);
    if (auto before = std::move(BeforeHandOver())) before();
    const auto* source = reinterpret_cast<const DuiLib::CEventSource*>(wParam);
    const LRESULT done = source && (*source)(reinterpret_cast<void*>(lParam)) ? 1 : 0;
    ++HandOvers();
    return done;
  }

  HWND m_frame = nullptr;
  DuiLib::CPaintManagerUI m_manager;
  DuiLib::CListUI* m_list = nullptr;
  DuiLib::CControlUI* m_made = nullptr;
  std::mutex m_lock;
  std::map<std::string, SCountScript> m_counts;
};

}  // namespace orva::test

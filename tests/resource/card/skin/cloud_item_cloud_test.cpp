// Old-family cloud cards against the loopback cloud: a download through the
// program's cache with its progress bar and tooltip, a download that brings no
// file, and delete and rename through the content service with their events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/controls/toast.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/content/zv_cloud_content_service_manager.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/mfc/win_app.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/resource/card/skin/card_list_window.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"
#include "tests/support/cloudsim/search_module.h"
#include "tests/support/event_bus_frame.h"

namespace orva::test {
namespace {

using cloudsim::Reply;

// Runs real card actions against a simulated cloud inside the test process and compares what the
// user sees with what the server received. The fixture points the platform's hosts at that server,
// hands the program's cache a transfer engine and a reply window, and subscribes to events 1015
// and 1017. Results arrive through the message loop, so tests start an action on a card, pump
// until an event or a change on the card shows up, and then check. OnEvent turns each event into a
// plain record in a list that the tests read by position.
constexpr int kSignedInUser = 5;

class CloudItemCloudTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    // Set before the cache is initialised, so that a data folder looked up from here on lies under
    // the test's own root.
    setenv("XDG_DATA_HOME", (Root() / "data").c_str(), 1);
    PlatformHosts().cdnCsHost = PlatformHosts().csHost = PlatformHosts().searchHost = ServerHost();
    PlatformHosts().lcHost = ServerHost();
    Cache()->Initialize(m_engine.get());
    Cache()->SetNotifyWindow(ReplyWindow());
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US"));
    WNDCLASSEX windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"OrvaCloudCardMain";
    RegisterClassEx(&windowClass);
    m_main = CreateWindowEx(0, L"OrvaCloudCardMain", L"", WS_POPUP | WS_VISIBLE, 100, 100, 800, 600, nullptr, nullptr,
                            nullptr, nullptr);
    m_app.m_pMainWnd = CWnd::FromHandle(m_main);
    // The toast is a single shared object that may already exist from an earlier test, so its
    // window is made only once, and hiding it keeps an old message from being taken for a new one.
    if (CToast::Existing() == nullptr) CToast::GetInstance()->CreateToastWindow();
    CToast::GetInstance()->HideToast();
    ASSERT_NE(m_window.Open(), nullptr);
    for (int id : {1015, 1017}) CEventBus::GetInstance()->Subscribe(id, MakeEventDelegate(this, &CloudItemCloudTest::OnEvent));
    // A user id other than zero counts as logged in; the logged-out test sets it back to 0.
    m_user.userId = kSignedInUser;
  }
  // Event delivery stops first, so nothing calls into a fixture that is being taken down. The card
  // window goes before the remaining downloads are cancelled, and the application lets go of the
  // main window before that is destroyed.
  void TearDown() override {
    for (int id : {1015, 1017}) {
      CEventBus::GetInstance()->Unsubscribe(id, MakeEventDelegate(this, &CloudItemCloudTest::OnEvent));
    }
    DestroyWindow(m_window.GetHWND());
    Cache()->CancelAllDownloads();
    m_app.m_pMainWnd = nullptr;
    DestroyWindow(m_main);
    CloudEngineTest::TearDown();
  }
  static CZVCloudFileManager* Cache() { return CZVCloudFileManager::GetInstance(); }

  // Event 1017 carries only a path, so for it listKind stays at -1 and name and error stay empty.
  struct SEvent {
    int id;
    int status;
    int listKind;
    std::wstring path;
    std::wstring name;
    std::wstring error;
  };
  // The second event argument is a pointer to a byte stream and the first is the status. The
  // stream is rewound before reading, and the fields must be read in the order they were written:
  // for 1015 the list kind, path, name and error.
  bool OnEvent(SEventRecord* record) {
    auto* stream = reinterpret_cast<CByteStream*>(record->second);
    stream->position = 0;
    SEvent event{record->id, static_cast<int>(record->first), -1, {}, {}, {}};
    if (record->id == 1015) {
      event.listKind = stream->ReadInt();
      event.path = stream->ReadWString();
      event.name = stream->ReadWString();
      event.error = stream->ReadWString();
    } else {
      event.path = stream->ReadWString();
    }
    events.push_back(event);
    return true;
  }
  // Waits for at least this many events since the list was last cleared; a test that wants no more
  // than that checks the size as well.
  bool EventCount(size_t count) {
    return PumpUntil([&] { return events.size() >= count; });
  }
  // Gives the enabled state of the toolbar's buttons from first to last, skipping children that
  // are not buttons, so two enabled buttons give {true, true}.
  static std::vector<bool> ButtonsEnabled(CResourceItemUI* card) {
    auto* toolbar = static_cast<DuiLib::CContainerUI*>(card->Toolbar());
    std::vector<bool> enabled;
    for (int index = 0; index < toolbar->GetCount(); ++index) {
      auto* button = dynamic_cast<DuiLib::CButtonUI*>(toolbar->GetItemAt(index));
      if (button != nullptr) enabled.push_back(button->IsEnabled());
    }
    return enabled;
  }
  // The newest message is the last one waiting in the queue; only when none waits is it the one on
  // screen.
  static std::wstring LastToast() {
    CToast* toast = CToast::Existing();
    if (toast == nullptr) return {};
    const auto queued = toast->QueuedItems();
    return queued.empty() ? toast->ShownText() : queued.back().text;
  }

  std::vector<SEvent> events;
  // Must stay above the modules: members are initialised in the order of declaration, and the
  // modules below take this store.
  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
  cloudsim::ContentModule& m_content = m_server.AddModule<cloudsim::ContentModule>(m_store);
  cloudsim::SearchModule& m_sessions = m_server.AddModule<cloudsim::SearchModule>(m_store);
  cloudsim::LifecycleAssetsModule& m_lifecycle = m_server.AddModule<cloudsim::LifecycleAssetsModule>();
  CEventBusFrame m_bus;
  CWinApp m_app;
  HWND m_main = nullptr;
  CCardListWindow m_window;
};

TEST_F(CloudItemCloudTest, ADownloadShowsProgressAndItsTooltipWithTheButtonsDisabledUntilItEnds) {
  // The cache tells progress once a second: three seconds of body show it twice.
  const std::string body(300000, 'v');
  m_store->Put("/v/lesson.mp4", body);
  m_server.Script("GET", "/v0.1/download", Reply::Bytes(body).Slow(std::chrono::milliseconds(10)));
  CTestCloudCard* card = m_window.AddCard(L"lesson", L"${ref-path}/v/lesson.mp4", L"{}");
  ASSERT_NE(card->Progress(), nullptr);
  ASSERT_NE(card->Empty(), nullptr);
  ASSERT_EQ(ButtonsEnabled(card), (std::vector<bool>{true, true}));

  // What the card shows at every move of its bar; its tooltip follows the bar.
  struct SShown {
    int value;
    bool visible;
    std::wstring tooltip;
    std::vector<bool> buttons;
  };
  std::vector<SShown> shown;
  // Hooked up before the download starts, so that no move of the bar is missed. Each sample is
  // taken inside the change itself, because the card resets all of this once the download ends.
  card->Progress()->OnValueChanged += DuiLib::CDelegate(this, [&](void*) {
    shown.push_back({card->Progress()->GetValue(), card->Progress()->IsVisible(),
                     card->Empty()->GetToolTip().GetData(), ButtonsEnabled(card)});
    return true;
  });
  // The first argument comes back with the finished file, as the check on downloaded[0].first
  // shows.
  card->StartDownload(1, 2, 0);
  ASSERT_NE(card->DownloadId(), 0u);
  EXPECT_TRUE(card->Progress()->IsVisible());
  EXPECT_EQ(ButtonsEnabled(card), (std::vector<bool>{false, false}));
  ASSERT_TRUE(PumpUntil([&] { return !card->downloaded.empty(); }));
  ASSERT_EQ(card->downloaded.size(), 1u);
  EXPECT_EQ(card->downloaded[0].first, 1);
  EXPECT_EQ(std::filesystem::file_size(card->downloaded[0].second), body.size());
  const int full = card->Progress()->GetMaxValue();
  const auto partial = std::find_if(shown.begin(), shown.end(), [&](const SShown& at) {
    return at.value > 0 && at.value < full;
  });
  ASSERT_NE(partial, shown.end()) << "a part of the body shows on the bar";
  // The search starts at the partial sample, not at the beginning, so the range walked below
  // always runs forwards.
  const auto ending = std::find_if(partial, shown.end(), [&](const SShown& at) { return at.value == full; });
  ASSERT_NE(ending, shown.end());
  // The sample at the full value is included: there the bar still shows and the buttons are still
  // disabled, and the reset comes afterwards.
  for (auto at = partial; at <= ending; ++at) {
    EXPECT_TRUE(at->visible) << at->value;
    EXPECT_EQ(at->buttons, (std::vector<bool>{false, false})) << "disabled while it runs: " << at->value;
  }
  EXPECT_NE(ending->tooltip.find(L"/S"), std::wstring::npos) << "speed in the tooltip: " << WideToUtf8(ending->tooltip);
  EXPECT_FALSE(card->Progress()->IsVisible());
  EXPECT_EQ(card->Progress()->GetValue(), 0);
  EXPECT_TRUE(card->Empty()->GetToolTip().IsEmpty());
  EXPECT_EQ(ButtonsEnabled(card), (std::vector<bool>{true, true}));
}

// Nothing is stored under this path, so the download fails. No file will ever arrive to wait for,
// so the test waits for the bar to disappear instead.
TEST_F(CloudItemCloudTest, ADownloadThatBringsNoFileIsOnlyTold) {
  CTestCloudCard* card = m_window.AddCard(L"gone", L"${ref-path}/v/gone.mp4", L"{}");
  card->StartDownload(1, 2, 0);
  ASSERT_TRUE(PumpUntil([&] { return !card->Progress()->IsVisible(); }));
  EXPECT_TRUE(card->downloaded.empty());
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123005).GetData());
  EXPECT_EQ(ButtonsEnabled(card), (std::vector<bool>{true, true}));
}

TEST_F(CloudItemCloudTest, DeleteRaisesItsResultWithTheListKindPathNameAndMessage) {
  // Only the first card's resource exists on the server. The cards' ids are "id-" and their name,
  // so "kept" asks for id-kept and gets status 0, while "missing" asks for id-missing and gets 1.
  m_lifecycle.AddResource("coursewares", "id-kept");
  const struct {
    const wchar_t* name;
    int status;
  } cases[] = {{L"kept", 0}, {L"missing", 1}};
  for (const auto& item : cases) {
    events.clear();
    m_server.ClearRequests();
    CTestCloudCard* card = m_window.AddCard(item.name, std::wstring(L"${ref-path}/c/") + item.name, L"{}");
    // With this kind the request goes to the coursewares collection, as the path checked below
    // shows; the rename test leaves the kind alone and its request goes to assets.
    card->SetContentKind(2);
    // The list kind is not used to find the resource here; it comes back unchanged in the event.
    card->Delete(107);
    ASSERT_TRUE(EventCount(1)) << WideToUtf8(item.name);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, 1015);
    EXPECT_EQ(events[0].status, item.status) << WideToUtf8(item.name);
    EXPECT_EQ(events[0].listKind, 107);
    EXPECT_EQ(events[0].path, std::wstring(L"${ref-path}/c/") + item.name);
    EXPECT_EQ(events[0].name, item.name);
    // The error text is compared only for the success, where it must be empty.
    if (item.status == 0) {
      EXPECT_EQ(events[0].error, L"");
    }
    const auto requests = m_server.RequestsTo("/v0.6/coursewares/id-" + WideToUtf8(item.name));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "DELETE");
  }
  EXPECT_EQ(CZVCloudContentServiceManager::GetInstance()->PendingCount(), 0u);
}

// The events are not cleared between the three renames, so they are counted up: success at index
// 0, refusal at 1 and the unreadable document at 2.
TEST_F(CloudItemCloudTest, RenameRaisesItsResultWithThePathAndRenamesTheCardOnlyOnSuccess) {
  m_lifecycle.AddResource("assets", "id-clip");
  CTestCloudCard* card = m_window.AddCard(L"clip", L"${ref-path}/a/clip.mp4", LR"({"identifier":"id-clip","title":"clip"})");
  card->Rename(L"新 clip");
  ASSERT_TRUE(EventCount(1));
  EXPECT_EQ(events[0].id, 1017);
  EXPECT_EQ(events[0].status, 0);
  EXPECT_EQ(events[0].path, L"${ref-path}/a/clip.mp4");
  EXPECT_EQ(card->GetCardName(), L"新 clip");
  EXPECT_EQ(m_lifecycle.Document("assets", "id-clip")["title"].asString(), "新 clip");

  // The scripted 409 answer takes the place of the module's own for this address, so the second
  // rename reaches the server and is refused there.
  m_server.Script("PUT", "/v0.6/assets/id-clip", Reply::Json(R"({"code":"LC/TITLE_TAKEN","message":"taken"})", 409));
  card->Rename(L"other");
  ASSERT_TRUE(EventCount(2));
  EXPECT_EQ(events[1].id, 1017);
  EXPECT_EQ(events[1].status, 1);
  EXPECT_EQ(card->GetCardName(), L"新 clip") << "a refused rename keeps the name";

  // The card's metadata is not JSON, so no request can be made from it. The event is raised inside
  // Rename itself, which is why nothing is pumped before the count is checked.
  CTestCloudCard* broken = m_window.AddCard(L"broken", L"/b", L"not a document");
  broken->Rename(L"x");
  ASSERT_EQ(events.size(), 3u) << "a request that never started is told at once";
  EXPECT_EQ(events[2].status, 1);
  EXPECT_EQ(events[2].path, L"/b");
}

TEST_F(CloudItemCloudTest, LoggedOutDeleteAnswersStatusOneAndRenameNothingWithoutARequest) {
  m_user.userId = 0;
  CTestCloudCard* card = m_window.AddCard(L"a");
  // Without a user the answer comes during the call, so the event is there without pumping. It
  // still carries the list kind, path and name, so a listener can tell which card it concerns.
  card->Delete(107);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, 1015);
  EXPECT_EQ(events[0].status, 1);
  EXPECT_EQ(events[0].listKind, 107);
  EXPECT_EQ(events[0].path, L"/files/a");
  EXPECT_EQ(events[0].name, L"a");
  EXPECT_EQ(events[0].error, L"");
  card->Rename(L"b");
  PumpUntil([] { return true; });
  EXPECT_EQ(events.size(), 1u) << "nobody logged in: no rename is asked";
  EXPECT_EQ(card->GetCardName(), L"a");
  EXPECT_TRUE(m_server.Requests().empty());
}

}  // namespace
}  // namespace orva::test

// Category rows counting against the loopback cloud through the real
// transfer engine: totals fetched once and cached under the shared Date, the
// chapter count of the latest chapter only, the assets sum of four answers,
// retries on a click, one right-click notification per click, and kinds that
// count nothing showing no count and no animation.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>

#include "app/controls/gif_anim_ui.h"
#include "app/settings/app_settings.h"
#include "cloud/platform_host_settings.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/messages.h"
#include "resource/listbar/count_cache.h"
#include "resource/card/live_http_delegate.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/resource/listbar/listbar_controls.h"
#include "tests/support/event_bus_frame.h"

namespace {

using orva::test::cloudsim::RecordedRequest;
using orva::test::cloudsim::Reply;

// What the count queries of the image, video, audio and Flash kinds answer:
// a total by category and chapter ("" for the library's total), failures
// and slow answers as scripted.
struct SAnswer {
  // A category and chapter without a scripted answer get this default, a good answer with a total
  // of 0.
  int total = 0;
  bool cut = false;  // the connection drops in the middle of the answer: a failed transfer
  int delayMs = 0;
};

// Puts rows under a plain vertical layout and lets them send their count queries to the test
// server, whose route replies from m_answers. Replies come back through the engine, so tests wait
// with PumpUntil for a label, a flag or the number of deliveries to change. The fixture is also
// the paint manager's notifier and collects what the rows report in m_notes.
class ListItemTest : public orva::test::CloudEngineTest, public DuiLib::INotifyUI {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    PlatformHosts().lcHost = ServerHost();
    m_server.Route("GET", "/v0.6/assets/actions/query", [this](const RecordedRequest& request) {
      // The route answers requests while the test may be scripting the next answer, so both sides
      // take m_lock around m_answers.
      std::lock_guard guard(m_lock);
      const std::string relation = request.Query("relation");
      std::string chapter;
      // The chapter is recognised by its id occurring somewhere in the relation parameter. A query
      // that names neither chapter is taken as one for the library's total.
      for (const char* known : {"chapA", "chapB"}) {
        if (relation.find(known) != std::string::npos) chapter = known;
      }
      const SAnswer answer = m_answers[request.Query("category") + "|" + chapter];
      Reply reply = Reply::Json("{\"total\":" + std::to_string(answer.total) + ",\"limit\":1,\"items\":[]}");
      if (answer.delayMs) reply.Slow(std::chrono::milliseconds(answer.delayMs));
      if (answer.cut) reply.CutAfter(5);
      return reply;
    });
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    m_manager.SetSkinFolder(L"Skins");
    m_manager.SetInitSize(300, 600);
    DuiLib::CDialogBuilder builder;
    m_root = static_cast<DuiLib::CContainerUI*>(
        builder.Create(L"<VerticalLayout/>", nullptr, nullptr, &m_manager)->GetInterface(L"Container"));
    m_manager.AttachDialog(m_root);
    m_manager.AddNotifier(this);
  }
  // The rows go first, so they are destroyed before the base fixture tears down the engine they
  // sent their queries through.
  void TearDown() override {
    m_root->RemoveAll();
    CloudEngineTest::TearDown();
  }
  // The sender is kept only to be compared with a row's address.
  void Notify(DuiLib::TNotifyUI& msg) override { m_notes.push_back({msg.sType.Str(), msg.pSender}); }

  // Replaces the answer for later requests. One that the route has already read keeps its old
  // total, delay and cut.
  void Answer(const std::string& category, const std::string& chapter, SAnswer answer) {
    std::lock_guard guard(m_lock);
    m_answers[category + "|" + chapter] = answer;
  }
  // The kind goes into the type attribute and decides what the row counts. The markup holds only
  // labels in CountContainer, so an animation found there was added by the row itself.
  CListItemUI* AddRow(int kind) {
    DuiLib::CDialogBuilder builder;
    const std::wstring markup =
        L"<ListIconItem type=\"" + std::to_wstring(kind) +
        L"\" height=\"30\"><Button name=\"icon\" width=\"20\" mouse=\"false\"/><Button name=\"contentBtn\" width=\"120\"/>"
        L"<HorizontalLayout name=\"CountContainer\" mouse=\"false\"><Label name=\"curCount\" mouse=\"false\"/>"
        L"<Label name=\"Separator\" width=\"8\" mouse=\"false\"/><Label name=\"totalCount\" mouse=\"false\"/>"
        L"</HorizontalLayout></ListIconItem>";
    auto* row = static_cast<CListItemUI*>(builder.Create(markup.c_str(), nullptr, &m_controls, &m_manager));
    m_root->Add(row);
    m_manager.Paint();
    return row;
  }
  static DuiLib::CLabelUI* Label(CListItemUI* row, const wchar_t* name) {
    return static_cast<DuiLib::CLabelUI*>(row->FindSubControl(name));
  }
  static std::wstring Text(CListItemUI* row, const wchar_t* name) { return Label(row, name)->GetText().Str(); }
  // Counts total and chapter queries alike, because only the category is compared.
  size_t RequestsFor(const std::string& category) const {
    size_t count = 0;
    for (const RecordedRequest& request : m_server.RequestsTo("/v0.6/assets/actions/query")) {
      count += request.Query("category") == category;
    }
    return count;
  }
  void AnnounceChapter(const std::wstring& chapter) {
    CByteStream stream(1024);
    stream.WriteWString(chapter);
    // Writing left the position behind the string, so it is set back for the listeners to read
    // from the start.
    stream.position = 0;
    BroadcastStreamEvent(&stream, event_id::kChapterChanged);
  }
  // Sends both halves of a click to the same point, through the paint manager's own message
  // handling, so hit testing decides which control gets it.
  void Press(CListItemUI* row, UINT down, UINT up) {
    const RECT at = row->GetPos();
    // On the name, which takes no mouse input while the row is not selected.
    const LPARAM point = MAKELPARAM(static_cast<WORD>(at.left + 40), static_cast<WORD>(at.top + 2));
    LRESULT ignored = 0;
    m_manager.MessageHandler(down, 1, point, ignored);
    m_manager.MessageHandler(up, 0, point, ignored);
  }
  static int VisibleAnimations(CListItemUI* row) {
    auto* counts = static_cast<DuiLib::CContainerUI*>(row->FindSubControl(L"CountContainer"));
    int shown = 0;
    for (int i = 0; i < counts->GetCount(); ++i) {
      shown += dynamic_cast<CGifAnimUI*>(counts->GetItemAt(i)) && counts->GetItemAt(i)->IsVisible();
    }
    return shown;
  }

  orva::test::CEventBusFrame m_bus;
  orva::test::CListBarControls m_controls;
  DuiLib::CPaintManagerUI m_manager;
  DuiLib::CContainerUI* m_root = nullptr;
  std::vector<std::pair<std::wstring, DuiLib::CControlUI*>> m_notes;
  std::mutex m_lock;
  std::map<std::string, SAnswer> m_answers;
};

// These are the values of the query's category parameter, and together with the chapter they form
// the keys of m_answers.
constexpr const char* kImages = "$RA0101";
constexpr const char* kVideos = "$RA0102";
constexpr const char* kAudio = "$RA0103";
constexpr const char* kFlash = "$RA0104";

TEST_F(ListItemTest, ATotalFetchedAtStartRenewsTheDateSoAnotherKindsStaleCountIsTrusted) {
  // Dates the cache 90000 before now, old enough that the image row asks the server instead of
  // using a stored count.
  GetAppSettings()->WriteString(setting::kDataDate, std::to_wstring(static_cast<int32_t>(CCountCache::Now() - 90000)));
  GetAppSettings()->WriteString(setting::kCloudFileVolume, L"77");
  Answer(kImages, "", {12});
  CListItemUI* images = AddRow(3);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return Text(images, L"totalCount") == L"12"; }));
  EXPECT_FALSE(Label(images, L"totalCount")->IsVisible()) << "the total stays hidden";
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kCloudFileImage), L"12");
  CListItemUI* audio = AddRow(5);
  // Read without pumping: the stored 77 has to be there as soon as the row is built. It was as
  // stale as the image count until the image answer renewed the date they share.
  EXPECT_EQ(Text(audio, L"totalCount"), L"77");
  EXPECT_EQ(RequestsFor(kAudio), 0u);
  EXPECT_EQ(VisibleAnimations(audio), 0);
}

TEST_F(ListItemTest, OnlyTheLatestChapterSetsTheChapterCount) {
  Answer(kImages, "chapA", {5, false, 1500});
  Answer(kImages, "chapB", {9});
  CListItemUI* images = AddRow(3);
  // Lets the library's total finish first, so that the chapter answers are the only ones still to
  // come.
  ASSERT_TRUE(orva::test::PumpUntil([&] { return RequestsFor(kImages) == 1 && Deliveries() >= 1; }));
  AnnounceChapter(L"chapA");
  AnnounceChapter(L"chapB");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return Text(images, L"curCount") == L"9"; }));
  EXPECT_TRUE(Label(images, L"curCount")->IsVisible());
  // The wait of 3 seconds is longer than the 1500 ms delay of the first chapter, so its 5 arrives
  // within it. PumpUntil giving up without a change is the wanted result.
  EXPECT_FALSE(orva::test::PumpUntil([&] { return Text(images, L"curCount") != L"9"; }, std::chrono::seconds(3)))
      << "the first chapter's late answer changed the count";
}

TEST_F(ListItemTest, TheAssetsSumShowsOnlyWhenItsLastAnswerIsGood) {
  const struct {
    int failingDelayMs;
    int imageDelayMs;
    // The video answer fails in both cases and only the order differs. If the image answer comes
    // last, the good ones add up to 12 + 3 + 4 = 19, and if the failure comes last, nothing is
    // shown.
    const wchar_t* shown;
  } kCases[] = {{0, 1200, L"19"}, {1200, 0, L""}};
  for (const auto& c : kCases) {
    // Without a date the counts stored in the first case are not used, and the second case sends
    // its four queries again.
    GetAppSettings()->WriteString(setting::kDataDate, L"");
    Answer(kVideos, "", {50, true, c.failingDelayMs});
    Answer(kImages, "", {12, false, c.imageDelayMs});
    Answer(kAudio, "", {3});
    Answer(kFlash, "", {4});
    // Requests and deliveries add up over both cases, so each case measures from where it began.
    const size_t before = m_server.RequestsTo("/v0.6/assets/actions/query").size();
    const int delivered = Deliveries();
    CListItemUI* assets = AddRow(13);
    ASSERT_TRUE(orva::test::PumpUntil([&] { return Deliveries() >= delivered + 4; }));
    EXPECT_EQ(m_server.RequestsTo("/v0.6/assets/actions/query").size(), before + 4);
    EXPECT_EQ(Text(assets, L"totalCount"), c.shown);
    // The failure flag is expected just where no sum is shown, although one of the four answers
    // failed in both cases.
    EXPECT_EQ(assets->TotalCountFailed(), *c.shown == 0);
    EXPECT_EQ(VisibleAnimations(assets), 0);
    // Takes the row out so that the next case starts with none in the layout.
    m_root->Remove(assets);
  }
}

TEST_F(ListItemTest, AFailedTotalIsAskedAgainOnTheNextClickWhichSelectsTheRow) {
  Answer(kImages, "", {12, true});
  CListItemUI* images = AddRow(3);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return images->TotalCountFailed(); }));
  // Scripted before the click, since the click itself sends the new query.
  Answer(kImages, "", {12});
  Press(images, WM_LBUTTONDOWN, WM_LBUTTONUP);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return Text(images, L"totalCount") == L"12"; }));
  EXPECT_FALSE(images->TotalCountFailed());
  // One query failed and one was sent by the click. Nothing asks again in between.
  EXPECT_EQ(RequestsFor(kImages), 2u);
  // Other notifications, such as those of the buttons inside, are dropped. One itemclick must
  // remain, with the row as its sender although the press landed on the name.
  std::erase_if(m_notes, [](const auto& note) { return note.first != L"itemclick"; });
  EXPECT_EQ(m_notes, (std::vector<std::pair<std::wstring, DuiLib::CControlUI*>>{{L"itemclick", images}}));
}

TEST_F(ListItemTest, ARightClickIsOneNotificationFromTheRow) {
  Answer(kImages, "", {1});
  CListItemUI* images = AddRow(3);
  // Drops whatever building the row reported, so that only the press is judged.
  m_notes.clear();
  Press(images, WM_RBUTTONDOWN, WM_RBUTTONUP);
  std::erase_if(m_notes, [](const auto& note) { return note.first != L"itemrclick"; });
  EXPECT_EQ(m_notes, (std::vector<std::pair<std::wstring, DuiLib::CControlUI*>>{{L"itemrclick", images}}));
}

TEST_F(ListItemTest, KindsThatCountNothingShowNoCountAndTheTemplateRowNoChapterCount) {
  CListItemUI* tool = AddRow(14);
  EXPECT_EQ(VisibleAnimations(tool), 0) << "nothing would stop it";
  EXPECT_FALSE(Label(tool, L"curCount")->IsVisible());
  CListItemUI* templates = AddRow(8);
  Answer(kImages, "chapA", {4});
  CListItemUI* images = AddRow(3);
  // Two deliveries are the totals of the template and image rows. The tool row sends no query, so
  // waiting for a third would never end.
  ASSERT_TRUE(orva::test::PumpUntil([&] { return Deliveries() >= 2; }));
  // Counts requests to every path, so a chapter query from the template row would show wherever it
  // was sent.
  const size_t before = m_server.Requests().size();
  AnnounceChapter(L"chapA");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return Text(images, L"curCount") == L"4"; }));
  EXPECT_EQ(m_server.Requests().size(), before + 1) << "only the image row asks a chapter count";
  EXPECT_FALSE(Label(templates, L"curCount")->IsVisible());
  EXPECT_EQ(VisibleAnimations(templates), 0);
}

TEST_F(ListItemTest, ACountTypeThatIsNoNumberCountsNothing) {
  DuiLib::CDialogBuilder builder;
  auto* row = static_cast<CListItemUI*>(
      builder.Create(L"<ListIconItem type=\"images\" modifyname=\"TRUE\"/>", nullptr, &m_controls, &m_manager));
  m_root->Add(row);
  // Text that is no number reads as kind 0, and such a row sends nothing when it is added. It also
  // has none of the count labels, so the row has to cope without them.
  EXPECT_EQ(row->Kind(), 0);
  EXPECT_TRUE(m_server.Requests().empty());
}

// An answer the engine delivers after its row is gone, as it may once the
// task could no longer be cancelled, reaches nothing; nor does it reach a new
// row built where the old one was.
struct SProbe : IListener {
  // Points to a counter outside the probe, so calls can still be read after the probe is deleted.
  int* calls;
  explicit SProbe(int* counter) : calls(counter) {}
  bool Answered(void*) {
    ++*calls;
    return true;
  }
};

TEST(LiveHttpDelegate, AnAnswerForAListenerThatIsGoneIsDropped) {
  int calls = 0;
  auto* probe = new SProbe(&calls);
  // The delegate made here is a temporary that ends with this statement. The copy lives on, as one
  // held for a running transfer would.
  std::unique_ptr<CHttpDelegateBase> kept(MakeLiveHttpDelegate(probe, &SProbe::Answered).Copy());
  CDownloadResult result;
  kept->Invoke(&result);
  EXPECT_EQ(calls, 1);
  delete probe;
  kept->Invoke(&result);
  EXPECT_EQ(calls, 1);
  // The allocator may reuse the freed block for an object of the same size. A delegate that
  // compared only addresses would then call the new probe and raise calls to 2.
  auto* successor = new SProbe(&calls);
  kept->Invoke(&result);
  EXPECT_EQ(calls, 1) << "whatever address the new listener got";
  delete successor;
}

}  // namespace

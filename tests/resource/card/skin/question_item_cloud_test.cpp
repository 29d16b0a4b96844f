// The question and courseware-object cards against the loopback platform's
// archives, unpacked by the zip helper and inserted into the in-memory
// presentation host: insert and preview, the download into the local list
// with its "reportable" patch, the delete's folder, the cached package of the
// cloud-drive list, and identifiers that are not one file name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/settings/cloud_cache_root.h"
#include "cloud/archive/zv_cloud_question_manager.h"
#include "core/files/file_helpers.h"
#include "resource/card/skin/question_item_ui.h"
#include "tests/resource/card/skin/host_card_fixture.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"
#include "tests/support/raw_zip.h"
#include "tests/support/recording_routing_services.h"

namespace orva::test {
namespace {

using State = cloudsim::LifecycleAssetsModule::ArchiveState;

// The three pages cover a mark of false, no mark at all, and a mark with another value. After
// patching, pages 1 and 3 read true and page 2 still has no mark.
constexpr const char* kPagesXml =
    R"(<course><head/><pages><page id="1" reportable="false"/><page id="2"/><page id="3" reportable="no"/></pages></course>)";

// The fixture runs real cards against the loopback archives and records what they send out. Bus
// events 1011 and 1015 are collected in events, player calls in routing, and inserts and previews
// in the base fixture's members. Both managers have to run while cards exist, so SetUp starts them
// before a test adds a card and TearDown removes the cards before stopping them.
class QuestionItemCloudTest : public HostCardTest {
 protected:
  void SetUp() override {
    HostCardTest::SetUp();
    std::filesystem::create_directories(Home() / "bin");
    // A link to the program in the run folder is enough. create_symlink throws if the name already
    // exists, so the home folder has to be fresh for each test.
    std::filesystem::create_symlink(RunFolder() / "bin" / "Unpaxo", Home() / "bin" / "Unpaxo");
    m_user.userId = 5;
    CZVCloudQuestionManager::GetInstance()->Start();
    CZVCloudCoursewareObjectsManager::GetInstance()->Start();
    // The same two ids are listed again in TearDown, and an id added here must be added there too,
    // or the bus keeps a delegate to a destroyed fixture.
    for (int id : {1011, 1015}) CEventBus::GetInstance()->Subscribe(id, MakeEventDelegate(this, &QuestionItemCloudTest::OnEvent));
  }
  // Undoes SetUp from the outside in: first no more events reach this object, then the cards go,
  // then the managers they use stop, and the base comes last.
  void TearDown() override {
    for (int id : {1011, 1015}) {
      CEventBus::GetInstance()->Unsubscribe(id, MakeEventDelegate(this, &QuestionItemCloudTest::OnEvent));
    }
    m_window.List()->RemoveAll();
    CZVCloudQuestionManager::GetInstance()->Stop();
    CZVCloudCoursewareObjectsManager::GetInstance()->Stop();
    HostCardTest::TearDown();
  }
  // A copy of one bus event, so that tests can look at it after the handler has returned.
  struct SEvent {
    int id;
    int first;
    std::vector<std::wstring> texts;
    int tag = 0;  // the list kind a delete's answer opens with
  };
  // Rewinds the event's stream and reads it to its end. The integer that opens a 1015 event must
  // be taken first, or the texts after it would be read from the wrong position.
  bool OnEvent(SEventRecord* record) {
    auto* stream = reinterpret_cast<CByteStream*>(record->second);
    stream->position = 0;
    SEvent event{record->id, static_cast<int>(record->first), {}};
    if (record->id == 1015) event.tag = stream->ReadInt();
    while (stream->position < stream->size) event.texts.push_back(stream->ReadWString());
    events.push_back(event);
    return true;
  }
  // Adds a card from seven texts. The tests vary the second, its identifier, and the sixth, its
  // main page; the title magnets comes back in toasts and events.
  template <typename Card>
  Card* AddCard(const std::wstring& identifier, const std::wstring& mainPage = L"${ref-path}/q/f/main.xml") {
    return m_window.Add<Card>([] { return new Card; },
                              {L"magnets", identifier, L"t3", L"t4", L"${ref-path}/q/cover.png", mainPage, L"{}"});
  }
  // A card counts as idle once its progress control is hidden. The limit is 30 seconds, and false
  // means it was still busy then.
  bool Idle(CCloudItemUI* card) {
    return PumpUntil([&] { return !m_window.List()->GetManager()->FindSubControlByName(card, L"progress")->IsVisible(); },
                     std::chrono::seconds(30));
  }
  // Despite its extension the result is used as a folder, with main.xml directly inside it.
  std::filesystem::path Unpacked(const char* folder, const std::string& id) {
    return ToFsPath(GetZVCloudDirectory()) / folder / (id + ".pkg");
  }
  // The expected toast is the card's title followed directly by the language text, with nothing
  // between them.
  std::wstring ToastAfter(int textId) { return L"magnets" + std::wstring(DuiLib::CLanguage::GetText(textId).GetData()); }
  std::string Zip(const std::string& mainXml) { return CRawZip::Of({{"main.xml", mainXml}}); }

  // Built with the fixture object, so the archive service answers before SetUp runs.
  cloudsim::LifecycleAssetsModule& m_lifecycle = m_server.AddModule<cloudsim::LifecycleAssetsModule>(m_store);
  CRecordingRoutingServices routing;
  std::vector<SEvent> events;
};

TEST_F(QuestionItemCloudTest, ADroppedQuestionGoesInAsAWebControlAndItsPreviewPlaysOnPageThree) {
  m_lifecycle.AddArchive("questions", "q1", Zip("<q/>"), State::kReady);
  auto* card = AddCard<CQuestionItemUI>(L"q1");
  Presentation(1);
  card->OnDrop();
  ASSERT_TRUE(InsertsFinished(1));
  // The insert's answer is a stream that must be rewound and read in order: two integers, then the
  // text with the location.
  auto* result = reinterpret_cast<CByteStream*>(inserts.seen[0].first);
  result->position = 0;
  EXPECT_EQ(result->ReadInt(), 1121);
  EXPECT_EQ(result->ReadInt(), 1);
  const std::wstring shown = result->ReadWString();
  // Only the beginning is compared, because the location may go on after the package folder.
  EXPECT_TRUE(shown.starts_with(FromFsPath(Unpacked("Question", "q1")))) << "the unpacked question: " << WideToUtf8(shown);

  // The drop's work has to be over before the preview button is pressed, so that the two do not
  // overlap.
  ASSERT_TRUE(Idle(card));
  DuiLib::TNotifyUI notify;
  card->OnToolbarButton(1, notify);
  ASSERT_TRUE(PumpUntil([&] { return !services.questionInfos.empty(); }));
  // The preview is given the package folder itself, not a page inside it.
  EXPECT_EQ(ToFsPath(services.questionInfos[0].path), Unpacked("Question", "q1"));
  EXPECT_EQ(services.questionInfos[0].title, L"magnets");
  EXPECT_EQ(services.questionInfos[0].identifier, L"q1");
  ASSERT_FALSE(routing.calls.empty());
  EXPECT_TRUE(routing.calls.back().starts_with("CoursePlay.ShowUrl(3,")) << routing.calls.back();
}

TEST_F(QuestionItemCloudTest, ACoursewareObjectKeptLocallyHasItsPagesMarkedReportableWhereTheyHadTheMark) {
  // The archive is served as a courseware object, yet it is unpacked under the same Question
  // folder that questions use.
  m_lifecycle.AddArchive("coursewareobjects", "o1", Zip(kPagesXml), State::kReady);
  auto* card = AddCard<CCoursewareObjectsItemUI>(L"o1");
  card->DownloadToLocal();
  ASSERT_TRUE(Idle(card));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, 1011);
  // An object announces itself with 7, a question with 6, so a listener can tell the two apart.
  EXPECT_EQ(events[0].first, 7);
  ASSERT_EQ(events[0].texts.size(), 2u);
  EXPECT_EQ(events[0].texts[0], L"magnets");
  EXPECT_EQ(ToFsPath(events[0].texts[1]), Unpacked("Question", "o1"));
  EXPECT_EQ(LastToast(), ToastAfter(118003));
  const std::string patched = ReadWholeFile(FromFsPath(Unpacked("Question", "o1") / "main.xml"), true);
  EXPECT_NE(patched.find(R"(id="1" reportable="true")"), std::string::npos) << patched;
  // The space before the slash was not in the source text. The file is written anew by the patch,
  // so the check has to use the writer's spacing.
  EXPECT_NE(patched.find(R"(<page id="2" />)"), std::string::npos) << "a page without the mark stays without: " << patched;
  EXPECT_NE(patched.find(R"(id="3" reportable="true")"), std::string::npos) << patched;
}

TEST_F(QuestionItemCloudTest, AMainPageThatCannotBePatchedFailsTheLocalCopyAndIsLeftAsItWas) {
  // The first page cannot be parsed because its page element is never closed. The second is well
  // formed, but its page sits directly under course, without the pages element in between.
  const std::vector<std::pair<std::string, std::string>> pages = {
      {"malformed", "<course><pages><page reportable=\"false\"></course>"},
      {"without pages", R"(<course><page reportable="false"/></course>)"},
  };
  int archive = 0;
  for (const auto& [name, xml] : pages) {
    SCOPED_TRACE(name);
    events.clear();
    // Gives bad1 and then bad2, so the second round cannot be answered from the first round's
    // unpacked package.
    const std::string id = "bad" + std::to_string(++archive);
    m_lifecycle.AddArchive("coursewareobjects", id, Zip(xml), State::kReady);
    auto* card = AddCard<CCoursewareObjectsItemUI>(Utf8ToWide(id));
    card->DownloadToLocal();
    ASSERT_TRUE(Idle(card));
    EXPECT_TRUE(events.empty()) << "no event 1011";
    EXPECT_EQ(LastToast(), ToastAfter(118002));
    // Compared as a whole with the source, so even a change of spacing would show that the file
    // had been rewritten.
    EXPECT_EQ(ReadWholeFile(FromFsPath(Unpacked("Question", id) / "main.xml"), true), xml);
  }
}

TEST_F(QuestionItemCloudTest, AQuestionKeptLocallyNamesItsMainPage) {
  m_lifecycle.AddArchive("questions", "q2", Zip("<q/>"), State::kReady);
  auto* card = AddCard<CQuestionItemUI>(L"q2");
  card->DownloadToLocal();
  ASSERT_TRUE(Idle(card));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, 6);
  // A question's event gives the path of main.xml, where a courseware object's event gives the
  // folder around it.
  EXPECT_EQ(ToFsPath(events[0].texts.at(1)), Unpacked("Question", "q2") / "main.xml");
}

TEST_F(QuestionItemCloudTest, DeleteNamesTheMainPagesFolderOrFailsAtOnce) {
  // A question accepts item.xml and main.xml as its main page, an object only main.xml. The
  // remaining two rows have to be refused before any request goes out.
  const struct {
    bool question;
    const wchar_t* mainPage;
    bool sent;
  } cases[] = {
      {true, L"${ref-path}/q/f/item.xml", true},
      {true, L"${ref-path}/q/f/main.xml", true},
      {true, L"${ref-path}/q/f/index.html", false},
      {false, L"${ref-path}/q/f/main.xml", true},
      {false, L"${ref-path}/q/f/item.xml", false},
  };
  // The card's own picture is fetched meanwhile; only deletes count here.
  const auto deletes = [&] {
    // Kept in a local so that begin and end belong to the same list.
    const auto requests = m_server.Requests();
    return std::count_if(requests.begin(), requests.end(), [](const auto& request) { return request.method == "DELETE"; });
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(WideToUtf8(item.mainPage) + (item.question ? " question" : " object"));
    events.clear();
    m_server.ClearRequests();
    // The cast gives both branches one pointer type, since the two card classes are unrelated to
    // the conditional operator without it.
    CCloudQuestionItemUI* card = item.question ? static_cast<CCloudQuestionItemUI*>(AddCard<CQuestionItemUI>(L"d1", item.mainPage))
                                               : AddCard<CCoursewareObjectsItemUI>(L"d1", item.mainPage);
    card->Delete(107);
    if (item.sent) {
      ASSERT_TRUE(PumpUntil([&] { return !events.empty(); }));
      EXPECT_EQ(deletes(), 1);
    } else {
      // No pumping here: a refused delete has to report before Delete returns, with 1 as its
      // result.
      ASSERT_EQ(events.size(), 1u) << "told at once";
      EXPECT_EQ(events[0].first, 1);
      EXPECT_EQ(deletes(), 0);
    }
    EXPECT_EQ(events[0].id, 1015);
    // The answer names the card as the list knows it: its list kind, its path and its title.
    EXPECT_EQ(events[0].tag, 107);
    // Guards the two lookups below and allows further texts after them.
    ASSERT_GE(events[0].texts.size(), 2u);
    EXPECT_EQ(events[0].texts[0], L"${ref-path}/q/cover.png");
    EXPECT_EQ(events[0].texts[1], L"magnets");
  }
}

TEST_F(QuestionItemCloudTest, TheDriveListDropsTheCachedPackageAndAnIdThatIsNoFileNameFetchesNothing) {
  m_lifecycle.AddArchive("questions", "q3", Zip("<q/>"), State::kReady);
  const std::filesystem::path cached = ToFsPath(GetZVCloudDirectory()) / "Question" / "q3_default.zip";
  std::filesystem::create_directories(cached.parent_path());
  // Both rounds use the same id and write the old package afresh, so the list kind is the only
  // difference: 6 keeps the file and 107 removes it.
  for (int kind : {6, 107}) {
    std::ofstream(cached) << "older";
    explorer.groupKind = kind;
    auto* card = AddCard<CQuestionItemUI>(L"q3");
    DuiLib::TNotifyUI notify;
    card->OnToolbarButton(1, notify);
    // Looked at before any pumping, because a download that finishes later could put a file of
    // this name back.
    EXPECT_EQ(std::filesystem::exists(cached), kind == 6) << "only the cloud-drive list drops it: " << kind;
    ASSERT_TRUE(Idle(card));
  }

  // This is where the id ../x would lead: Question/../x_default.zip is x_default.zip one folder
  // up.
  const std::filesystem::path outside = ToFsPath(GetZVCloudDirectory()) / "x_default.zip";
  std::ofstream(outside) << "keep";
  m_server.ClearRequests();
  // The list kind is still 107 from the last round, so the card is in the very list that drops
  // cached packages.
  auto* bad = AddCard<CQuestionItemUI>(L"../x");
  bad->OnDrop();
  EXPECT_TRUE(Idle(bad));
  EXPECT_TRUE(std::filesystem::exists(outside)) << "nothing outside the cache's folder is deleted";
  // Other requests, such as the one for the card's picture, are allowed; just the question
  // archives are excluded.
  for (const auto& request : m_server.Requests()) {
    EXPECT_EQ(request.path.find("/questions/"), std::string::npos) << "nor fetched: " << request.path;
  }
}

}  // namespace
}  // namespace orva::test

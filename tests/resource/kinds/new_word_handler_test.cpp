// New-word cards of the program's factory: the word-card texts, and the
// word's package fetched from cloudsim's courseware-object archive service
// into the cache, its picture put on the in-memory host's slide with the
// word-card link, the words of one set completed by one download, and the
// card opened in class in the word-card window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <json/json.h>

#include "app/controls/toast.h"
#include "app/services/kyr_player.h"
#include "app/services/routing_services.h"
#include "cloud/archive/zv_cloud_question_manager.h"
#include "cloud/model/new_word_model.h"
#include "cloud/model/word_card.h"
#include "platform/dui/language.h"
#include "resource/kinds/cloud_new_word_handler.h"
#include "tests/resource/kinds/handler_host_fixture.h"
#include "tests/resource/kinds/recorded_previews.h"
#include "tests/support/cloudsim/catalogue_files.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"
#include "tests/support/raw_zip.h"

namespace orva::test {
namespace {

struct SWordCardWindow : routing_services::SNoNewWordActivate {
  void ShowWordCardOnMonitor(HWND, const std::wstring& json) override { shown.push_back(json); }
  std::vector<std::wstring> shown;
};

CNewWordModel* Word(const std::wstring& identifier, const std::wstring& phonetic, const std::wstring& grade = L"") {
  auto* word = new CNewWordModel();
  word->kind = 15;
  word->text = L"\u80de";
  word->identifier = identifier;
  word->phonetic = phonetic;
  word->gradeCode = grade;
  return word;
}

class NewWordHandlerTest : public HandlerHostTest {
 protected:
  void SetUp() override {
    HandlerHostTest::SetUp();
    if (HasFatalFailure()) return;
    KyrPlayerSlot::Install(&m_player);
    NewWordActivateSlot::Install(&m_wordCards);
    PlaceZipHelper();
    CZVCloudCoursewareObjectsManager::GetInstance()->Start();
    Presentation(1);
  }
  void TearDown() override {
    m_window.List()->RemoveAll();
    CZVCloudCoursewareObjectsManager::GetInstance()->Stop();
    NewWordActivateSlot::Install(nullptr);
    KyrPlayerSlot::Install(nullptr);
    HandlerHostTest::TearDown();
  }
  // The cards of a word set whose package the platform packs on request, their pictures arrived.
  std::vector<CResourceItemExUI*> WordSet(const std::wstring& identifier, const std::vector<std::wstring>& phonetics) {
    m_lifecycle.AddArchive("coursewareobjects", WideToUtf8(identifier),
                           CRawZip::Of({{"index.html", "<p>word</p>"}, {"word.mp3", "mp3"}}));
    std::vector<CResourceItemExUI*> cards;
    for (size_t i = 0; i < phonetics.size(); ++i) {
      const std::string picture = "/words/" + WideToUtf8(identifier + phonetics[i]) + ".png";
      m_server.Answer("GET", picture, cloudsim::Reply::Bytes(cloudsim::GreyPng(40, 30)));
      CNewWordModel* word = Word(identifier, phonetics[i]);
      word->pictureUrl = Utf8ToWide(m_server.Url(picture));
      word->pictureCount = static_cast<int>(phonetics.size());
      word->pictureIndex = static_cast<int>(i);
      cards.push_back(CreateResourceModelItem(ModelHandle<IModel>(word)));
      m_window.List()->Add(cards.back());
    }
    PaintWindow();
    EXPECT_TRUE(PumpUntil([&] {
      return std::ranges::all_of(cards, [](CResourceItemExUI* card) { return !WordOf(card).localPath.empty(); });
    }));
    return cards;
  }
  static CNewWordModel& WordOf(CResourceItemExUI* card) {
    return *dynamic_cast<CNewWordModel*>(card->GetHandler()->GetModel().Get());
  }
  static bool DownloadedBadgeShown(CResourceItemExUI* card) {
    DuiLib::CControlUI* badge = FindCardControl(card, L"downloaded_icon");
    return badge != nullptr && badge->IsVisible();
  }
  void Press(CResourceItemExUI* card, int code) {
    DuiLib::TNotifyUI press{};
    press.pSender = card;
    press.wParam = code;
    card->GetHandler()->SetTrigger(card);
    card->GetHandler()->OnButton(press);
  }

  cloudsim::LifecycleAssetsModule& m_lifecycle = m_server.AddModule<cloudsim::LifecycleAssetsModule>(m_store);
  // The do-nothing player answers that the player and its browser are ready.
  kyr_player::SNoKyrPlayer m_player;
  SWordCardWindow m_wordCards;
};

TEST_F(NewWordHandlerTest, TheCardsEventTextAndPageJsonCarryTheWordItsGradeAndItsPackageFolder) {
  const struct {
    const char* what;
    std::wstring grade;
    std::wstring phonetic;
    std::wstring folder;
    std::wstring content;  // empty: no event text
    std::string root;
  } cases[] = {
      {"the first junior grade", L"$ON020100", L"bao1", L"C:\\a\\b", L"JuniorGrade", "file:///C:/a/b"},
      {"the second junior grade", L"$ON020200", L"bao1", L"/home/t/Cache/w", L"JuniorGrade", "file:///home/t/Cache/w"},
      {"another grade", L"$ON030100", L"bao1", L"/c", L"HighGrade", "file:///c"},
      {"no grade", L"", L"bao1", L"/c", L"HighGrade", "file:///c"},
      {"an ampersand in a value", L"", L"bao&x=1", L"/c", L"", "file:///c"},
      {"an equals sign in the folder", L"", L"bao1", L"/c=d", L"", "file:///c=d"},
      {"a hash in a value", L"", L"bao#1", L"/c", L"", "file:///c"},
      {"a line feed in a value", L"", L"bao\n1", L"/c", L"", "file:///c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CCloudNewWordHandler handler;
    EXPECT_FALSE(handler.BuildWordCardEvent(c.folder)) << "no text without a model";
    EXPECT_TRUE(handler.BuildWordCardJson(c.folder, L"Preview").empty());
    handler.SetModel(ModelHandle<IModel>(Word(L"w-7", c.phonetic, c.grade)));
    const std::optional<std::wstring> event = handler.BuildWordCardEvent(c.folder);
    if (c.content.empty()) {
      EXPECT_FALSE(event);
    } else {
      ASSERT_TRUE(event);
      EXPECT_EQ(*event, L"eventName=ShowWordCard&identify=w-7&phonetic=" + c.phonetic + L"&resourceRoot=" + c.folder +
                            L"&content=" + c.content);
    }
    Json::Value page;
    ASSERT_TRUE(Json::Reader().parse(handler.BuildWordCardJson(c.folder, L"Preview"), page));
    EXPECT_EQ(page["eventName"].asString(), "ShowWordCard");
    EXPECT_EQ(page["eventData"]["identify"].asString(), "w-7");
    EXPECT_EQ(page["eventData"]["phonetic"].asString(), WideToUtf8(c.phonetic)) << "JSON carries any value safely";
    EXPECT_EQ(page["eventData"]["resourceRoot"].asString(), c.root);
    EXPECT_EQ(page["eventData"]["scene"].asString(), "Preview");
    EXPECT_EQ(page["eventData"]["content"].asString(), WideToUtf8(WordCardGradeWord(c.grade)));
  }
}

TEST_F(NewWordHandlerTest, AnInsertedCardIsTheWordsPictureLinkedToItsDownloadedPackage) {
  std::vector<CResourceItemExUI*> cards = WordSet(L"w-apple", {L"ping2"});
  const int before = ActiveSlide(1).GetShapes().GetCount();
  ASSERT_EQ(Insert(cards[0]), (std::vector<int>{1100, 1117}));
  EXPECT_EQ(InsertResult(1).second, 1);
  PowerPoint::Shape card = LastShape(1);
  const std::wstring info = card.GetTags().Item(L"WORDCARD_INFO");
  EXPECT_EQ(card.GetTags().Item(L"WORDCARD_IMAGE"), WordOf(cards[0]).localPath);
  const std::wstring head = L"eventName=ShowWordCard&identify=w-apple&phonetic=ping2&resourceRoot=";
  ASSERT_EQ(info.rfind(head, 0), 0u) << WideToUtf8(info);
  const std::wstring folder = info.substr(head.size(), info.find(L"&content=") - head.size());
  EXPECT_TRUE(std::filesystem::is_regular_file(ToFsPath(folder) / "index.html")) << "the unpacked package";
  EXPECT_TRUE(info.ends_with(L"&content=HighGrade"));
  EXPECT_EQ(card.GetActionSettings().Item(PowerPoint::ppMouseClick).GetHyperlink().GetAddress(),
            L"zezudovudiza://LinkType=WORDCARD&" + info + L"/");
  EXPECT_EQ(ActiveSlide(1).GetShapes().GetCount(), before + 1) << "the placeholder went";
}

TEST_F(NewWordHandlerTest, AWordWhoseValuesCannotBeLinkedOrWhosePackageFailsLeavesTheSlideAsItWas) {
  m_server.Answer("GET", "/words/broken.png", cloudsim::Reply::Bytes(cloudsim::GreyPng(40, 30)));
  const std::wstring failed = DuiLib::CLanguage::GetText(123038).GetData();
  const struct {
    const char* what;
    std::wstring identifier;
    std::wstring phonetic;
    bool packed;
    bool toast;
  } cases[] = {
      {"a value that would shift the link's pairs", L"w-shift", L"a&content=JuniorGrade", true, false},
      {"a package the platform does not have", L"w-missing", L"bao1", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring& identifier = c.identifier;
    if (c.packed) m_lifecycle.AddArchive("coursewareobjects", WideToUtf8(identifier), CRawZip::Of({{"a", "b"}}));
    CNewWordModel* word = Word(identifier, c.phonetic);
    word->pictureUrl = Utf8ToWide(m_server.Url("/words/broken.png"));
    CResourceItemExUI* card = CreateResourceModelItem(ModelHandle<IModel>(word));
    m_window.List()->Add(card);
    PaintWindow();
    ASSERT_TRUE(PumpUntil([&] { return !WordOf(card).localPath.empty(); }));
    CToast::GetInstance()->HideToast();
    const int before = ActiveSlide(1).GetShapes().GetCount();
    const std::vector<int> codes = Insert(card);
    EXPECT_EQ(codes, (std::vector<int>{1100, 1099}));
    EXPECT_EQ(ActiveSlide(1).GetShapes().GetCount(), before);
    if (c.toast) {
      EXPECT_EQ(LastToast(), failed);
    } else {
      EXPECT_NE(LastToast(), failed) << "the package came; only the link was refused";
    }
  }
}

TEST_F(NewWordHandlerTest, TheMiddleWordsDownloadCompletesTheOtherCardsOfItsSet) {
  std::vector<CResourceItemExUI*> cards = WordSet(L"w-three", {L"a1", L"b2", L"c3"});
  CResourceItemExUI* other = WordSet(L"w-other", {L"d4"}).front();
  for (CResourceItemExUI* card : cards) EXPECT_FALSE(DownloadedBadgeShown(card));
  ASSERT_EQ(Insert(cards[1]), (std::vector<int>{1100, 1117}));
  EXPECT_TRUE(DownloadedBadgeShown(cards[0]));
  EXPECT_TRUE(DownloadedBadgeShown(cards[1]));
  EXPECT_TRUE(DownloadedBadgeShown(cards[2]));
  EXPECT_FALSE(DownloadedBadgeShown(other)) << "a word of another set";
}

TEST_F(NewWordHandlerTest, ShowingACardInClassOpensTheWordCardWindowWithItsPackage) {
  CResourceItemExUI* card = WordSet(L"w-class", {L"ke4"}).front();
  Press(card, 12);
  ASSERT_TRUE(PumpUntil([&] { return !m_wordCards.shown.empty(); }));
  Json::Value page;
  ASSERT_TRUE(Json::Reader().parse(WideToUtf8(m_wordCards.shown.front()), page));
  EXPECT_EQ(page["eventData"]["scene"].asString(), "InClass");
  EXPECT_EQ(page["eventData"]["phonetic"].asString(), "ke4");
  const std::string root = page["eventData"]["resourceRoot"].asString();
  ASSERT_EQ(root.rfind("file:///", 0), 0u);
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path("/" + root.substr(8)) / "index.html")) << root;
  EXPECT_TRUE(inserts.seen.empty()) << "nothing goes on the slide";
}

TEST_F(NewWordHandlerTest, ThePreviewPagesThroughTheNewWordCardsOfTheListFromTheClickedOne) {
  std::vector<CResourceItemExUI*> words = WordSet(L"w-seen", {L"a1", L"b2"});
  CResourceItemExUI* other = WordSet(L"w-also", {L"c3"}).front();
  words.push_back(other);
  SRecordedPreviews previews;
  ResourcePreviewsSlot::Install(&previews);
  Press(words[1], 2);
  ResourcePreviewsSlot::Install(nullptr);
  EXPECT_EQ(previews.cards, std::vector<DuiLib::CControlUI*>(words.begin(), words.end())) << "every word card of the list";
  EXPECT_EQ(previews.current, 1);
}

}  // namespace
}  // namespace orva::test

// Question and interactive-question cards of cloudsim's lists, made by the
// card factory, against the loopback platform's archives and the in-memory
// host: a drive card's insert puts a placeholder and the unpacked package
// goes in as an embedded page in its place (an interactive question by its
// main page); a press while the question player is still unpacking tells the
// teacher when the browser is there and posts nothing; a package the platform
// cannot pack takes the placeholder away and tells the teacher; the download button
// starts one download however often it is pressed; a card without a preview
// gets its class's default one; a picture published for another question
// changes nothing, one for its own shows on the card; a drive question's
// delete reopens its drive category once it succeeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/services/kyr_player.h"
#include "app/settings/cloud_cache_root.h"
#include "cloud/archive/zv_cloud_question_manager.h"
#include "core/events/event_bus.h"
#include "core/text/string_convert.h"
#include "resource/kinds/cloud_question_handler.h"
#include "tests/resource/kinds/handler_host_fixture.h"
#include "tests/support/cloudsim/catalogue_files.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"
#include "tests/support/raw_zip.h"

namespace orva::test {
namespace {

using State = cloudsim::LifecycleAssetsModule::ArchiveState;

struct SUnpackingPlayer : kyr_player::SNoKyrPlayer {
  bool browser = true;
  int GetUnzipStatus(bool& browserReady, bool) override {
    browserReady = browser;
    return 2;
  }
};

struct SKind {
  const char* name;
  int listKind;
  int driveKind;
  const char* collection;
  const char* page;  // what the embedded page's path ends with below the unpacked folder
};

const SKind kKinds[] = {
    {"question", 6, 107, "questions", ""},
    {"interactive question", 7, 108, "coursewareobjects", "/main.xml"},
};

class QuestionHandlerTest : public HandlerHostTest {
 protected:
  void SetUp() override {
    HandlerHostTest::SetUp();
    if (HasFatalFailure()) return;
    m_user.userId = 5;
    std::filesystem::create_directories(Home() / "bin");
    std::filesystem::create_symlink(RunFolder() / "bin" / "Unpaxo", Home() / "bin" / "Unpaxo");
    CZVCloudQuestionManager::GetInstance()->Start();
    CZVCloudCoursewareObjectsManager::GetInstance()->Start();
  }
  void TearDown() override {
    KyrPlayerSlot::Install(nullptr);
    m_window.List()->RemoveAll();
    CZVCloudQuestionManager::GetInstance()->Stop();
    CZVCloudCoursewareObjectsManager::GetInstance()->Stop();
    HandlerHostTest::TearDown();
  }
  // The first card of the kind's list, as a drive card when `drive`, with its package ready on the platform.
  CResourceItemExUI* Card(const SKind& kind, bool drive, State archive = State::kReady) {
    const std::vector<CResourceItemExUI*> cards = ShowCards(kind.listKind, cloudsim::ResourceListsModule::kSectionOne,
                                                            drive ? kind.driveKind : 0);
    if (cards.empty()) {
      ADD_FAILURE() << "no card of the list";
      return nullptr;
    }
    m_lifecycle.AddArchive(kind.collection, WideToUtf8(cards.front()->GetHandler()->GetIdentifier()),
                           CRawZip::Of({{"main.xml", "<q/>"}}), archive);
    return cards.front();
  }
  static CCloudQuestionHandler* HandlerOf(CResourceItemExUI* card) {
    return card != nullptr ? dynamic_cast<CCloudQuestionHandler*>(card->GetHandler()) : nullptr;
  }
  // The press of a card's button, carrying the card's picture for the placeholder.
  void Press(CCloudQuestionHandler* handler, int code) {
    const std::filesystem::path picture = Root() / "card.png";
    if (!std::filesystem::exists(picture)) std::ofstream(picture, std::ios::binary) << cloudsim::GreyPng(80, 60);
    DuiLib::TNotifyUI press;
    press.sType = FromFsPath(picture).c_str();
    press.wParam = code;
    press.ptMouse = {200, 150};
    press.lParam = (60 << 16) | 80;
    handler->OnButton(press);
  }

  // The placeholder the press put went again and the teacher was told the insert failed.
  void ExpectThePlaceholderGoneAndTheTeacherTold(int shapesBefore) {
    ASSERT_TRUE(InsertsDone(2)) << "the placeholder, then its removal";
    EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1099}));
    EXPECT_EQ(ActiveSlide(1).GetShapes().GetCount(), shapesBefore);
    EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123038).GetData());
  }

  cloudsim::LifecycleAssetsModule& m_lifecycle = m_server.AddModule<cloudsim::LifecycleAssetsModule>(m_store);
};

TEST_F(QuestionHandlerTest, ADriveCardsInsertPutsThePackagesPageInThePlaceholdersPlace) {
  for (const SKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    inserts.seen.clear();
    Presentation(1);
    CCloudQuestionHandler* handler = HandlerOf(Card(kind, true));
    ASSERT_NE(handler, nullptr) << "the factory makes the question handler";
    Press(handler, CCloudQuestionHandler::kInsertButton);
    ASSERT_TRUE(InsertsDone(2)) << "the placeholder, then the page";
    EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1121}));
    // The insert answers with the page's picture, named after the page path it embedded.
    auto* answer = reinterpret_cast<CByteStream*>(inserts.seen[1].first);
    answer->position = 4;
    EXPECT_EQ(answer->ReadInt(), 1) << "the page took the placeholder's place";
    const std::wstring picture = answer->ReadWString();
    const std::wstring suffix = L"/main.xml.jpg";
    ASSERT_TRUE(picture.ends_with(suffix)) << WideToUtf8(picture);
    const std::wstring embedded = picture.substr(0, picture.size() - suffix.size());
    EXPECT_TRUE(embedded.ends_with(Utf8ToWide(kind.page))) << WideToUtf8(embedded);
    const std::wstring folder = embedded.substr(0, embedded.size() - std::string(kind.page).size());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(folder) / "main.xml")) << WideToUtf8(folder);
    m_window.List()->RemoveAll();
  }
}

TEST_F(QuestionHandlerTest, APackageThePlatformCannotPackTakesThePlaceholderAwayAndTellsTheTeacher) {
  Presentation(1);
  const int before = ActiveSlide(1).GetShapes().GetCount();
  CCloudQuestionHandler* handler = HandlerOf(Card(kKinds[0], true, State::kError));
  ASSERT_NE(handler, nullptr);
  Press(handler, CCloudQuestionHandler::kInsertButton);
  ExpectThePlaceholderGoneAndTheTeacherTold(before);
}

// A platform question goes in as the local question server's copy; a program whose server cannot run (here no tool
// context offers one) takes the placeholder away and tells the teacher, where it used to leave it on the slide.
TEST_F(QuestionHandlerTest, APlatformQuestionWithoutTheLocalQuestionServerTakesThePlaceholderAwayAndTellsTheTeacher) {
  for (const SKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    inserts.seen.clear();
    Presentation(1);
    const int before = ActiveSlide(1).GetShapes().GetCount();
    CCloudQuestionHandler* handler = HandlerOf(Card(kind, false));
    ASSERT_NE(handler, nullptr);
    Press(handler, CCloudQuestionHandler::kInsertButton);
    ASSERT_NO_FATAL_FAILURE(ExpectThePlaceholderGoneAndTheTeacherTold(before));
    m_window.List()->RemoveAll();
  }
}

TEST_F(QuestionHandlerTest, AnInteractivePackageWithoutItsMainPageTakesThePlaceholderAwayAndTellsTheTeacher) {
  Presentation(1);
  const int before = ActiveSlide(1).GetShapes().GetCount();
  const SKind& kind = kKinds[1];
  const std::vector<CResourceItemExUI*> cards =
      ShowCards(kind.listKind, cloudsim::ResourceListsModule::kSectionOne, kind.driveKind);
  ASSERT_FALSE(cards.empty());
  m_lifecycle.AddArchive(kind.collection, WideToUtf8(cards.front()->GetHandler()->GetIdentifier()),
                         CRawZip::Of({{"index.html", "<p/>"}}), State::kReady);
  CCloudQuestionHandler* handler = HandlerOf(cards.front());
  ASSERT_NE(handler, nullptr);
  Press(handler, CCloudQuestionHandler::kInsertButton);
  ExpectThePlaceholderGoneAndTheTeacherTold(before);
}

TEST_F(QuestionHandlerTest, APressWhileThePlayerUnpacksPostsNothingAndTellsTheTeacherOnlyWithTheBrowser) {
  SUnpackingPlayer player;
  KyrPlayerSlot::Install(&player);
  Presentation(1);
  CCloudQuestionHandler* handler = HandlerOf(Card(kKinds[0], true));
  ASSERT_NE(handler, nullptr);
  const std::wstring notice = DuiLib::CLanguage::GetText(CCloudQuestionHandler::kPlayerNotReadyText).GetData();
  for (bool browser : {false, true}) {
    SCOPED_TRACE(browser ? "with the browser" : "without the browser");
    player.browser = browser;
    for (int code : {CCloudQuestionHandler::kInsertButton, CCloudQuestionHandler::kPreviewButton}) {
      Press(handler, code);
      EXPECT_EQ(LastToast() == notice, browser);
    }
  }
  ServePendingMessages();
  EXPECT_TRUE(inserts.seen.empty());
  EXPECT_EQ(handler->GetDownloadId(), nullptr);
}

TEST_F(QuestionHandlerTest, TheDownloadButtonStartsOneDownloadHoweverOftenItIsPressed) {
  CCloudQuestionHandler* handler = HandlerOf(Card(kKinds[1], false));
  ASSERT_NE(handler, nullptr);
  Press(handler, CCloudQuestionHandler::kDownloadButton);
  CResourceDownloader* first = handler->GetDownloadId();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetKind(), 7);
  Press(handler, CCloudQuestionHandler::kDownloadButton);
  EXPECT_EQ(handler->GetDownloadId(), first);
  EXPECT_EQ(Registered(), 1);
  ASSERT_TRUE(PumpUntil([&] { return handler->GetDownloadId() == nullptr; }));
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(GetZVCloudDirectory()) / "Question" /
                                               (WideToUtf8(handler->GetIdentifier()) + ".pkg") / "main.xml"));
}

TEST_F(QuestionHandlerTest, ACardWithoutAPreviewGetsItsClassesDefaultOne) {
  struct SCase {
    const wchar_t* className;
    const wchar_t* folder;
  };
  for (const SCase& c : {SCase{L"CCloudQuestionHandler", L"questions/"},
                         SCase{L"CCloudInteractQuestionHandler", L"coursewareobjects/"}}) {
    SCOPED_TRACE(WideToUtf8(c.className));
    std::unique_ptr<IItemHandler> made(m_handlers.CreateHandler(c.className));
    auto* handler = dynamic_cast<CCloudQuestionHandler*>(made.get());
    ASSERT_NE(handler, nullptr);
    CByteStream record(1024);
    for (const wchar_t* text : {L"Magnets", L"q-7", L"", L"choice", L"", L"${ref-path}/q/main.xml", L"2026-11-30", L"{}"}) {
      record.WriteWString(text);
    }
    record.position = 0;
    handler->ReadFrom(record);
    EXPECT_EQ(handler->PreviewAddress(),
              std::wstring(L"${ref-path}/edu_product/uvk/") + c.folder + L"q-7/resources/preview/q-7_question_small.png");
    EXPECT_EQ(handler->GetQuestionType(), L"choice");
    EXPECT_EQ(handler->GetKey(), std::wstring(c.className) + L"2026-11-30q-7");
  }
}

TEST_F(QuestionHandlerTest, APicturePublishedForAnotherQuestionChangesNothingAndOneForItsOwnShowsOnTheCard) {
  CResourceItemExUI* card = Card(kKinds[0], false);
  CCloudQuestionHandler* handler = HandlerOf(card);
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; }));
  PaintWindow();
  const std::wstring listed = FindCardControl(card, L"image")->GetBkImage().GetData();
  const std::filesystem::path picture = Root() / "inserted.png";
  { std::ofstream(picture, std::ios::binary) << cloudsim::GreyPng(40, 30); }
  for (const std::wstring& identifier : {std::wstring(L"another"), handler->GetIdentifier()}) {
    CByteStream published(1024);
    published.WriteWString(identifier);
    published.WriteWString(FromFsPath(picture));
    CEventBus::GetInstance()->Dispatch(CCloudQuestionHandler::kPictureChangedEvent, 0, reinterpret_cast<intptr_t>(&published), 0);
    ServePendingMessages();
    const std::wstring shown = FindCardControl(card, L"image")->GetBkImage().GetData();
    if (identifier == L"another") {
      EXPECT_EQ(shown, listed);
    } else {
      EXPECT_NE(shown.find(FromFsPath(picture)), std::wstring::npos) << WideToUtf8(shown);
    }
  }
}

TEST_F(QuestionHandlerTest, ADriveQuestionsDeleteReopensItsDriveCategoryOnlyWhenItSucceeded) {
  for (const SKind& kind : kKinds) {
    for (bool held : {true, false}) {
      SCOPED_TRACE(std::string(kind.name) + (held ? ", held" : ", not held"));
      m_window.List()->RemoveAll();
      explorer.calls.clear();
      CResourceItemExUI* card = Card(kind, true);
      CCloudQuestionHandler* handler = HandlerOf(card);
      ASSERT_NE(handler, nullptr);
      const std::string id = WideToUtf8(handler->GetIdentifier());
      if (held) m_lifecycle.AddResource(kind.collection, id, Json::Value(Json::objectValue));
      const std::string resource = "/v0.6/" + std::string(kind.collection) + "/" + id;
      const size_t asked = m_server.RequestsTo(resource).size();
      handler->SetTrigger(card);
      DuiLib::TNotifyUI menu;
      menu.wParam = 2;
      handler->OnMenuCommand(menu);
      ASSERT_TRUE(PumpUntil([&] { return m_server.RequestsTo(resource).size() > asked; }));
      const std::string reopened = "kobbin " + std::to_string(kind.driveKind);
      const auto heard = [&] {
        return std::find(explorer.calls.begin(), explorer.calls.end(), reopened) != explorer.calls.end();
      };
      if (held) {
        EXPECT_TRUE(PumpUntil(heard)) << "the drive category was not reopened";
      } else {
        ASSERT_TRUE(PumpUntil([&] { return handler->PendingRequests() == 0; }));
        EXPECT_FALSE(heard());
      }
    }
  }
}

}  // namespace
}  // namespace orva::test

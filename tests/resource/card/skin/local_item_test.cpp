// The local cards on real files, inserting into the in-memory presentation
// host: pictures shown directly or by a shared thumbnail, inserts by kind, a
// file gone since, the chapter row and the right button; and the upload of a
// file to the personal cloud drive in its three requests against the
// loopback cloud.
#include <gtest/gtest.h>

#include <fstream>

#include "app/controls/item_page_ui.h"
#include "net/upload/upload_task_manager.h"
#include "resource/card/skin/local_media_items.h"
#include "resource/card/skin/picture_size.h"
#include "tests/resource/card/skin/host_card_fixture.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"

namespace orva::test {
namespace {

using cloudsim::Reply;
using namespace PowerPoint;

// The tests write real files under the test home, put cards over them into m_window's list and act
// on them as a user would: toolbar button, drop, upload. Thumbnails, inserts and upload answers
// come back through the message loop, so a test pumps until the result shows before it checks
// anything. The upload tests add the loopback cloud and read results from the toast, the event
// pairs in uploaded and the documents the cloud received.
class LocalItemTest : public HostCardTest {
 protected:
  void SetUp() override {
    HostCardTest::SetUp();
    // The upload manager is one shared instance that outlives a test, so each test points it at
    // its own fixture's reply window again.
    CUploadTaskManager::GetInstance()->Initialize();
    CUploadTaskManager::GetInstance()->SetMainWindow(ReplyWindow());
    CEventBus::GetInstance()->Subscribe(kUploadedEvent, MakeEventDelegate(this, &LocalItemTest::OnUploaded));
  }
  void TearDown() override {
    // A delegate made anew from the same object and method stands for the one subscribed in SetUp.
    // It has to leave the bus before this fixture dies, or a later event would call into a
    // destroyed object.
    CEventBus::GetInstance()->Unsubscribe(kUploadedEvent, MakeEventDelegate(this, &LocalItemTest::OnUploaded));
    HostCardTest::TearDown();
  }
  bool OnUploaded(SEventRecord* record) {
    uploaded.push_back({static_cast<int>(record->first), static_cast<int>(record->second)});
    return true;
  }
  // The stream is a temporary, closed at the end of its statement, so the file is complete when
  // the path is returned. An existing file of that name is overwritten.
  std::wstring File(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path file = Home() / "teacher" / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return FromFsPath(file);
  }
  template <typename Card>
  Card* Local(const std::wstring& path, const std::wstring& name = L"file", const std::wstring& chapter = L"") {
    return m_window.AddLocal<Card>([] { return new Card; }, path, name, chapter);
  }
  std::wstring Shown(CResourceItemUI* card) {
    auto* image = static_cast<DuiLib::CLabelUI*>(m_window.List()->GetManager()->FindSubControlByName(card, L"image"));
    return image->GetBkImage().GetData();
  }
  // Button 0 inserts the card's file into the slide, button 1 opens it.
  static void Press(CResourceItemUI* card, int button) {
    DuiLib::TNotifyUI notify;
    card->OnToolbarButton(button, notify);
  }

  // The platform's address answer in the plain form the card takes, "http://": the upload
  // engine itself goes by https, to the loopback cloud's secure port.
  void ScriptUploadAddress() {
    std::string address = m_server.SecureUrl("/v0.1/upload");
    address.replace(0, std::string("https").size(), "http");
    Json::Value answer;
    answer["access_url"] = address;
    answer["uuid"] = "u-upload";
    // The session is opened in the cloud's own store, since this answer is meant to be followed
    // through to the storing of the file and the metadata after it.
    answer["session_id"] = m_store->OpenSession("/");
    answer["dist_path"] = "/lifecycle/assets/u-upload";
    m_server.Script("GET", "/v0.6/coursewares/none/uploadurl", Reply::Json(Json::FastWriter().write(answer)));
  }

  // One pair for each upload event: the result, 0 for success, then the number that was given to
  // Upload.
  std::vector<std::pair<int, int>> uploaded;
  // Added while the fixture is constructed, so the module is in place before SetUp or any card can
  // send a request.
  cloudsim::LifecycleAssetsModule& m_lifecycle = m_server.AddModule<cloudsim::LifecycleAssetsModule>(m_store);
};

// The limit is tested on both sides: 1000 x 1000 is still shown directly, while 1001 x 10 needs a
// thumbnail although its height is tiny, so one long side is enough. Scaled to a width of 300,
// that picture is about 3 pixels high, well within 200.
TEST_F(LocalItemTest, PicturesUpTo1000PixelsShowThemselvesAndLargerOnesAThumbnailTheirCopiesShare) {
  const std::wstring square = File("a/square.png", PngOf(1000, 1000));
  const std::wstring wide = File("a/wide.png", PngOf(1001, 10));
  const std::wstring copy = File("b/copy of wide.png", PngOf(1001, 10));
  EXPECT_EQ(Shown(Local<CLocalPhotoItemUI>(square)), square);
  const std::optional<std::wstring> thumbnail = LocalThumbnailPath(wide);
  // Two answers are ruled out here: no value, which an undecodable picture gives below, and an
  // empty path.
  ASSERT_TRUE(thumbnail && !thumbnail->empty());
  EXPECT_EQ(LocalThumbnailPath(copy), thumbnail) << "named by the content, not the path";
  EXPECT_TRUE(std::filesystem::path(ToFsPath(*thumbnail)).filename().string().starts_with("thumbnail_"));
  auto* first = Local<CLocalPhotoItemUI>(wide);
  auto* second = Local<CLocalPhotoItemUI>(copy);
  ASSERT_TRUE(PumpUntil([&] { return Shown(first) == *thumbnail && Shown(second) == *thumbnail; }))
      << "made off the UI thread, shown when it comes";
  const auto [width, height] = ReadPictureSize(*thumbnail);
  EXPECT_EQ(width, 300);
  EXPECT_LE(height, 200);
  // Nothing is pumped between making this card and reading its picture, so the thumbnail must have
  // been set while the card was being built.
  EXPECT_EQ(Shown(Local<CLocalPhotoItemUI>(copy)), *thumbnail) << "a thumbnail made is taken at once";

  const std::wstring broken = File("a/broken.png", "not a picture");
  EXPECT_EQ(LocalThumbnailPath(broken), std::nullopt) << "an undecodable picture keeps the skin's";
}

// The first card goes while its thumbnail is still being made. A second card queued after it acts
// as a marker: when its thumbnail shows, the answer for the first has already been dealt with,
// without a card to receive it.
TEST_F(LocalItemTest, AThumbnailForACardThatWentReachesNoCard) {
  auto* card = Local<CLocalPhotoItemUI>(File("late.png", PngOf(1200, 900)));
  const std::wstring thumbnail = *LocalThumbnailPath(FromFsPath(Home() / "teacher" / "late.png"));
  // Removed before any message is pumped, so the answer cannot have reached the card yet.
  m_window.List()->Remove(card);
  auto* witness = Local<CLocalPhotoItemUI>(File("witness.png", PngOf(1300, 900)));
  const std::wstring witnessThumbnail = *LocalThumbnailPath(FromFsPath(Home() / "teacher" / "witness.png"));
  ASSERT_TRUE(PumpUntil([&] { return Shown(witness) == witnessThumbnail; })) << "the queue answers in order";
  // The work itself was not cancelled: the file is there for the next card with the same picture.
  EXPECT_TRUE(std::filesystem::exists(ToFsPath(thumbnail)));
}

TEST_F(LocalItemTest, LocalFilesEnterTheSlideByKindAndAGoneFileOnlyTells) {
  Presentation(1);
  const int before = ActiveSlide(1).GetShapes().GetCount();
  Press(Local<CLocalPhotoItemUI>(File("p.png", PngOf(300, 200))), 0);
  ASSERT_TRUE(InsertsFinished(1));
  Shapes shapes = ActiveSlide(1).GetShapes();
  ASSERT_EQ(shapes.GetCount(), before + 1);
  Shape picture = shapes.Item(VARIANT::I4(shapes.GetCount()));
  EXPECT_EQ(picture.GetType(), msoPicture);
  // Shapes are measured in points, 72 to the inch against 96 pixels: 300 x 72 / 96 = 225.
  EXPECT_NEAR(picture.GetWidth(), 225, 0.01);

  // OnDrop is called without a drag before it, so no drop point is set and the insert takes the
  // default place.
  Local<CLocalMusicItemUI>(File("song.mp3", "ID3"))->OnDrop();
  ASSERT_TRUE(InsertsFinished(2));
  // The count is read again through the same collection, so the index is that of the shape just
  // added.
  Shape audio = shapes.Item(VARIANT::I4(shapes.GetCount()));
  EXPECT_NEAR(audio.GetWidth(), 150, 0.01) << "200 x 120 pixels";
  EXPECT_NEAR(audio.GetHeight(), 90, 0.01);

  // Opening goes to the services and makes no insert, so there is no insert to wait for.
  Press(Local<CLocalFlashItemUI>(File("anim.swf", "FWS")), 1);
  ASSERT_EQ(services.opened.size(), 1u);
  EXPECT_TRUE(services.opened[0].ends_with(L"anim.swf"));

  // This path is never written, so the card stands for a file deleted after it was listed.
  auto* gone = Local<CLocalVideoItemUI>(FromFsPath(Home() / "gone.mp4"));
  // Clears what earlier steps may have shown, so the text read below comes from the two presses on
  // the gone file.
  CToast::GetInstance()->HideToast();
  Press(gone, 0);
  Press(gone, 1);
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123021).GetData());
  EXPECT_EQ(services.opened.size(), 1u);
  PumpUntil([] { return true; });
  // The picture and the audio make two. The opened Flash file and both presses on the gone video
  // added none.
  EXPECT_EQ(inserts.seen.size(), 2u);
}

TEST_F(LocalItemTest, TheChapterRowMakesTheCardTallerAndTheRightButtonSelectsIt) {
  auto* withRow = Local<CLocalFlashItemUI>(File("a.swf", "FWS"), L"a", L"Grade 1 - Unit 2");
  // The skin's 150 pixels plus 50 with the chapter row; the card without the row below gets 25
  // instead.
  EXPECT_EQ(withRow->GetFixedHeight(), 150 + 50);
  auto* chapter = static_cast<DuiLib::CLabelUI*>(m_window.List()->GetManager()->FindSubControlByName(withRow, L"chapter"));
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(std::wstring(chapter->GetText().GetData()), L"Grade 1 - Unit 2");
  withRow->SetChapter(L"");
  EXPECT_EQ(std::wstring(chapter->GetText().GetData()), L"Grade 1 - Unit 2") << "an empty chapter changes nothing";

  // The row is switched off inside the factory because AddLocal fills and adds the card as soon as
  // the factory returns it.
  auto* withoutRow = m_window.AddLocal<CLocalFlashItemUI>(
      [] {
        auto* card = new CLocalFlashItemUI;
        card->SetChapterRow(false);
        return card;
      },
      File("b.swf", "FWS"), L"b");
  EXPECT_EQ(withoutRow->GetFixedHeight(), 150 + 25);

  auto* option = static_cast<DuiLib::COptionUI*>(m_window.List()->GetManager()->FindSubControlByName(withoutRow, L"item"));
  ASSERT_FALSE(option->IsSelected());
  DuiLib::TEventUI press{};
  press.Type = DuiLib::UIEVENT_RBUTTONDOWN;
  // The event carries nothing but its type, so the selection follows from the right button alone
  // and not from a position.
  withoutRow->ForwardEvent(press);
  EXPECT_TRUE(option->IsSelected()) << "a context menu acts on the card it opened over";
}

// The side panel's pages lay local cards out at their skin's width, as many a row as the panel has room for: in a
// panel of 400 pixels, one a row.
TEST_F(LocalItemTest, TheSidePanelsPagesLayLocalCardsOutAtTheirSkinsWidth) {
  const std::wstring picture = File("c/cell.png", PngOf(40, 30));
  auto* pager = new CItemPageUI;
  m_window.List()->Add(pager);
  for (const wchar_t* title : {L"one", L"two"}) pager->Items().push_back({50003, title, picture, L"Locals", L""});
  // The pager asks for a card through this delegate and takes it from the request's created field.
  // MakeLocal is used instead of AddLocal because the pager places the card itself. The picture
  // path is captured by value, so the handler keeps its own copy.
  pager->OnCreateItem += DuiLib::CDelegate(this, [this, picture](void* param) {
    static_cast<SCreateItemRequest*>(param)->created =
        m_window.MakeLocal<CLocalPhotoItemUI>([] { return new CLocalPhotoItemUI; }, picture, L"cell");
    return true;
  });
  // The order matters: BuildPages creates the page root, which is then added to the pager and laid
  // out with the list. The capture makes the window lay out and paint, so that the positions read
  // afterwards are real; the PNG itself is not compared.
  pager->BuildPages();
  ASSERT_NE(pager->PageRoot(), nullptr);
  pager->Add(pager->PageRoot());
  m_window.List()->NeedUpdate();
  ASSERT_TRUE(m_window.List()->GetManager()->CaptureToPng(FromFsPath(Home() / "pages.png").c_str()));
  ASSERT_EQ(pager->ContentView()->GetCount(), 2);
  const RECT first = pager->ContentView()->GetItemAt(0)->GetPos();
  const RECT second = pager->ContentView()->GetItemAt(1)->GetPos();
  // A RECT's right edge is exclusive, so the difference is the width. Both cards keep 186 pixels
  // and are not stretched to the panel's 400.
  EXPECT_EQ(first.right - first.left, 186);
  EXPECT_EQ(second.right - second.left, 186);
  EXPECT_GE(second.top, first.bottom) << "the second card is beside the first";
}

TEST_F(LocalItemTest, AnUploadAsksForAnAddressStoresTheFileAndSubmitsItsMetadata) {
  m_user.userId = 5;
  // One character more than the 200 the title keeps. Each takes three bytes in UTF-8, so a cut at
  // 200 bytes would leave 66 characters and fail the comparison below.
  const std::wstring name(201, L'題');
  auto* card = Local<CLocalPhotoItemUI>(File("upload.png", PngOf(8, 8)), name);
  ScriptUploadAddress();
  card->Upload(54);
  ASSERT_TRUE(PumpUntil([&] { return !uploaded.empty(); }));
  // One event: result 0, and the 54 passed to Upload handed back unchanged.
  EXPECT_EQ(uploaded, (std::vector<std::pair<int, int>>{{0, 54}}));
  const auto documents = m_lifecycle.Documents("assets");
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(Utf8ToWide(documents[0]["title"].asString()), name.substr(0, 200));
  EXPECT_EQ(LastToast(), name + DuiLib::CLanguage::GetText(122005).GetData()) << "the toast keeps the whole name";
  ASSERT_EQ(m_server.RequestsTo("/v0.6/coursewares/none/uploadurl").size(), 1u);
  EXPECT_EQ(m_server.RequestsTo("/v0.6/coursewares/none/uploadurl")[0].Query("uid"), "5");
}

// Each row scripts one unusable or odd answer. The first three spoil the address, so the upload
// ends with the failure toast and no event. The last two get as far as the metadata, where an
// event is raised in either case and its result tells success from failure: an empty object counts
// as success, one with a code as refusal.
TEST_F(LocalItemTest, UploadAnswersThatCannotBeUsedFailTheUploadAndARefusedMetadataCarriesTheFailure) {
  m_user.userId = 5;
  const std::string address = "/v0.6/coursewares/none/uploadurl";
  const std::string https = R"({"access_url":"https://)" + m_server.Address() +
                            R"(/v0.1/upload","uuid":"u1","session_id":"s","dist_path":"/d"})";
  const struct {
    const char* what;
    std::function<void()> script;
    bool raises;
    bool succeeds;
  } cases[] = {
      {"a secure address", [&] { m_server.Script("GET", address, Reply::Json(https)); }, false, false},
      {"not JSON", [&] { m_server.Script("GET", address, Reply::Bytes("<html>")); }, false, false},
      {"no session", [&] { m_server.Script("GET", address, Reply::Json(R"({"access_url":"http://h/u","uuid":"u","session_id":"","dist_path":"/d"})")); }, false, false},
      {"metadata {}", [&] { ScriptUploadAddress(); m_server.Script("POST", "/v0.6/assets", Reply::Json("{}")); }, true, true},
      {"metadata with code", [&] { ScriptUploadAddress(); m_server.Script("POST", "/v0.6/assets", Reply::Json(R"({"code":"LC/REFUSED"})")); }, true, false},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.what);
    // The list collects over the whole test, so it is emptied for each row.
    uploaded.clear();
    item.script();
    auto* card = Local<CLocalPhotoItemUI>(File("u.png", PngOf(8, 8)), L"u");
    card->Upload(54);
    const std::wstring failed = std::wstring(L"u") + DuiLib::CLanguage::GetText(122003).GetData();
    const std::wstring done = std::wstring(L"u") + DuiLib::CLanguage::GetText(122005).GetData();
    ASSERT_TRUE(PumpUntil([&] { return LastToast() == failed || LastToast() == done; }));
    // The event may come after the toast, so it is waited for separately. Where none is expected
    // the condition holds from the start.
    PumpUntil([&] { return !item.raises || !uploaded.empty(); });
    EXPECT_EQ(LastToast(), item.succeeds ? done : failed);
    if (!item.raises) {
      EXPECT_TRUE(uploaded.empty());
      continue;
    }
    ASSERT_EQ(uploaded.size(), 1u);
    EXPECT_EQ(uploaded[0].second, 54);
    // The value of a failing result is left open; it just has to differ from 0. The number given
    // to Upload comes back on failure too.
    EXPECT_EQ(uploaded[0].first == 0, item.succeeds);
  }
}

// The scripted address is a usable one, so the missing card is the one reason for the upload to
// stop. Removing it before any pumping makes sure that the address answer arrives after it has
// gone.
TEST_F(LocalItemTest, AnUploadWhoseCardWentStopsAtItsNextAnswer) {
  m_user.userId = 5;
  auto* card = Local<CLocalPhotoItemUI>(File("gone.png", PngOf(8, 8)), L"gone");
  ScriptUploadAddress();
  card->Upload(54);
  m_window.List()->Remove(card);
  CToast::GetInstance()->HideToast();
  ASSERT_TRUE(PumpUntilDelivered(1)) << "the address answer came";
  EXPECT_EQ(m_server.RequestsTo("/v0.1/upload").size(), 0u) << "no file is stored for a gone card";
  EXPECT_TRUE(uploaded.empty());
  EXPECT_EQ(LastToast(), L"");
}

}  // namespace
}  // namespace orva::test

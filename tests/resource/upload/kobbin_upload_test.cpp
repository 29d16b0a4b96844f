// The cloud-drive upload page in a window of its own, against the loopback
// cloud and the real upload engine: files listed by a drop or a hand-over,
// started, uploaded in chunks and registered with their metadata; the file
// limit, duplicates, the same-name question and its answers, refused
// metadata, cancel, and the notices the main window gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/hash/crc32.h"
#include "core/image/image_helpers.h"
#include "platform/dui/option_ui.h"
#include "platform/gfx/gdiplus.h"
#include "platform/win/temp_path.h"
#include "platform/dui/window_impl_base.h"
#include "resource/upload/panel/kobbin_upload_ui.h"
#include "resource/upload/row/upload_item_ui.h"
#include "tests/resource/upload/upload_windows_fixture.h"

namespace orva::test {
namespace {

// The page as the explorer hosts it: built from its skin by class name.
class CUploadHost : public DuiLib::WindowImplBase {
 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaUploadHost"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Upload\\Upload.xml"; }
  // The skin refers to the page by this class name. Without the match no panel would be built,
  // Live() would give null and SetUp would stop at its assertion.
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override {
    return std::wcscmp(name, L"KobbinUpload") == 0 ? new CKobbinUploadUI : nullptr;
  }
};

class KobbinUploadTest : public UploadWindowsTest {
 protected:
  void SetUp() override {
    UploadWindowsTest::SetUp();
    // Creating the host loads the skin and so builds the panel, which is why Live() is asked only
    // afterwards. The panel belongs to the host's controls and is not to be used once the host
    // window is destroyed.
    m_host.Create(m_main, L"UploadHost", WS_POPUP | WS_VISIBLE, 0, 0, 0, 430, 700);
    m_panel = CKobbinUploadUI::Live();
    ASSERT_NE(m_panel, nullptr);
  }
  void TearDown() override {
    if (m_host.GetHWND()) DestroyWindow(m_host.GetHWND());
    UploadWindowsTest::TearDown();
  }
  // Each file holds "bytes of " and its own name, so its size is 9 plus the length of the name and
  // its contents differ from the others. The totals and the MD5 checked below rest on this.
  std::vector<std::wstring> Files(std::initializer_list<const char*> names) {
    std::vector<std::wstring> paths;
    for (const char* name : names) paths.push_back(Local(name, std::string("bytes of ") + name));
    return paths;
  }
  // A row counts as settled in any state but waiting and running, so failed and refused rows end
  // the wait too, and so does an empty list. A row that waits for the same-name answer is still in
  // the waiting state and holds this up, so tests answer the question first.
  bool AllSettled() {
    return PumpUntil([&] {
      for (CUploadItemUI* row : m_panel->Rows()) {
        if (row->State() == kUploadWaiting || row->State() == kUploadRunning) return false;
      }
      return true;
    });
  }
  // The states in row order, compared as plain numbers in the tests: 0 waiting, 2 uploaded, 3
  // failed, 4 uploaded but with its metadata refused.
  std::vector<int32_t> States() const {
    std::vector<int32_t> states;
    for (CUploadItemUI* row : m_panel->Rows()) states.push_back(row->State());
    return states;
  }
  // Counts the add-more tile along with the rows. A list that never took a file has 0 children,
  // while one emptied by cancel has 1, the tile. Without a list the result is -1, which no test
  // expects.
  int Children() const {
    auto* list = dynamic_cast<DuiLib::CContainerUI*>(m_panel->Part(L"list"));
    return list != nullptr ? list->GetCount() : -1;
  }
  void Click(const wchar_t* name) { m_host.GetPaintManager().SendNotify(m_panel->Part(name), L"click"); }
  // Returns the first document of that title, or a null value, for which isObject() is false, when
  // the collection has none.
  Json::Value Stored(const std::string& collection, const std::string& title) {
    for (const Json::Value& document : m_lifecycle.Documents(collection)) {
      if (document["title"].asString() == title) return document;
    }
    return Json::Value();
  }

  CUploadHost m_host;
  CKobbinUploadUI* m_panel = nullptr;
};

TEST_F(KobbinUploadTest, DroppedFilesWaitForStartThenBecomeResourcesWithTheirBytesAndMetadata) {
  m_panel->DropFiles(Files({"lesson.pptx", "photo.png", "clip.mp4"}));
  EXPECT_EQ(Children(), 4) << "three rows and the add-more tile";
  EXPECT_EQ(States(), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_TRUE(m_panel->Part(L"content_layout")->IsVisible());
  EXPECT_FALSE(m_panel->Part(L"select_layout")->IsVisible());
  // The sum is 55 bytes: 9 for "bytes of " in each of the three files, then the name lengths 11, 9
  // and 8.
  EXPECT_EQ(m_panel->Part(L"detail")->GetText().GetData(), std::wstring(L"3 files, ") +
                                                               UploadTotalText(3 * 9 + 11 + 9 + 8) + L" in all");
  m_host.GetPaintManager().Paint();
  ASSERT_TRUE(m_host.GetPaintManager().CaptureToPng((Root() / "three-files.png").wstring().c_str()));
  EXPECT_TRUE(m_server.RequestsTo("/v0.6/coursewares/actions/query").empty()) << "a drop on an idle page waits";

  Click(L"start");
  ASSERT_TRUE(AllSettled());
  EXPECT_EQ(States(), (std::vector<int32_t>{2, 2, 2}));
  // The presentation goes to the coursewares and the picture and the clip to the assets, hence one
  // upload address asked from the first and two from the second.
  EXPECT_EQ(m_server.RequestsTo("/v0.6/coursewares/none/uploadurl").size(), 1u);
  EXPECT_EQ(m_server.RequestsTo("/v0.6/assets/none/uploadurl").size(), 2u);
  const Json::Value deck = Stored("coursewares", "lesson");
  ASSERT_TRUE(deck.isObject());
  EXPECT_EQ(deck["tech_info"]["source"]["requirements"].size(), 2u);
  EXPECT_EQ(deck["tech_info"]["source"]["md5"].asString(), cloudsim::ContentStore::Md5Hex("bytes of lesson.pptx"));
  const Json::Value clip = Stored("assets", "clip");
  ASSERT_TRUE(clip.isObject());
  EXPECT_FALSE(clip["tech_info"]["source"].isMember("requirements")) << "only a presentation names the office";
  EXPECT_EQ(clip["coverages"][0]["target"].asString(), "42");
  // The notice 0 can come after the last row has settled, so it is waited for. The notice 3 is
  // counted straight after and has come three times for the three files.
  EXPECT_TRUE(PumpUntil([] {
    const auto& notices = MainWindowNotes().notices;
    return std::count(notices.begin(), notices.end(), 0u) >= 1;
  })) << "the main window hears that everything is uploaded";
  EXPECT_EQ(std::count(MainWindowNotes().notices.begin(), MainWindowNotes().notices.end(), 3u), 3);
  EXPECT_EQ(m_panel->FooterMode(), 0);
}

TEST_F(KobbinUploadTest, FilesHandedOverStartAtOnceAndTheirRefusedOnesReachTheMainWindowAsACopy) {
  // The first argument is the files to upload, the second those already refused, which are just
  // passed on to the main window. Unlike a drop, this starts the upload without a click on start.
  m_panel->AddFiles(Files({"a.pptx"}), {L"/x/folder", L"/x/b.pkg"});
  m_panel->AddFiles(Files({"c.mp3"}), {L"/x/other"});
  ASSERT_TRUE(AllSettled());
  EXPECT_EQ(States(), (std::vector<int32_t>{2, 2}));
  ASSERT_TRUE(PumpUntil([] { return MainWindowNotes().refused.size() == 2; }));
  EXPECT_EQ(MainWindowNotes().refused[0], (std::vector<std::wstring>{L"/x/folder", L"/x/b.pkg"}))
      << "the first list stays as it was when the second came";
  EXPECT_EQ(MainWindowNotes().refused[1], std::vector<std::wstring>{L"/x/other"});
  const auto& notices = MainWindowNotes().notices;
  // Both rows end in state 2, yet the all-uploaded notice 0 must not appear, because files were
  // refused along the way.
  EXPECT_EQ(std::count(notices.begin(), notices.end(), 0u), 0) << "with refused files no all-uploaded notice";
}

TEST_F(KobbinUploadTest, AtMostAHundredRowsAreListed) {
  std::vector<std::wstring> hundred;
  for (int i = 0; i < 101; ++i) hundred.push_back(Local("f" + std::to_string(i) + ".mp3", "sound"));
  m_panel->DropFiles(hundred);
  // The limit applies to a drop as a whole: 101 files are not cut down to 100, they are all turned
  // away, and the add-more tile does not appear either.
  EXPECT_EQ(Children(), 0) << "101 files into an empty list are refused";
  hundred.pop_back();
  m_panel->DropFiles(hundred);
  // One hundred files are exactly the limit and are taken; the hundred and first child is the
  // tile.
  EXPECT_EQ(Children(), 101);
  m_panel->DropFiles(Files({"one.mp3"}));
  EXPECT_EQ(m_panel->Rows().size(), 100u) << "a full list takes no more";

  std::vector<std::wstring> ninetyNine(hundred.begin(), hundred.begin() + 99);
  m_host.GetPaintManager().SendNotify(m_panel->Part(L"cancel"), L"click");
  EXPECT_EQ(Children(), 1) << "cancel removed every waiting row";
  m_panel->DropFiles(ninetyNine);
  // 99 + 3 = 102 is over 100, so none of the three is added, although one place is free.
  m_panel->DropFiles(Files({"x.mp3", "y.mp3", "z.mp3"}));
  EXPECT_EQ(m_panel->Rows().size(), 99u) << "99 rows and 3 more are refused as a whole";
}

TEST_F(KobbinUploadTest, DuplicatesEmptyAndExcludedFilesAreLeftOutAndADoneRowOfTheNameIsReplaced) {
  const std::vector<std::wstring> deck = Files({"lesson.pptx"});
  // Of these seven entries one row remains: the second lesson.pptx is a duplicate, empty.mp4 has
  // no bytes, the .pkg, .zvvr and .txt files are kinds the page leaves out, and the last entry is
  // a folder.
  m_panel->DropFiles({deck[0], deck[0], Local("empty.mp4", ""), Local("pack.pkg", "p"), Local("vr.zvvr", "v"),
                      Local("notes.txt", "t"), Root().wstring()});
  ASSERT_EQ(m_panel->Rows().size(), 1u);
  Click(L"start");
  ASSERT_TRUE(AllSettled());
  ASSERT_EQ(States(), std::vector<int32_t>{2});
  // Names are matched without the extension, so lesson.mp4 takes the place of the finished
  // lesson.pptx and the list still has one row.
  m_panel->DropFiles(Files({"lesson.mp4"}));
  ASSERT_EQ(m_panel->Rows().size(), 1u) << "the done row of that name went";
  EXPECT_EQ(m_panel->Rows()[0]->GetPath(), Utf8ToWide((Root() / "lesson.mp4").string()));
}

TEST_F(KobbinUploadTest, ASameNameAsksOnceAndTheFirstAnswerUploadsOverTheExistingResource) {
  // Puts a presentation of that name into the cloud first, so that the page's query finds it and
  // asks before it uploads.
  HoldCourseware("cw-old", "lesson", "application/vnd.ms-powerpoint");
  m_panel->AddFiles(Files({"lesson.pptx"}), {});
  // The question depends on the cloud's answer, so the test waits for the tip to show.
  // AllSettled() would not do here, as the row stays waiting until someone answers.
  ASSERT_TRUE(PumpUntil([&] { return m_panel->IsSameNameTipShown(); }));
  EXPECT_EQ(m_panel->Part(L"SameNameTips")->GetText().GetData(),
            std::wstring(L"\"lesson\" is in your cloud drive already. Replace it?"));
  EXPECT_TRUE(m_panel->Rows()[0]->Replaces());
  EXPECT_EQ(States(), std::vector<int32_t>{0}) << "the row waits for the answer";
  Click(L"BtnOk");
  ASSERT_TRUE(AllSettled());
  EXPECT_EQ(States(), std::vector<int32_t>{2});
  EXPECT_FALSE(m_panel->IsSameNameTipShown());
  // The one request to the held resource's own address is a PUT: the existing entry is updated and
  // keeps its id instead of getting a second one beside it.
  const auto replaced = m_server.RequestsTo("/v0.6/coursewares/cw-old");
  ASSERT_EQ(replaced.size(), 1u);
  EXPECT_EQ(replaced[0].method, "PUT");
}

TEST_F(KobbinUploadTest, TwoSameNamesWithTheNextCheckAreBothReplacedAndTheTipDoesNotComeBack) {
  HoldCourseware("cw-a", "a", "application/vnd.ms-powerpoint");
  HoldCourseware("cw-b", "b", "application/vnd.ms-powerpoint");
  m_panel->AddFiles(Files({"a.pptx", "b.pptx"}), {});
  // Both rows have to be in the queue before the answer is given, so that one answer with the
  // check set can be seen to cover the two of them.
  ASSERT_TRUE(PumpUntil([&] { return CUploadItemUI::SameNameQueue().size() == 2; }));
  ASSERT_TRUE(m_panel->IsSameNameTipShown());
  // The option is set before BtnOk is clicked, because the answer is to apply to the waiting
  // second row as well; otherwise the tip would come up again for it.
  dynamic_cast<DuiLib::COptionUI*>(m_panel->Part(L"TipsNextCheck"))->Selected(true);
  Click(L"BtnOk");
  ASSERT_TRUE(AllSettled());
  EXPECT_EQ(States(), (std::vector<int32_t>{2, 2}));
  EXPECT_FALSE(m_panel->IsSameNameTipShown());
  EXPECT_EQ(m_server.RequestsTo("/v0.6/coursewares/cw-a").back().method, "PUT");
  EXPECT_EQ(m_server.RequestsTo("/v0.6/coursewares/cw-b").back().method, "PUT");
}

TEST_F(KobbinUploadTest, SkippingASameNameRemovesItsRowAndAnotherExtensionIsNoSameName) {
  HoldCourseware("cw-a", "a", "application/vnd.ms-powerpoint");
  HoldCourseware("cw-c", "c", "application/vnd.ms-powerpoint");
  m_panel->AddFiles(Files({"a.pptx", "c.ppt"}), {});
  ASSERT_TRUE(PumpUntil([&] { return m_panel->IsSameNameTipShown(); }));
  // The refusal drops the row of a.pptx. c.ppt never entered the question, since its extension
  // differs from the held one, so it uploads by itself and leaves cw-c without a request.
  Click(L"BtnCancel");
  ASSERT_TRUE(AllSettled());
  ASSERT_EQ(m_panel->Rows().size(), 1u);
  EXPECT_EQ(m_panel->Rows()[0]->GetCardName(), L"c");
  EXPECT_EQ(States(), std::vector<int32_t>{2}) << "c.ppt against the held c.pptx uploads as new";
  EXPECT_TRUE(m_server.RequestsTo("/v0.6/coursewares/cw-c").empty());
}

TEST_F(KobbinUploadTest, RefusedMetadataIsStateFourAndCancelKeepsDoneAndRefusedRows) {
  m_panel->AddFiles(Files({"done.mp3"}), {});
  ASSERT_TRUE(AllSettled());
  // The bytes get through but the registration afterwards is answered with an error code, which is
  // what sets state 4 apart from the failed state 3.
  m_server.Script("POST", "/v0.6/assets/*", cloudsim::Reply::Json(R"({"code":"LC/REFUSED","message":"no"})"));
  m_panel->AddFiles(Files({"refused.mp3"}), {});
  ASSERT_TRUE(AllSettled());
  EXPECT_EQ(States(), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(m_panel->FooterMode(), 2);
  // The request for the upload address now gets a reply that is not JSON, so the row fails before
  // any bytes are sent and ends in state 3.
  m_server.Script("GET", "/v0.6/assets/none/uploadurl", cloudsim::Reply::Json("<html>busy</html>"));
  m_panel->DropFiles(Files({"failed.mp3"}));
  // Dropped files do not start by themselves, so continue is what sets failed.mp3 going.
  Click(L"continue");
  ASSERT_TRUE(AllSettled());
  EXPECT_EQ(m_panel->FooterMode(), 1);
  m_panel->DropFiles(Files({"waiting.mp3"}));
  EXPECT_EQ(States(), (std::vector<int32_t>{2, 4, 3, 0})) << "continue leaves refused metadata as it is";
  // Cancel takes out the failed and the waiting row and keeps the uploaded and the refused one.
  // With those two left the footer goes from mode 1 to mode 0, not back to the mode 2 it had after
  // the refusal.
  Click(L"cancel");
  EXPECT_EQ(States(), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(m_panel->FooterMode(), 0);
  const auto& notices = MainWindowNotes().notices;
  EXPECT_NE(std::find(notices.begin(), notices.end(), 2u), notices.end());
  EXPECT_NE(std::find(notices.begin(), notices.end(), 1u), notices.end());
}

TEST_F(KobbinUploadTest, ARenamedRowIsRegisteredUnderItsNewNameCutTo200) {
  m_panel->DropFiles(Files({"clip.mp4"}));
  CUploadItemUI& row = *m_panel->Rows()[0];
  auto* edit = row.Part(L"rename");
  row.BeginRename();
  edit->SetText(L"   ");
  row.EndRename();
  EXPECT_EQ(row.GetCardName(), L"clip") << "a name of spaces only keeps the old one";
  row.BeginRename();
  // One space and 250 letters make 251 characters, and the row keeps them all, the leading space
  // included. The cut happens at the registration: 200 characters are left, the space and 199
  // letters, which is the title looked up at the end.
  edit->SetText((L" " + std::wstring(250, L'r')).c_str());
  row.EndRename();
  EXPECT_EQ(row.GetCardName(), L" " + std::wstring(250, L'r'));
  Click(L"start");
  ASSERT_TRUE(AllSettled());
  EXPECT_TRUE(Stored("assets", " " + std::string(199, 'r')).isObject());
}

TEST_F(KobbinUploadTest, PicturesShowThemselvesLargeJpegsAThumbnailAndUndecodableOnesTheStandIn) {
  // Writes a blank picture of the given size as a JPEG, whatever the letter case of the name, so
  // the files differ to the page in size and extension alone.
  const auto jpeg = [&](const char* name, int width, int height) {
    Gdiplus::Bitmap picture(width, height);
    CLSID encoder{};
    EXPECT_TRUE(GetEncoderClsid(L"image/jpeg", &encoder));
    const std::wstring path = Utf8ToWide((Root() / name).string());
    EXPECT_EQ(picture.Save(path.c_str(), &encoder), Gdiplus::Ok);
    return path;
  };
  const std::wstring large = jpeg("large.jpg", 1200, 800);
  const std::wstring small = jpeg("small.jpg", 800, 600);
  const std::wstring upper = jpeg("upper.JPG", 1200, 800);
  m_panel->DropFiles({large, small, upper, Local("broken.png", "not a picture")});
  ASSERT_EQ(m_panel->Rows().size(), 4u);
  wchar_t folder[1024] = {};
  // GetTempPath ends the folder with a separator, so the file name is appended to it directly.
  GetTempPath(1024, folder);
  const auto thumbnail = [&](const std::wstring& path) {
    wchar_t name[32] = {};
    // The thumbnail is named after the file's CRC-32 in hexadecimal. At most that is 10 + 8 + 4
    // characters and the closing zero, 23 in all, which fits the 32.
    swprintf(name, 32, L"thumbnail_%x.jpg", GetFileCrc32(path));
    return std::wstring(folder) + name;
  };
  const auto pictureOf = [&](int row) {
    return std::wstring(dynamic_cast<DuiLib::CControlUI*>(m_panel->Rows()[row]->Part(L"image"))->GetBkImage().GetData());
  };
  EXPECT_EQ(pictureOf(0), thumbnail(large));
  // The 2000 by 2000 box is larger than either picture, so the call gives the real size. The large
  // picture was brought down to a quarter, 1200 x 800 to 300 x 200, while the small one below was
  // copied at its full 800 x 600.
  EXPECT_EQ(GetImageFitSize(thumbnail(large), 2000, 2000), (std::pair<int, int>{300, 200}));
  EXPECT_EQ(pictureOf(1), thumbnail(small));
  EXPECT_EQ(GetImageFitSize(thumbnail(small), 2000, 2000), (std::pair<int, int>{800, 600}));
  EXPECT_EQ(pictureOf(2), upper) << "only a lower-case .jpg is copied";
  // The bytes of broken.png are no picture, so the row falls back to the skin's own image instead
  // of pointing at the file.
  EXPECT_EQ(pictureOf(3), L"RightBar\\Item\\item_bg_image_none.png");
}

TEST(UploadTextsTest, SpeedsTotalsAndAccessUrls) {
  // Cuts the "/S" from the end; a text without it comes back unchanged.
  EXPECT_EQ(SpeedWithoutPerSecond(L"12.5 KB/S"), L"12.5 KB");
  EXPECT_EQ(SpeedWithoutPerSecond(L"fast"), L"fast");
  struct Total {
    uint64_t bytes;
    // The unit changes at 1000 but the division is by 1024: 999 stays in bytes, 1000 / 1024 = 0.98
    // is shown as 1.0KB, and 5 << 30 gives exactly 5.0GB where steps of 1000 would give 5.4.
    const wchar_t* text;
  } totals[] = {{999, L"999.0B"}, {1000, L"1.0KB"}, {1048576, L"1.0MB"}, {5ull << 30, L"5.0GB"}};
  for (const Total& t : totals) EXPECT_EQ(UploadTotalText(t.bytes), t.text) << t.bytes;
  struct Url {
    const wchar_t* url;
    bool usable;
    const wchar_t* host;
    // The host keeps its port and the path keeps its leading slash. The last four addresses are
    // turned down for another scheme, a missing path, an empty host and a space in the path.
    const wchar_t* path;
  } urls[] = {
      {L"http://cs.test:8080/v0.1/upload", true, L"cs.test:8080", L"/v0.1/upload"},
      {L"https://cs.test/v0.1/upload", true, L"cs.test", L"/v0.1/upload"},
      {L"ftp://cs.test/v0.1/upload", false, L"", L""},
      {L"http://cs.test", false, L"", L""},
      {L"http:///upload", false, L"", L""},
      {L"http://cs.test/up load", false, L"", L""},
  };
  for (const Url& u : urls) {
    // A fresh target for each address, so no host or path of the case before can make a comparison
    // pass. For an address turned down the result alone is checked.
    SUploadTarget target;
    EXPECT_EQ(SplitUploadAccessUrl(u.url, target), u.usable) << WideToUtf8(u.url);
    if (u.usable) {
      EXPECT_EQ(target.host, u.host);
      EXPECT_EQ(target.path, u.path);
    }
  }
}

}  // namespace
}  // namespace orva::test

// VR cards made by the card factory, against the loopback cloud and the real
// zip helper: the start button fetches the file (a VR resource through the
// address answer and its session), and the insert button then puts the cached
// file in place of its placeholder: a VR resource as a VR shape carrying its
// descriptor (the video winning over the program, a "|" in the title made a
// blank), a VR course as a 3D course shape, a panorama picture with a cover
// scaled once into the user's temporary folder. An Android package alone
// inserts nothing, and leaves the cache without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/hash/md5.h"
#include "core/text/program_paths.h"
#include "platform/win/temp_path.h"
#include "resource/kinds/cloud_vexa_vr_handler.h"
#include "resource/kinds/cloud_vr_handlers.h"
#include "resource/kinds/package_folder.h"
#include "tests/resource/kinds/handler_host_fixture.h"
#include "tests/support/cloudsim/catalogue_files.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/content_store.h"
#include "tests/support/raw_zip.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;
using namespace PowerPoint;

class VRHandlersTest : public HandlerHostTest {
 protected:
  void SetUp() override {
    HandlerHostTest::SetUp();
    if (HasFatalFailure()) return;
    PlaceZipHelper();
    m_server.AddModule<cloudsim::ContentModule>(m_store);
    m_server.Answer("GET", "/files/cover.png", cloudsim::Reply::Bytes(cloudsim::GreyPng(64, 32)));
    cloudsim::RouteVRPackageAddresses(m_server);
    Presentation(1);
  }
  // A card of the kind whose record names `identifier`'s package, stored with those bytes.
  CVRItemExUI* Card(int kind, const std::string& identifier, const std::string& bytes, const std::wstring& title,
                    bool cover = true) {
    m_store->Put("/vr/" + identifier + ".zip", bytes);
    auto* card = dynamic_cast<CVRItemExUI*>(CreateResourceItem(-1, kind, 0, true));
    EXPECT_NE(card, nullptr);
    CByteStream record(4096);
    for (const std::wstring& text : {Utf8ToWide(identifier), title, std::wstring(L"A walk inside the cell"),
                                     L"${ref-path}/vr/" + Utf8ToWide(identifier) + L".zip"}) {
      record.WriteWString(text);
    }
    record.WriteInt(0);
    record.WriteWString(cover ? Utf8ToWide(m_server.Url("/files/cover.png")) : L"");
    for (const wchar_t* text : {L"org.example.cells", L"CellsActivity", L"1.2"}) record.WriteWString(text);
    record.WriteInt(static_cast<int32_t>(bytes.size()));
    record.WriteInt(1);
    record.WriteWString(Utf8ToWide(m_server.Url("/files/cover.png")) + L"?size=240");
    record.position = 0;
    card->GetHandler()->ReadFrom(record);
    m_window.List()->Add(card);
    PaintWindow();
    // The teacher presses a card she sees, its cover in. Pressed before the cover came, its insert would take the
    // default cover the program ships, which this world does not hold, and the host would refuse it.
    if (cover) {
      EXPECT_TRUE(PumpUntil([&] { return !Handler(card)->LocalCover().empty(); })) << "the cover came";
    }
    return card;
  }
  // The text of every shape of the presentation that holds text, slide by slide.
  std::vector<std::wstring> SlideTexts() {
    std::vector<std::wstring> texts;
    PowerPoint::Slides slides = app.GetActivePresentation().GetSlides();
    for (int s = 1; s <= slides.GetCount(); ++s) {
      PowerPoint::Shapes shapes = slides.Item(VARIANT::I4(s)).GetShapes();
      for (int i = 1; i <= shapes.GetCount(); ++i) {
        PowerPoint::Shape shape = shapes.Item(VARIANT::I4(i));
        if (shape.GetHasTextFrame()) texts.push_back(shape.GetTextFrame().GetTextRange().GetText());
      }
    }
    return texts;
  }
  static CCloudVRHandler* Handler(CStyleItemUI* card) { return dynamic_cast<CCloudVRHandler*>(card->GetHandler()); }
  void Download(CVRItemExUI* card) {
    ClickThroughInput(FindCardControl(card, L"btn_start"));
    ASSERT_TRUE(PumpUntil([&] { return Handler(card)->GetDownloadId() == nullptr; }));
    ASSERT_FALSE(Handler(card)->LocalResource().empty());
    PaintWindow();
  }
  static std::vector<std::wstring> Fields(const std::wstring& descriptor) {
    std::vector<std::wstring> fields(1);
    for (wchar_t c : descriptor) {
      if (c == L'|') fields.emplace_back();
      else fields.back() += c;
    }
    return fields;
  }
  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
};

TEST_F(VRHandlersTest, AResourceFetchedThroughItsFreshAddressGoesInAsAVideoNamingItsProgram) {
  CVRItemExUI* card = Card(12, "tour", CRawZip::Of({{"tour.exe", "x"}, {"tour.mp4", "v"}, {"tour.apk", "a"}}),
                           L"Cells|inside");
  inserts.seen.clear();
  ClickThroughInput(FindCardControl(card, L"btn1"));
  ServePendingMessages();
  EXPECT_TRUE(inserts.seen.empty()) << "not cached: the press downloads, no placeholder";
  ASSERT_NO_FATAL_FAILURE(Download(card));
  ASSERT_FALSE(m_server.RequestsTo("/v0.6/assets/tour/downloadurl").empty());
  EXPECT_EQ(m_server.RequestsTo("/v0.1/download").back().Query("session"), "s-1");

  ASSERT_EQ(Insert(card), (std::vector<int>{1100, 1111}));
  const std::vector<std::wstring> fields = Fields(MarkedText(L"[VR]"));
  ASSERT_EQ(fields.size(), 8u) << "the title's separator became a blank";
  EXPECT_EQ(ToFsPath(fields[0]).filename(), "tour.mp4");
  EXPECT_EQ(fields[1], L"org.example.cells");
  EXPECT_EQ(fields[4], L"VRTYPE_VIDEO");
  EXPECT_EQ(fields[5], L"Cells inside");
  EXPECT_EQ(fields[6], L"tour.exe");
  EXPECT_EQ(fields[7], L"0");
}

TEST_F(VRHandlersTest, AnAndroidPackageAloneInsertsNothingAndLeavesTheCache) {
  CVRItemExUI* card = Card(12, "pad", CRawZip::Of({{"pad.apk", "a"}}), L"Pad only");
  ASSERT_NO_FATAL_FAILURE(Download(card));
  const std::wstring file = Handler(card)->LocalResource();
  const int before = ActiveSlide(1).GetShapes().GetCount();
  EXPECT_EQ(Insert(card), (std::vector<int>{1100, 1099}));
  EXPECT_EQ(ActiveSlide(1).GetShapes().GetCount(), before);
  EXPECT_FALSE(fs::exists(ToFsPath(file)));
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123038).GetData());
}

TEST_F(VRHandlersTest, ACourseUnpackedAtItsDownloadGoesInAsA3DCourseAndOneWithoutAFolderDoesNot) {
  CVRItemExUI* card = Card(27, "walk", CRawZip::Of({{"walk/index.html", "<html/>"}}), L"Walk");
  ASSERT_NO_FATAL_FAILURE(Download(card));
  ASSERT_TRUE(PumpUntil([&] { return fs::is_directory(ToFsPath(PackageFolderOf(Handler(card)->LocalResource())) / "walk"); }));
  EXPECT_TRUE(m_server.RequestsTo("/v0.6/assets/walk/downloadurl").empty()) << "a course comes by its list address";
  ASSERT_EQ(Insert(card), (std::vector<int>{1100, 1110}));
  EXPECT_EQ(ToFsPath(MarkedText(L"[3DCW]")).filename(), "walk");

  CVRItemExUI* flat = Card(27, "flat", CRawZip::Of({{"index.html", "<html/>"}}), L"Flat");
  ASSERT_NO_FATAL_FAILURE(Download(flat));
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(ToFsPath(PackageFolderOf(Handler(flat)->LocalResource())) / "index.html"); }));
  EXPECT_EQ(Insert(flat), (std::vector<int>{1100, 1099}));
}

TEST_F(VRHandlersTest, APanoramaWithoutItsCoverGetsAScaledCopyMadeOnceInThePrivateTemporaryFolder) {
  const std::string picture = cloudsim::GreyPng(4000, 2000);
  for (const auto& [identifier, name] : {std::pair<std::string, std::wstring>{"sky", L"sky.jpg"},
                                         {"a:b*c", Md5OfWString(L"a:b*c") + L".jpg"}}) {
    SCOPED_TRACE(identifier);
    CVRItemExUI* card = Card(21, identifier, picture, L"Sky", false);
    ASSERT_NO_FATAL_FAILURE(Download(card));
    ASSERT_EQ(Insert(card), (std::vector<int>{1100, 1111}));
    wchar_t temp[260] = {};
    const DWORD length = GetTempPath(260, temp);
    const fs::path cover = ToFsPath(std::wstring(temp, length)) / ToFsPath(name);
    ASSERT_TRUE(fs::is_regular_file(cover));
    EXPECT_EQ(Handler(card)->LocalCover(), FromFsPath(cover));
    const auto made = fs::last_write_time(cover);
    EXPECT_EQ(Insert(card), (std::vector<int>{1100, 1111}));
    EXPECT_EQ(fs::last_write_time(cover), made) << "made once";
    const std::vector<std::wstring> fields = Fields(MarkedText(L"[VR]"));
    ASSERT_EQ(fields.size(), 8u);
    EXPECT_EQ(fields[4], L"VRTYPE_PANORAMA_IMAGE");
    EXPECT_EQ(fields[7], L"1");
  }
}

TEST_F(VRHandlersTest, AVRCaseGoesInWithItsPictureAndLinksOnlyAWebPage) {
  m_server.Answer("GET", "/files/case.png", cloudsim::Reply::Bytes(cloudsim::GreyPng(320, 180)));
  const struct {
    const char* what;
    std::wstring link;
    bool linked;
  } cases[] = {
      {"a web page", L"https://cases.example/cells", true},
      {"a file of the machine", L"file:///etc/passwd", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases[0]) Presentation(1);
    auto* card = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, 31, 0, true));
    ASSERT_NE(card, nullptr);
    CByteStream record(4096);
    for (const std::wstring& text : {std::wstring(L"Inside the cell"), Utf8ToWide(m_server.Url("/files/case.png")),
                                     Utf8ToWide(m_server.Url("/files/case.png")) + L"?small", c.link,
                                     std::wstring(L"Open the case"), std::wstring(L"blue")}) {
      record.WriteWString(text);
    }
    record.position = 0;
    card->GetHandler()->ReadFrom(record);
    m_window.List()->Add(card);
    PaintWindow();
    // The insert the card asks for with its picture and its size, at the slide's default place.
    const fs::path shown = Home() / "case-card.png";
    std::ofstream(shown, std::ios::binary) << cloudsim::GreyPng(160, 90);
    DuiLib::TNotifyUI drop{};
    drop.pSender = card;
    drop.sType = FromFsPath(shown).c_str();
    drop.wParam = 1;
    drop.lParam = MAKELPARAM(160, 90);
    drop.ptMouse = {-1, -1};
    inserts.seen.clear();
    card->GetHandler()->OnButton(drop);
    ASSERT_TRUE(InsertsDone(2));
    ServePendingMessages();
    EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1123}));
    // The case's caption, on the slide the case made: its title, and the link's name only for a web page.
    std::vector<std::wstring> captions;
    for (const std::wstring& text : SlideTexts()) {
      if (text.find(L"Inside the cell") != std::wstring::npos) captions.push_back(text);
    }
    ASSERT_EQ(captions.size(), 1u) << "one case, one caption";
    EXPECT_EQ(captions[0].find(L"Open the case") != std::wstring::npos, c.linked) << WideToUtf8(captions[0]);
    m_window.List()->Remove(card);
  }
}

}  // namespace
}  // namespace orva::test

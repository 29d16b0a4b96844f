// A VR resource in the preview dialog, opened with the record its card's
// preview button makes: its pictures come through the cache, its description
// lies over the picture, and the dialog's download, pause and insert are the
// card's own, against the loopback cloud, the zip helper and the in-memory
// host; the download's progress shows on the dialog's bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/dui/label_ui.h"
#include "platform/dui/progress_ui.h"
#include "resource/card/card_factory.h"
#include "resource/kinds/cloud_vr_handlers.h"
#include "resource/preview/dialog/preview_dialog_layout.h"
#include "resource/preview/dialog/preview_dialog_service.h"
#include "tests/resource/preview/dialog/preview_dialog_fixture.h"
#include "tests/support/cloudsim/catalogue_files.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/content_store.h"
#include "tests/support/raw_zip.h"

namespace orva::test {
namespace {

// Goes into the press notification's wParam, by which the card's handler knows the press as a
// preview request.
constexpr WPARAM kPreviewButton = 7;

// What a card's preview button asks the dialog for, kept for the test to open it with.
struct SKeptRequest : preview_dialog::SNoPreviewDialog {
  // Copies the bytes instead of keeping a pointer, because OpenPreviewOf reads the record only
  // after OnButton has returned and nothing here keeps the request's own buffer until then.
  void Run(const SPreviewRequest& request) override {
    content = request.content;
    record = std::make_unique<CByteStream>(request.record->size + 8);
    record->WriteBytes(request.record->size, request.record->data);
  }
  // Starts as a kind the VR card must not ask for, so the check in OpenPreviewOf fails if Run was
  // never called.
  SPreviewRequest::EContent content = SPreviewRequest::EContent::kPhotoGroup;
  std::unique_ptr<CByteStream> record;
};

// Runs a real card against the loopback server. Card stores a package and builds its card,
// OpenPreviewOf presses that card's preview button and fills the dialog from the record caught in
// m_kept, and VRButtons reads the state the dialog shows afterwards.
class PreviewDialogVRTest : public PreviewDialogTest {
 protected:
  void SetUp() override {
    PreviewDialogTest::SetUp();
    // An ASSERT in the base SetUp returns only from that function, so without this check the setup
    // would go on over a half-made fixture.
    if (HasFatalFailure()) return;
    PlaceZipHelper();
    m_server.AddModule<cloudsim::ContentModule>(m_store);
    m_server.Answer("GET", "/files/cover.png", cloudsim::Reply::Bytes(cloudsim::GreyPng(64, 32)));
    for (const char* picture : {"/img/inside.png", "/img/outside.png"}) m_store->Put(picture, PngOf(800, 400));
    cloudsim::RouteVRPackageAddresses(m_server);
    Presentation(1);
  }
  void TearDown() override {
    // The slot holds the address of m_kept, a member of this fixture, so it is emptied before the
    // fixture goes.
    PreviewDialogSlot::Install(nullptr);
    PreviewDialogTest::TearDown();
  }
  // A VR resource card whose package is stored with those bytes, with two preview pictures.
  CStyleItemUI* Card(const std::string& identifier, const std::string& bytes) {
    m_store->Put("/vr/" + identifier + ".zip", bytes);
    auto* card = dynamic_cast<CStyleItemUI*>(CreateResourceItem(-1, 12, 0, true));
    EXPECT_NE(card, nullptr);
    // The record is read back by position, not by name: four strings, an int, the cover's address,
    // three strings, the package size, then the picture count and the pictures. A field moved here
    // shifts everything after it.
    CByteStream record(4096);
    for (const std::wstring& text : {Utf8ToWide(identifier), std::wstring(L"Cells"), std::wstring(kDescription),
                                     L"${ref-path}/vr/" + Utf8ToWide(identifier) + L".zip"}) {
      record.WriteWString(text);
    }
    record.WriteInt(0);
    record.WriteWString(Utf8ToWide(m_server.Url("/files/cover.png")));
    for (const wchar_t* text : {L"org.example.cells", L"CellsActivity", L"1.2"}) record.WriteWString(text);
    record.WriteInt(static_cast<int32_t>(bytes.size()));
    // Must equal the number of addresses the loop below writes; the first test expects as many
    // cards in the strip.
    record.WriteInt(2);
    for (const wchar_t* picture : {L"${ref-path}/img/inside.png", L"${ref-path}/img/outside.png"}) {
      record.WriteWString(picture);
    }
    // Writing left the position at the end, so it is put back for ReadFrom to start at the
    // identifier.
    record.position = 0;
    card->GetHandler()->ReadFrom(record);
    m_window.List()->Add(card);
    PaintWindow();
    EXPECT_TRUE(PumpUntil([&] { return !Handler(card)->LocalCover().empty(); })) << "the cover came";
    return card;
  }
  // Null when the card's handler is of another class; the callers use the result unchecked, so
  // they pass only cards made by Card.
  static CCloudVRHandler* Handler(CStyleItemUI* card) { return dynamic_cast<CCloudVRHandler*>(card->GetHandler()); }
  // The dialog filled from the record the card's preview button made, as the frame's dialog is.
  CPreviewDlgUI& OpenPreviewOf(CStyleItemUI* card) {
    // The slot must hold m_kept before the press, as OnButton is what leads to Run.
    PreviewDialogSlot::Install(&m_kept);
    DuiLib::TNotifyUI press;
    press.pSender = card;
    press.wParam = kPreviewButton;
    card->GetHandler()->SetTrigger(card);
    card->GetHandler()->OnButton(press);
    EXPECT_EQ(m_kept.content, SPreviewRequest::EContent::kVRResource);
    SPreviewRequest asked;
    asked.content = m_kept.content;
    EXPECT_EQ(PreviewKindOf(asked), CPreviewDlgUI::kVRResource);
    CPreviewDlgUI& dialog = Open(CPreviewDlgUI::kVRResource);
    // The expectations above do not stop the test, so a press that made no record leaves the
    // dialog unfilled here and does not crash on a null pointer.
    if (m_kept.record) dialog.ShowVRResource(*m_kept.record);
    LayOut();
    return dialog;
  }
  // A name the dialog does not have counts as not shown, the same as a hidden control.
  bool Shown(const wchar_t* name) { return Named(name) != nullptr && Named(name)->IsVisible(); }
  // Which of insert, download and pause the dialog offers.
  std::vector<bool> VRButtons() { return {Shown(L"btn_insert_vr"), Shown(L"btn_download_vr"), Shown(L"btn_pause_vr")}; }

  static constexpr const wchar_t* kDescription = L"A walk inside the cell";
  // Shared with the server's content module, so a package Card puts in later is served without
  // setting the server up again.
  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
  SKeptRequest m_kept;
};

using Offered = std::vector<bool>;

TEST_F(PreviewDialogVRTest, AVRResourceShowsItsPicturesAndDescriptionAndItsDownloadThenInsertGoThroughItsCard) {
  const std::string package = CRawZip::Of({{"tour.mp4", std::string(64 * 1024, 'v')}});
  CStyleItemUI* card = Card("tour", package);
  CPreviewDlgUI& dialog = OpenPreviewOf(card);
  EXPECT_EQ(dialog.StripCount(), 2) << "one card per preview picture";
  EXPECT_EQ(VRButtons(), (Offered{false, true, false})) << "not cached: only the download";
  for (const wchar_t* pageControl : {L"rightLayout", L"insertPageBtn", L"allApplyBtn", L"fullScreenBtn"}) {
    EXPECT_FALSE(Shown(pageControl)) << pageControl;
  }
  EXPECT_TRUE(Shown(L"decription_lay"));
  EXPECT_EQ(TextOf(L"decription"), kDescription);
  EXPECT_EQ(Named(L"decription")->GetToolTip(), kDescription);
  EXPECT_FALSE(Shown(L"btnDecriptionExpand")) << "a short description fits its line";
  EXPECT_EQ(TextOf(L"filesize"), preview_layout::FormatFileSize(static_cast<uint32_t>(package.size())));
  EXPECT_TRUE(Shown(L"btn_padding"));
  EXPECT_EQ(Named(L"btn_padding")->GetFixedHeight(), 124);
  // Each poll lays the dialog out again, so the wait does not depend on a paint message arriving.
  ASSERT_TRUE(PumpUntil([&] {
    LayOut();
    return !dialog.CurrentImagePath().empty();
  })) << "the first picture came through the cache";
  EXPECT_EQ(TextOf(L"filesize"), preview_layout::FormatFileSize(static_cast<uint32_t>(package.size())))
      << "the size stays the resource's, not its picture's";
  // One request with size=1200 is enough; the others to this address may ask for a different size
  // or none.
  bool fetchedAtFullSize = false;
  for (const auto& request : m_server.RequestsTo("/v0.1/download")) fetchedAtFullSize |= request.Query("size") == "1200";
  EXPECT_TRUE(fetchedAtFullSize);
  // For a reviewer: the dialog as the teacher first sees a VR resource.
  const std::filesystem::path output = ORVA_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(output);
  EXPECT_TRUE(dialog.GetPaintManager().CaptureToPng(FromFsPath(output / "vr_resource.png").c_str()));

  Click(L"btn_download_vr");
  ASSERT_TRUE(PumpUntil([&] { return VRButtons() == Offered{true, false, false}; })) << "downloaded: the insert";
  EXPECT_FALSE(Shown(L"progress"));
  EXPECT_FALSE(Handler(card)->LocalResource().empty());

  // Drops what was recorded earlier, so the two codes compared below belong to this click alone.
  inserts.seen.clear();
  Click(L"btn_insert_vr");
  ASSERT_TRUE(InsertsDone(2));
  EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1111})) << "a placeholder, then the VR resource in its place";
}

TEST_F(PreviewDialogVRTest, ARunningDownloadShowsItsProgressAndPausesAndResumesFromTheDialog) {
  // The package's server sends three quarters of it, a KiB every 10 ms (the cache tells its progress once a
  // second), then nothing more.
  m_server.ScriptWhen("GET", "/v0.1/download", [](const cloudsim::RecordedRequest& request) {
    return request.Query("path").find("stalled") != std::string::npos;
  }, cloudsim::Reply::Bytes(std::string(256 * 1024, 'z')).Slow(std::chrono::milliseconds(10)).StallAfter(192 * 1024), 8);
  CStyleItemUI* card = Card("stalled", std::string(256 * 1024, 'z'));
  OpenPreviewOf(card);
  Click(L"btn_download_vr");
  const auto progress = [&] { return static_cast<DuiLib::CProgressUI*>(Named(L"progress")); };
  // Shown comes first because it also rules out a missing control, which progress() would hand on
  // as null.
  ASSERT_TRUE(PumpUntil([&] { return Shown(L"progress") && progress()->GetValue() > 0; }))
      << "the bar follows the package's download";
  EXPECT_LT(progress()->GetValue(), progress()->GetMaxValue());
  EXPECT_EQ(VRButtons(), (Offered{false, false, true})) << "running: only the pause";

  Click(L"btn_pause_vr");
  ASSERT_TRUE(PumpUntil([&] { return VRButtons() == Offered{false, true, false}; })) << "paused: the download again";
  EXPECT_FALSE(Shown(L"progress"));
  Click(L"btn_download_vr");
  EXPECT_TRUE(PumpUntil([&] { return VRButtons() == Offered{false, false, true}; })) << "resumed: the pause again";
}

// Fills the dialog from a record written by hand, without a card, so folding is tested apart from
// any fetch or download.
TEST_F(PreviewDialogVRTest, ALongDescriptionUnfoldsOverThePictureAndFoldsBack) {
  std::wstring longText;
  // Forty times 43 characters make 1720, far more than one line holds; at two bytes each they take
  // 3440 of the record's 8192.
  for (int i = 0; i < 40; ++i) longText += L"A long walk through the parts of the cell. ";
  CPreviewDlgUI& dialog = Open(CPreviewDlgUI::kVRResource);
  CByteStream record(8192);
  record.WriteInt(0);
  // The handler's place in the record; null here, which the last check of the test relies on.
  record.WritePointer(nullptr);
  record.WriteWString(longText);
  record.WriteInt(1000);
  record.WriteInt(1);
  record.WriteInt(0);
  dialog.ShowVRResource(record);
  EXPECT_EQ(VRButtons(), (Offered{true, false, false})) << "cached: the insert at once";
  EXPECT_TRUE(Shown(L"btnDecriptionExpand"));
  EXPECT_GT(Named(L"decriptionExpand")->GetFixedHeight(), 22) << "more than one line of 22 pixels";
  // The height must be a whole number of lines: 66 would pass as three, 70 would cut a line.
  EXPECT_EQ(Named(L"decriptionExpand")->GetFixedHeight() % 22, 0);
  // One button does both, so the order matters: the first click unfolds and the second folds.
  // Unfolding lifts the container's top by 85 pixels, from 363 to 278, and changes the button's
  // text with it.
  const struct {
    bool expanded;
    int top;
    int text;
  } steps[] = {{true, 278, 128009}, {false, 363, 128008}};
  for (const auto& step : steps) {
    Click(L"btnDecriptionExpand");
    EXPECT_EQ(dialog.DescriptionExpanded(), step.expanded);
    EXPECT_EQ(Shown(L"decriptionExpand_lay"), step.expanded);
    EXPECT_EQ(Named(L"decription")->IsVisible(), !step.expanded);
    EXPECT_EQ(Named(L"decriptionContainer")->GetFloatPos().top, step.top);
    EXPECT_EQ(TextOf(L"btnDecriptionExpand"), DuiLib::CLanguage::GetText(step.text).GetData());
  }
  Click(L"btn_insert_vr");
  EXPECT_TRUE(inserts.seen.empty()) << "without a handler the buttons ask nobody";
}

}  // namespace
}  // namespace orva::test

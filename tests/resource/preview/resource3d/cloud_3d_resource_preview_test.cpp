// The 3D and lab preview over the super edit-state window, on real 3D cards
// whose packages and covers cloudsim serves: the strip of the list's own
// cards seven a group scrolled to the current one, the buttons at the ends,
// the insert of the resource on show (not the first of the list), and the
// full preview handing a VR resource to the VR player once downloaded.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/services/frame_services.h"
#include "core/hash/md5.h"
#include "core/text/string_convert.h"
#include "platform/dui/container_ui.h"
#include "platform/win/window_placement.h"
#include "resource/kinds/cloud_3d_resource_handler.h"
#include "resource/preview/resource3d/cloud_3d_resource_preview.h"
#include "tests/resource/preview/preview_host_fixture.h"
#include "tests/support/cloudsim/catalogue_files.h"
#include "tests/support/frame_png.h"
#include "tests/support/raw_zip.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// Stands in for the VR player and keeps Close and Play in one list, so a test can check their
// order as well as their arguments. HidePlayer and ShowEmbedded leave no trace in it.
struct SRecordedVrPlayer : IPanovueClient {
  void Close() override { calls.push_back(L"close"); }
  bool HidePlayer() override { return true; }
  // Kind 6 with the path /a/b is recorded as "play 6 /a/b"; true tells the caller that playing
  // began.
  bool Play(const std::wstring& path, int kind) override {
    calls.push_back(L"play " + std::to_wstring(kind) + L" " + path);
    return true;
  }
  bool ShowEmbedded() override { return false; }
  std::vector<std::wstring> calls;
};

// Builds real cards from hand-written list records, with their files in the simulated store, and
// opens the preview on them.
class Resource3DPreviewTest : public PreviewHostTest {
 protected:
  void SetUp() override {
    PreviewHostTest::SetUp();
    if (HasFatalFailure()) return;
    PlaceZipHelper();
    // Every card's record names this one cover, so a single answer serves the pictures of all of
    // them.
    m_server.Answer("GET", "/files/cover.png", cloudsim::Reply::Bytes(cloudsim::GreyPng(64, 48)));
    PanovueClientSlot::Install(&m_player);
  }
  // The preview closes while its cards still exist, and the player is uninstalled before the
  // member it points to is destroyed.
  void TearDown() override {
    Preview().Close();
    PanovueClientSlot::Install(nullptr);
    m_window.List()->RemoveAll();
    PreviewHostTest::TearDown();
  }
  static CCloud3DResourcePreview& Preview() { return *CCloud3DResourcePreview::GetInstance(); }
  // A card of the kind (10 package, 14 VR content, 23 lab) whose list record names the file stored at `path`.
  CResourceItemExUI* Card(int kind, const std::string& path, const std::string& bytes) {
    m_store->Put(path, bytes);
    auto* card = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, kind, 0, true));
    EXPECT_NE(card, nullptr);
    CByteStream record(4096);
    // The fields are written in the order ReadFrom takes them: the size, then six strings from
    // identifier to "{}". Size and MD5 come from the stored bytes themselves, so the record agrees
    // with the file that is downloaded.
    record.WriteInt(static_cast<int32_t>(bytes.size()));
    // The file name without its extension: "/3d/model1.zip" gives the identifier "model1" and the
    // title "Model model1".
    const std::wstring identifier = ToFsPath(Utf8ToWide(path)).stem().wstring();
    for (const std::wstring& text :
         {identifier, L"Model " + identifier, L"${ref-path}" + Utf8ToWide(path), Utf8ToWide(m_server.Url("/files/cover.png")),
          Utf8ToWide(Md5Hex(bytes.data(), bytes.size())), std::wstring(L"{}")}) {
      record.WriteWString(text);
    }
    // Writing left the position at the end; reading has to start from the first field.
    record.position = 0;
    card->GetHandler()->ReadFrom(record);
    m_window.List()->Add(card);
    return card;
  }
  // Each package holds a program of its own name, run0.exe in model0.zip and run1.exe in
  // model1.zip, so an insert shows which card it came from.
  std::vector<DuiLib::CControlUI*> Packages(int count) {
    std::vector<DuiLib::CControlUI*> cards;
    for (int i = 0; i < count; ++i) {
      cards.push_back(Card(10, "/3d/model" + std::to_string(i) + ".zip", CRawZip::Of({{"run" + std::to_string(i) + ".exe", "x"}})));
    }
    PaintWindow();
    return cards;
  }
  // Returns once the preview picture is there. The ASSERT ends only this helper on a timeout, not
  // the test that called it.
  void OpenOn(const std::vector<DuiLib::CControlUI*>& cards, int index) {
    Preview().Open(cards, index);
    LayOut();
    ASSERT_TRUE(PumpUntil([] {
      LayOut();
      return !Preview().PicturePath().empty();
    })) << "the preview picture came";
  }
  static DuiLib::CControlUI* Control(const wchar_t* name) { return Host().GetPaintManager().FindControl(name); }
  // The container control in the window, which knows the scroll range and position;
  // Preview().Strip() is the preview's own object, asked for the group.
  static DuiLib::CContainerUI* Strip() { return static_cast<DuiLib::CContainerUI*>(Control(L"previewScrollCtn")); }

  SRecordedVrPlayer m_player;
};

// The group is the index divided by seven, rounded down: 7 and 13 both give 1. The range grows by
// 126 for each card beyond seven: 8 cards give 126, and 20 give 13 * 126 = 1638.
TEST_F(Resource3DPreviewTest, TheStripHoldsTheListsCardsSevenAGroupScrolledToTheCurrentOne) {
  const struct {
    int count;
    int index;
    int range;
    int group;
    int scrolled;
  } cases[] = {{7, 0, 0, 0, 0}, {8, 7, 126, 1, 126}, {20, 13, 1638, 1, 1638}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // The cases share one list, so the cards of the previous case go first.
    m_window.List()->RemoveAll();
    OpenOn(Packages(c.count), c.index);
    EXPECT_EQ(Host().GetContentTag(), CCloud3DResourcePreview::kContentTag);
    ASSERT_EQ(Strip()->GetCount(), c.count);
    EXPECT_EQ(Strip()->GetScrollRange().cx, c.range);
    EXPECT_EQ(Preview().Strip().Group(), c.group);
    // The position is polled with a fresh layout each time, as it need not be reached by the first
    // one.
    EXPECT_TRUE(PumpUntil([&] {
      LayOut();
      return Strip()->GetScrollPos().cx == c.scrolled;
    })) << "scrolled to " << Strip()->GetScrollPos().cx;
    // Only the ends switch a button off: index 0 has no previous, index 7 of 8 has no next, and
    // index 13 of 20 has both.
    EXPECT_EQ(Control(L"btn_pre")->IsEnabled(), c.index != 0);
    EXPECT_EQ(Control(L"btn_next")->IsEnabled(), c.index + 1 != c.count);
    fs::create_directories(ORVA_TEST_OUTPUT_DIR);
    EXPECT_TRUE(SaveFramePng(orva::win::CaptureWindow(Host().GetHWND()),
                             fs::path(ORVA_TEST_OUTPUT_DIR) / ("preview-" + std::to_string(c.count) + ".png")));
    // Closed before the next pass removes the cards the preview was opened on.
    Preview().Close();
  }
}

TEST_F(Resource3DPreviewTest, InsertSendsTheResourceOnShowNotTheFirstOfTheList) {
  Presentation(1);
  const std::vector<DuiLib::CControlUI*> cards = Packages(2);
  // Opened on the second card, because index 0 could not tell the resource on show from the first
  // of the list.
  OpenOn(cards, 1);
  EXPECT_EQ(Preview().CurrentIndex(), 1);
  Click(L"btn_insert");
  ASSERT_TRUE(InsertsDone(2)) << "the placeholder, then the program";
  EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1110}));
  const std::wstring text = MarkedText(L"[3D]");
  // Guards the substr below: with fewer than two characters the unsigned size() - 2 would wrap
  // around.
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(ToFsPath(text.substr(0, text.size() - 2)).filename(), "run1.exe") << "the second resource's program";
}

TEST_F(Resource3DPreviewTest, TheFullPreviewOfVrContentHandsTheDownloadToTheVrPlayerClosedFirst) {
  // The content is plain bytes and not an archive; what counts is that the downloaded file's path
  // reaches the player.
  CResourceItemExUI* card = Card(14, "/3d/scene.zv3d", "bundle");
  PaintWindow();
  OpenOn({card}, 0);
  EXPECT_EQ(Preview().ResourceType(), 1);
  Click(L"btn_fullpreview");
  ASSERT_TRUE(PumpUntil([] { return !Preview().LocalFile().empty(); })) << "the resource was downloaded";
  // Exactly two calls, asserted before they are indexed: close must come first, then play.
  ASSERT_EQ(m_player.calls.size(), 2u);
  EXPECT_EQ(m_player.calls[0], L"close");
  EXPECT_EQ(m_player.calls[1], L"play 6 " + Preview().LocalFile());
  EXPECT_TRUE(inserts.seen.empty()) << "a preview inserts nothing";
}

}  // namespace
}  // namespace orva::test

// The preview window's picture cards: a local one shows its file and, when
// clicked, makes itself the window's current item with its picture as the
// description, with no download; a cloud one fetches its picture from the
// loopback cloud and tells the window only after a click; buttons do nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "resource/card/skin/preview_item_ui.h"
#include "tests/resource/card/skin/host_card_fixture.h"

namespace orva::test {
namespace {

// The fixture builds cards from serialized records and lets them report to the shared services
// object, which stands for the preview window. A click should reach it as a current index and one
// more entry in descriptions, so the tests read those two members before and after a click.
class PreviewItemTest : public HostCardTest {
 protected:
  // The path is the third of the four texts, and the order has to match what the card reads. A
  // null owner is allowed and gives a card without a window.
  CPreviewItemUI* Local(const std::wstring& path, int index, IPreviewDialog* owner) {
    CByteStream record(1024);
    for (const std::wstring& text : {std::wstring(L"id"), std::wstring(L"slide"), path, std::wstring(L"{}")}) {
      record.WriteWString(text);
    }
    return m_window.AddFrom<CPreviewItemUI>([] { return new CPreviewItemUI; }, record, [&](CPreviewItemUI& card) {
      card.SetLocal(true);
      card.SetOwner(owner);
      card.SetIndex(index);
    });
  }
  CPreviewItemUI* Cloud(const std::wstring& address, int index) {
    CByteStream record(1024);
    record.WriteWString(address);
    return m_window.AddFrom<CPreviewItemUI>([] { return new CPreviewItemUI; }, record, [&](CPreviewItemUI& card) {
      card.SetOwner(&services);
      card.SetIndex(index);
    });
  }
  // Reads the picture from the child control named image, so the card must already be in the list.
  std::wstring Shown(CResourceItemUI* card) {
    return m_window.List()->GetManager()->FindSubControlByName(card, L"image")->GetBkImage().GetData();
  }
  static void Click(CResourceItemUI* card) {
    DuiLib::TNotifyUI notify;
    card->OnItemClick(notify);
  }
};

TEST_F(PreviewItemTest, ALocalCardClickedBecomesTheWindowsCurrentItemWithoutADownload) {
  const std::filesystem::path picture = Home() / "Slide_3.jpg";
  std::ofstream(picture, std::ios::binary) << PngOf(64, 36);
  CPreviewItemUI* card = Local(FromFsPath(picture), 2, &services);
  EXPECT_EQ(Shown(card), FromFsPath(picture));
  // Checked before the click, because a description sent on loading would otherwise pass for the
  // click's own.
  EXPECT_TRUE(services.descriptions.empty()) << "shown, not yet asked for";
  Click(card);
  EXPECT_EQ(services.currentIndex, 2);
  EXPECT_EQ(services.descriptions, (std::vector<std::wstring>{FromFsPath(picture)}));
  EXPECT_TRUE(m_server.Requests().empty());
  EXPECT_EQ(card->GetFixedWidth(), 120);

  // Its buttons, a drop and a card with no window touch nothing.
  DuiLib::TNotifyUI notify;
  card->OnToolbarButton(0, notify);
  card->OnToolbarButton(1, notify);
  card->OnDrop();
  // The ownerless card has index 5, so a stray report would turn the current index from 2 into 5
  // and add a second description.
  Click(Local(FromFsPath(picture), 5, nullptr));
  EXPECT_EQ(services.descriptions.size(), 1u);
  EXPECT_EQ(services.currentIndex, 2);
  EXPECT_TRUE(inserts.seen.empty());
  EXPECT_TRUE(services.previews.empty());
}

TEST_F(PreviewItemTest, ACloudCardShowsItsPictureAndTellsTheWindowOnlyAfterAClick) {
  m_store->Put("/c/page2.png", PngOf(32, 18));
  CPreviewItemUI* card = Cloud(L"${ref-path}/c/page2.png", 1);
  // Only once loading has ended does the empty descriptions list prove that loading alone reports
  // nothing.
  ASSERT_TRUE(PumpUntil([&] { return !card->IsLoadingThumbnail(); }));
  EXPECT_FALSE(Shown(card).empty());
  EXPECT_TRUE(services.descriptions.empty()) << "loaded without a click";
  const auto fetched = m_server.RequestsTo("/v0.1/download");
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0].Query("size"), "1200");

  Click(card);
  // The report may arrive after Click returns, so the test pumps until it is there and reads the
  // index afterwards.
  ASSERT_TRUE(PumpUntil([&] { return !services.descriptions.empty(); }));
  EXPECT_EQ(services.currentIndex, 1);
  // The description is the same path the card shows as its picture.
  EXPECT_EQ(services.descriptions[0], Shown(card));
}

TEST_F(PreviewItemTest, ACloudCardWhoseDownloadCannotStartKeepsNoLoadingRunning) {
  CPreviewItemUI* card = Cloud(L"", 0);
  EXPECT_FALSE(card->IsLoadingThumbnail());
  Click(card);
  EXPECT_FALSE(card->IsLoadingThumbnail());
  // One empty text is expected, which differs from an empty list: the window is told once, with
  // nothing to show.
  EXPECT_EQ(services.descriptions, (std::vector<std::wstring>{L""})) << "the window still hears of the failure";
}

}  // namespace
}  // namespace orva::test

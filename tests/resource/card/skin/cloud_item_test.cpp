// Old-family cloud cards built from the explorer's card skin in a real
// window: the selection frame and the document stamp of an insert download.
#include <gtest/gtest.h>

#include "app/services/document_stamp.h"
#include "net/download_result.h"
#include "tests/app/controls/controls_fixture.h"
#include "tests/resource/card/skin/card_list_window.h"
#include "tests/support/event_bus_frame.h"

namespace orva::test {
namespace {

// Checks how cards behave without any cloud, by sending them clicks and finished downloads
// directly. The list's tag holds the toolbar of the selected card, which is how a click on one
// card can take the frame off another. A card also keeps a stamp of the document, and a finished
// download counts only while that stamp still matches the current one.
class CloudItemTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_NE(m_window.Open(), nullptr);
  }
  void TearDown() override {
    DestroyWindow(m_window.GetHWND());
    ControlsTest::TearDown();
  }
  // Sends the click notice of the card's inner "item" control straight to the paint manager,
  // without moving a pointer.
  void Click(DuiLib::CControlUI* card) {
    m_window.GetPaintManager().SendNotify(m_window.GetPaintManager().FindSubControlByName(card, L"item"), L"click");
  }
  // Writes the inset as left, top, right, bottom: "2,0,2,2" for a framed toolbar and "0,0,0,0" for
  // a plain one.
  std::wstring Inset(CResourceItemUI* card) {
    RECT inset = static_cast<DuiLib::CContainerUI*>(card->Toolbar())->GetInset();
    return std::to_wstring(inset.left) + L"," + std::to_wstring(inset.top) + L"," + std::to_wstring(inset.right) +
           L"," + std::to_wstring(inset.bottom);
  }

  CEventBusFrame m_bus;
  CCardListWindow m_window;
};

TEST_F(CloudItemTest, TwoClicksLeaveOneFramedToolbarAndAGoneCardLeavesNoneInTheList) {
  CTestCloudCard* first = m_window.AddCard(L"a");
  CTestCloudCard* second = m_window.AddCard(L"b");
  Click(first);
  Click(second);
  EXPECT_EQ(Inset(first), L"0,0,0,0");
  EXPECT_EQ(Inset(second), L"2,0,2,2");
  EXPECT_EQ(m_window.List()->GetTag(), reinterpret_cast<UINT_PTR>(second->Toolbar()));
  // The tag is a bare pointer value, so it has to be zeroed with the card; otherwise the next
  // click would reach for a toolbar that is gone.
  m_window.List()->Remove(second);
  EXPECT_EQ(m_window.List()->GetTag(), 0u) << "the list forgets the toolbar of the card that went";
  Click(first);
  EXPECT_EQ(Inset(first), L"2,0,2,2");
}

TEST_F(CloudItemTest, AnInsertDownloadEndingAfterTheDocumentChangedIsDropped) {
  CTestCloudCard* card = m_window.AddCard(L"a");
  CDownloadResult done;
  done.path = L"/cache/a.mp4";
  card->SaveDocumentStamp();
  RenewDocumentStamp();
  card->OnDownloadCompleted(&done);
  EXPECT_TRUE(card->downloaded.empty());
  // Saving again takes the renewed stamp, so the very same result that was dropped above is now
  // accepted.
  card->SaveDocumentStamp();
  card->OnDownloadCompleted(&done);
  ASSERT_EQ(card->downloaded.size(), 1u);
  EXPECT_EQ(card->downloaded[0].second, L"/cache/a.mp4");
  CDownloadResult noFile;
  card->OnDownloadCompleted(&noFile);
  EXPECT_EQ(card->downloaded.size(), 1u) << "a download without a file is only told";
}

}  // namespace
}  // namespace orva::test

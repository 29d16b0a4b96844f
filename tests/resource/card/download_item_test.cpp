// The download manager's entry through its states, and the courseware page
// card that reports its end to the card of the whole courseware.
#include <gtest/gtest.h>

#include <memory>

#include "resource/card/card_factory.h"
#include "resource/card/download_item_ui.h"
#include "tests/app/controls/controls_fixture.h"
#include "tests/app/controls/program_window.h"
#include "tests/support/resource/recording_item_handler.h"

namespace orva::test {
namespace {

// A download entry in a real window is fed results and state records directly, with no transfer
// running. Its reactions are read in three places: which named parts are visible, which notices
// the window collected, and which button codes reached the recording handler. Removal is queued
// rather than done at once, so tests about it must call ServePending before they count notices.
class DownloadItemTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ItemHandlerFactorySlot::Install(&m_handlers);
    ASSERT_NE(m_window.Open(400, 300), nullptr);
  }
  void TearDown() override {
    DestroyWindow(m_window.GetHWND());
    ItemHandlerFactorySlot::Install(nullptr);
    ControlsTest::TearDown();
  }
  CDownloadItemUI* AddEntry() {
    // The components are nested from the inside out and each unique_ptr is moved into the next, so
    // the entry ends up owning the whole chain.
    auto* entry = new CDownloadItemUI(std::make_unique<CDownloadComponent>(
        std::make_unique<CProgressComponent>(std::make_unique<CDownloadToolBarComponent>(true))));
    entry->SetHandler(m_handlers.CreateHandler(L"CDownloadItemHandler"));
    Root()->Add(entry);
    return entry;
  }
  DuiLib::CContainerUI* Root() { return static_cast<DuiLib::CContainerUI*>(m_window.Find(L"root")); }
  bool Shows(CStyleItemUI* entry, const wchar_t* name) {
    DuiLib::CControlUI* part = FindCardControl(entry, name);
    // A missing part fails the test here, so a check that something is hidden cannot pass just
    // because its name is wrong.
    EXPECT_NE(part, nullptr) << name;
    return part != nullptr && part->IsVisible();
  }
  int Notices(const wchar_t* type) {
    // The window's list is not emptied between steps, so the counts add up over a whole test.
    return static_cast<int>(std::count_if(m_window.notices.begin(), m_window.notices.end(),
                                          [type](const DuiLib::TNotifyUI& n) { return n.sType == type; }));
  }
  std::vector<WPARAM> Buttons(CStyleItemUI* entry) {
    std::vector<WPARAM> codes;
    // The cast relies on the entry's handler coming from the recording factory, as AddEntry
    // arranges; with another handler it would give null.
    for (const auto& call : dynamic_cast<CRecordingItemHandler*>(entry->GetHandler())->calls) codes.push_back(call.code);
    return codes;
  }

  CRecordingHandlerFactory m_handlers;
  CProgramWindow m_window{L"<Window size=\"400,300\"><VerticalLayout name=\"root\"/></Window>"};
};

TEST_F(DownloadItemTest, ProgressFailurePauseAndResumeShowTheirLayoutsAndButtons) {
  CDownloadItemUI* entry = AddEntry();
  CDownloadResult progress;
  progress.progress = 0.999f;
  entry->OnResult(progress);
  EXPECT_TRUE(Shows(entry, L"pro_normal_layout"));
  EXPECT_EQ(FindCardControl(entry, L"pro_num")->GetText().Str(), L"99%");
  EXPECT_TRUE(Shows(entry, L"dm_item_download_pause"));
  // The fraction is still 0.999, so the change from 99% to the waiting text comes from the code
  // alone.
  progress.code = -1;
  entry->OnResult(progress);
  EXPECT_EQ(FindCardControl(entry, L"pro_num")->GetText().Str(), DuiLib::CLanguage::GetText(132001).Str());

  CDownloadResult failed;
  // Any non-zero code would do for a failure as far as this test goes; a default record, with its
  // code untouched, counts as success in the removal test below.
  failed.code = 7;
  entry->OnCompleted(failed);
  EXPECT_TRUE(Shows(entry, L"pro_error_layout"));
  EXPECT_TRUE(Shows(entry, L"dm_item_download_retry"));
  EXPECT_FALSE(Shows(entry, L"dm_item_download_pause"));

  // State 1 pauses and state 2 resumes; state 3, used further down, means stopped.
  entry->OnStateChanged(StateRecord(1));
  EXPECT_TRUE(Shows(entry, L"pro_pause_layout"));
  EXPECT_TRUE(Shows(entry, L"dm_item_download_start"));
  EXPECT_EQ(Notices(L"itempause"), 2) << "the failure, then the pause";
  entry->OnStateChanged(StateRecord(2));
  EXPECT_TRUE(Shows(entry, L"pro_pause_layout")) << "the paused layout stays until the next progress";
  EXPECT_TRUE(Shows(entry, L"dm_item_download_pause"));
  EXPECT_EQ(Notices(L"itemresume"), 1);
}

TEST_F(DownloadItemTest, StartAllAfterAFailureRetriesOnceThenStarts) {
  CDownloadItemUI* entry = AddEntry();
  CDownloadResult failed;
  failed.code = 7;
  entry->OnCompleted(failed);
  entry->ClickDefaultButton();
  entry->ClickDefaultButton();
  // The first click sends 10, the retry, and uses up the failure. The second sends 8, the start,
  // although no new result arrived in between.
  EXPECT_EQ(Buttons(entry), (std::vector<WPARAM>{10, 8}));
}

TEST_F(DownloadItemTest, AFinishedEntryAsksToBeRemovedOnceEvenWhenItIsAlsoReportedStopped) {
  CDownloadItemUI* entry = AddEntry();
  CDownloadResult done;
  entry->OnCompleted(done);
  // Completion and the stopped state each ask for removal, and the two must merge into one notice.
  entry->OnStateChanged(StateRecord(3));
  // The mark is set at once, before the queued notice is served, which is how a second request can
  // be recognised.
  EXPECT_TRUE(entry->IsRemoving());
  ServePending();
  EXPECT_EQ(Notices(L"itemremove"), 1);
}

TEST_F(DownloadItemTest, ARemovalStillQueuedWhenTheEntryGoesIsDropped) {
  CDownloadItemUI* entry = AddEntry();
  entry->OnStateChanged(StateRecord(3));
  // The entry has to go before the queue is served, and its pointer must not be used after this
  // line.
  Root()->Remove(entry);
  ServePending();
  EXPECT_EQ(Notices(L"itemremove"), 0);
}

}  // namespace
}  // namespace orva::test

// Pictures from the phone: a batch's announcements with the grace after its
// end on a stepped clock, pictures present or still missing at the batch's end
// in and out of a show, the picture dialogs' changes and drawing, and names
// that are not plain names in the received-files folder.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "core/thread/main_thread_queue.h"
#include "ppt/sink/ppt_event_handler.h"
#include "remote/files/recv_file_path.h"
#include "tests/remote/processor/phone_host_fixture.h"
#include "tests/remote/processor/tool_windows_double.h"

namespace orva::test {
namespace {

// Packet fields are 32-bit words, so a float travels as its bit pattern. The copy keeps that
// pattern, where a numeric conversion would turn 0.1f into 0.
uint32_t F(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return bits;
}

class ImageControlTest : public PhoneHostTest {
 protected:
  void SetUp() override {
    PhoneHostTest::SetUp();
    util::detail::MainThreadFuncQueue::Instance();
    PhoneImageControl::Install(images);
    // The lambda reads the member at each call, so a test moves time by adding to it and never
    // sleeps.
    processor.Images().SetClockSource([this] { return now; });
    presentation = Presentation(3);
  }
  void TearDown() override {
    images->Calls();
    PhoneImageControl::Install(nullptr);
    PhoneHostTest::TearDown();
  }
  // Sends a 2/5 packet whose first field picks the step: 6 begins a batch, 7 ends it, 8 cancels it
  // and 1 announces a picture.
  void Batch(std::initializer_list<phone::Field> fields) { Handle(phone::Packet(2, 5, fields)); }
  // The same four numbers each time, so a recorded 0.1,0.2,0.3,0.4 means the announced place was
  // kept and -1 means it was not.
  void Announce(const std::string& name) { Batch({1u, name, F(0.1f), F(0.2f), F(0.3f), F(0.4f)}); }
  // Puts a file where received files are looked up. Its content is no real picture: only its
  // presence matters, as the recording control just notes the calls.
  static void Arrive(const std::string& name) {
    std::ofstream(std::filesystem::path(GetRecvFilePath(Utf8ToWide(name)))) << "picture";
  }
  // The order matters: command 1 starts the show, and only then is there a show window for
  // NoteShow to record, which the event sink would do otherwise. Command 5 then goes to the slide.
  void PlayAt(int slide) {
    Command({1u, 1u});
    NoteShow(presentation);
    Command({5u, uint32_t(slide)});
  }
  // Clears the record after reading it, so each expectation lists only the calls since the last
  // one.
  std::vector<std::string> TakeCalls() {
    auto calls = images->Calls();
    images->calls.clear();
    return calls;
  }

  DWORD now = 100000;
  std::shared_ptr<CRecordingImageControl> images = std::make_shared<CRecordingImageControl>();
  PowerPoint::_Presentation presentation;
};

TEST_F(ImageControlTest, AnAnnouncementSoonAfterTheBatchKeepsItsPlaceAndALaterOneDoesNot) {
  Batch({6u, 1u, 0u, 0u});
  Batch({7u});
  EXPECT_EQ(processor.Images().PendingImages().size(), 0u);
  // The grace runs from the batch's end, not from the last announcement: a.png at 250 is within
  // it, while b.png, only 100 after a.png but 350 after the end, is not.
  now += 250;
  Announce("a.png");
  now += 100;
  Announce("b.png");
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"SetMode(11)", "OpenImage(a.png,0.1,0.2,0.3,0.4)",
                                                   "Parent(none)", "OpenImage(b.png,-1,-1,-1,-1)"}));
}

TEST_F(ImageControlTest, DuringAShowPresentPicturesOpenAndMissingOnesWaitForTheirDownload) {
  PlayAt(2);
  Arrive("here.png");
  // The third field is the batch's slide, here 2, which the pending entries carry later.
  Batch({6u, 1u, 2u, 0u});
  Announce("here.png");
  Announce("late.png");
  Announce("elsewhere.png");
  // Drops what the announcements recorded, so the next expectation shows the batch's end alone.
  TakeCalls();
  Batch({7u});
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Parent(show)", "BatchOpen(1)", "OpenImage(here.png,0.1,0.2,0.3,0.4)"}));
  const auto pending = processor.Images().PendingImages();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending.front().mode, kPendingInShow);
  EXPECT_EQ(pending.front().slide, 2);

  g_nLastSelectedSlideIndex = 2;
  Arrive("late.png");
  processor.OpenImageCtrlDlg(L"late.png");
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Parent(show)", "BatchOpen(1)", "OpenImage(late.png,0.1,0.2,0.3,0.4)"}));
  // The batch belongs to slide 2 and the show is now on 3, so the entry is used up without opening
  // anything.
  Command({5u, 3u});
  processor.OpenImageCtrlDlg(L"elsewhere.png");
  EXPECT_TRUE(TakeCalls().empty()) << "the show moved on from the batch's slide";
  EXPECT_TRUE(processor.Images().PendingImages().empty()) << "dropped all the same";
}

// With no show the same steps lead to an insert into the slide named by the batch, 3, instead of
// an opened picture dialog.
TEST_F(ImageControlTest, OutsideAShowPicturesAreInsertedIntoTheBatchSlide) {
  Arrive("here.png");
  Batch({6u, 1u, 3u, 0u});
  Announce("here.png");
  Announce("late.png");
  TakeCalls();
  Batch({7u});
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Insert(here.png@3)"}));
  ASSERT_EQ(processor.Images().PendingImages().size(), 1u);
  EXPECT_EQ(processor.Images().PendingImages().front().mode, kPendingOutsideShow);
  g_nLastSelectedSlideIndex = 3;
  processor.OpenImageCtrlDlg(L"late.png");
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Insert(late.png@3)"}));
}

TEST_F(ImageControlTest, ACancelledBatchIgnoresAnnouncementsUntilTheNextOne) {
  Batch({6u, 1u, 1u, 0u});
  Batch({8u});
  Announce("a.png");
  EXPECT_TRUE(processor.Images().PendingImages().empty());
  // The same name is accepted again once a new batch begins, so the cancel leaves no mark on the
  // name itself.
  Batch({6u, 2u, 1u, 0u});
  Announce("a.png");
  EXPECT_EQ(processor.Images().PendingImages().size(), 1u);
}

TEST_F(ImageControlTest, NamesOutsideTheReceivedFilesFolderAreDropped) {
  Batch({6u, 1u, 1u, 0u});
  // A parent folder with either separator, an absolute path and an empty name: none may become a
  // pending entry.
  for (const char* name : {"../secret.png", "..\\secret.png", "/etc/passwd", ""}) Announce(name);
  EXPECT_TRUE(processor.Images().PendingImages().empty());
  g_nLastSelectedSlideIndex = 1;
  processor.OpenImageCtrlDlg(L"../a.png");
  // No insert and no opening follows the bad name, even when it is handed over directly as a
  // finished download.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"SetMode(11)"}));
}

TEST_F(ImageControlTest, DialogChangesAndDrawingArePostedInAShow) {
  Handle(phone::Packet(2, 13, {1u, std::string("p1"), F(1), F(2)}));
  EXPECT_TRUE(TakeCalls().empty()) << "no show";
  PlayAt(1);
  // The first field picks the change. 3 and 5 reach the dialog between PhoneChange(1) and
  // PhoneChange(0), while 9 leaves no call at all.
  Handle(phone::Packet(2, 13, {3u, std::string("p1"), F(1), F(2), F(3), F(4)}));
  Handle(phone::Packet(2, 13, {5u, std::string("p1")}));
  Handle(phone::Packet(2, 13, {9u, std::string("p1")}));
  Handle(phone::Packet(2, 14, {3u, std::string("abcd"), F(0.25f), F(0.5f), F(0.75f), F(1)}));
  // Coordinates are taken in pairs: four words give two points, but these three give one, and the
  // last word is left out.
  Handle(phone::Packet(2, 14, {3u, std::string("abcd"), F(0.25f), F(0.5f), 9u}));  // a stray word
  Handle(phone::Packet(2, 14, {1u, std::string("abcd")}));
  Handle(phone::Packet(2, 14, {5u, std::string("abcd"), 1u, 2u}));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                             "PhoneChange(1)", "Image3(p1,1,2,3,4)", "PhoneChange(0)", "PhoneChange(1)",
                             "Image5(p1)", "PhoneChange(0)", "Brush303(abcd,0.25,0.5,0.75,1)",
                             "Brush303(abcd,0.25,0.5)", "Brush301(abcd)", "Brush305(abcd,8 bytes)"}));
}

// The first word is overwritten to claim 65536 bytes while the packet carries one point. The count
// of points must come from the size handed over with the packet, so one pair is drawn.
TEST_F(ImageControlTest, DrawnPointsNeverPassTheBytesReceived) {
  auto packet = phone::Packet(2, 14, {3u, std::string("abcd"), F(0.25f), F(0.5f)});
  const uint32_t claimed = 64 * 1024;
  std::memcpy(packet.data(), &claimed, 4);
  Handle(packet);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Brush303(abcd,0.25,0.5)"}));
}

}  // namespace
}  // namespace orva::test

// The presentation-information sender against a scripted presentation whose
// slide images the test writes itself, and phones on a recording transport:
// which slides a pass exports, what each phone learns about the images it
// holds after a change, and the packets whose sizes the sender works out.
#include "remote/info/ppt_info_sender.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "core/text/program_paths.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_controller.h"
#include "remote/processor/phone_neighbours.h"
#include "remote/files/recv_file_path.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/remote/packet/packet_test_support.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/support/program_folder.h"

namespace {

using phone::Eventually;

// A presentation of slides whose images are their texts; exports are recorded as runs.
class CScriptedPresentation : public CPPTController {
 public:
  void SetSlides(std::vector<std::string> images) {
    std::lock_guard lock(m_lock);
    m_images = std::move(images);
  }
  void SetName(std::wstring name) {
    std::lock_guard lock(m_lock);
    m_name = std::move(name);
  }
  std::vector<std::pair<int, int>> Runs() {
    std::lock_guard lock(m_lock);
    return m_runs;
  }
  void ClearRuns() {
    std::lock_guard lock(m_lock);
    m_runs.clear();
  }
  // The lock is needed because a pass can ask for slides while the test changes them from its own
  // thread.
  int GetSlideCount() override {
    std::lock_guard lock(m_lock);
    return int(m_images.size());
  }
  std::wstring GetPresentationName(std::wstring& name) override {
    std::lock_guard lock(m_lock);
    // Fills the caller's string and returns the same text, so both ways of reading the name agree.
    return name = m_name;
  }
  int ExportToImages(const wchar_t* folder, const wchar_t* extension, int first, int last, int, int,
                     const std::atomic<bool>*) override {
    std::lock_guard lock(m_lock);
    // Records the run as it was asked for, before the loop below cuts it to the slides there are.
    // A request past the last slide would thus show up in Runs.
    m_runs.push_back({first, last});
    std::filesystem::create_directories(ToFsPath(folder));
    for (int slide = first; slide <= last && slide <= int(m_images.size()); ++slide) {
      const std::wstring file = std::wstring(folder) + L"/Slide_" + std::to_wstring(slide) + L"." + extension;
      // Slides count from 1 and the list from 0. The file holds just the slide's text, so equal
      // texts give equal images, which lets a test move an image to another slide.
      std::ofstream(ToFsPath(file), std::ios::binary) << m_images[size_t(slide - 1)];
    }
    return 1;
  }
  int IsPresentationModified(bool, int) override { return 0; }
  int SetPresentationWindowState(bool state) override {
    windowStates.push_back(state);
    return 0;
  }

  std::vector<bool> windowStates;  // the sync's own thread only

 private:
  std::mutex m_lock;
  std::vector<std::string> m_images;
  std::wstring m_name = L"lesson.pptx";
  std::vector<std::pair<int, int>> m_runs;
};

// Does not own the controller: it points at the fixture's presentation and must be uninstalled
// before that goes.
struct SScriptedHost : IPhonePresentationHost {
  CPPTController* controller = nullptr;
  CPPTController* Controller() override { return controller; }
  bool SyncPPTInfo(bool) override { return true; }
};

class PPTInfoSenderTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // A global that outlives each test; reset here so that a document flagged by an earlier test
    // does not set a window state in this one.
    g_bOfficeDocumentCreated = false;
    host->controller = &presentation;
    PhonePresentationHost::Install(host);
    CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
    // Phone 7 is on socket 11 and phone 8 on socket 12. The tests name phones by id in the
    // registry and by socket when reading packets.
    ASSERT_TRUE(registry->Register(11, 7, kConnectionKindLan, L"Ann"));
    ASSERT_TRUE(registry->Register(12, 8, kConnectionKindLan, L"Bo"));
  }
  void TearDown() override {
    // The sender stops first, while the phones, the host and the presentation it may be using are
    // still there.
    sender.Stop();
    CMobileUserRegistry::GetInstance()->Unregister(7);
    CMobileUserRegistry::GetInstance()->Unregister(8);
    PhonePresentationHost::Install(nullptr);
    ProgramFolderTest::TearDown();
  }
  void Pass() {
    // Read before the request, or a quick pass could be finished already and the wait would look
    // for one more. The sender must have been started. A failed ASSERT here leaves only this
    // helper, not the calling test.
    const uint64_t before = sender.CompletedPasses();
    sender.RequestSync();
    ASSERT_TRUE(Eventually([&] { return sender.CompletedPasses() > before; }));
  }
  // The 3/9 packets a phone was sent after `from` packets, as {sub, words after it}.
  std::vector<std::vector<uint32_t>> Updates(PhoneSocket socket, size_t from = 0) {
    std::vector<std::vector<uint32_t>> updates;
    const auto sent = transport.SentTo(socket);
    for (size_t i = from; i < sent.size(); ++i) {
      if (phone::Word(sent[i], 1) != 3 || phone::Word(sent[i], 2) != 9) continue;
      std::vector<uint32_t> words;
      // Word 3, at byte 12, is the first after the header, so each list begins with the sub-type.
      for (size_t w = 3; w * 4 < sent[i].size(); ++w) words.push_back(phone::Word(sent[i], w));
      updates.push_back(words);
    }
    return updates;
  }

  CRecordingTransport transport{kConnectionKindLan};
  CScriptedPresentation presentation;
  std::shared_ptr<SScriptedHost> host = std::make_shared<SScriptedHost>();
  // Declared last and so destroyed first, before the transport, presentation and host it works
  // with.
  CPPTInfoSender sender;
};

TEST_F(PPTInfoSenderTest, APassExportsTheHeldSlidesAndTheFirstFiveInRuns) {
  presentation.SetSlides(std::vector<std::string>(12, "x"));
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  // The held slides 2, 3, 7 and 9 joined with the first five give 1 to 5, 7 and 9. Neighbours
  // merge into one run, and 2 and 3 are not exported a second time.
  for (int slide : {2, 3, 7}) registry->AddRequestedSlide(7, slide);
  registry->AddRequestedSlide(8, 9);
  ASSERT_TRUE(sender.Start());
  Pass();
  EXPECT_EQ(presentation.Runs(), (std::vector<std::pair<int, int>>{{1, 5}, {7, 7}, {9, 9}}));

  // With nothing held and three slides left, the first five shrink to the single run 1 to 3.
  registry->ClearRequestedSlides(7);
  registry->ClearRequestedSlides(8);
  presentation.SetSlides(std::vector<std::string>(3, "x"));
  presentation.ClearRuns();
  Pass();
  EXPECT_EQ(presentation.Runs(), (std::vector<std::pair<int, int>>{{1, 3}}));
  EXPECT_TRUE(Updates(11).size() > 0) << "phone 7 held images in the first pass";
  // Phone 8 did hold slide 9 in the first pass, so only packets after this point count for the
  // claim that it hears nothing.
  const size_t before = transport.SentTo(12).size();
  Pass();
  EXPECT_TRUE(Updates(12, before).empty()) << "a phone that holds no image hears nothing";
}

TEST_F(PPTInfoSenderTest, APhoneLearnsWhichOfItsImagesMovedAfterASlideWasInserted) {
  presentation.SetSlides({"A", "B", "C", "D", "E"});
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  registry->AddRequestedSlide(7, 2);
  registry->AddRequestedSlide(7, 3);
  ASSERT_TRUE(sender.Start());
  Pass();
  const size_t before = transport.SentTo(11).size();
  presentation.SetSlides({"A", "N", "B", "C", "D", "E"});
  Pass();
  // {1} opens the update, {2, 6} gives the new slide count and {4} closes it. Between them is one
  // entry for each held slide: slide 2 now shows N, which is new, hence 0; slide 3 shows B, which
  // was slide 2. C moved to slide 4, but the phone does not hold that number and is not told.
  EXPECT_EQ(Updates(11, before),
            (std::vector<std::vector<uint32_t>>{{1}, {2, 6}, {3, 2, 0}, {3, 3, 2}, {4}}));
}

TEST_F(PPTInfoSenderTest, AnOldSlideNumberPastTheNewCountIsANewImage) {
  presentation.SetSlides({"A", "B", "C", "D", "E", "F", "G"});
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  registry->AddRequestedSlide(7, 1);
  // Slide 7 lies past the first five, so it is exported in the first pass only because phone 8
  // holds it. Without this line G's old image would be unknown, and the 0 below would not show the
  // effect of the slide count.
  registry->AddRequestedSlide(8, 7);
  ASSERT_TRUE(sender.Start());
  Pass();
  const size_t before = transport.SentTo(11).size();
  presentation.SetSlides({"G", "B"});
  Pass();
  EXPECT_EQ(Updates(11, before), (std::vector<std::vector<uint32_t>>{{1}, {2, 2}, {3, 1, 0}, {4}}))
      << "slide 1 shows what slide 7 showed, but 7 is past the 2 slides";
}

TEST_F(PPTInfoSenderTest, ALongNameIsHalvedInTheSlideFolderButSentWhole) {
  const std::wstring name(151, L'n');
  presentation.SetName(name);
  presentation.SetSlides({"A"});
  ASSERT_TRUE(sender.Start());
  Pass();
  // 151 / 2 rounds down to 75, so the folder carries the first 75 characters of the name.
  EXPECT_TRUE(std::filesystem::exists(ToFsPath(ProgramPath(L"Cache\\PPTSlides", name.substr(0, 75))) / "Slide_1.png"));
  ASSERT_TRUE(sender.SendBasicInfo(7));
  const auto sent = transport.SentTo(11);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(phone::Word(sent.back(), 2), 1u);
  // 16 bytes before the name, 151 for its one-byte letters and one more after it: the name is sent
  // uncut although the folder's is halved.
  EXPECT_EQ(sent.back().size(), 16u + 151u + 1u);
}

TEST_F(PPTInfoSenderTest, ANameThatClimbsOutStaysInsideTheSlideFolder) {
  // Taken as it is, the name ".." below Cache\PPTSlides would mean Cache itself, and clearing that
  // folder would take "keep" along. The folder must exist before the pass to show this.
  std::filesystem::create_directories(Home() / "Cache" / "keep");
  presentation.SetName(L"..");
  presentation.SetSlides({"A"});
  ASSERT_TRUE(sender.Start());
  Pass();
  EXPECT_TRUE(std::filesystem::exists(Home() / "Cache" / "keep")) << "the pass deletes only its own folder";
  // Steps upward with either slash, a rooted path and a drive prefix: each must come out as a
  // plain file name, whatever separator the platform uses.
  for (const wchar_t* climbing : {L"../x", L"..", L"a\\..\\..\\b", L"/etc", L"C:x"}) {
    EXPECT_TRUE(IsPlainFileName(SlideFolderName(climbing))) << SlideFolderName(climbing);
  }
}

TEST_F(PPTInfoSenderTest, NotesOver8192BytesAreCutBeforeAWholeCharacter) {
  std::wstring notes;
  for (int i = 0; i < 3000; ++i) notes += L"中";  // 9000 UTF-8 bytes
  ASSERT_TRUE(sender.SendSlideNotesToAllUsers(3, notes));
  const auto sent = transport.SentTo(11);
  ASSERT_FALSE(sent.empty());
  const auto& packet = sent.back();
  EXPECT_EQ(phone::Word(packet, 2), 14u);
  EXPECT_LE(packet.size(), 8192u);
  // 17 bytes are not text: the 12-byte header, one word and one closing byte. At three bytes a
  // character, the longest whole text within 8173 bytes is 8172 bytes, or 2724 characters.
  const size_t textBytes = packet.size() - 17;
  EXPECT_LE(textBytes, 8173u);
  EXPECT_EQ(textBytes % 3, 0u) << "no character is cut in two";
  // E4 B8 are the first two bytes of a three-byte character and must go; with AD the character is
  // complete and stays.
  EXPECT_EQ(TrimIncompleteUtf8Tail("ab\xE4\xB8"), "ab");
  EXPECT_EQ(TrimIncompleteUtf8Tail("ab\xE4\xB8\xAD"), "ab\xE4\xB8\xAD");
}

TEST_F(PPTInfoSenderTest, TheShowImageFitsTheSlideIntoTheMonitor) {
  g_nPlaySlideWidth = 960;
  g_nPlaySlideHeight = 720;
  ASSERT_TRUE(sender.SendShowImageSize(kNoPhoneSocket));
  const auto sent = transport.SentTo(12);
  ASSERT_FALSE(sent.empty());
  // Six little-endian words: length 24, major 3, minor 22, width 0x05A0 = 1440, height 0x0438 =
  // 1080 and 1. Both sides of 960 x 720 grow by 1.5, so the 4:3 shape is kept.
  EXPECT_EQ(Hex(sent.back()), Hex(std::vector<uint8_t>{0x18, 0, 0, 0, 3, 0, 0, 0, 22, 0, 0, 0, 0xA0, 0x05, 0, 0,
                                                       0x38, 0x04, 0, 0, 1, 0, 0, 0}));
}

}  // namespace

namespace {

TEST_F(PPTInfoSenderTest, AThumbnailSyncMakesEveryConnectedPhoneForgetItsImages) {
  presentation.SetSlides({"A", "B"});
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  registry->AddRequestedSlide(7, 1);
  registry->AddRequestedSlide(8, 2);
  // Called without Start: the sync does its work before it returns, so the registry and the
  // packets can be checked right away.
  sender.SyncSlideThumbnails(true);
  EXPECT_TRUE(registry->Find(7)->requestedSlides.empty());
  EXPECT_TRUE(registry->Find(8)->requestedSlides.empty()) << "not only the first phone";
  const auto sent = transport.SentTo(12);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(phone::Word(sent[0], 2), 1u) << "basic info first";
  EXPECT_EQ(phone::Word(sent[1], 2), 10u) << "then the selected slide";
}

TEST_F(PPTInfoSenderTest, ASyncAfterTheOfficeMadeADocumentSetsItsWindowStateOnce) {
  presentation.SetSlides({"A"});
  sender.SyncSlideThumbnails(true);
  EXPECT_TRUE(presentation.windowStates.empty()) << "no new document yet";
  // The first sync after this sets the window state and clears the flag, so the second finds
  // nothing to do. That is why two calls leave a single entry in windowStates.
  g_bOfficeDocumentCreated = true;
  sender.SyncSlideThumbnails(true);
  sender.SyncSlideThumbnails(true);
  EXPECT_EQ(presentation.windowStates, std::vector<bool>{true});
  EXPECT_FALSE(g_bOfficeDocumentCreated);
}

}  // namespace

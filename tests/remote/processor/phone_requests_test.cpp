// A phone's logon catch-up and its requests, over the LAN server on loopback
// with test phones, the in-memory host and a recording file transfer: the
// order of the catch-up for a first and a second phone, who may rename, change
// roles and hand an account over, and the files and checks phones ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "core/files/profile_file.h"
#include "core/hash/crc32.h"
#include "core/identity/machine_identity.h"
#include "platform/win/screen.h"
#include "core/text/program_paths.h"
#include "remote/link/heartbeat_manager.h"
#include "remote/processor/phone_file_receiver.h"
#include "remote/processor/phone_file_sender.h"
#include "tests/remote/processor/phone_host_fixture.h"

namespace {

using phone::CPhoneUser;
using phone::Packet;
using phone::SReceived;
using orva::test::TextAt;

// One SendFile call with its arguments in their order. The defaulted comparison lets a test
// compare a whole call at once.
struct SFileSend {
  int connectionKind;
  std::wstring path;
  uint32_t uid;
  int fileType;
  int fileId;
  bool queued;
  bool operator==(const SFileSend&) const = default;
};

// Requests are handled on the link's side while the test reads the list, so both ends take the
// lock and Sends() hands out a copy. SendFile always answers true, so the caller takes the file as
// accepted.
struct SRecordingFileSender : IPhoneFileSender {
  bool SendFile(int kind, const std::wstring& path, uint32_t uid, int type, int id, bool queued) override {
    std::lock_guard lock(m_lock);
    sends.push_back({kind, path, uid, type, id, queued});
    return true;
  }
  std::vector<SFileSend> Sends() {
    std::lock_guard lock(m_lock);
    return sends;
  }

 private:
  std::mutex m_lock;
  std::vector<SFileSend> sends;
};

// It accepts whatever reaches it and keeps the path of each start, so `started` lists exactly the
// receives the request handler let through.
struct SRecordingReceiver : IPhoneFileReceiver {
  std::vector<std::wstring> started;
  bool StartReceive(uint32_t, const std::wstring& path, uint32_t, uint32_t) override {
    started.push_back(path);
    return true;
  }
  bool WriteData(uint32_t, uint32_t, const uint8_t*, size_t) override { return true; }
  bool FinishReceive(uint32_t, uint32_t) override { return true; }
  void CancelTransfer(uint32_t, uint32_t) override {}
  void ReleasePhone(uint32_t) override {}
};

// An account that exists with no teacher logged in, the state in which a phone can be asked to
// hand its own over. requestTime stays 0 until the link sets it, so any other value proves the
// request was made.
struct STestAccount : IPhoneAccount {
  std::atomic<int64_t> requestTime{0};
  bool Exists() override { return true; }
  bool IsTeacherLoggedIn() override { return false; }
  void SetPhoneLoginRequestTime(int64_t seconds) override { requestTime = seconds; }
};

// Reduces received packets to their major and minor numbers in order of arrival, so a whole
// catch-up can be compared as one list.
std::vector<std::pair<uint32_t, uint32_t>> Types(const std::vector<SReceived>& received) {
  std::vector<std::pair<uint32_t, uint32_t>> types;
  for (const SReceived& packet : received) types.push_back({packet.Major(), packet.Minor()});
  return types;
}

// Here the tests work against the in-memory host and a complete link, and the file transfer is
// swapped for the two recorders so that no file travels.
class PhoneRequestsTest : public orva::test::PresentationHostTest {
 protected:
  void SetUp() override {
    PresentationHostTest::SetUp();
    // The account is in place before the link starts, so even the first logon finds it.
    PhoneAccount::Install(account);
    orva::test::SLoopbackLink started = orva::test::StartLoopbackLink();
    link = std::move(started.link);
    code = started.code;
    // In place of the program's file transfer, which the link installed.
    SetPhoneFileSender(&files);
    SetPhoneFileReceiver(&receiver);
  }
  void TearDown() override {
    // The link is stopped before the account is taken away, so no phone request is left to look
    // for it.
    link->Stop();
    PhoneAccount::Install(nullptr);
    PresentationHostTest::TearDown();
  }
  // Connected and logged on; returns once the catch-up ended with `last`.
  std::unique_ptr<CPhoneUser> LoggedOn(uint32_t uid, const std::string& name, std::pair<uint32_t, uint32_t> last,
                                       uint32_t phoneLogin = 0) {
    // `last` must name the packet that ends the catch-up in the given situation. With a
    // presentation open that is 3/24; without one it is 3/26 for the first phone and 1/3 for a
    // second. Naming an earlier packet would let the test read an unfinished list.
    auto phone = std::make_unique<CPhoneUser>(CPhoneUser::SIdentity{uid, name});
    EXPECT_TRUE(phone->Connect(link->Lan().Port()));
    EXPECT_TRUE(phone->Logon(code, phoneLogin));
    EXPECT_TRUE(phone->WaitForPacket(last.first, last.second));
    return phone;
  }
  // Everything the phone sent before has been handled once this check is answered.
  static SReceived Check(CPhoneUser& phone, uint32_t crc, const std::string& name) {
    // Earlier checks leave their own 6/6 behind, so the wait is for one more than before. Many
    // tests send a check for the file \"probe\" with CRC 0 purely for this wait and ignore the
    // answer.
    const size_t before = phone.CountPackets(6, 6);
    EXPECT_TRUE(phone.Send(Packet(6, 5, {crc, name})));
    EXPECT_TRUE(phone.WaitFor([&](const std::vector<SReceived>&) { return phone.CountPackets(6, 6) > before; }));
    SReceived answer;
    // The loop runs to the end, so the newest 6/6 is returned. If none came, the result is a
    // default SReceived.
    for (const SReceived& packet : phone.Received()) {
      if (packet.Major() == 6 && packet.Minor() == 6) answer = packet;
    }
    return answer;
  }
  PowerPoint::_Presentation SavedPresentation(int slides) {
    PowerPoint::_Presentation presentation = Presentation(slides);
    // Saving gives the presentation a path and file name, which a later request for the file
    // needs. PutSaved then marks it as having no unsaved changes.
    presentation.SaveAs((Home() / "lesson.pptx").wstring());
    presentation.PutSaved(msoTrue);
    return presentation;
  }

  SRecordingFileSender files;
  SRecordingReceiver receiver;
  std::shared_ptr<STestAccount> account = std::make_shared<STestAccount>();
  std::unique_ptr<CPhoneLinkService> link;
  std::string code;
};

TEST_F(PhoneRequestsTest, AFirstAndASecondPhoneCatchUpInOrder) {
  // The presentation is open and slide 2 selected before any phone connects, so both belong to the
  // catch-up and not to a later notice.
  SavedPresentation(3);
  g_nLastSelectedSlideIndex = 2;
  auto ann = LoggedOn(7, "Ann", {3, 24});
  // The list is compared whole: a missing, doubled or misplaced packet fails it. It is complete
  // because LoggedOn waited for 3/24, the last one.
  EXPECT_EQ(Types(ann->Received()), (std::vector<std::pair<uint32_t, uint32_t>>{
                                        {1, 1}, {7, 3}, {3, 3}, {3, 1}, {3, 26}, {3, 10}, {3, 20}, {3, 24}}));
  const auto annReceived = ann->Received();
  EXPECT_EQ(annReceived[0].Word(4), 30u) << "the first phone is primary";
  EXPECT_EQ(annReceived[3].Word(3), 3u) << "three slides";
  EXPECT_EQ(annReceived[5].Word(3), 2u) << "the selected slide";

  // Bo logs on with phoneLogin 1. Compared with Ann he also gets 1/10 and 1/3, placed between the
  // selected slide in 3/10 and 3/20.
  auto bo = LoggedOn(9, "Bo", {3, 24}, 1);
  const auto received = bo->Received();
  EXPECT_EQ(Types(received), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1},
                                                                        {7, 3},
                                                                        {3, 3},
                                                                        {3, 1},
                                                                        {3, 26},
                                                                        {3, 10},
                                                                        {1, 10},
                                                                        {1, 3},
                                                                        {3, 20},
                                                                        {3, 24}}));
  EXPECT_EQ(received[0].Word(4), 6u);
  // This 1/3 tells Bo who is here already: uid 7 with role 30, which is Ann as primary phone.
  EXPECT_EQ(received[7].Word(3), 7u);
  EXPECT_EQ(received[7].Word(4), 30u);
  EXPECT_NE(account->requestTime.load(), 0) << "the account hand-over was asked for and its time kept";
  // In 3/3 the name starts at byte 20, after 12 bytes of header and two words for screen width and
  // height.
  EXPECT_EQ(TextAt(received[2].packet, 20), WideToUtf8(GetComputerNameString())) << "no classroom name is set";
}

TEST_F(PhoneRequestsTest, TheScreenPacketCarriesTheClassroomNameOfTheSettings) {
  // Written before the logon, because the screen packet goes out as part of the catch-up.
  ASSERT_TRUE(CProfileFile(ProgramPath(L"Setting\\Config.ini")).WriteString(L"config", L"ClassName", L"Room 5"));
  auto ann = LoggedOn(7, "Ann", {3, 26});
  SReceived screen;
  ASSERT_TRUE(ann->WaitForPacket(3, 3, &screen));
  EXPECT_EQ(screen.Word(3), uint32_t(GetSystemMetrics(SM_CXSCREEN)));
  EXPECT_EQ(screen.Word(4), uint32_t(GetSystemMetrics(SM_CYSCREEN)));
  EXPECT_EQ(TextAt(screen.packet, 20), "Room 5");
}

TEST_F(PhoneRequestsTest, OnlyAPhoneItselfRenamesAndOnlyThePrimaryPhoneChangesRoles) {
  auto ann = LoggedOn(7, "Ann", {3, 26});
  auto bo = LoggedOn(9, "Bo", {1, 3});
  // Bo tries to rename Ann and then to make himself primary with role 30. Neither may change the
  // registry, and Ann must not hear of a role change.
  ASSERT_TRUE(bo->Send(Packet(1, 5, {7u, "Eve"})));
  ASSERT_TRUE(bo->Send(Packet(1, 7, {9u, 30u})));
  // The check is answered after the two requests before it, so the registry can be read at once
  // without polling.
  Check(*bo, 0, "probe");
  EXPECT_EQ(CMobileUserRegistry::GetInstance()->Find(7)->userName, L"Ann");
  EXPECT_EQ(CMobileUserRegistry::GetInstance()->Find(9)->role, 6);
  EXPECT_EQ(ann->CountPackets(1, 7), 0u);

  ASSERT_TRUE(bo->Send(Packet(1, 5, {9u, "Bob"})));
  Check(*bo, 0, "probe");
  EXPECT_EQ(CMobileUserRegistry::GetInstance()->Find(9)->userName, L"Bob");
  SReceived renamed;
  ASSERT_TRUE(ann->WaitForPacket(1, 3, &renamed));
  // The catch-up's 1/3 has a role in word 4; here the name begins at that place, byte 16, right
  // after the uid.
  EXPECT_EQ(renamed.Word(3), 9u);
  EXPECT_EQ(TextAt(renamed.packet, 16), "Bob") << "the rename's 1/3 is uid and name";

  // The same request that Bo was refused is carried out when it comes from Ann, and Bo is told by
  // a 1/7.
  ASSERT_TRUE(ann->Send(Packet(1, 7, {9u, 5u})));
  SReceived echo;
  ASSERT_TRUE(bo->WaitForPacket(1, 7, &echo));
  // Three header words, the uid and the role make 5 words, so the length word reads 20.
  EXPECT_EQ(echo.Word(0), 20u);
  EXPECT_EQ(echo.Word(4), 5u);
  EXPECT_EQ(CMobileUserRegistry::GetInstance()->Find(9)->role, 5);
}

TEST_F(PhoneRequestsTest, AnAccountHandOverComesFromThePrimaryPhoneAndItsTokensAreNeverLogged) {
  auto ann = LoggedOn(7, "Ann", {3, 26});
  auto bo = LoggedOn(9, "Bo", {1, 3});
  const auto handOver = Packet(1, 11, {"teacher", 42u, "MAC-KEY-SECRET", "ACCESS-TOKEN-SECRET", "Real", "f", "x",
                                       "School", "1234567890123"});
  // The same packet comes from the secondary and then the primary phone, so the search below
  // covers both the refused and the accepted path.
  ASSERT_TRUE(bo->Send(handOver));
  ASSERT_TRUE(ann->Send(handOver));
  // Each phone has its own connection, so each needs its own check before the files are read.
  Check(*ann, 0, "probe");
  Check(*bo, 0, "probe");
  // The search covers every regular file below the home folder, not just logs, so a token written
  // to a settings or cache file would be found as well.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Home())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(content.find("ACCESS-TOKEN-SECRET"), std::string::npos) << entry.path();
    EXPECT_EQ(content.find("MAC-KEY-SECRET"), std::string::npos) << entry.path();
  }
}

TEST_F(PhoneRequestsTest, FilesAreSentAsAskedAndChecksAnswerForPlainNamesOnly) {
  auto ann = LoggedOn(7, "Ann", {3, 26});
  // No presentation is open yet, so the request for its file is answered with a 2/8 and nothing
  // reaches the file sender.
  ASSERT_TRUE(ann->Send(Packet(4, 2)));
  SReceived refusal;
  ASSERT_TRUE(ann->WaitForPacket(2, 8, &refusal));
  EXPECT_EQ(refusal.Word(3), 2u);
  EXPECT_EQ(refusal.Word(4), 0u);

  SavedPresentation(3);
  ASSERT_TRUE(ann->Send(Packet(4, 1)));
  ASSERT_TRUE(ann->Send(Packet(4, 2)));
  ASSERT_TRUE(ann->Send(Packet(5, 1, {3u, 0u, 2u, 2u})));
  // All three requests are handled by the time this is answered, so the recorded calls are
  // complete and stand in the order they were sent.
  Check(*ann, 0, "probe");
  const auto sends = files.Sends();
  ASSERT_EQ(sends.size(), 3u);
  // Read in the order of SFileSend: connection kind 1, the path, uid 7, file type 3, file id 0,
  // queued.
  EXPECT_EQ(sends[0], (SFileSend{1, ProgramPath(L"bin\\Pavlet.apk"), 7, 3, 0, true}));
  EXPECT_EQ(sends[1].fileType, 5);
  EXPECT_EQ(std::filesystem::path(ToFsPath(sends[1].path)).filename(), "lesson.pptx");
  EXPECT_EQ(sends[2].fileType, 2);
  EXPECT_EQ(sends[2].fileId, 2);
  EXPECT_TRUE(std::filesystem::exists(ToFsPath(sends[2].path))) << "the slide was exported for the request";
  // The registry remembers which slides the phone has asked for, here slide 2.
  EXPECT_EQ(CMobileUserRegistry::GetInstance()->Find(7)->requestedSlides, (std::set<int>{2}));

  std::filesystem::create_directories(Home() / "Cache" / "RecvFiles");
  std::ofstream(Home() / "Cache" / "RecvFiles" / "a.png") << "picture";
  // The file outside the folder has the same content as a.png and so the same CRC. An answer of 0
  // for it can then come only from its name and not from a differing sum.
  std::ofstream(Home() / "secret.txt") << "picture";
  const uint32_t crc = GetFileCrc32(ProgramPath(L"Cache\\RecvFiles", L"a.png"));
  EXPECT_EQ(Check(*ann, crc, "a.png").Word(3), 1u);
  EXPECT_EQ(Check(*ann, crc + 1, "a.png").Word(3), 0u) << "another CRC";
  // From Cache/RecvFiles, two steps up lead to secret.txt, which does exist. Both kinds of slash
  // are tried, since either could lead out of the folder.
  EXPECT_EQ(Check(*ann, crc, "..\\..\\secret.txt").Word(3), 0u);
  EXPECT_EQ(Check(*ann, crc, "../../secret.txt").Word(3), 0u);

  // The two requests differ in their id and name; the first must start no receive, so `started`
  // holds just good.bin under the receive folder.
  ASSERT_TRUE(ann->Send(Packet(6, 1, {10u, 1u, 0u, "..\\evil.bin"})));
  ASSERT_TRUE(ann->Send(Packet(6, 1, {10u, 2u, 0u, "good.bin"})));
  Check(*ann, 0, "probe");
  EXPECT_EQ(receiver.started, (std::vector<std::wstring>{ProgramPath(L"Cache\\RecvFiles", L"good.bin")}));
}

}  // namespace

// What the phones hear of the interactive classroom: 3/17 packets byte for
// byte, to one phone or to all, the random result with its photos and the
// three 6/7 notices by connection kind, and the student list's answers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "remote/interact/mobile_interact_class.h"
#include "remote/processor/phone_file_sender.h"
#include "remote/users/mobile_oper_state.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/remote/interact/recording_kyr_player.h"
#include "tests/remote/packet/packet_test_support.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

struct SRecordingFileSender : IPhoneFileSender {
  std::vector<std::pair<uint32_t, std::wstring>> sends;  // uid, path
  bool SendFile(int, const std::wstring& path, uint32_t uid, int fileType, int, bool) override {
    EXPECT_EQ(fileType, 6);
    sends.emplace_back(uid, path);
    return true;
  }
};

std::string Words(std::initializer_list<int32_t> words) {
  std::vector<uint8_t> bytes(words.size() * 4);
  std::memcpy(bytes.data(), std::data(words), bytes.size());
  return Hex(bytes);
}

// 3/17/tool with the payload words, as the phone reads it.
std::string Packet(int32_t tool, std::initializer_list<int32_t> payload) {
  const auto size = int32_t(16 + payload.size() * 4);
  return Words({size, 3, 17, tool}) + " " + Words(payload);
}

class InteractPushTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR "language", L"en_US"));
    CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
    ASSERT_TRUE(registry->Register(51, kLan, kConnectionKindLan, L"Ann"));
    ASSERT_TRUE(registry->Register(52, kOther, kConnectionKindLan, L"Bo"));
    ASSERT_TRUE(registry->Register(53, kBluetooth, kConnectionKindBluetooth, L"Cy"));
    ASSERT_TRUE(registry->Register(54, kRelay, kConnectionKindRelay, L"Di"));
    KyrPlayerHost::Install(plugin);
    SetPhoneFileSender(&files);
    CMobileOperState::GetInstance()->Clear();
  }
  void TearDown() override {
    SetPhoneFileSender(nullptr);
    KyrPlayerHost::Install(nullptr);
    CMobileOperState::GetInstance()->Clear();
    for (uint32_t uid : {kLan, kOther, kBluetooth, kRelay}) CMobileUserRegistry::GetInstance()->Unregister(uid);
    ProgramFolderTest::TearDown();
  }
  std::vector<std::string> HexTo(CRecordingTransport& transport, PhoneSocket socket) {
    std::vector<std::string> hex;
    for (const auto& packet : transport.SentTo(socket)) hex.push_back(Hex(packet));
    return hex;
  }
  static std::string Text(int id) { return WideToUtf8(DuiLib::CLanguage::GetText(id).GetData()); }
  static std::string TextOf(const std::vector<uint8_t>& packet, size_t from) {
    std::string text;
    for (size_t i = from; i < packet.size() && packet[i] != 0; ++i) text += char(packet[i]);
    return text;
  }

  static constexpr uint32_t kLan = 801;
  static constexpr uint32_t kOther = 802;
  static constexpr uint32_t kBluetooth = 803;
  static constexpr uint32_t kRelay = 804;
  CRecordingTransport lan{kConnectionKindLan};
  CRecordingTransport bluetooth{kConnectionKindBluetooth};
  CRecordingTransport relay{kConnectionKindRelay};
  std::shared_ptr<SRecordingKyrPlayer> plugin = std::make_shared<SRecordingKyrPlayer>();
  SRecordingFileSender files;
  CMobileInteractClass bridge;
};

TEST_F(InteractPushTest, ALatePhoneIsShownTheClassroomStatusAlone) {
  const std::vector<std::pair<int, std::vector<std::string>>> statuses = {
      {1, {Packet(3, {6})}},
      {2, {Packet(3, {9, 1})}},
      {3, {Packet(3, {9, 2})}},
      {4, {Packet(3, {4})}},
      {5, {Packet(8, {1})}},
      {6, {Packet(8, {1}), Packet(8, {3})}},
      {13, {Packet(6, {3})}},
      {14, {Packet(6, {4})}},
      {0, {}},
      {8, {}},
  };
  for (const auto& [status, packets] : statuses) {
    lan.sent.clear();
    bridge.PushStatusToMobile(status, kLan);
    EXPECT_EQ(HexTo(lan, 51), packets) << "status " << status;
    EXPECT_TRUE(lan.SentTo(52).empty()) << "status " << status;
  }
  lan.sent.clear();
  CMobileOperState::GetInstance()->SetButtonState(3, 1);
  CMobileOperState::GetInstance()->SetButtonState(0, 2);
  bridge.PushOperStatus(kLan, 13);
  bridge.PushOperStatus(kLan, 8);
  bridge.PushKyrBtnStatus(kLan);
  EXPECT_EQ(HexTo(lan, 51), (std::vector<std::string>{Packet(0, {5, 2}), Packet(3, {5, 1})}))
      << "no status outside 1 to 7 at a logon, then the buttons in order";
}

TEST_F(InteractPushTest, PluginResultsReachEveryPhoneMapped) {
  struct SCase {
    int operation;
    int button;
    int result;
    std::vector<std::string> packets;
  };
  const std::vector<SCase> cases = {
      {3, 5, 1, {Packet(2, {6})}},  {3, 5, 2, {Packet(2, {2})}}, {3, 5, 5, {Packet(2, {2})}},
      {3, 5, 3, {Packet(2, {8})}},  {3, 5, 7, {Packet(2, {7})}}, {3, 6, 1, {}},
      {3, 6, 2, {Packet(3, {7})}},  {3, 6, 4, {Packet(3, {7})}}, {3, 6, 7, {Packet(3, {7})}},
      {3, 6, 3, {Packet(3, {8})}},  {3, 6, 9, {Packet(3, {9})}}, {3, 11, 4, {Packet(8, {11})}},
      {3, 7, 2, {}},
  };
  for (const SCase& step : cases) {
    lan.sent.clear();
    bridge.InteractToolOperResponse(step.operation, step.button, step.result);
    EXPECT_EQ(HexTo(lan, 52), step.packets) << step.button << "/" << step.result;
  }
  lan.sent.clear();
  bridge.InteractToolOperResponse(1, 11, 2);
  bridge.InteractToolOperResponse(3, 11, 8);
  bridge.InteractToolOperResponse(18, 6, 4);
  const auto sent = lan.SentTo(51);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(Hex(std::vector<uint8_t>(sent[0].begin() + 12, sent[0].begin() + 24)), Words({8, 11, 1}));
  EXPECT_EQ(TextOf(sent[0], 24), Text(125016));
  EXPECT_EQ(Hex(std::vector<uint8_t>(sent[1].begin() + 12, sent[1].begin() + 24)), Words({8, 11, 1}));
  EXPECT_EQ(TextOf(sent[1], 24), Text(125031));
  EXPECT_EQ(TextOf(sent[2], 20), "Failed:" + Text(125029) + "\n");
}

TEST_F(InteractPushTest, ButtonsAndBeginningsAreRecordedForLatePhones) {
  bridge.InteractBtnStateChanged(8, 1);
  EXPECT_TRUE(lan.SentTo(51).empty()) << "plug-in button 8 has no network id";
  bridge.InteractBtnStateChanged(0, 3);
  bridge.InteractBtnStateChanged(9, 1);
  EXPECT_EQ(CMobileOperState::GetInstance()->ButtonStates(), (std::map<int, int>{{0, 3}, {8, 1}}));
  EXPECT_EQ(HexTo(lan, 52), (std::vector<std::string>{Packet(0, {5, 3}), Packet(8, {5, 1})}));

  lan.sent.clear();
  bridge.InteractToolBegin(true, 6, 1);
  EXPECT_EQ(HexTo(lan, 51), (std::vector<std::string>{Packet(3, {3}), Packet(3, {6}), Packet(3, {9, 1})}));
  EXPECT_EQ(CMobileOperState::GetInstance()->GetOperState(), kQuizProgressShown);
  lan.sent.clear();
  bridge.InteractToolBegin(true, 6, 2);
  EXPECT_EQ(HexTo(lan, 51), (std::vector<std::string>{Packet(3, {9, 2})})) << "the beginning is told once";
  lan.sent.clear();
  bridge.InteractToolBegin(false, 11, 0);
  EXPECT_TRUE(bridge.RandomStarted());
  EXPECT_EQ(HexTo(lan, 51), (std::vector<std::string>{Packet(8, {3})}));
  EXPECT_EQ(CMobileOperState::GetInstance()->GetOperState(), kRandomRunning);
}

TEST_F(InteractPushTest, TheRandomResultGoesWithItsPhotosAndThreeNotices) {
  bridge.InteractToolRandomResult({});
  EXPECT_TRUE(lan.SentTo(51).empty()) << "no students, nothing sent";

  bridge.InteractToolRandomResult({{L"s1", L"s2"}, {L"安", L"Bo"}, {L"1", L"2"}, {L"C:\\photos\\s1.jpg", L""}});
  EXPECT_FALSE(bridge.RandomOpen() || bridge.RandomStarted());
  EXPECT_EQ(CMobileOperState::GetInstance()->GetOperState(), kRandomResultShown);
  const auto sent = lan.SentTo(51);
  ASSERT_EQ(sent.size(), 2u) << "the students, then the LAN phones' notice";
  EXPECT_EQ(Hex(std::vector<uint8_t>(sent[0].begin() + 12, sent[0].begin() + 20)), Words({8, 12}));
  Json::Value students;
  ASSERT_TRUE(Json::Reader().parse(TextOf(sent[0], 20), students));
  ASSERT_EQ(students.size(), 2u);
  EXPECT_EQ(students[0]["uid"], "s1");
  EXPECT_EQ(students[0]["nick_name"], "安");
  EXPECT_EQ(students[0]["sex"], "1");
  EXPECT_EQ(students[0]["head_photo"], "s1.jpg");
  EXPECT_EQ(students[1]["head_photo"], "");
  const std::string notice = "0C 00 00 00 06 00 00 00 07 00 00 00";
  EXPECT_EQ(Hex(sent[1]), notice);
  EXPECT_EQ(HexTo(bluetooth, 53).back(), notice);
  EXPECT_EQ(HexTo(relay, 54).back(), notice);
  EXPECT_EQ(relay.SentTo(54).size(), 2u);
  std::vector<uint32_t> photoReceivers;
  for (const auto& [uid, path] : files.sends) {
    EXPECT_EQ(path, L"C:\\photos\\s1.jpg");
    photoReceivers.push_back(uid);
  }
  EXPECT_EQ(photoReceivers, (std::vector<uint32_t>{kLan, kOther, kBluetooth, kRelay})) << "one photo to every phone";

  lan.sent.clear();
  bridge.PushStatusToMobile(kRandomResultShown, kOther);
  EXPECT_EQ(lan.SentTo(51).size(), 2u) << "the stored result goes again, to every phone";
}

TEST_F(InteractPushTest, TheStudentListComesFromThePluginOrAsAFailureAfterAPause) {
  plugin->answers["get_students"] = "{\"students\": [ {\"id\": \"s1\"} ]}";
  bridge.OnInteractClassOper(3, 14);
  ASSERT_EQ(lan.SentTo(51).size(), 1u);
  const auto list = lan.SentTo(51)[0];
  EXPECT_EQ(Hex(std::vector<uint8_t>(list.begin() + 4, list.begin() + 28)), Words({3, 17, 3, 14, 1, 1}));
  EXPECT_EQ(TextOf(list, 28), "{\"students\":[{\"id\":\"s1\"}]}\n");

  for (const std::optional<std::string>& answer : {std::optional<std::string>(), std::optional<std::string>("<html>")}) {
    lan.sent.clear();
    plugin->answers["get_students"] = answer;
    const auto asked = std::chrono::steady_clock::now();
    bridge.OnInteractClassOper(3, 14);
    EXPECT_TRUE(lan.SentTo(51).empty()) << "the UI thread goes on meanwhile";
    ASSERT_TRUE(PumpMessagesUntil([&] { return !lan.SentTo(51).empty(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(300));
    EXPECT_EQ(TextOf(lan.SentTo(51)[0], 28), "Failed:" + Text(125027));
  }
}

TEST_F(InteractPushTest, StudentTextsGoOnAsThePluginGaveThem) {
  bridge.NotifyTagStudentResultToMobile("ok");
  bridge.NotifyStudentChangeToMobile2("{\"answers\":[]}");
  bridge.NotifyStudentChangeToMobile("{\"students\": []}");
  bridge.NotifyStudentAnsweringProcessToMobile("not json");
  const auto sent = lan.SentTo(51);
  ASSERT_EQ(sent.size(), 3u) << "a text that is not JSON is dropped";
  EXPECT_EQ(Hex(sent[0]), "17 00 00 00 03 00 00 00 11 00 00 00 03 00 00 00 11 00 00 00 6F 6B 00");
  EXPECT_EQ(TextOf(sent[1], 20), "{\"answers\":[]}");
  EXPECT_EQ(Hex(std::vector<uint8_t>(sent[2].begin() + 4, sent[2].begin() + 20)), Words({3, 17, 3, 15}));
  EXPECT_EQ(TextOf(sent[2], 28), "{\"students\":[]}\n");
}

}  // namespace
}  // namespace orva::test

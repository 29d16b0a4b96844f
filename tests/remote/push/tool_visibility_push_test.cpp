// Which buttons the phones may show: 3/20's command and tool lists and 3/24's
// JSON groups, byte for byte, to binary phones in one packet and to protobuf
// phones in split envelopes.
#include <gtest/gtest.h>

#include <cstring>

#include "net/proto/PavletTransferModule.pb.h"
#include "remote/packet/common_protocol.h"
#include "remote/push/tool_visibility_push.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/remote/packet/packet_test_support.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class ToolVisibilityPushTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(41, kBinary, kConnectionKindLan, L"Ann"));
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(42, kProto, kConnectionKindLan, L"Bo"));
    CMobileUserRegistry::GetInstance()->SetProtocol(kProto, kProtocolProto);
  }
  void TearDown() override {
    CMobileUserRegistry::GetInstance()->Unregister(kBinary);
    CMobileUserRegistry::GetInstance()->Unregister(kProto);
    ProgramFolderTest::TearDown();
  }
  static std::vector<int32_t> Words(const std::vector<uint8_t>& packet, size_t from) {
    std::vector<int32_t> words((packet.size() - from) / 4);
    std::memcpy(words.data(), packet.data() + from, words.size() * 4);
    return words;
  }
  std::vector<std::vector<uint8_t>> BinaryOfMinor(uint32_t minor) {
    std::vector<std::vector<uint8_t>> found;
    for (const auto& packet : lan.SentTo(41)) {
      if (Words(packet, 0).size() >= 3 && Words(packet, 0)[1] == 3 && uint32_t(Words(packet, 0)[2]) == minor) {
        found.push_back(packet);
      }
    }
    return found;
  }
  static constexpr uint32_t kBinary = 701;
  static constexpr uint32_t kProto = 702;
  CRecordingTransport lan{kConnectionKindLan};
  CSubjectToolCatalogue catalogue;
};

TEST_F(ToolVisibilityPushTest, ThePhoneListsMenuClassroomAndSubjectToolsByCategory) {
  const std::vector<int32_t> menu{600, 700, 904, 901, 902, 903, 905, 501, 502, 503, 908};
  const std::vector<int32_t> menuOnXp{600, 700, 904, 901, 903, 905, 501, 502, 503, 908};
  auto lists = [](const std::vector<int32_t>& menuIds, const std::vector<int32_t>& interact,
                  const std::vector<int32_t>& tools) {
    std::vector<int32_t> words{99, int32_t(menuIds.size())};
    words.insert(words.end(), menuIds.begin(), menuIds.end());
    words.insert(words.end(), {-1, 98, int32_t(interact.size())});
    words.insert(words.end(), interact.begin(), interact.end());
    words.push_back(-1);
    words.insert(words.end(), tools.begin(), tools.end());
    return words;
  };
  struct SCase {
    SToolVisibility visibility;
    std::vector<int32_t> words;
  };
  const std::vector<SCase> cases = {
      {{{L"Compasses", L"Unknown", L"Dice", L"SolidGeometry_cube", L"Balance"}, false, false},
       lists(menu, {}, {1000, 2, 1001, 1003, -1, 2000, 1, 2007, -1, 4000, 1, 4010, -1})},
      {{{L"Dot"}, true, true}, lists(menuOnXp, {2, 3, 6, 8}, {1000, 0, -1, 2000, 1, 2008, -1, 3000, 0, -1, 4000, 0, -1})},
      {{{}, true, false}, lists(menu, {2, 3, 6, 8}, {1000, 0, -1, 2000, 0, -1, 3000, 0, -1, 4000, 0, -1})},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    lan.sent.clear();
    SToolVisibility visibility = cases[i].visibility;
    CRemotePacket holder;
    holder.SetTargetUid(kBinary);
    ASSERT_TRUE(PushMobileControlVisible(catalogue, visibility, holder)) << "case " << i;
    const auto packets = BinaryOfMinor(kPushToolVisibility);
    ASSERT_EQ(packets.size(), 1u) << "case " << i;
    EXPECT_EQ(Words(packets[0], 0)[0], int32_t(packets[0].size()));
    EXPECT_EQ(Words(packets[0], 12), cases[i].words) << "case " << i;
    EXPECT_EQ(BinaryOfMinor(kPushSyncTools).size(), 1u) << "3/20 is followed by 3/24";
  }
}

TEST_F(ToolVisibilityPushTest, TheToolGroupsGoAsOneCompactJsonText) {
  catalogue.SetSubjectToolTitleByKey(L"Balance", L"Balance");
  catalogue.SetSubjectToolTitleByKey(L"直尺", L"Straightedge");
  const std::string text =
      "{\"group\":[{\"groupID\":99,\"groupName\":\"菜单\",\"items\":[{\"toolID\":600},{\"toolID\":700},"
      "{\"toolID\":904},{\"toolID\":901},{\"toolID\":902},{\"toolID\":903},{\"toolID\":905},{\"toolID\":501},"
      "{\"toolID\":502},{\"toolID\":503},{\"toolID\":908}]},{\"groupID\":98,\"groupName\":\"互动课堂\",\"items\":"
      "[]},{\"groupID\":1000,\"groupName\":\"课时工具\",\"items\":[{\"toolID\":1001,\"toolName\":\"Balance\"}]},"
      "{\"groupID\":2000,\"groupName\":\"常用工具\",\"items\":[{\"toolID\":2002,\"toolName\":\"直尺\"}]}]}\n";
  EXPECT_EQ(BuildMobileSyncToolsJson(catalogue, {}), text);

  CRemotePacket everyone;
  ASSERT_TRUE(PushMobileSyncTools(catalogue, {}, everyone));
  const auto binary = BinaryOfMinor(kPushSyncTools);
  ASSERT_EQ(binary.size(), 1u);
  EXPECT_EQ(Words(binary[0], 0)[0], int32_t(12 + text.size() + 1));
  EXPECT_EQ(std::string(binary[0].begin() + 12, binary[0].end()), text + '\0');
  EXPECT_EQ(everyone.protocol, kProtocolAny) << "the holder is given back unrestricted";

  std::string joined;  // the parts' data in order: the packet 3/24 with the text
  for (const auto& envelope : lan.SentTo(42)) {
    std::string data;
    ASSERT_TRUE(ParseCommonProtocol(envelope.data(), envelope.size(), data)) << "envelopes only";
    PavletTransfer part;
    ASSERT_TRUE(part.ParseFromString(data));
    joined += part.transferdata();
  }
  ASSERT_GE(joined.size(), 12u);
  EXPECT_EQ(Words(std::vector<uint8_t>(joined.begin(), joined.begin() + 12), 4), (std::vector<int32_t>{3, 24}));
  EXPECT_EQ(joined.substr(12), text + '\0');
}

}  // namespace
}  // namespace orva::test

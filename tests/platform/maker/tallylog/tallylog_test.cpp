#include "platform/maker/tallylog/tallylog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_folder.h"

namespace {

class TallylogTest : public orva::test::ProgramFolderTest {
 protected:
  std::vector<std::string> Lines() {
    std::ifstream in(Home() / "log" / "Tallylog.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(TallylogTest, EachWriteIsOneLineUnderLogWithItsSourceLevelAndClass) {
  GetDefaultLog()->Write("UpgradeDlg", 12, 7, nullptr, "m_hEventOrvashowExit = %d", 5);
  GetDefaultLog()->Write("UpgradeDispatcher", 40, 3, "CUpgradeDispatcher", "deviceID:%s  对应的设备不存在", "d9");
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("[7] UpgradeDlg:12 m_hEventOrvashowExit = 5"), std::string::npos);
  EXPECT_NE(lines[1].find("[3] UpgradeDispatcher:40 CUpgradeDispatcher deviceID:d9  对应的设备不存在"),
            std::string::npos);
}

TEST_F(TallylogTest, PeerTextCannotForgeLinesOrGrowPastTheBuffer) {
  std::string peer = "x\n[3] forged\r" + std::string(5000, 'y');
  GetDefaultLog()->Write("f", 1, 7, nullptr, "receive:%s", peer.c_str());
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("receive:x [3] forged "), std::string::npos);
  EXPECT_LT(lines[0].size(), 1024u + 80u);
}

}  // namespace

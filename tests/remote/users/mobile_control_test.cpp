// Who steers a classroom tool, what a late phone's tool screen shows, and how
// long answers reach the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/log/log.h"
#include "remote/users/long_text_log.h"
#include "remote/users/mobile_contrl_oper.h"
#include "remote/users/mobile_oper_state.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class MobileControlTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(21, kFirst, kConnectionKindLan, L"Ann"));
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(22, kSecond, kConnectionKindLan, L"Bo"));
  }
  void TearDown() override {
    for (int type : {kControlCapturePen, kControlSpotlight, kControlPhonePen}) slots.ReleaseControl(type);
    CMobileUserRegistry::GetInstance()->Unregister(kFirst);
    CMobileUserRegistry::GetInstance()->Unregister(kSecond);
    ProgramFolderTest::TearDown();
  }
  static constexpr uint32_t kFirst = 501;
  static constexpr uint32_t kSecond = 502;
  CMobileContrlOper& slots = *CMobileContrlOper::GetInstance();
};

TEST_F(MobileControlTest, ATakenToolObeysItsPhoneUntilItsSlotIsReleased) {
  EXPECT_EQ(slots.GetControlClient(kControlSpotlight), 0u);
  EXPECT_TRUE(slots.TakeControl(kControlSpotlight, kFirst));
  EXPECT_TRUE(slots.TakeControl(kControlSpotlight, kFirst)) << "asking twice";
  EXPECT_FALSE(slots.TakeControl(kControlSpotlight, kSecond));
  EXPECT_TRUE(slots.TakeControl(kControlPhonePen, kSecond)) << "each tool has its own slot";

  // The first phone leaves; its slot stays held until the spotlight closes.
  CMobileUserRegistry::GetInstance()->Unregister(kFirst);
  EXPECT_TRUE(slots.IsHeldByKnownPhone(kControlSpotlight));
  EXPECT_FALSE(slots.TakeControl(kControlSpotlight, kSecond));
  slots.ReleaseControl(kControlSpotlight);
  EXPECT_TRUE(slots.TakeControl(kControlSpotlight, kSecond));
  EXPECT_TRUE(slots.IsHeldBy(kControlSpotlight, kSecond));
  EXPECT_FALSE(slots.IsHeldBy(kControlCapturePen, 0)) << "a slot never set is held by nobody";
}

TEST_F(MobileControlTest, AToolHeldByAPhoneNobodyKnowsGoesToTheNextAsker) {
  slots.SetControlClient(kControlCapturePen, 999);
  EXPECT_FALSE(slots.IsHeldByKnownPhone(kControlCapturePen));
  EXPECT_TRUE(slots.TakeControl(kControlCapturePen, kSecond));
  EXPECT_EQ(slots.GetControlClient(kControlCapturePen), kSecond);
}

TEST_F(MobileControlTest, TheToolScreenStateIsKeptInButtonOrderAndCleared) {
  CMobileOperState& state = *CMobileOperState::GetInstance();
  state.SetOperState(6);
  state.SetButtonState(9, 1);
  state.SetButtonState(2, 0);
  state.SetButtonState(9, 2);
  EXPECT_EQ(state.GetOperState(), 6);
  EXPECT_EQ(state.ButtonStates(), (std::map<int, int>{{2, 0}, {9, 2}}));
  state.Clear();
  EXPECT_EQ(state.GetOperState(), 0);
  EXPECT_TRUE(state.ButtonStates().empty());
}

// A log line holds 25999 characters; pieces of that length lose none of the text.
TEST_F(MobileControlTest, ALongTextIsLoggedWholeInPiecesALogLineHolds) {
  InitLogs();
  LogLongText(std::wstring(25999, L'a') + std::wstring(25999, L'b') + std::wstring(8002, L'c'));
  LogLongText(L"");
  FlushLogs();
  std::vector<std::pair<char, size_t>> pieces;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Root())) {
    if (!entry.is_regular_file() || entry.path().extension() != ".log") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    for (std::string line; std::getline(file, line);) {
      for (char letter : {'a', 'b', 'c'}) {
        const size_t count = static_cast<size_t>(std::count(line.begin(), line.end(), letter));
        if (count >= 1000) pieces.emplace_back(letter, count);
      }
    }
  }
  EXPECT_EQ(pieces, (std::vector<std::pair<char, size_t>>{{'a', 25999}, {'b', 25999}, {'c', 8002}}));
}

}  // namespace
}  // namespace orva::test

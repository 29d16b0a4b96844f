// The blackboard's pushes as two test phones on the LAN read them: the whole
// phone link over loopback, each phone logged on with the connection code.
// A change one phone caused reaches only the other; the teacher's reach both.
#include <gtest/gtest.h>

#include <memory>

#include "classroom/blackboard/black_boarder_ui.h"
#include "core/qr/connection_qr_code.h"
#include "platform/dui/language.h"
#include "platform/net/stream_listener.h"
#include "platform/win/window.h"
#include "remote/processor/connection_code.h"
#include "remote/service/phone_link_service.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

using phone::CPhoneUser;
using phone::SReceived;

constexpr uint32_t kAnn = 801;
constexpr uint32_t kBen = 802;

std::unique_ptr<CStreamListener> Loopback() { return CStreamListener::ListenTcp(0, true); }

class BlackBoarderPhoneTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(orva::test::UseShippedResources());
    m_link = std::make_unique<CPhoneLinkService>(SPhoneLinkParts{Loopback, Loopback});
    m_link->Start();
    SConnectionInfo info;
    info.connectionCode = CConnectionCode::GetInstance()->Current();
    const std::string code = phone::CodeFromAddress(BuildConnectionAddress(info));
    for (auto* user : {&m_ann, &m_ben}) {
      ASSERT_TRUE(user->Connect(m_link->Lan().Port()));
      ASSERT_TRUE(user->Logon(code));
      ASSERT_TRUE(user->WaitForPacket(1, 1));
    }
  }
  void TearDown() override {
    if (CBlackBoarderUI* board = CBlackBoarderUI::Existing()) DestroyWindow(board->GetHWND());
    orva::test::PumpMessagesUntil([] { return CBlackBoarderUI::Existing() == nullptr; });
    m_ann.Close();
    m_ben.Close();
    m_link->Stop();
    ProgramFolderTest::TearDown();
  }
  // The board's pushes (3/15) with that sub-type a phone has decoded so far.
  static std::vector<SReceived> Pushes(CPhoneUser& user, uint32_t sub) {
    std::vector<SReceived> found;
    for (const SReceived& received : user.Received()) {
      if (received.Major() == 3 && received.Minor() == 15 && received.Word(3) == sub) found.push_back(received);
    }
    return found;
  }
  static bool WaitForPush(CPhoneUser& user, uint32_t sub, size_t count = 1) {
    return user.WaitFor([&](const std::vector<SReceived>&) { return Pushes(user, sub).size() >= count; });
  }

  std::unique_ptr<CPhoneLinkService> m_link;
  CPhoneUser m_ann{{kAnn, "Ann"}};
  CPhoneUser m_ben{{kBen, "Ben"}};
};

}  // namespace

TEST_F(BlackBoarderPhoneTest, APhonesPageCommandReachesTheOtherPhoneOnlyAndTheTeachersReachBoth) {
  CBlackBoarderUI* board = CBlackBoarderUI::GetInstance();
  board->OpenBlackBoard();
  board->GetPaintManager().Paint();
  ASSERT_TRUE(WaitForPush(m_ann, kBlackBoardOpened));
  ASSERT_TRUE(WaitForPush(m_ben, kBlackBoardOpened));

  board->m_bPhoneCommand = true;
  board->m_nPhoneUser = kAnn;
  board->AppendPage();
  board->m_bPhoneCommand = false;
  board->m_nPhoneUser = 0;
  ASSERT_TRUE(WaitForPush(m_ben, kBlackBoardPageAdded));
  EXPECT_EQ(Pushes(m_ben, kBlackBoardPageAdded)[0].Word(4), 2u) << "the new page's number";

  // The teacher clears the page: both phones hear it, Ann after all that came before.
  board->ClearPanel();
  ASSERT_TRUE(WaitForPush(m_ann, kBlackBoardCleared));
  ASSERT_TRUE(WaitForPush(m_ben, kBlackBoardCleared));
  EXPECT_TRUE(Pushes(m_ann, kBlackBoardPageAdded).empty());

  board->CloseBlackBoard();
  ASSERT_TRUE(WaitForPush(m_ann, kBlackBoardClosed));
  ASSERT_TRUE(WaitForPush(m_ben, kBlackBoardClosed));
}

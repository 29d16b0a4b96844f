// The local question manager behind the copy-data routing's slot: copy-data
// payloads and editor messages reach it while it is installed, and it never
// takes the place of an implementation installed before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/routing_services.h"
#include "cloud/question/local_question_services.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "tests/cloud/question/question_doubles.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// Installs the process-wide question manager into the routing slot and sends messages through the
// slot, never to the manager directly, so that what the recording commands hear proves the
// routing. The token returned by the install call keeps the manager in the slot, and releasing it
// brings the slot's default back.
class LocalQuestionServicesTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_manager.SetPresentationCommands(&m_commands);
    m_installed = InstallLocalQuestionRouting(m_manager);
  }
  void TearDown() override {
    // The slot is released before the commands are detached, so no message can reach the manager
    // in between. The manager outlives the fixture and must not keep a pointer to m_commands.
    m_installed.reset();
    m_manager.SetPresentationCommands(nullptr);
    ProgramFolderTest::TearDown();
  }

  CZVCloudLocalQuestionManager& m_manager = *CZVCloudLocalQuestionManager::GetInstance();
  CRecordingCommands m_commands;
  std::shared_ptr<void> m_installed;
};

TEST_F(LocalQuestionServicesTest, CopyDataAndEditorMessagesReachTheManagerWhileInstalled) {
  LocalQuestionManagerSlot::Get().OnCopyData(1002, R"({"message":"QuestionAdd","file_path":"/q/a.pkg/main.xml"})");
  LocalQuestionManagerSlot::Get().HandleQuestionMessage(
      R"({"message":"question_edit","question_path":"/q/t.pkg","question_id":"t"})");
  EXPECT_EQ(m_commands.calls, (std::vector<std::wstring>{L"insert", L"update:/q/t.pkg|t"}));
  m_installed.reset();
  LocalQuestionManagerSlot::Get().OnCopyData(1002, R"({"message":"QuestionAdd","file_path":"/q/b.pkg/main.xml"})");
  EXPECT_EQ(m_commands.calls.size(), 2u) << "the slot's default answers again";
}

TEST_F(LocalQuestionServicesTest, AnotherImplementationInTheSlotIsLeftInPlace) {
  // SetUp has already filled the slot, so the second install returns no token and the slot's
  // object stays the same one.
  ILocalQuestionManager& installed = LocalQuestionManagerSlot::Get();
  EXPECT_EQ(InstallLocalQuestionRouting(m_manager), nullptr);
  EXPECT_EQ(&LocalQuestionManagerSlot::Get(), &installed);
}

}  // namespace
}  // namespace orva::test

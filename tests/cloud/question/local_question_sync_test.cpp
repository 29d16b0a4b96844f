// The local question manager behind the host switch's slot: a signed-in
// teacher's synchronisation without a server of ours answers the caller once,
// failed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/show_services.h"
#include "cloud/question/local_question_services.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using LocalQuestionSyncTest = ProgramFolderTest;

TEST_F(LocalQuestionSyncTest, ASynchronisationWithoutTheServerFailsOnce) {
  EXPECT_FALSE(ZVCloudLocalQuestionManagerSlot::Get().Exists());
  std::shared_ptr<void> installed = InstallLocalQuestionSync(*CZVCloudLocalQuestionManager::GetInstance());
  IZVCloudLocalQuestionManager& questions = ZVCloudLocalQuestionManagerSlot::Get();
  ASSERT_TRUE(questions.Exists());
  CTestAccount teacher;
  teacher.userId = 42;
  CCloudRequestList::GetInstance()->Attach(nullptr, &teacher);
  std::vector<int> heard;
  questions.SyncQuestions(L"/q/t.pkg", [&](int status, const std::string&) { heard.push_back(status); });
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NE(heard[0], 0);
  CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
  installed.reset();
  EXPECT_FALSE(ZVCloudLocalQuestionManagerSlot::Get().Exists());
}

}  // namespace
}  // namespace orva::test

// The subject tile's tool-use report as the statistics service receives it
// (cloudsim), and its body for a tool with and without a type group.
#include <gtest/gtest.h>

#include "app/settings/app_settings.h"
#include "classroom/tools/subject_tool_item_ui.h"
#include "cloud/platform_host_settings.h"
#include "core/system/system_information.h"
#include "core/text/program_paths.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/support/cloudsim/statistics_module.h"

namespace orva::test {
namespace {

SubjectToolHandle Tool(bool inGroup) {
  SubjectToolHandle tool(new CSubjectToolModel);
  tool->toolKey = L"Ruler";
  tool->toolName = L"直尺";
  tool->url = L"tools/ruler.html";
  tool->inGroup = inGroup;
  tool->groupTypeName = L"测量";
  return tool;
}

Json::Value Parsed(const std::string& text) {
  Json::Value root;
  EXPECT_TRUE(Json::Reader().parse(text, root)) << text;
  return root;
}

TEST(ToolUseReport, TheBodyNamesTheToolItsTypeTheMachineTheTeacherAndTheProgram) {
  const Json::Value grouped = Parsed(ToolUseReportBody(*Tool(true).Get(), "00:1A:2B", 42, L"6.2.1", L"en_US"));
  EXPECT_EQ(grouped["toolName"].asString(), "直尺");
  EXPECT_EQ(grouped["typeName"].asString(), "测量");
  EXPECT_EQ(grouped["mac"].asString(), "00:1A:2B");
  EXPECT_EQ(grouped["userId"].asString(), "42");
  EXPECT_EQ(grouped["version"].asString(), "6.2.1");
  EXPECT_EQ(grouped["i18n"].asString(), "en_US");
  EXPECT_TRUE(grouped["is_beta"].isBool());
  EXPECT_FALSE(grouped["is_beta"].asBool());
  EXPECT_FALSE(Parsed(ToolUseReportBody(*Tool(false).Get(), "m", 0, L"v", L"zh_CN")).isMember("typeName"));
}

class ToolUseReportTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    std::string mac;
    if (!GetMacAddressFromAdapters(mac)) GTEST_SKIP() << "no network adapter: nothing is reported";
    m_server.Add(std::make_unique<cloudsim::StatisticsModule>());
    PlatformHosts().statisticsHost = ServerHost();
    const std::filesystem::path lessoria = ToFsPath(GetLessoriaExePath());
    std::filesystem::create_directories(lessoria.parent_path());
    CopyProgram(ToolsFolder() / "orva_recorder", lessoria);
  }
};

TEST_F(ToolUseReportTest, ATileStartReportsTheToolToTheStatisticsService) {
  CSubjectToolItemUI item;
  item.SetModel(Tool(true));
  item.Execute(nullptr);
  std::vector<cloudsim::RecordedRequest> reports;
  ASSERT_TRUE(PumpUntil([&] {
    return !(reports = m_server.RequestsTo(cloudsim::StatisticsModule::kToolUsePath)).empty();
  }));
  EXPECT_EQ(reports[0].method, "POST");
  const Json::Value body = Parsed(reports[0].body);
  EXPECT_EQ(body["toolName"].asString(), "直尺");
  EXPECT_EQ(body["typeName"].asString(), "测量");
  EXPECT_FALSE(body["mac"].asString().empty());
  EXPECT_EQ(body["i18n"].asString(), WideToUtf8(GetAppSettings()->GetLanguageCode()));
}

}  // namespace
}  // namespace orva::test

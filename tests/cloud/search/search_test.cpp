// Search-key suggestions and the font count report against the loopback
// search and font count services, through the real engine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cloud/search/font_count_report.h"
#include "cloud/search/search_suggestions.h"
#include "net/download_result.h"
#include "platform/win/debug_output.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/support/cloudsim/font_count_module.h"

namespace {

using orva::test::PumpUntil;
using orva::test::cloudsim::FontCountModule;
using orva::test::cloudsim::RecordedRequest;
using orva::test::cloudsim::Reply;

constexpr wchar_t kVisitorPath[] = L"/v0.1/visitor/searchkeys?key=cell&$offset=0&$limit=10&$count=true&os_type=4";
constexpr wchar_t kTeacherPath[] = L"/v0.1/c/searchkeys?key=cell&$offset=0&$limit=10&$count=true&os_type=4";

struct SCaller {
  int calls = 0;
  std::string body;
  bool OnReply(void* argument) {
    const auto* record = static_cast<CDownloadResult*>(argument);
    ++calls;
    body.assign(record->data != nullptr ? record->data : "", static_cast<size_t>(record->length));
    return true;
  }
};

struct SParsed {
  bool accepted = false;
  std::vector<std::wstring> keys;
  int32_t count = 0;
  std::vector<std::wstring> streamKeys;
  int32_t size = 0;
};

SParsed Parse(const std::string& answer) {
  SParsed parsed;
  CByteStream stream(16);
  parsed.accepted = ParseSearchResult(answer.data(), static_cast<int>(answer.size()), parsed.keys, &stream);
  parsed.size = stream.size;
  if (parsed.accepted) {
    EXPECT_EQ(stream.position, 0);
    parsed.count = stream.ReadInt();
    while (stream.position < stream.size) {
      parsed.streamKeys.push_back(stream.ReadWString());
    }
  }
  return parsed;
}

TEST(SearchResultTest, KeysFollowTheAnswersCountAndRefusedAnswersLeaveEverythingUntouched) {
  const SParsed three = Parse(R"({"count":3,"items":[{"key":"细胞"},{"title":"no key"},{"key":"细胞核"}]})");
  ASSERT_TRUE(three.accepted);
  EXPECT_EQ(three.count, 3);
  EXPECT_EQ(three.streamKeys, (std::vector<std::wstring>{L"细胞", L"细胞核"}));
  EXPECT_EQ(three.keys, three.streamKeys);

  // A count past the array: the missing items have no key.
  const SParsed short_ = Parse(R"({"count":1000000000,"items":[{"key":"a"}]})");
  ASSERT_TRUE(short_.accepted);
  EXPECT_EQ(short_.count, 1000000000);
  EXPECT_EQ(short_.keys, (std::vector<std::wstring>{L"a"}));

  for (const char* refused : {R"({"count":0,"items":[{"key":"a"}]})", R"({"count":"3","items":[{"key":"a"}]})",
                              R"({"items":[{"key":"a"}]})", R"({"count":1.5})", R"([3])", "not json", ""}) {
    const SParsed parsed = Parse(refused);
    EXPECT_FALSE(parsed.accepted) << refused;
    EXPECT_TRUE(parsed.keys.empty()) << refused;
    EXPECT_EQ(parsed.size, 0) << refused;
  }
}

TEST(SearchResultTest, AnEmptyAnswerIsToldToTheDebuggerNotTheLog) {
  std::string told;
  SetDebugOutputSink([&told](const std::string& text) { told += text; });
  EXPECT_FALSE(Parse(R"({"count":0})").accepted);
  SetDebugOutputSink(nullptr);
  EXPECT_EQ(told, "My:服务器返回数据数量为0");
}

class SearchRequestTest : public orva::test::CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    PlatformHosts().searchHost = ServerHost();
    PlatformHosts().fontCountHost = ServerHost();
    auto fonts = std::make_unique<FontCountModule>();
    m_fonts = fonts.get();
    m_server.Add(std::move(fonts));
    for (const char* path : {"/v0.1/visitor/searchkeys", "/v0.1/c/searchkeys"}) {
      m_server.Answer("GET", path, Reply::Json(R"({"count":2,"items":[{"key":"细胞"},{"key":"细胞壁"}]})"));
    }
  }
  RecordedRequest Suggest(const std::wstring& path, const std::string& servedPath) {
    SCaller caller;
    EXPECT_NE(ZVCloudSearchGet(MakeHttpDelegate(&caller, &SCaller::OnReply), path, nullptr), 0u);
    EXPECT_TRUE(PumpUntil([&] { return caller.calls == 1; }));
    std::vector<std::wstring> keys;
    CByteStream stream(16);
    EXPECT_TRUE(ParseSearchResult(caller.body.data(), static_cast<int>(caller.body.size()), keys, &stream));
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"细胞", L"细胞壁"}));
    return m_server.RequestsTo(servedPath).at(0);
  }

  FontCountModule* m_fonts = nullptr;
};

TEST_F(SearchRequestTest, AVisitorAsksWithTheOrganisationAndATeacherWithTheSignature) {
  const RecordedRequest visitor = Suggest(kVisitorPath, "/v0.1/visitor/searchkeys");
  EXPECT_EQ(visitor.method, "GET");
  EXPECT_EQ(visitor.target, "/v0.1/visitor/searchkeys?key=cell&$offset=0&$limit=10&$count=true&os_type=4");
  EXPECT_EQ(visitor.Header("Content-Type"), "application/json");
  EXPECT_EQ(visitor.Header("orgname"), "SLA_CGA_HUY_FYBR");
  EXPECT_EQ(visitor.headers.count("Authorization"), 0u);

  m_user.userId = 42;
  const RecordedRequest teacher = Suggest(kTeacherPath, "/v0.1/c/searchkeys");
  EXPECT_EQ(teacher.Header("Content-Type"), "application/json");
  EXPECT_EQ(teacher.Header("Authorization"),
            "MAC id=\"u\",mac=\"GET /v0.1/c/searchkeys?key=cell&$offset=0&$limit=10"
            "&$count=true&os_type=4 " +
                m_server.Address() + "\"");
  EXPECT_EQ(teacher.headers.count("orgname"), 0u);
}

TEST_F(SearchRequestTest, AFontReportIsOneJsonLineWithTheFontName) {
  SCaller caller;
  ASSERT_NE(
      ReportFontName(MakeHttpDelegate(&caller, &SCaller::OnReply), L"/v0.1/countfont", L"方正楷体 \"Bold\"", nullptr),
      0u);
  ASSERT_TRUE(PumpUntil([&] { return caller.calls == 1; }));
  const RecordedRequest report = m_server.RequestsTo(FontCountModule::kPath).at(0);
  EXPECT_EQ(report.method, "POST");
  EXPECT_EQ(report.body, "{\"fontname\":\"方正楷体 \\\"Bold\\\"\"}\n");
  EXPECT_EQ(report.Header("Content-Type"), "application/json");
  EXPECT_EQ(m_fonts->CountOf("方正楷体 \"Bold\""), 1);
  EXPECT_EQ(caller.body, R"({"count":1})");
}

}  // namespace

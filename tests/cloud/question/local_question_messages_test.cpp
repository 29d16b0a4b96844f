// The editor pages' messages and the local question server's answers as
// tables, on the manager with recording peers: inserts, refreshes and
// replacements queued, event 1020 raised, payloads and answers refused.
#include <gtest/gtest.h>

#include <json/json.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/browser/cef_param.h"
#include "cloud/question/local_question_answers.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "core/events/event_bus.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"
#include "tests/cloud/question/question_doubles.h"
#include "tests/core/ui_pump.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

struct SSaved {
  int32_t group = 0;
  std::wstring label;
  std::wstring folder;
  bool OnEvent(SEventRecord* record) {
    auto* stream = reinterpret_cast<CByteStream*>(record->first);
    stream->position = 0;
    group = stream->ReadInt();
    label = stream->ReadWString();
    folder = stream->ReadWString();
    ++count;
    return true;
  }
  int count = 0;
};

class LocalQuestionMessagesTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    CEventBus::GetInstance()->SetMainWindow(m_frame.Window());
    CEventBus::GetInstance()->Subscribe(1020, MakeEventDelegate(&m_saved, &SSaved::OnEvent));
    m_manager.SetPresentationCommands(&m_commands);
    m_manager.SetCoursePlayWindow(&m_coursePlay);
    m_manager.SetListBar(&m_listBar);
  }
  void TearDown() override {
    CEventBus::GetInstance()->Unsubscribe(1020, MakeEventDelegate(&m_saved, &SSaved::OnEvent));
    CEventBus::GetInstance()->SetMainWindow(nullptr);
    ProgramFolderTest::TearDown();
  }

  CFrameStandIn m_frame;
  SSaved m_saved;
  CRecordingCommands m_commands;
  CRecordingCoursePlay m_coursePlay;
  CRecordingListBar m_listBar;
  CZVCloudLocalQuestionManager m_manager;
};

TEST_F(LocalQuestionMessagesTest, EditorMessagesBecomeCommandsOrTheSavedEvent) {
  const struct {
    const char* what;
    int code;  // the copy-data code it comes with
    const char* text;
    bool editorPage;
    bool handled;
    std::vector<std::wstring> calls;
    int hidden;
    int saved;
  } cases[] = {
      {"a new question", 1002, R"({"message":"QuestionAdd","file_path":"/q/a.pkg/main.xml"})", false, true,
       {L"insert"}, 1, 0},
      {"a new question without a path", 1002, R"({"message":"QuestionAdd","file_path":""})", false, true, {}, 0, 0},
      {"saved under the index page", 1003, R"({"message":"QuestionSaved","file_path":"C:\\q\\b.pkg\\main.xml"})",
       false, true, {}, 0, 1},
      {"saved under an editor page", 1003, R"({"message":"QuestionSaved","file_path":"/q/b.pkg","id":"b"})", true,
       true, {L"update:/q/b.pkg|b"}, 0, 0},
      {"members of other types", 1002, R"({"message":"QuestionAdd","file_path":7})", false, true, {}, 0, 0},
      {"no JSON", 1002, "QuestionAdd", false, false, {}, 0, 0},
      {"an offline insert", 1024, R"({"message":"question_insert","question_path":"/q/c.pkg"})", false, true,
       {L"insert"}, 1, 0},
      {"a replacement", 1024,
       R"({"message":"question_replace","question_path":"/q/n.pkg","question_id":"n","old_question_path":"/q/o.pkg","old_question_id":"o"})",
       false, true, {L"replace:/q/n.pkg|n|/q/o.pkg|o"}, 0, 0},
      {"a replacement without the old path", 1024,
       R"({"message":"question_replace","question_path":"/q/n.pkg","old_question_id":"o"})", false, true, {}, 0, 0},
      {"saved offline under the index page", 1024, R"({"message":"question_saved","question_path":"/q/s.pkg/"})",
       false, true, {}, 0, 1},
      {"an edit", 1024, R"({"message":"question_edit","question_path":"/q/e.pkg","question_id":"e"})", false, true,
       {L"update:/q/e.pkg|e"}, 0, 0},
      {"an online record of other tags", 1024,
       R"({"message":"question_insert","question_online":true,"question_tags":"other","question_path":"/q/x"})", false,
       true, {}, 0, 0},
      {"online only as a boolean", 1024,
       R"({"message":"question_edit","question_online":"true","question_path":"/q/t.pkg","question_id":"t"})", false,
       true, {L"update:/q/t.pkg|t"}, 0, 0},
      {"a record that is no JSON", 1024, "{\"message\":", false, false, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_commands = CRecordingCommands();
    m_coursePlay.editorPage = c.editorPage;
    m_coursePlay.hidden = 0;
    m_saved.count = 0;
    const bool handled = c.code == 1024 ? m_manager.HandleQuestionMessage(c.text) : m_manager.OnCopyData(c.text);
    EXPECT_EQ(handled, c.handled);
    EXPECT_EQ(m_commands.calls, c.calls);
    EXPECT_EQ(m_coursePlay.hidden, c.hidden);
    EXPECT_EQ(m_saved.count, c.saved);
  }
}

TEST_F(LocalQuestionMessagesTest, AnInsertCarriesTheLocalPageRecordAndTheSavedEventThePackageFolder) {
  ASSERT_TRUE(m_manager.OnCopyData(R"({"message":"QuestionAdd","file_path":"/q/a.pkg/main.xml"})"));
  ASSERT_EQ(m_commands.inserted.size(), 1u);
  CCefParam record;
  record.FromJson(m_commands.inserted[0]);
  EXPECT_EQ(record.cefPath, L"/q/a.pkg/main.xml");
  EXPECT_TRUE(record.isUpdate);
  EXPECT_TRUE(record.isLocal);
  EXPECT_FALSE(record.isKobbin);

  ASSERT_TRUE(m_manager.OnCopyData(R"({"message":"QuestionSaved","file_path":"C:\\q\\b.pkg\\main.xml"})"));
  EXPECT_EQ(m_saved.group, 50006);
  EXPECT_EQ(m_saved.label, L"单选题");
  EXPECT_EQ(m_saved.folder, L"C:/q/b.pkg");
}

TEST_F(LocalQuestionMessagesTest, CopyDataPayloadsAreTakenOnlyWhenSmallAndEnded) {
  std::string text;
  const std::string ended("{\"a\":1}\0tail", 12);
  EXPECT_TRUE(CZVCloudLocalQuestionManager::TakeCopyDataText(ended.data(), ended.size(), text));
  EXPECT_EQ(text, "{\"a\":1}");
  const std::string unended = "{\"a\":1}";
  EXPECT_FALSE(CZVCloudLocalQuestionManager::TakeCopyDataText(unended.data(), unended.size(), text));
  EXPECT_FALSE(CZVCloudLocalQuestionManager::TakeCopyDataText(nullptr, 10, text));
  const std::string large(CZVCloudLocalQuestionManager::kCopyDataLimit, '\0');
  EXPECT_FALSE(CZVCloudLocalQuestionManager::TakeCopyDataText(large.data(), large.size(), text));
  EXPECT_TRUE(CZVCloudLocalQuestionManager::TakeCopyDataText(large.data(), large.size() - 1, text));
}

TEST(LocalQuestionAnswersTest, ServerAnswersAreAcceptedOnlyInTheirForms) {
  const struct {
    const char* answer;
    bool copy;
    bool sync;
  } cases[] = {
      {R"({"identifier":"q","file_path":"/x/q.pkg","result_code":"0"})", true, false},
      {R"({"identifier":"q","file_path":"/x/q.pkg","result_code":0})", true, true},
      {R"({"identifier":"q","file_path":"/x/q.pkg","result_code":"1"})", false, false},
      {R"({"identifier":"q","file_path":"/x/q.pkg","result_code":1})", false, false},
      {R"({"file_path":"/x/q.pkg","result_code":0})", false, true},
      {R"({"identifier":"q","file_path":5,"result_code":0})", false, true},
      {R"({"result_code":"0"})", false, false},
      {R"({"result_code":0.5})", false, false},
      {"[0]", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const int64_t length = static_cast<int64_t>(std::string(c.answer).size());
    std::wstring path = L"-";
    EXPECT_EQ(ReadCopyAnswer(c.answer, length, path), c.copy);
    EXPECT_EQ(path, c.copy ? L"/x/q.pkg" : L"-");
    EXPECT_EQ(ReadSyncAnswer(c.answer, length), c.sync);
  }
  std::wstring physic;
  const std::string posted = R"({"physic_path":"/t/timer","title":"计时"})";
  EXPECT_TRUE(ReadInteractionAnswer(posted.data(), static_cast<int64_t>(posted.size()), physic));
  EXPECT_EQ(physic, L"/t/timer");
  const std::string untitled = R"({"physic_path":"/t/timer"})";
  EXPECT_FALSE(ReadInteractionAnswer(untitled.data(), static_cast<int64_t>(untitled.size()), physic));
}

Json::Value Parsed(const std::string& text) {
  Json::Value value;
  std::istringstream(text) >> value;
  return value;
}

TEST(LocalQuestionAnswersTest, TheSessionTravelsInItsThreeAuthForms) {
  const std::wstring tokenObject = LR"({"user_id":42,"token":{"access_token":"a","mac_key":"k"}})";
  const std::wstring tokenText = LR"({"user_id":42,"token":"a"})";
  const std::wstring time = L"2026-12-16T01:02:03.000+0000";

  EXPECT_EQ(Parsed(BuildInteractionBody(tokenObject))["auth"], Parsed(WideToUtf8(tokenObject)));
  const Json::Value copy = Parsed(BuildCopyBody(L"not json", L"/x/q.pkg"));
  EXPECT_TRUE(copy.isMember("auth"));
  EXPECT_TRUE(copy["auth"].isNull());
  EXPECT_EQ(copy["message"], "copy");
  EXPECT_EQ(copy["file_path"], "/x/q.pkg");

  const Json::Value token = Parsed(BuildSyncBody(tokenObject, time, L"/x/q.pkg"));
  EXPECT_EQ(token["auth"], Parsed(R"({"access_token":"a","mac_key":"k"})"));
  EXPECT_EQ(token["message"], "synchrony");
  EXPECT_EQ(token["file_path"], Parsed(R"(["/x/q.pkg"])"));
  const Json::Value whole = Parsed(BuildSyncBody(tokenText, time, L"/x/q.pkg"));
  EXPECT_EQ(whole["auth"]["token"], "a");
  EXPECT_EQ(whole["auth"]["local_time"], WideToUtf8(time));
  EXPECT_FALSE(Parsed(BuildSyncBody(L"[1]", time, L"/x/q.pkg")).isMember("auth"));
}

}  // namespace
}  // namespace orva::test

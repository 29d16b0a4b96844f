/*
 * The player plug-in is driven through CKyrPlayer: loading and binding its exports, starting a
 * lesson with a JSON document, passing on page changes and commands, and answering what the
 * plug-in raises. The library under test records each call it receives, and the tests read those
 * records back to compare arguments and order. What it answers or raises comes from a script file,
 * so Script must run before the call that should use it. LoadSdk comes before any of the other
 * calls can reach the plug-in. The last test uses a real local HTTP server instead and needs no
 * plug-in.
 */
#include "classroom/plugin/kyr_player.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cloud/question/local_question_peers.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "core/stream/byte_stream.h"
#include "platform/gfx/decoded_image.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/utf8.h"
#include "tests/app/controls/box_loop.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/procedure_window.h"
#include "tests/support/recording_top_window_list.h"
#include "tests/support/window_pump.h"
#include "tests/support/program_folder.h"

namespace {

namespace fs = std::filesystem;

// The plug-in in the test's program folder: the shipped one, or a variant short of an export.
void PlacePlugin(const fs::path& home, const std::string& variant) {
  const fs::path folder = home / "bin" / "Plugins" / "kyr";
  fs::create_directories(folder);
  const fs::path shipped = orva::test::RunFolder() / "bin" / "Plugins" / "kyr";
  // The four steps up lead from the shipped folder past Plugins and bin to the folder that holds
  // the run folder; the variants lie in the tests folder beside it.
  const fs::path plugin = variant.empty() ? shipped : shipped.parent_path().parent_path().parent_path().parent_path() /
                                                          "tests" / "kyrsdk-variants" / variant;
  fs::create_symlink(plugin / "libkyrsdk.so", folder / "libkyrsdk.so");
}

class KyrPlayerTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    InitLogs();
  }
  void Script(const std::string& json) {
    std::ofstream(Root() / "kyrsdk.json") << json;
    // The path stays the same while its content changes. A plug-in that is already loaded follows
    // a new script, which the test of dropped answers relies on.
    setenv("ORVASHOW_KYRSDK_SCRIPT", (Root() / "kyrsdk.json").c_str(), 1);
  }
  void TearDown() override {
    // Cleared here, or the script of this test would also steer the plug-in in the next one.
    unsetenv("ORVASHOW_KYRSDK_SCRIPT");
    ProgramFolderTest::TearDown();
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (const Json::Value& record : RecordsOf("kyrsdk")) calls.push_back(record["call"].asString());
    return calls;
  }
  // A later record replaces an earlier one. A call that was never made gives a null value, which
  // some tests check for.
  Json::Value LastCall(const std::string& call) {
    Json::Value found;
    for (const Json::Value& record : RecordsOf("kyrsdk")) {
      if (record["call"].asString() == call) found = record;
    }
    return found;
  }

  CKyrPlayer m_player;
};

// The two flags differ for a plug-in without the command export: it loads, and only sending
// commands fails. Without the init export the load itself fails.
struct SBindingCase {
  const char* variant;
  bool loads;
  bool sendsCommands;
};

class KyrPlayerBindingTest : public KyrPlayerTest, public ::testing::WithParamInterface<SBindingCase> {};

TEST_P(KyrPlayerBindingTest, EveryRequiredExportIsBoundBeforeTheLoadSaysSoAndTheCallbacksFollowInOrder) {
  PlacePlugin(Home(), GetParam().variant);
  EXPECT_EQ(m_player.LoadSdk(), GetParam().loads);
  // Asking again must give the same result, for a loaded plug-in as well as for a refused one.
  EXPECT_EQ(m_player.LoadSdk(), GetParam().loads) << "a failed load stays failed";
  EXPECT_EQ(m_player.SendCommand(L"VR", "{}"), GetParam().sendsCommands);
  if (!GetParam().loads) {
    // The variant lacks only one export, so the others could have been called; an empty record
    // shows that binding is complete before the first call is made.
    EXPECT_TRUE(Calls().empty()) << "nothing of a half-bound plug-in is called";
    EXPECT_NE(LogText().find("the plug-in lacks KyrInit"), std::string::npos);
    return;
  }
  std::vector<std::string> calls = Calls();
  // A command sent above may follow the start-up calls, so only the first three are compared, in
  // the order in which they must come.
  calls.resize(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"KyrInit", "KyrSetCallback", "KyrSetInvokePavletMethodCallback"}));
  EXPECT_EQ(LastCall("KyrSetCallback")["args"].size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(Plugins, KyrPlayerBindingTest,
                         ::testing::Values(SBindingCase{"", true, true}, SBindingCase{"without_send_cmd", true, false},
                                           SBindingCase{"without_init", false, false}));

// Builds the stream in the order in which the reader takes it: four edges, the presentation's
// path, the number of pages, then an address and an index for each page. Nothing in the stream
// names its fields, so both sides have to change together.
CByteStream StartStream(const std::vector<std::pair<std::wstring, int>>& pages) {
  CByteStream stream(1024);
  // Left, top, right and bottom. The size is worked out before the fractions are cut: 1060 - 100.5
  // = 959.5 becomes 959, and 590 - 50.25 = 539.75 becomes 539. Cutting the edges first would give
  // 960 and 540.
  for (float side : {100.5f, 50.25f, 1060.0f, 590.0f}) stream.WriteFloat(side);
  stream.WriteWString(L"/home/teacher/Lesson 1.pptx");
  stream.WriteInt(static_cast<int32_t>(pages.size()));
  for (const auto& [address, index] : pages) {
    stream.WriteWString(address);
    stream.WriteInt(index);
  }
  return stream;
}

// The lists of students, groups and devices are JSON texts already, and they travel in the start
// document as strings, not as nested objects. Token and key have values that are easy to search
// for in the log.
SKyrStartSession ClassSession() {
  SKyrStartSession session;
  session.userId = 4021;
  session.nickName = L"王老师";
  session.schoolId = 77;
  session.schoolName = L"First School";
  session.classId = L"9001";
  session.className = L"Class 3";
  session.gradeId = L"g7";
  session.gradeName = L"Grade 7";
  session.students = LR"({"items":[{"id":1},{"id":2}]})";
  session.groups = LR"({"items":[{"id":5}]})";
  session.devices = LR"({"items":[]})";
  session.accessToken = L"secret-token-1";
  session.macKey = L"secret-mac-2";
  session.chapter = L"ch-1";
  session.chapterName = L"Fractions";
  session.serverIp = "10.1.2.3";
  return session;
}

TEST_F(KyrPlayerTest, TheStartDocumentDescribesTeacherClassAndShowAndNeverReachesTheLogWithItsSecrets) {
  PlacePlugin(Home(), "");
  ASSERT_TRUE(m_player.LoadSdk());
  // Only the first address names a page in an exam folder. The second has no main page, and the
  // third one's main page lies in no folder.
  const CByteStream stream = StartStream({{L"http://127.0.0.1:3001/index.html?main=/exam/q1/page.html", 3},
                                          {L"http://127.0.0.1:3001/other.html", 4},
                                          {L"http://127.0.0.1:3001/index.html?main=/flat", 5}});
  SKyrStartSession session = ClassSession();
  session.relogin = true;
  ASSERT_TRUE(m_player.StartLesson(stream, session));
  // A start while the lesson runs reports success without calling the plug-in again, so the count
  // of start calls below stays at one.
  EXPECT_TRUE(m_player.StartLesson(stream, session)) << "already running";
  const std::vector<std::string> started = Calls();
  EXPECT_EQ(std::count(started.begin(), started.end(), std::string("KyrOnStart")), 1);

  Json::Value sent;
  ASSERT_TRUE(Json::Reader().parse(LastCall("KyrOnStart")["args"][0].asString(), sent));
  Json::Value expected;
  // Compared as parsed values, so the order of members does not matter, but a member too many or
  // too few fails the test. User and school ids are numbers in the session and texts here.
  ASSERT_TRUE(Json::Reader().parse(R"({
    "teacher": {"id": "4021", "name": "王老师", "school_id": "77", "school_name": "First School",
                "is_relogin": true, "isfreemode": 0},
    "token": {"access_token": "secret-token-1", "mac_key": "secret-mac-2"},
    "chapter": {"subject": "", "subject_name": "", "chapter": "ch-1", "chapter_name": "Fractions",
                "teaching_material": "", "teaching_material_name": ""},
    "class": {"id": "9001", "name": "Class 3", "grade_id": "g7", "grade_name": "Grade 7"},
    "students": "{\"items\":[{\"id\":1},{\"id\":2}]}", "groups": "{\"items\":[{\"id\":5}]}", "devices": "{\"items\":[]}",
    "nic": {"ip": "10.1.2.3"}, "is_recovery": false,
    "slide_pos": {"left": 100, "top": 50, "width": 959, "height": 539},
    "exam": [{"page_index": 3, "path": "exam\\q1"}],
    "vr": {"enable": false}, "ppt": {"filename": "/home/teacher/Lesson 1.pptx"}})", expected));
  EXPECT_EQ(sent, expected);
  // One entry for each page of the stream, empty where the page is no exam, so the places still
  // match the pages. The document's exam list above holds the exam page alone.
  EXPECT_EQ(m_player.ExamFolders(), (std::vector<std::wstring>{L"exam\\q1", L"", L""}));

  const std::string log = LogText();
  EXPECT_EQ(log.find("secret-token-1"), std::string::npos);
  EXPECT_EQ(log.find("secret-mac-2"), std::string::npos);
  // The log gives the number of students and not their list.
  EXPECT_NE(log.find("KyrOnStart StudentInfo:2 students"), std::string::npos);

  // Stopped, the next start sends a fresh document: a free-mode one here.
  EXPECT_TRUE(m_player.StopLesson());
  session.freeMode = true;
  session.relogin = false;
  // The session still holds class and lists, so their empty values below come from free mode
  // alone. The stream has no pages, which must give an empty array for the exams and not a null.
  ASSERT_TRUE(m_player.StartLesson(StartStream({}), session));
  ASSERT_TRUE(Json::Reader().parse(LastCall("KyrOnStart")["args"][0].asString(), sent));
  EXPECT_EQ(sent["teacher"]["isfreemode"].asInt(), 1);
  EXPECT_FALSE(sent["teacher"]["is_relogin"].asBool());
  EXPECT_EQ(sent["class"]["id"], "");
  for (const char* list : {"students", "groups", "devices"}) EXPECT_EQ(sent[list], "") << list;
  EXPECT_EQ(sent["exam"], Json::Value(Json::arrayValue));
}

// The shown exam page's question type comes from its package's metadata beside the local player's index page.
TEST_F(KyrPlayerTest, TheQuestionTypeIsTheShownExamPagesAndNoneElsewhere) {
  // The exam folder is looked up beside the index page of the local player, so the packages have
  // to be laid there and not near the presentation.
  const fs::path package = fs::path(ToFsPath(GetPlayerIndexPath())).parent_path() / "exam" / "q1";
  fs::create_directories(package);
  std::ofstream(package / "metadata.json") << R"({"identifier": "q-1", "question_type": "单选题", "categories": {}})";
  // 87 characters of three bytes each: the answer keeps the 86 that fit in 259 bytes.
  std::string longType;
  // 87 x 3 = 261 bytes are too many, and a plain cut at 259 would split the last character; 86 x 3
  // = 258 keeps it whole.
  for (int i = 0; i < 87; ++i) longType += "题";
  fs::create_directories(package.parent_path() / "q2");
  std::ofstream(package.parent_path() / "q2" / "metadata.json") << R"({"question_type": ")" << longType << R"("})";
  // The plug-in asks for the question type from inside each page change, so the new page has to be
  // in force before the plug-in is told of it.
  Script(R"({"raise": {"KyrOnPageIndexChange": [["question_type"]]}})");
  PlacePlugin(Home(), "");
  ASSERT_TRUE(m_player.LoadSdk());
  ASSERT_TRUE(m_player.StartLesson(StartStream({{L"http://127.0.0.1:3001/other.html", 1},
                                                {L"http://127.0.0.1:3001/index.html?main=/exam/q1/page.html", 2},
                                                {L"http://127.0.0.1:3001/index.html?main=/exam/q2/page.html", 3}}),
                                   ClassSession()));
  // The phones' quiz tool finds the shown page's question in its package's metadata.
  const struct {
    int slide;
    std::wstring type;
    fs::path metadata;
  } pages[] = {{0, L"", {}},
               {1, L"", {}},
               {2, L"单选题", package / "metadata.json"},
               {4, L"", {}},
               {3, Utf8ToWide(longType), package.parent_path() / "q2" / "metadata.json"}};
  for (const auto& page : pages) {
    m_player.OnPageChanged(page.slide);
    // The wide text is whole here, all 87 characters; only the answer through the plug-in's
    // callback has to fit a buffer.
    EXPECT_EQ(m_player.GetCurrentQuestionType(), page.type) << page.slide;
    const std::wstring metadata = m_player.GetToolMetadataPath();
    // Both paths are normalised, because the one put together by the player may be spelled
    // differently and still mean the same file.
    EXPECT_EQ(metadata.empty() ? fs::path() : fs::path(ToFsPath(metadata)).lexically_normal(), page.metadata.lexically_normal())
        << page.slide;
  }
  std::vector<std::string> answered;
  for (const Json::Value& record : RecordsOf("kyrsdk")) {
    // A page without a question answers null and not an empty text, so the two are kept apart in
    // the list.
    if (record["call"] == "raised") answered.push_back(record["args"][1]["type"].isNull() ? "null" : record["args"][1]["type"].asString());
  }
  EXPECT_EQ(answered, (std::vector<std::string>{"null", "null", "单选题", "null", longType.substr(0, 258)}));
}

// The plug-in's message boxes, answered by the teacher's click on the shared box: kind 1 with the two captions of
// its language text, kind 4 with Yes, No and Cancel, where Cancel answers as No.
TEST_F(KyrPlayerTest, TheMessageBoxKindsAnswerByTheButtonClicked) {
  DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
  ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US"));
  PlacePlugin(Home(), "");
  const struct {
    int kind;
    const wchar_t* button;
    int answer;
  } clicks[] = {{1, L"msgboxbtn1", 1}, {1, L"msgboxbtn2", 2}, {4, L"msgboxbtn1", 6}, {4, L"msgboxbtn2", 7},
                {4, L"msgboxbtn3", 7}};
  // The records pile up over all the clicks, so each round expects one more and reads the newest.
  size_t seen = 0;
  for (const auto& click : clicks) {
    // The box is raised from within the start call, with the kind of this round as its last
    // argument.
    Script(R"({"raise": {"KyrOnStart": [["message_box", "Hand in?", "Quiz", )" + std::to_string(click.kind) + "]]}}");
    std::vector<std::wstring> captions;
    // StartLesson below does not return while the box is open, so the click has to be arranged
    // beforehand and made from inside the box's own message loop.
    orva::test::InsideTheLoop([&] {
      HWND box = orva::test::OpenBox(L"MessageBox");
      ASSERT_NE(box, nullptr);
      for (const wchar_t* name : {L"msgboxbtn1", L"msgboxbtn2", L"msgboxbtn3"}) {
        // Buttons that a kind does not use may exist but be hidden; only those the teacher can see
        // count as captions.
        DuiLib::CControlUI* button = orva::test::InBox(box, name);
        if (button != nullptr && button->IsVisible()) captions.push_back(button->GetText().Str());
      }
      orva::test::ClickControl(box, click.button);
    });
    CKyrPlayer player;
    ASSERT_TRUE(player.LoadSdk());
    ASSERT_TRUE(player.StartLesson(StartStream({}), ClassSession()));
    std::vector<Json::Value> raised;
    for (const Json::Value& record : RecordsOf("kyrsdk"))
      if (record["call"] == "raised") raised.push_back(record["args"][1]);
    ASSERT_EQ(raised.size(), seen + 1);
    // The answers differ between the kinds: the first button gives 1 for kind 1 and 6 for kind 4.
    // The second and third of kind 4 both give 7.
    EXPECT_EQ(raised[seen]["answer"].asInt(), click.answer) << click.kind << " " << orva::win::ToUtf8(click.button);
    ++seen;
    const std::vector<std::wstring> expected =
        click.kind == 1 ? std::vector<std::wstring>{L"Remove", L"Cancel"} : std::vector<std::wstring>{L"Yes", L"No", L"Cancel"};
    EXPECT_EQ(captions, expected) << click.kind;
    player.StopLesson();
  }
}

TEST_F(KyrPlayerTest, AShortStartStreamReadsAsZerosWithItsPageCountCut) {
  // Two of the four edges are written, and nothing after them. The reader gives zero or empty for
  // whatever is missing and does not fail.
  CByteStream stream(4096);
  stream.WriteFloat(10);
  stream.WriteFloat(20);
  const SKyrStartStream cut = ReadKyrStartStream(stream);
  EXPECT_EQ(cut.left, 10);
  EXPECT_EQ(cut.right, 0);
  EXPECT_TRUE(cut.presentation.empty());
  EXPECT_TRUE(cut.examPages.empty());

  CByteStream lying(1024);
  for (int i = 0; i < 4; ++i) lying.WriteFloat(0);
  lying.WriteWString(L"a.pptx");
  // The stream claims a million pages but carries the bytes of one, so the list is limited by what
  // can be read and not by the number claimed.
  lying.WriteInt(1000000);
  lying.WriteWString(L"page");
  lying.WriteInt(1);
  EXPECT_EQ(ReadKyrStartStream(lying).examPages.size(), 1u) << "a count past the bytes is cut";
}

TEST_F(KyrPlayerTest, MethodsAndCommandsReachThePluginAndEveryAnswerGoesBack) {
  Script(R"({"methods": {"is_need_topmost_pen": "{\"is_success\": true}"}, "native": "{\"n\":1}",
             "students": "[\"s1\"]", "stop_throws": true})");
  PlacePlugin(Home(), "");
  ASSERT_TRUE(m_player.LoadSdk());
  EXPECT_TRUE(m_player.IsNeedTopmostPen());
  EXPECT_TRUE(m_player.SendH5Event("exam", "submit", "{}")) << "the plug-in gave no answer: the frame delivers it";
  EXPECT_EQ(m_player.InvokeNativeMethod("{}"), std::optional<std::string>("{\"n\":1}"));
  EXPECT_EQ(m_player.CurrentStudents(), std::optional<std::string>("[\"s1\"]"));
  // A type that is not handled still counts as success, so the number of KyrSendCmd calls further
  // down has to show that nothing was sent.
  EXPECT_TRUE(m_player.SendCommand(L"PPT", "ignored")) << "another type sends nothing";
  // The names come as a stream, package first and then activity, and end up as members of the
  // command's content.
  CByteStream names(256);
  names.WriteWString(L"com.example.vr");
  names.WriteWString(L"Main");
  m_player.LaunchAndroidApp("VR", "start", names);
  m_player.OnPageChanged(4);
  // A phone's click on a tool, for a teacher in free mode: the lesson starts, then the click.
  EXPECT_TRUE(m_player.Start(3));
  // The script has no method of this name, so the answer is absent. The missing parameter must
  // reach the plug-in as null and not as an empty text.
  EXPECT_EQ(m_player.InvokeKyrMethod("get_students", nullptr), std::nullopt);
  EXPECT_TRUE(LastCall("KyrInvokeKyrMethod")["args"][1].isNull());
  EXPECT_EQ(LastCall("KyrOnClick")["args"][0].asInt(), 3);
  EXPECT_FALSE(LastCall("KyrOnStart").isNull());
  // The exception from the plug-in stops at the player, which logs it and returns false.
  EXPECT_FALSE(m_player.StopLesson()) << "a throwing stop";
  EXPECT_NE(LogText().find("KyrStop ERROR"), std::string::npos);

  const std::vector<std::string> calls = Calls();
  // Five calls asked for an answer: the topmost pen, the H5 event, the native method, the students
  // and get_students. Two of them got null, and these are handed back as well.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("KyrRelease")), 5) << "every answer, null too";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("KyrSendCmd")), 1);
  Json::Value command;
  ASSERT_TRUE(Json::Reader().parse(LastCall("KyrSendCmd")["args"][0].asString(), command));
  EXPECT_EQ(command["category"], "VR");
  Json::Value content;
  // The content is JSON inside a JSON string, so it takes a second parse.
  ASSERT_TRUE(Json::Reader().parse(command["content"].asString(), content));
  EXPECT_EQ(content["op"], "start");
  EXPECT_EQ(content["package_name"], "com.example.vr");
  EXPECT_EQ(content["activity_name"], "Main");
  Json::Value pages(Json::arrayValue);
  pages.append(4);
  pages.append(3);
  EXPECT_EQ(LastCall("KyrOnPageIndexChange")["args"], pages);
  Json::Value language;
  // This goes through the same method call as get_students above, so it comes after the releases
  // were counted and the arguments of the earlier call were checked.
  m_player.SetLanguageCode();
  ASSERT_TRUE(Json::Reader().parse(LastCall("KyrInvokeKyrMethod")["args"][1].asString(), language));
  EXPECT_TRUE(language["code"].isString());
}

TEST_F(KyrPlayerTest, AnswersThatAreNoUtf8OrOverOneMebibyteCountAsAbsent) {
  PlacePlugin(Home(), "");
  ASSERT_TRUE(m_player.LoadSdk());
  const struct {
    const char* what;
    std::string answer;
    bool taken;
  } kCases[] = {
      {"UTF-8", R"({\"名\":1})", true},
      {"no UTF-8", "\xff\xfe{}", false},
      {"over 1 MiB", std::string((1u << 20) + 1, 'a'), false},
  };
  // The plug-in stays loaded and only its script changes, so a dropped answer must not spoil the
  // calls after it. The first case, with non-ASCII text, shows that valid UTF-8 gets through.
  for (const auto& answered : kCases) {
    // Written as raw bytes: a JSON writer would escape the ones that are no UTF-8.
    Script("{\"native\": \"" + answered.answer + "\"}");
    const std::optional<std::string> taken = m_player.InvokeNativeMethod("{}");
    EXPECT_EQ(taken.has_value(), answered.taken) << answered.what;
  }
  EXPECT_NE(LogText().find("an answer over 1 MiB was dropped"), std::string::npos);
}

// Each entry point has to give its own kind of refusal, false or no value, when there is no
// library to call.
TEST_F(KyrPlayerTest, WithoutThePluginNothingIsCalledAndAClickAsksTheFrameToSaySo) {
  EXPECT_FALSE(m_player.LoadSdk());
  EXPECT_FALSE(m_player.StartLesson(StartStream({}), ClassSession()));
  EXPECT_FALSE(m_player.Start(6));
  EXPECT_FALSE(m_player.SendCommand(L"VR", "{}"));
  EXPECT_EQ(m_player.CurrentStudents(), std::nullopt);
  EXPECT_EQ(m_player.InvokeNativeMethod("{}"), std::nullopt);
  EXPECT_FALSE(m_player.IsNeedTopmostPen());
}

}  // namespace

namespace {

// Filled by the window procedure in the order of arrival, which the test compares.
std::vector<UINT> g_pageControlMessages;
LRESULT PageControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= 1014 && message <= 1016) g_pageControlMessages.push_back(message);
  return DefWindowProc(window, message, wParam, lParam);
}

// Anything but a JPEG with at least one frame gives 0 x 0, which matches no expected size, so a
// missing or broken capture fails the comparison.
std::pair<int, int> PictureSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const orva::gfx::DecodedImage picture = orva::gfx::DecodeImage(bytes);
  if (picture.format != orva::gfx::ImageFormat::Jpeg || picture.frames.empty()) return {0, 0};
  return {picture.frames[0]->Width(), picture.frames[0]->Height()};
}

TEST_F(KyrPlayerTest, TheCallbacksAndMethodsThePluginRaisesAreAnswered) {
  // The plug-in raises these fourteen requests in order while the lesson starts, and answer n in
  // the records belongs to request n. The indexes used below count along this list from 0.
  Script(R"({"raise": {"KyrOnStart": [
      ["capture", 2], ["capture", 1], ["message_box", "text", "caption", 2], ["main_window"],
      ["button_state", 2, 7, 4], ["question_type"],
      ["method", "update_topmost_window", "{\"type\": \"add\", \"hwnd\": \"1f\"}"],
      ["method", "update_topmost_window", "{\"type\": \"move\", \"hwnd\": \"1f\"}"],
      ["method", "update_topmost_window", "{\"type\": \"add\"}"],
      ["method", "no_such_method", "{}"],
      ["method", "repaint_window", "{\"name\": \"cef\"}"],
      ["method", "enable_microsoft_ppt_navigation", "{\"enable\": false}"],
      ["method", "enable_microsoft_ppt_navigation", "{}"],
      ["method", "get_toolbar_pos", "{}"]]}})");
  PlacePlugin(Home(), "");
  orva::test::CRecordingTopWindowList topWindows;
  // Messages to the page control are caught by a window of this name, so it has to exist before
  // the lesson starts.
  orva::test::CProcedureWindow pageControl(L"CEFOCX", &PageControlProcedure);
  ASSERT_TRUE(m_player.LoadSdk());
  ASSERT_TRUE(m_player.StartLesson(StartStream({}), ClassSession()));

  std::vector<Json::Value> raised;
  for (const Json::Value& record : RecordsOf("kyrsdk")) {
    if (record["call"] == "raised") raised.push_back(record["args"][1]);
  }
  ASSERT_EQ(raised.size(), 14u);
  // The slide area of the start, 959 x 539: whole for kind 2, halved for any other.
  EXPECT_EQ(PictureSize(RecorderFolder() / "capture2.jpg"), std::make_pair(959, 539));
  // Halved in whole numbers: 959 / 2 gives 479 and 539 / 2 gives 269.
  EXPECT_EQ(PictureSize(RecorderFolder() / "capture1.jpg"), std::make_pair(479, 269));
  EXPECT_TRUE(raised[0]["ok"].asBool()) << raised[0];
  EXPECT_EQ(raised[2]["answer"].asInt(), 0) << "a message box of an unknown kind is not shown";
  EXPECT_EQ(raised[3]["window"].asUInt64(), 0u) << "no main window yet";
  EXPECT_EQ(m_player.GetButtonState(7), 4);
  EXPECT_TRUE(raised[5]["type"].isNull());
  // An absent or unreadable answer gives a null value, which equals neither true nor false, so it
  // cannot pass for a refusal.
  const auto success = [](const Json::Value& answer) {
    Json::Value root;
    return Json::Reader().parse(answer["answer"].asString(), root) ? root["is_success"] : Json::Value();
  };
  EXPECT_EQ(success(raised[6]), true);
  EXPECT_EQ(success(raised[7]), true) << "another type changes nothing";
  EXPECT_EQ(success(raised[8]), false) << "no window named";
  EXPECT_TRUE(raised[9]["answer"].isNull());
  EXPECT_TRUE(raised[13]["answer"].isNull()) << "no tool bar, no position";
  // Repaint, then navigation off, then on when the member is missing.
  EXPECT_TRUE(orva::test::PumpMessagesUntil([] { return g_pageControlMessages.size() == 3; }));
  EXPECT_EQ(g_pageControlMessages, (std::vector<UINT>{1014, 1016, 1015}));
  // Three requests named this method, but only the complete "add" reached the list. The window is
  // given as hexadecimal text: "1f" is handle 0x1f, or 31.
  ASSERT_EQ(topWindows.calls.size(), 1u);
  EXPECT_EQ(topWindows.calls[0], std::make_pair(std::string("AddNormal"), reinterpret_cast<HWND>(0x1f)));
}

}  // namespace

namespace {

// The local page server as the question manager reports it.
struct SPageServer : ILocalQuestionEndpoint {
  int HttpPort() const override { return port; }
  int ControlPort() const override { return 0; }
  std::string RequestKey() const override { return "key"; }
  std::wstring BuildPrepareIndexUrl() const override { return {}; }
  std::wstring BuildPrepareEditUrl(const std::wstring&) const override { return {}; }
  void Stop() override {}
  int port = 0;
};

// The frame's hand-over of the engine's replies to the UI thread.
LRESULT FireReply(WPARAM wParam, LPARAM lParam) {
  // The message carries the list of delegates in one parameter and the finished result in the
  // other. The reply is handled where the messages are pumped, so without pumping no answer would
  // ever reach the player.
  return reinterpret_cast<CHttpDelegateList*>(wParam)->Fire(reinterpret_cast<CDownloadResult*>(lParam)) ? 1 : 0;
}

TEST_F(KyrPlayerTest, PagesWaitForTheLocalPageServerThatOneProbeAtItsPortFindsAnswering) {
  fs::create_directory_symlink(orva::test::RunFolder() / "bin", Home() / "bin");
  orva::test::cloudsim::CReplyWindow window(&FireReply);
  auto engine = std::make_unique<CHttpTaskManager>();
  engine->Initialize();
  engine->SetMainWindow(window.Window());
  CKyrPlayer player(engine.get());
  bool ready = false;
  // The question manager has no server set at this point, so the pages are ready at once and no
  // probe is needed.
  EXPECT_EQ(player.GetUnzipStatus(ready, true), kUnzipReady) << "no page server of ours runs: nothing to wait for";
  EXPECT_TRUE(ready);

  std::mutex lock;
  std::condition_variable changed;
  int probes = 0;
  bool answer = false;
  std::string key;
  httplib::Server pages;
  // The page is answered only when the test allows it, which keeps the probe under way for as long
  // as the test needs. The wait gives the lock up, so the test can set the flag.
  pages.Get("/", [&](const httplib::Request& request, httplib::Response& response) {
    std::unique_lock held(lock);
    ++probes;
    key = request.get_header_value("X-Question-Key");
    changed.wait(held, [&] { return answer; });
    response.set_content("ok", "text/plain");
  });
  SPageServer server;
  // Bound before the serving thread starts, so the port is known and taken when the player is told
  // of it.
  server.port = pages.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { pages.listen_after_bind(); });
  CZVCloudLocalQuestionManager::GetInstance()->SetServer(&server);

  EXPECT_EQ(player.GetUnzipStatus(ready, true), 0);
  // The second poll must not send a probe of its own; the count at the end shows that it did not.
  EXPECT_EQ(player.GetUnzipStatus(ready, true), 0) << "a poll while the probe is under way";
  {
    std::lock_guard held(lock);
    answer = true;
  }
  changed.notify_all();
  // Each round pumps messages and polls again: the first poll after the reply was delivered
  // reports the pages as ready.
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return player.GetUnzipStatus(ready, true) == kUnzipReady; }));
  // The manager holds a pointer to a local object, so it is cleared before the test ends.
  CZVCloudLocalQuestionManager::GetInstance()->SetServer(nullptr);
  pages.stop();
  // After the join no handler runs any more, so the count and the key can be read below without
  // the lock.
  serving.join();
  engine.reset();
  EXPECT_EQ(probes, 1);
  EXPECT_EQ(key, "key");
}

}  // namespace

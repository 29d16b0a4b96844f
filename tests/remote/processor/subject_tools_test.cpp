// The phone's subject tools and interactive classroom: the catalogue of tool
// ids and titles, and the 2/11 and 2/12 commands as messages posted to the
// slide-show tool bar, with refusals told to the phones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/settings/app_settings.h"
#include "core/text/program_paths.h"
#include "remote/processor/phone_file_sender.h"
#include "remote/processor/subject_tool_catalogue.h"
#include "tests/remote/processor/classroom_tool_double.h"

namespace orva::test {
namespace {

// The lookup is exact, including case: "Compasses" gives 2007 while "compasses" gives no id. The
// way back from id to key is tested only for keys that have an id.
TEST(SubjectToolCatalogueTest, KeysAndIdsMapBothWaysExactly) {
  const CSubjectToolCatalogue catalogue;
  const std::vector<std::pair<std::wstring, std::optional<int>>> cases = {
      {L"Balance", 1001},  {L"Lego", 1007},         {L"NewWord", 1013},           {L"Calc", 2001},
      {L"Compasses", 2007}, {L"Angle", 2010},       {L"DJ2D_FourEdgesZhiJiaoTiXing", 3017},
      {L"SolidGeometry_cube", 4010}, {L"compasses", std::nullopt}, {L"", std::nullopt}};
  for (const auto& [key, id] : cases) {
    EXPECT_EQ(catalogue.FindSubjectToolId(key), id) << std::string(key.begin(), key.end());
    if (id) {
      EXPECT_EQ(catalogue.GetSubjectToolKey(*id), key);
    }
  }
  // These ids belong to no tool, some of them lying between used ones, and give an empty key.
  for (int unused : {1008, 1010, 1012, 2000, 5001}) EXPECT_EQ(catalogue.GetSubjectToolKey(unused), L"") << unused;
  // The result is in id order, not in the order of the keys, and unknown keys are dropped: Dice
  // comes first in the input, but its 1003 follows the 1001 of Balance, and "Nothing" leaves no
  // trace.
  EXPECT_EQ(catalogue.GetSubjectToolIds({L"Dice", L"Nothing", L"Balance", L"SolidGeometry_cube", L"Dot"}),
            (std::vector<int>{1001, 1003, 2008, 4010}));
}

TEST(SubjectToolCatalogueTest, TitledToolsFormOneGroupPerThousandInIdOrder) {
  CSubjectToolCatalogue catalogue;
  // The title is the first argument and the key the second. The tools are titled in the order
  // 2002, 1003, 1001, so the ascending order expected below has to come from the catalogue.
  catalogue.SetSubjectToolTitleByKey(L"Straightedge", L"Straightedge");
  catalogue.SetSubjectToolTitleByKey(L"Dice", L"Dice");
  catalogue.SetSubjectToolTitleByKey(L"Balance", L"Balance");
  // Setting a title for these keys must add nothing to the list, not even for NewWord and Calc,
  // which do have the ids 1013 and 2001.
  for (const wchar_t* untitled : {L"NewWord", L"Calc", L"ThreeShapesCube", L"Unknown"}) {
    catalogue.SetSubjectToolTitleByKey(L"title", untitled);
  }
  // An empty title keeps Compasses out of the 2000 group, although its key is known.
  catalogue.SetSubjectToolTitleByKey(L"", L"Compasses");
  Json::Value groups(Json::arrayValue);
  catalogue.FillSubjectTools(groups);
  // Comparing the whole text fixes the order of groups and items as well as their content. The
  // 3000 and 4000 groups have no titled tool and are left out entirely. FastWriter escapes the
  // Chinese group names and ends the text with a newline.
  EXPECT_EQ(Json::FastWriter().write(groups),
            "[{\"groupID\":1000,\"groupName\":\"\\u8bfe\\u65f6\\u5de5\\u5177\",\"items\":[{\"toolID\":1001,"
            "\"toolName\":\"Balance\"},{\"toolID\":1003,\"toolName\":\"Dice\"}]},{\"groupID\":2000,\"groupName\":"
            "\"\\u5e38\\u7528\\u5de5\\u5177\",\"items\":[{\"toolID\":2002,\"toolName\":\"Straightedge\"}]}]\n");
  catalogue.ClearTitles();
  Json::Value none(Json::arrayValue);
  catalogue.FillSubjectTools(none);
  EXPECT_EQ(none.size(), 0u) << "a new slide show starts without titles";
}

// Holds the arguments of one SendFile call that the tests compare; the call's last two are not
// kept.
struct SFileSend {
  int connectionKind;
  std::wstring path;
  uint32_t uid;
  int fileType;
};

// Records each call in order and reports success without touching the file, so the tests see which
// paths were let through and nothing is transferred.
struct SRecordingFileSender : IPhoneFileSender {
  std::vector<SFileSend> sends;
  bool SendFile(int connectionKind, const std::wstring& path, uint32_t uid, int fileType, int, bool) override {
    sends.push_back({connectionKind, path, uid, fileType});
    return true;
  }
};

// Every test starts with a one-slide show running, a tool bar present, the interactive classroom
// module visible and an empty list of sent packets. A test then takes away the one condition it is
// about.
class ClassroomToolsTest : public PhoneHostTest {
 protected:
  void SetUp() override {
    PhoneHostTest::SetUp();
    PhoneClassroom::Install(tools);
    SetPhoneFileSender(&files);
    tools->toolbar = true;
    tools->contentFolder = FromFsPath(Home() / "kyr");
    std::filesystem::create_directories(Home() / "kyr" / "answers");
    ShowInteractClass(true);
    show = Presentation(1);
    Command({1u, 1u});
    NoteShow(show);
    transport.sent.clear();  // the show's own answer
  }
  void TearDown() override {
    // The sender is a member of this fixture and is registered by its address, so it is withdrawn
    // before the fixture goes away.
    SetPhoneFileSender(nullptr);
    PhoneHostTest::TearDown();
  }
  // Writes the module's visibility to the settings file and loads it again, so a test can change
  // it midway, after SetUp has made the module visible.
  void ShowInteractClass(bool visible) {
    std::filesystem::create_directories(Home() / "Setting");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded below.
    std::ofstream(Home() / "Setting" / "ModuleVisible.xml")
        << "<Config><ModuleLists><Module_ZV_KYRPlay><Visible>" << (visible ? "true" : "false")
        << "</Visible></Module_ZV_KYRPlay></ModuleLists></Config>";
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not the
    // test that called it.
    ASSERT_TRUE(GetAppSettings()->LoadModuleVisibleXml());
  }
  void SubjectTool(uint32_t id, uint32_t operation) { Handle(phone::Packet(2, 11, {id, operation})); }
  void Interact(std::initializer_list<phone::Field> fields) { Handle(phone::Packet(2, 12, fields)); }
  std::vector<std::string> SentHex() {
    std::vector<std::string> hex;
    for (const auto& packet : transport.SentTo(kSocket)) hex.push_back(Hex(packet));
    return hex;
  }

  // Shared ownership lets the test change the double's state and read its posted messages after it
  // has been installed.
  std::shared_ptr<STestScreenTools> tools = std::make_shared<STestScreenTools>();
  SRecordingFileSender files;
  PowerPoint::_Presentation show;
};

TEST_F(ClassroomToolsTest, SubjectToolCommandsOpenAndCloseTheToolBarsToolByKey) {
  struct SCase {
    uint32_t id;
    uint32_t operation;
    bool posted;
  };
  // Only operations 1 and 2 on a known id are posted. The refused cases are an id without a key
  // (1010), an unknown operation (3) and the id 0.
  for (const SCase& step : {SCase{2007, 1, true}, SCase{4010, 2, true}, SCase{1010, 1, false},
                            SCase{2007, 3, false}, SCase{0, 2, false}}) {
    tools->posted.clear();
    SubjectTool(step.id, step.operation);
    ASSERT_EQ(tools->posted.size(), step.posted ? 1u : 0u) << step.id << "/" << step.operation;
    if (!step.posted) continue;
    const SPosted& posted = tools->posted[0];
    EXPECT_EQ(posted.message, 4124u);
    EXPECT_EQ(posted.lParam, step.operation);
    const CSubjectToolCatalogue catalogue;
    // The stream carries the tool's key, not its id, so 2007 travels as "Compasses"; the operation
    // goes in lParam.
    EXPECT_EQ(posted.stream, StreamBytes({catalogue.GetSubjectToolKey(int(step.id))}));
  }
  tools->toolbar = false;
  SubjectTool(2007, 1);
  EXPECT_TRUE(tools->posted.empty()) << "no tool bar, nothing posted";
  // The show is taken away before the tool bar is put back, so in the next command the missing
  // show is the only reason for silence.
  g_hSlideShowWnd = nullptr;
  tools->toolbar = true;
  SubjectTool(2007, 1);
  EXPECT_TRUE(tools->posted.empty()) << "no show, nothing posted";
  EXPECT_TRUE(Sent(3, 17).empty() && Sent(2, 8).empty()) << "the phone is never answered";
}

TEST_F(ClassroomToolsTest, InteractiveClassroomCommandsReachTheToolBarAsMessage4044) {
  auto packet = [](std::initializer_list<phone::Field> fields) { return phone::Packet(2, 12, fields); };
  struct SCase {
    std::vector<uint8_t> packet;
    // The first field of a packet is the tool and becomes wParam. A command without a parameter
    // goes in lParam; one with a parameter goes in the stream, command first, so {8, 3, 5} gives
    // wParam 8 and the stream 3, 5.
    std::optional<SPosted> posted;  // lParam of a code, or the stream's bytes
  };
  // The first case, {3, 1}, needs a question to be posted; without one it is refused, as
  // AQuizWithoutContentIsRefusedToEveryPhone shows.
  tools->question = L"quiz/1";
  // Some commands depend on the tool: 3 with a parameter is posted for tool 8 but not for 6, and 9
  // for tool 3 but not for 8. An unknown command such as 99 is dropped.
  const std::vector<SCase> cases = {
      {packet({3u, 1u}), SPosted{4044, 3, 1, {}}},
      {packet({6u, 2u}), SPosted{4044, 6, 2, {}}},
      {packet({8u, 3u, 5u}), SPosted{4044, 8, 0, StreamBytes({3, 5})}},
      {packet({6u, 3u, 5u}), std::nullopt},
      {packet({3u, 4u}), SPosted{4044, 3, 4, {}}},
      {packet({3u, 9u, 2u}), SPosted{4044, 3, 0, StreamBytes({9, 2})}},
      {packet({8u, 9u, 2u}), std::nullopt},
      {packet({3u, 10u}), SPosted{4044, 3, 10, {}}},
      {packet({8u, 13u}), SPosted{4044, 8, 13, {}}},
      {packet({3u, 14u}), SPosted{4044, 3, 14, {}}},
      {packet({3u, 16u}), SPosted{4044, 3, 16, {}}},
      {packet({3u, 17u, std::string("{\"id\":1}")}), SPosted{4044, 3, 0, StreamBytes({17, L"{\"id\":1}"})}},
      {packet({3u, 18u, std::string("{}")}), SPosted{4044, 3, 0, StreamBytes({18, L"{}"})}},
      {packet({3u, 99u}), std::nullopt},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    tools->posted.clear();
    Handle(cases[i].packet);
    // This must be an ASSERT, because posted[0] is read below and would not exist if nothing had
    // been posted.
    ASSERT_EQ(tools->posted.size(), cases[i].posted ? 1u : 0u) << "case " << i;
    if (!cases[i].posted) continue;
    const SPosted& posted = tools->posted[0];
    EXPECT_EQ(posted.message, cases[i].posted->message) << "case " << i;
    EXPECT_EQ(posted.wParam, cases[i].posted->wParam) << "case " << i;
    EXPECT_EQ(posted.stream, cases[i].posted->stream) << "case " << i;
    // For a message with a stream lParam is not compared, so the 0 in those rows is only a filler.
    if (posted.stream.empty()) {
      EXPECT_EQ(posted.lParam, cases[i].posted->lParam) << "case " << i;
    }
  }
  EXPECT_TRUE(Sent(3, 17).empty() && Sent(2, 8).empty()) << "nothing is answered";
  tools->toolbar = false;
  Interact({6u, 2u});
  Interact({6u, 1u});
  EXPECT_TRUE(tools->posted.empty()) << "no tool bar, nothing posted";
  tools->toolbar = true;
  g_hSlideShowWnd = nullptr;
  Interact({6u, 2u});
  EXPECT_TRUE(tools->posted.empty()) << "no show, nothing posted";
}

TEST_F(ClassroomToolsTest, APhoneMayShowTheViewsToolsAndTheClassroomOnlyDuringAShow) {
  tools->keys = {L"Compasses", L"Balance"};
  tools->present = true;
  auto lists = [&] {
    const auto sent = Sent(3, 20);
    EXPECT_FALSE(sent.empty());
    std::vector<uint32_t> words;
    // Reading starts at word 3, past the length and the two type numbers, and goes on to the end
    // of the latest 3/20 packet.
    for (size_t i = 3; sent.size() && i * 4 < sent.back().size(); ++i) words.push_back(phone::Word(sent.back(), i));
    return std::vector<uint32_t>(words.begin() + 14, words.end());  // after the menu list
  };
  processor.PushToolVisibility(kUid);
  // Each list is an id, a count, that many entries and then -1. List 98 has the four entries 2, 3,
  // 6 and 8; Balance appears as 1001 under 1000 and Compasses as 2007 under 2000, while 3000 and
  // 4000 are empty.
  EXPECT_EQ(lists(), (std::vector<uint32_t>{98, 4, 2, 3, 6, 8, uint32_t(-1), 1000, 1, 1001, uint32_t(-1), 2000, 1,
                                            2007, uint32_t(-1), 3000, 0, uint32_t(-1), 4000, 0, uint32_t(-1)}));
  g_hSlideShowWnd = nullptr;
  processor.PushToolVisibility(kUid);
  // Without a show the lists are still sent, each with a count of 0, so the layout stays the same.
  EXPECT_EQ(lists(), (std::vector<uint32_t>{98, 0, uint32_t(-1), 1000, 0, uint32_t(-1), 2000, 0, uint32_t(-1), 3000, 0,
                                            uint32_t(-1), 4000, 0, uint32_t(-1)}));
}

TEST_F(ClassroomToolsTest, AQuizWithoutContentIsRefusedToEveryPhone) {
  // This test sets no question, and that alone makes the command fail: the same packet is posted
  // when there is one.
  Interact({3u, 1u});
  EXPECT_TRUE(tools->posted.empty());
  ASSERT_EQ(SentHex().size(), 2u);
  // Read as little-endian words this is length 20, type 3/17, tool 3 and the value 2. The 2/8
  // answer with the reason follows as the second packet.
  EXPECT_EQ(SentHex()[0], "14 00 00 00 03 00 00 00 11 00 00 00 03 00 00 00 02 00 00 00");
  EXPECT_EQ(LastAnswer(), (SAnswer28{3, 0, Text(125015)}));
}

TEST_F(ClassroomToolsTest, WithTheModuleHiddenTheInteractiveClassroomIsRefused) {
  // This replaces the file written by SetUp; the show and the tool bar stay in place, so the
  // hidden module is the only cause of the refusals.
  ShowInteractClass(false);
  Interact({8u, 3u, 5u});
  ASSERT_EQ(Sent(3, 17).size(), 1u) << "tool 8 hears only its own refusal";
  const std::vector<uint8_t> refusal = Sent(3, 17)[0];
  EXPECT_EQ(phone::Word(refusal, 3), 8u);
  EXPECT_EQ(phone::Word(refusal, 4), 11u);
  EXPECT_EQ(phone::Word(refusal, 5), 1u);
  // The text begins at byte 24, after six words of four bytes: three of header and the three
  // fields checked above.
  EXPECT_EQ(TextAt(refusal, 24), Text(125014));
  EXPECT_TRUE(Sent(2, 8).empty());

  // Tool 2 is refused in another form than tool 8: its 3/17 packet has no text, and the reason
  // comes in a 2/8 answer.
  Interact({2u, 1u});
  ASSERT_EQ(Sent(3, 17).size(), 2u);
  EXPECT_EQ(Hex(Sent(3, 17)[1]), "14 00 00 00 03 00 00 00 11 00 00 00 02 00 00 00 02 00 00 00");
  EXPECT_EQ(LastAnswer(), (SAnswer28{1, 0, Text(125014)}));
  EXPECT_TRUE(tools->posted.empty()) << "the tool bar never hears of it";
}

TEST_F(ClassroomToolsTest, AnswerFilesAreSentOnlyFromThePluginsContentFolder) {
  for (const char* name : {"answers/a.jpg", "answers/b.jpg"}) std::ofstream(Home() / "kyr" / name) << "jpg";
  const std::string inside = (Home() / "kyr" / "answers" / "a.jpg").string();
  // The 2 after the command 19 is no count of names, since three texts follow it here and four
  // below. One name is absolute and one relative to the content folder, and both must end up
  // inside that folder.
  Interact({3u, 19u, 2u, inside, std::string(), std::string("answers/b.jpg")});
  ASSERT_EQ(files.sends.size(), 2u) << "the empty text is skipped";
  EXPECT_EQ(files.sends[0].path, FromFsPath(inside));
  EXPECT_EQ(files.sends[1].path, FromFsPath(Home() / "kyr" / "answers" / "b.jpg"));
  for (const SFileSend& send : files.sends) {
    EXPECT_EQ(send.fileType, 2);
    EXPECT_EQ(send.uid, kUid);
    EXPECT_EQ(send.connectionKind, kConnectionKindLan);
  }
  files.sends.clear();
  // The file really exists, so the empty result below cannot be explained by a missing file.
  std::ofstream(Home() / "secret.txt") << "secret";
  // The names reach the same file by an absolute path, by going straight up, and through the
  // answers folder with either separator. "answers/../../secret.txt" starts inside the content
  // folder yet ends one level above it, so looking at the beginning of a name is not enough.
  Interact({3u, 19u, 2u, (Home() / "secret.txt").string(), std::string("../secret.txt"),
            std::string("answers/../../secret.txt"), std::string("answers\\..\\..\\secret.txt")});
  EXPECT_TRUE(files.sends.empty()) << "a phone names no file outside the plug-in's folder";
}

}  // namespace
}  // namespace orva::test

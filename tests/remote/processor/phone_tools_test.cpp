// The classroom tools a phone steers during a show: messages to the tool bar
// with their byte streams, one phone at a time per tool, the spotlight's calls
// made on the UI thread, and the laser program read back through its pipe.
#include <gtest/gtest.h>

#include <cstring>

#include "core/thread/main_thread_queue.h"
#include "platform/win/version_info.h"
#include "remote/users/mobile_contrl_oper.h"
#include "remote/users/mobile_oper_state.h"
#include "tests/remote/processor/phone_host_fixture.h"
#include "tests/remote/processor/tool_windows_double.h"

namespace orva::test {
namespace {

using phone::Eventually;

// Packet fields are whole words or text, so a float is passed as its bit pattern: 0.5f becomes
// 0x3F000000. A plain conversion would send 0.
uint32_t F(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return bits;
}

// A 2/minor packet of sub-command and raw body bytes, its length word exact.
std::vector<uint8_t> RawPacket(uint32_t minor, uint32_t sub, const std::vector<uint8_t>& body) {
  // Packet sets a length for the sub-command alone, so the length word is written again after the
  // body is added. With a 12-byte body it goes from 16 to 28.
  std::vector<uint8_t> packet = phone::Packet(2, minor, {sub});
  packet.insert(packet.end(), body.begin(), body.end());
  const uint32_t length = uint32_t(packet.size());
  std::memcpy(packet.data(), &length, 4);
  return packet;
}

std::vector<float> Floats(const std::vector<uint8_t>& bytes, size_t from) {
  std::vector<float> values;
  // Reads whole values only; fewer than 4 bytes left at the end are ignored. Callers pass 4 as
  // `from` to skip the count at the head of a stream.
  for (size_t at = from; at + 4 <= bytes.size(); at += 4) {
    float value = 0;
    std::memcpy(&value, &bytes[at], 4);
    values.push_back(value);
  }
  return values;
}

// Two phones share one processor here: Tool() sends as the fixture's phone kUid, FromOther() as
// Bo. A show of three slides is running when a test starts, and the recording tool windows stand
// in for the real ones.
class PhoneToolsTest : public PhoneHostTest {
 protected:
  static constexpr PhoneSocket kOtherSocket = 12;
  static constexpr uint32_t kOtherUid = 8;

  void SetUp() override {
    PhoneHostTest::SetUp();
    // The queue is first touched on the test thread, which plays the UI thread in these tests.
    util::detail::MainThreadFuncQueue::Instance();
    PhoneToolWindows::Install(windows);
    // Bo has no connection; he is entered in the registry directly and his answers are read from
    // the transport by socket.
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(kOtherSocket, kOtherUid, kConnectionKindLan, L"Bo"));
    // The holds live in a singleton that outlasts a fixture, so a tool still held from an earlier
    // test would make the first phone here be refused.
    for (int type : {kControlCapturePen, kControlSpotlight, kControlPhonePen}) {
      CMobileContrlOper::GetInstance()->ReleaseControl(type);
    }
    presentation = Presentation(3);
    presentation.GetPageSetup().PutSlideWidth(720);  // 4:3 on the 1920 x 1080 monitor
    // A 720 x 540 slide scaled to a height of 1080 is 1440 wide, which leaves (1920 - 1440) / 2 =
    // 240 at each side. The expected pixels in the tests below rest on these numbers.
    presentation.GetPageSetup().PutSlideHeight(540);
    Command({1u, 1u});
    NoteShow(presentation);
    transport.sent.clear();  // the play's answer
  }
  void TearDown() override {
    windows->Posts();
    PhoneToolWindows::Install(nullptr);
    CMobileUserRegistry::GetInstance()->Unregister(kOtherUid);
    PhoneHostTest::TearDown();
  }
  void Tool(uint32_t minor, std::initializer_list<phone::Field> fields) { Handle(phone::Packet(2, minor, fields)); }
  void FromOther(const std::vector<uint8_t>& packet) {
    // The packet is passed by pointer and length, so the vector must live until the dispatch
    // returns.
    SPhonePacket phonePacket{kOtherSocket, kConnectionKindLan, 1, kOtherUid, 0, packet.data(), packet.size()};
    processor.DispatchBinaryPacket(phonePacket);
  }
  std::vector<std::vector<uint8_t>> SentToOther(uint32_t major, uint32_t minor) {
    std::vector<std::vector<uint8_t>> found;
    // The transport keeps all it sent since SetUp cleared it, so counts add up over a test: a
    // second refusal shows as 2, and a count still at 1 means no new one.
    for (const auto& packet : transport.SentTo(kOtherSocket)) {
      if (phone::Word(packet, 1) == major && phone::Word(packet, 2) == minor) found.push_back(packet);
    }
    return found;
  }

  std::shared_ptr<CRecordingToolWindows> windows = std::make_shared<CRecordingToolWindows>();
  PowerPoint::_Presentation presentation;
};

TEST_F(PhoneToolsTest, ThePenColourReachesTheToolBarWithRedAndBlueExchanged) {
  Tool(3, {1u, 0x11223344u});  // alpha 11, red 22, green 33, blue 44
  Tool(3, {3u, 6u});
  const auto posts = windows->Posts();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].message, 4080u);
  // Windows colours are stored as 0x00BBGGRR, so the alpha byte is dropped and 0x11223344 becomes
  // 0x00443322.
  EXPECT_EQ(posts[0].wParam, 0x00443322u) << "bytes 0, blue, green, red";
  EXPECT_EQ(posts[1].message, 4081u);
  EXPECT_EQ(posts[1].wParam, 6u);
  EXPECT_EQ(processor.Tools().PenColour(), 0x00443322u);
}

TEST_F(PhoneToolsTest, ASecondPhoneIsRefusedThePenAndOnlyItHearsIt) {
  windows->panelShown = true;
  // This sub-command makes kUid the holder of the pen, so the points Bo sends next must be
  // refused.
  Tool(3, {7u});
  const auto points = phone::Packet(2, 3, {4u, F(0.25f), F(0.5f)});
  FromOther(points);
  const auto refusals = SentToOther(2, 8);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(phone::Word(refusals[0], 3), 4u);
  EXPECT_EQ(phone::Word(refusals[0], 4), 0u);
  EXPECT_EQ(TextAt(refusals[0], 20), Text(125011));
  EXPECT_TRUE(Sent(2, 8).empty()) << "the phone holding the pen hears nothing";
  auto posts = windows->Posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].message, 4074u) << "the refused points were not posted";

  Handle(points);
  posts = windows->Posts();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[1].message, 4076u);
  // The stream is a count of pairs followed by the floats: 1, 0.25, 0.5.
  EXPECT_EQ(phone::Word(posts[1].stream, 0), 1u) << "one pair";
  EXPECT_EQ(Floats(posts[1].stream, 4), (std::vector<float>{0.25f, 0.5f}));

  windows->penViewShown = false;
  Tool(3, {8u});
  // Bo's packet sets the pen width. The refusals stay at the one from before, and the 4081 shows
  // that his command went through and was not just silently dropped.
  FromOther(phone::Packet(2, 3, {3u, 2u}));
  EXPECT_EQ(SentToOther(2, 8).size(), 1u) << "the pen view closed: the pen was free";
  EXPECT_EQ(windows->Posts().back().message, 4081u);
}

TEST_F(PhoneToolsTest, PointAndEraseListsMustFillThePacket) {
  windows->panelShown = true;
  // A point takes two floats, 8 bytes, so 12 bytes are one and a half points. An erase entry takes
  // 4 bytes, so the 6 in the next packet do not come out even either. Both lists are dropped
  // whole, without their complete entries.
  Handle(RawPacket(3, 4, std::vector<uint8_t>(12)));
  Handle(RawPacket(3, 13, std::vector<uint8_t>(6)));
  EXPECT_TRUE(windows->Posts().empty());
  Tool(3, {13u, 5u, 9u});
  const auto posts = windows->Posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].message, 4079u);
  // The stream holds the count 2, then 5 and 9, so word 2 is the second entry.
  EXPECT_EQ(phone::Word(posts[0].stream, 0), 2u);
  EXPECT_EQ(phone::Word(posts[0].stream, 2), 9u);
}

TEST_F(PhoneToolsTest, APacketClaimingMoreThanItHoldsIsReadOnlyAsFarAsItGoes) {
  windows->panelShown = true;
  // The pens show their work as posted messages and the window laser as calls, so each case states
  // how many of both are expected.
  const struct {
    uint32_t minor;
    std::vector<uint32_t> words;
    size_t posts;
    size_t calls;
  } cases[] = {
      {3, {4u, F(0.1f), F(0.2f)}, 1, 0},             // pen points: one pair
      {9, {2u, F(0.1f), F(0.2f)}, 1, 0},             // capture pen: one move
      {2, {1u, F(0.1f), F(0.2f), F(0.3f), F(0.4f)}, 0, 2},  // window laser: two points
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> packet = phone::Packet(2, c.minor, {});
    for (uint32_t word : c.words) {
      packet.insert(packet.end(), reinterpret_cast<const uint8_t*>(&word), reinterpret_cast<const uint8_t*>(&word) + 4);
    }
    // The length word is overwritten once the packet is complete, so it claims 65536 bytes while
    // the first case holds 24.
    const uint32_t claimed = 64 * 1024;
    std::memcpy(packet.data(), &claimed, 4);
    // Posts and calls add up over the cases, so each case is judged by the difference.
    const size_t postsBefore = windows->Posts().size();
    const size_t callsBefore = windows->Calls().size();
    Handle(packet);
    EXPECT_EQ(windows->Posts().size() - postsBefore, c.posts) << "2/" << c.minor;
    EXPECT_EQ(windows->Calls().size() - callsBefore, c.calls) << "2/" << c.minor;
  }
  // A count taken from the claimed length would be (65536 - 16) / 8 = 8190 pairs.
  EXPECT_EQ(phone::Word(windows->Posts().front().stream, 0), 1u) << "the pen's count of pairs";
}

// A window procedure is a plain function without access to the fixture, so the titles are kept in
// a static list. It outlives a test, hence the clear() before use.
std::vector<std::wstring>& ClickedButtons() {
  static std::vector<std::wstring> clicked;
  return clicked;
}

LRESULT RecordClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A click is recorded and goes no further; other messages get the default handling, which also
  // keeps the title that GetWindowText reads.
  if (message != BM_CLICK) return DefWindowProc(window, message, wParam, lParam);
  wchar_t title[32] = {};
  GetWindowText(window, title, 32);
  ClickedButtons().push_back(title);
  return 0;
}

TEST_F(PhoneToolsTest, ThePhoneAnswersTheHostsQuestionWhetherToKeepTheInk) {
  // #32770 is the system's dialog class, so this window passes for the host's question by its
  // class and title.
  CProcedureWindow question(L"#32770", DefWindowProc, L"Microsoft PowerPoint");
  WNDCLASSEX button;
  button.lpfnWndProc = RecordClick;
  button.lpszClassName = L"Button";
  RegisterClassEx(&button);
  for (const wchar_t* title : {L"保留(&K)", L"放弃(&D)"}) {
    CreateWindowEx(0, L"Button", title, WS_CHILD, 0, 0, 10, 10, question.Window(), nullptr, nullptr, nullptr);
  }
  ClickedButtons().clear();
  // Sub-command 10 presses the button for discarding the ink and 9 the one for keeping it. Sending
  // 10 first makes the recorded order show which command pressed which button.
  Tool(3, {10u});
  Tool(3, {9u});
  // The clicks reach the buttons through the message queue of this thread, so it has to pump until
  // both are in.
  EXPECT_TRUE(PumpMessagesUntil([] { return ClickedButtons().size() == 2; }));
  EXPECT_EQ(ClickedButtons(), (std::vector<std::wstring>{L"放弃(&D)", L"保留(&K)"}));
}

TEST_F(PhoneToolsTest, TheBlackboardCommandsGoToTheToolBar) {
  struct {
    std::vector<phone::Field> fields;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  } const cases[] = {
      {{1u}, 1625, kUid, 0},          {{2u}, 1626, kUid, 0},        {{3u, 4u}, 1627, kUid, 4},
      {{4u}, 1629, 0, 0},             {{5u}, 1630, 0, 0},           {{6u, 0x00112233u}, 1633, 0x332211, 0},
      {{7u, 5u}, 1634, 5, 0},         {{9u}, 1631, kUid, 0},        {{12u, 2u}, 1628, kUid, 2},
      {{13u, 3u, 1u}, 1632, 3, 1},
  };
  for (const auto& step : cases) {
    std::vector<uint8_t> packet = phone::Packet(2, 6, {});
    for (const auto& field : step.fields) {
      // The fields are in a vector, which Packet does not take here. Each is packed alone, its 12
      // header bytes are cut off and the rest appended, after which the length word has to be set
      // again.
      const auto one = phone::Packet(0, 0, {field});
      packet.insert(packet.end(), one.begin() + 12, one.end());
    }
    const uint32_t length = uint32_t(packet.size());
    std::memcpy(packet.data(), &length, 4);
    Handle(packet);
    const auto posts = windows->Posts();
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.back().message, step.message);
    EXPECT_EQ(posts.back().wParam, step.wParam) << step.message;
    EXPECT_EQ(posts.back().lParam, step.lParam) << step.message;
  }
  const size_t before = windows->Posts().size();
  // The board is not shown yet, so the points are dropped. The same sub-command posts them once
  // boardShown is set.
  Tool(6, {8u, F(0.5f), F(0.5f)});
  EXPECT_EQ(windows->Posts().size(), before) << "points only while the blackboard shows";
  windows->boardShown = true;
  Tool(6, {8u, F(0.5f), F(0.25f)});
  Tool(6, {14u, 1u, 2u});
  const auto posts = windows->Posts();
  ASSERT_EQ(posts.size(), before + 2);
  EXPECT_EQ(Floats(posts[before].stream, 4), (std::vector<float>{0.5f, 0.25f}));
  // Two words make 8 bytes, with no count in front, unlike the stream of points before it.
  EXPECT_EQ(posts[before + 1].stream.size(), 8u) << "the raw bytes after the sub-command";

  windows->hasToolBar = false;
  Tool(6, {6u, 0x000000FFu});
  // Only the blue byte is set, so after the exchange it stands in the third byte: 0x000000FF
  // becomes 0x00FF0000.
  EXPECT_EQ(processor.Tools().PenColour(), 0x00FF0000u) << "the colour is kept without a tool bar";
}

TEST_F(PhoneToolsTest, TheCapturePenDrawsOneStrokeFromItsMarkers) {
  Tool(9, {1u});
  // The pair (-1, -1) opens the stroke and (-2, -2) closes it. Markers draw nothing themselves,
  // and the last pair comes after the close and is ignored, so five pairs give three posts.
  Tool(9, {2u, F(-1), F(-1), F(0.5f), F(0.5f), F(0.6f), F(0.6f), F(-2), F(-2), F(0.7f), F(0.7f)});
  const auto posts = windows->Posts();
  ASSERT_EQ(posts.size(), 4u);
  EXPECT_EQ(posts[0].message, 4025u);
  const struct {
    WPARAM stroke;
    LONG x, y;
  } expected[] = {{0, 960, 540}, {1, 1104, 648}, {2, 1104, 648}};  // 1440 wide from x = 240
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(posts[i + 1].message, 4027u);
    EXPECT_EQ(posts[i + 1].wParam, expected[i].stroke);
    EXPECT_EQ(posts[i + 1].point.x, expected[i].x) << i;
    EXPECT_EQ(posts[i + 1].point.y, expected[i].y) << i;
  }
  // The pen is still held by the first phone after its stroke ended, so Bo is refused, with a text
  // of its own for this tool.
  FromOther(phone::Packet(2, 9, {3u}));
  const auto refusals = SentToOther(2, 8);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(TextAt(refusals[0], 20), Text(125010));
}

TEST_F(PhoneToolsTest, SpotlightSizesAreFractionsOfTheShownSlide) {
  // Axis 0 takes the width, 0.25 * 1440 = 360, and axis 1 the height. The sign is dropped: -0.5
  // gives 0.5 * 1080 = 540.
  EXPECT_EQ(CPhoneTools::SpotlightPercentToPoint(0.25f, 0), 360);
  EXPECT_EQ(CPhoneTools::SpotlightPercentToPoint(-0.5f, 1), 540);
  // As the processing thread does: the spotlight's calls wait for the UI thread.
  auto onProcessingThread = [this](std::initializer_list<std::initializer_list<phone::Field>> commands) {
    std::vector<std::vector<uint8_t>> packets;
    for (const auto& fields : commands) packets.push_back(phone::Packet(2, 10, fields));
    // The test thread waits in join() and makes the queued calls only afterwards. A command that
    // waited for its call to be made would therefore never return.
    std::thread([&] {
      for (const auto& packet : packets) Handle(packet);
    }).join();
  };
  onProcessingThread({{1u}, {3u, F(0.25f)}});
  EXPECT_TRUE(windows->calls.empty()) << "nothing is called before the UI thread runs its queue";
  // Runs the first batch while the light is still a circle, so its size is set as a radius. The
  // second batch then finds a rectangle.
  windows->Calls();
  windows->circle = false;
  windows->centre = {100, 100};
  onProcessingThread({{3u, F(0.5f), F(0.5f)}, {4u, F(0.5f), F(0.5f)}, {2u, 2u}, {6u}, {7u}});
  // The list covers both batches. The rectangle gets half the extent in each direction, 0.5 * 1440
  // / 2 = 360 and 0.5 * 1080 / 2 = 270. The light's centre lies 100 from its corner, so the
  // slide's middle at (960, 540) becomes a move to (860, 440).
  EXPECT_EQ(windows->Calls(), (std::vector<std::string>{"ShowSpotlight(1)", "SetCircleRadius(360)",
                                                         "SetRectSize(360,270)", "MoveLight(860,440)",
                                                         "ToggleShape(1)", "ToggleLight(0)", "ShowSpotlight(0)"}));
  // Calls() leaves the Changed entries out, so this mark is looked up in the raw list.
  EXPECT_EQ(windows->calls.front(), "Changed(1)") << "each call is marked as the phone's";
  for (const auto& thread : windows->callThreads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(PhoneToolsTest, TheSpotlightStaysWithItsPhoneUntilItsSlotIsFreed) {
  Tool(10, {1u});
  FromOther(phone::Packet(2, 10, {5u}));
  ASSERT_EQ(SentToOther(2, 8).size(), 1u);
  EXPECT_EQ(TextAt(SentToOther(2, 8)[0], 20), Text(125012));
  // Sets up a tool screen with a pressed button, so the reset has something to clear.
  CMobileOperState::GetInstance()->SetOperState(8);
  CMobileOperState::GetInstance()->SetButtonState(2, 1);
  processor.ResetToolStates();
  EXPECT_EQ(CMobileOperState::GetInstance()->GetOperState(), 0) << "the tool screen is cleared too";
  EXPECT_TRUE(CMobileOperState::GetInstance()->ButtonStates().empty());
  FromOther(phone::Packet(2, 10, {5u}));
  // The count is still the one refusal from before the reset; the ToggleLight below shows that
  // Bo's second try worked.
  EXPECT_EQ(SentToOther(2, 8).size(), 1u) << "a show start frees the spotlight";
  EXPECT_EQ(windows->Calls().back(), "ToggleLight(1)");
}

TEST_F(PhoneToolsTest, TheWindowLaserCutsALongTrailToItsEnd) {
  std::vector<phone::Field> fields{1u};
  std::vector<uint8_t> body;
  for (int i = 0; i < 500; ++i) {
    // Of the 500 points just the last lies at x = 1, so the final position shows whether the end
    // of the trail was kept when it was thinned out.
    for (float value : {i == 499 ? 1.0f : 0.0f, 0.5f}) {
      const uint32_t bits = F(value);
      body.insert(body.end(), reinterpret_cast<const uint8_t*>(&bits), reinterpret_cast<const uint8_t*>(&bits) + 4);
    }
  }
  Handle(RawPacket(2, 1, body));
  const auto calls = windows->Calls();
  ASSERT_EQ(calls.size(), 40u) << "39 paced points and the last";
  // The right edge of the slide is 240 + 1440 = 1680.
  EXPECT_EQ(calls.back(), "MoveLaserTo(1680,540)");
  Tool(2, {2u});
  EXPECT_EQ(windows->Calls().back(), "HideLaser()");
}

TEST_F(PhoneToolsTest, OnTheOldestSystemTheLaserIsRefused) {
  orva::win::SetReportedVersion(5, 1, 2600);
  Tool(15, {3u, 0x112233u});
  // Put back before the first assertion, since a failing ASSERT leaves the test and later tests
  // would run with the old version number.
  orva::win::SetReportedVersion(10, 0, 19045);
  ASSERT_EQ(Sent(2, 8).size(), 1u);
  EXPECT_EQ(phone::Word(Sent(2, 8)[0], 3), 1u);
  EXPECT_EQ(TextAt(Sent(2, 8)[0], 20), Text(125032));
  // The program writes a record for what it receives, so no records means that nothing reached it.
  EXPECT_TRUE(RecordsOf("Glintor").empty());
}

// The laser program itself, from bin/ of the program folder, reads what the
// handler writes to its pipe.
class LaserProgramTest : public PhoneToolsTest {
 protected:
  void SetUp() override {
    PhoneToolsTest::SetUp();
    // The program is started from the program folder, which is the test's own, so it is copied
    // there each time.
    std::filesystem::create_directories(Home() / "bin");
    CopyProgram(RunFolder() / "bin" / "Glintor", Home() / "bin" / "Glintor");
  }
  void TearDown() override {
    // Ends a laser program that is still running before the folder it was started from is taken
    // down.
    processor.ResetToolStates();
    PhoneToolsTest::TearDown();
  }
  std::vector<Json::Value> RecordsUntil(size_t count) {
    // A timeout is not reported here; the records found so far are returned, and the caller's
    // check of their number fails.
    Eventually([&] { return RecordsOf("Glintor").size() >= count; });
    return RecordsOf("Glintor");
  }
  // A point is 10 bytes: two floats and a two-byte value, low byte first, that here holds the
  // point's index. extraBytes adds a tail that does not make up a whole point.
  static std::vector<uint8_t> LaserPoints(size_t count, size_t extraBytes = 0) {
    std::vector<uint8_t> body;
    for (size_t i = 0; i < count; ++i) {
      for (uint32_t bits : {F(0.5f), F(0.5f)}) {
        body.insert(body.end(), reinterpret_cast<uint8_t*>(&bits), reinterpret_cast<uint8_t*>(&bits) + 4);
      }
      body.push_back(uint8_t(i));
      body.push_back(0);
    }
    body.resize(body.size() + extraBytes);
    return body;
  }
};

TEST_F(LaserProgramTest, PointsStartTheProgramAndLongMovesGoAsSeveralMessages) {
  // The colour comes before the points and yet must be the first record, since a program that
  // starts later would otherwise draw in its own colour.
  Tool(15, {3u, 0x00123456u});  // no program yet: the colour waits for the first points
  // 25 bytes are two and a half points, so the packet is dropped and leaves no record.
  Handle(RawPacket(15, 1, std::vector<uint8_t>(25)));
  Handle(RawPacket(15, 1, LaserPoints(3)));
  // One message holds at most 42 points within its 256 bytes, so 43 are sent as 42 and 1.
  Handle(RawPacket(15, 1, LaserPoints(43)));
  processor.ResetToolStates();
  // The five are the colour, the 3 points, the 42, the 1 and the exit.
  const auto records = RecordsUntil(5);
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0]["colour"].asUInt(), 0xFF123456u) << "the pending colour, alpha forced";
  EXPECT_EQ(records[1]["points"].size(), 3u) << "16 + 30 bytes; 16 + 25 was dropped";
  // 0.5 across the slide is 240 + 720 = 960; the third value of the point is its index, passed on
  // unchanged.
  EXPECT_EQ(records[1]["points"][2][0].asInt(), 960);
  EXPECT_EQ(records[1]["points"][2][2].asInt(), 2);
  EXPECT_EQ(records[2]["points"].size(), 42u);
  EXPECT_EQ(records[3]["points"].size(), 1u);
  for (const auto& record : records) EXPECT_LE(record["bytes"].asInt(), 256);
  EXPECT_EQ(records[4]["type"].asInt(), 3) << "a show start ends the program";
}

TEST_F(LaserProgramTest, CoordinatesOffTheMessagesRangeAreHeldAtItsEdges) {
  // Drives the pipe directly, without the processor. The process must be created and its window
  // found before anything is sent, and the exit comes last because it closes the pipe.
  CLaserProgram laser;
  ASSERT_TRUE(laser.CreateLaserProcess());
  ASSERT_TRUE(laser.FindLaserWindow());
  // -5 is held at 0 and 70000 at 65535, the largest value of an unsigned 16-bit number. Cut to 16
  // bits instead, 70000 would arrive as 4464.
  ASSERT_TRUE(laser.MoveLaserPoint({{-5, 70000, 9}}));
  ASSERT_TRUE(laser.ChangeLaserWidth(4));
  ASSERT_TRUE(laser.HideLaserPen());
  ASSERT_TRUE(laser.NotifyLaserExit());
  EXPECT_FALSE(laser.PipeValid());
  const auto records = RecordsUntil(4);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0]["points"][0][0].asInt(), 0);
  EXPECT_EQ(records[0]["points"][0][1].asInt(), 65535);
  EXPECT_EQ(records[1]["width"].asInt(), 4);
  EXPECT_EQ(records[2]["type"].asInt(), 2);
  EXPECT_EQ(records[3]["type"].asInt(), 3);
}

TEST_F(LaserProgramTest, AProgramThatCannotStartLeavesNoPipeToFill) {
  // With the program gone, the start must fail and take the pipe down with it.
  std::filesystem::remove(Home() / "bin" / "Glintor");
  CLaserProgram laser;
  EXPECT_FALSE(laser.CreateLaserProcess());
  EXPECT_FALSE(laser.PipeValid());
  const std::vector<SLaserPoint> points(42);
  // Each call offers a full message of 42 points. A pipe left open with nobody reading would fill
  // up over 2000 of them and block the writer, so each must fail at once.
  for (int i = 0; i < 2000; ++i) ASSERT_FALSE(laser.MoveLaserPoint(points)) << "nothing is written, nothing blocks";
  // The same holds on the way through the processor: points that would start the program end
  // without one and without a record.
  Handle(RawPacket(15, 1, LaserPoints(3)));
  EXPECT_TRUE(RecordsOf("Glintor").empty());
}

}  // namespace
}  // namespace orva::test

// The network half of the line through the live-stream stand-in: the engine
// in this process and a bare peer on the same relay room.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "audioline/sonmesh/live_stream_reports.h"
#include "audioline/sonmesh/sonmesh_command_line.h"
#include "audioline/sonmesh/sonmesh_commands.h"
#include "audioline/sonmesh/sonmesh_in_net.h"
#include "audioline/sonmesh/sonmesh_lib.h"
#include "audioline/sonmesh/streamlet_module.h"
#include "platform/maker/streamlet/wire/streamlet_relay.h"
#include "platform/maker/streamlet/wire/streamlet_wire.h"
#include "platform/wave/clocked_wave_backend.h"
#include "tests/audioline/line_test_support.h"
#include "tests/support/program_folder.h"

namespace {

using orva::streamlet::WireMessage;

constexpr uint32_t kRoom = 8801;
const HWND kMainWindow = reinterpret_cast<HWND>(uintptr_t{0x51E7});

// The other end of the room, speaking the relay's wire directly.
class CBarePeer {
 public:
  CBarePeer(uint16_t port, uint32_t room) : m_socket(orva::streamlet::JoinLoopbackRoom(port, room)) {
    timeval timeout{20, 0};  // a guard against a lost message, not a pace
    setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  }
  ~CBarePeer() { close(m_socket); }

  void Send(int32_t type, const std::string& data) {
    orva::streamlet::WriteMessage(m_socket, type, data.data(), static_cast<uint32_t>(data.size()));
  }
  WireMessage Receive() {
    WireMessage message;
    message.type = -100;
    orva::streamlet::ReadMessage(m_socket, &message);
    return message;
  }
  // Skips audio until a message of another type arrives.
  WireMessage ReceiveText() {
    WireMessage message = Receive();
    while (message.type == 0) {
      message = Receive();
    }
    return message;
  }

 private:
  int m_socket = -1;
};

class CBlockCounter : public Sonmesh::ISonmeshInListener {
 public:
  void OnData(Sonmesh::ISonmeshIn*, const void*, unsigned length) override {
    std::lock_guard lock(m_mutex);
    m_lengths.push_back(length);
    m_arrived.notify_all();
  }
  bool WaitFor(size_t count) {
    std::unique_lock lock(m_mutex);
    return m_arrived.wait_for(lock, std::chrono::seconds(60), [&] { return m_lengths.size() >= count; });
  }
  std::vector<unsigned> Lengths() {
    std::lock_guard lock(m_mutex);
    return m_lengths;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::vector<unsigned> m_lengths;
};

class NetworkLineTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    orva::wave::ClockedWaveSettings card;
    card.tick = std::chrono::microseconds(2000);
    orva::wave::UseWaveBackend(std::make_unique<orva::wave::CClockedWaveBackend>(card));
    m_port = m_relay.Start();
    ASSERT_NE(m_port, 0);
    m_peer = std::make_unique<CBarePeer>(m_port, kRoom);
    // Both joins return once the relay has welcomed them into the room.
    m_engine.Create("127.0.0.1", m_port, kRoom, 0, kMainWindow);
    m_engine.GetState();
    ASSERT_TRUE(m_reports.WaitFor(40002, "clients\\\":2"));
  }
  void TearDown() override {
    m_engine.Release();
    m_peer.reset();
    m_relay.Stop();
    orva::wave::UseWaveBackend(nullptr);
    ProgramFolderTest::TearDown();
  }

  orva::test::CRecordingSender m_reports;
  orva::streamlet::CStreamletRelay m_relay;
  uint16_t m_port = 0;
  std::unique_ptr<CBarePeer> m_peer;
  Sonmesh::CSonmeshLib m_engine;
};

TEST_F(NetworkLineTest, CommandsGoOutWithTheirMessageTypes) {
  struct Case {
    int command;
    std::string text;
    int32_t type;
    std::string sent;
  };
  const std::vector<Case> cases = {
      {1, "ab", 1, "ab"},        {100, "x y", 100, "x y"},  {1002, "abc", 1002, "0"},
      {2001, "", 2001, "100"},   {7, "seven", 1, "seven"},
  };
  ASSERT_TRUE(m_engine.GetNetOutput().Open());
  for (const Case& c : cases) {
    EXPECT_TRUE(m_engine.GetNetOutput().HandleCommand(c.command, c.text));
  }
  for (const Case& c : cases) {
    WireMessage message = m_peer->ReceiveText();
    EXPECT_EQ(message.type, c.type) << c.command;
    EXPECT_EQ(message.data, c.sent) << c.command;
  }
}

TEST_F(NetworkLineTest, WindowCommandsInLineModeReachTheLiveStreamUpToTheirFirstNul) {
  CZvAudio audio;
  ZVLineWin::CSonmeshCommands commands(ZVLineWin::kModeLineSend, &m_engine, audio);
  commands.OnCopyData(3001, "");  // an AMR command: nothing happens in line mode
  commands.OnCopyData(3004, "");
  commands.OnCopyData(1, std::string_view("ab\0cd", 5));
  commands.OnCopyData(1002, "abc");
  WireMessage first = m_peer->ReceiveText();
  EXPECT_EQ(first.type, 1);
  EXPECT_EQ(first.data, "ab");
  WireMessage second = m_peer->ReceiveText();
  EXPECT_EQ(second.type, 1002);
  EXPECT_EQ(second.data, "0");
}

TEST_F(NetworkLineTest, IncomingMessagesAreRoutedByType) {
  CBlockCounter speakers;
  Sonmesh::ISonmeshIn& netInput = m_engine.GetNetInput();
  netInput.AddListener(&speakers);
  netInput.SetMute(true);  // not applied to network audio
  ASSERT_TRUE(netInput.Open());
  ASSERT_TRUE(netInput.Start());
  m_peer->Send(0, std::string(100, 'a'));  // not a block: dropped
  m_peer->Send(5, "ignored");
  m_peer->Send(1, "hello");
  m_peer->Send(100, std::string("raw\0bytes", 9));
  m_peer->Send(0, std::string(320, 'b'));
  ASSERT_TRUE(speakers.WaitFor(1));
  orva::test::SentReport report;
  ASSERT_TRUE(m_reports.WaitFor(40003, "raw", &report));
  EXPECT_EQ(report.bytes, std::string("raw\0bytes", 9));
  EXPECT_EQ(report.target, kMainWindow);
  ASSERT_TRUE(m_reports.WaitFor(40001, "hello", &report));
  EXPECT_EQ(report.bytes, "hello");
  EXPECT_EQ(speakers.Lengths(), (std::vector<unsigned>{320}));
  size_t texts = 0;
  for (const auto& sent : m_reports.Reports()) {
    texts += sent.code != 40002 ? 1 : 0;
  }
  EXPECT_EQ(texts, 2u);
}

TEST_F(NetworkLineTest, StateAnswerAndStreamErrorsReachTheMainWindowAsJson) {
  EXPECT_TRUE(m_engine.GetState());
  std::string expected = ZVLineWin::NotifyReport("{\"connected\":true,\"room\":8801,\"clients\":2}");
  orva::test::SentReport report;
  ASSERT_TRUE(m_reports.WaitFor(40002, expected, &report));
  EXPECT_EQ(report.bytes, expected);
  EXPECT_EQ(report.target, kMainWindow);

  auto& netInput = dynamic_cast<ZVLineWin::CSonmeshInNet&>(m_engine.GetNetInput());
  netInput.OnStreamError(7, L"broken");
  ASSERT_TRUE(m_reports.WaitFor(40002, "StreamError", &report));
  EXPECT_EQ(report.bytes, "{\n   \"eventData\" : \"broken\",\n   \"eventName\" : \"7\",\n   \"messageName\" : \"StreamError\"\n}\n");
}

TEST_F(NetworkLineTest, CapturedAudioGoesToTheRoomAndSwitchingSendsTheRoomBack) {
  Sonmesh::ISonmeshIn& microphone = m_engine.GetAudioInput();
  EXPECT_FALSE(m_engine.Start());  // nothing opened: fails at the local input
  ASSERT_TRUE(microphone.Open());
  ASSERT_TRUE(m_engine.GetNetOutput().Open());
  ASSERT_TRUE(microphone.Start());
  ASSERT_TRUE(m_engine.GetNetOutput().Start());
  WireMessage audio = m_peer->Receive();
  EXPECT_EQ(audio.type, 0);
  EXPECT_EQ(audio.data.size(), 320u);
  microphone.Stop();
  // What the microphone left queued is sent first: a full queue would refuse
  // the room's block.
  ASSERT_TRUE(m_engine.GetNetOutput().Stop());
  ASSERT_TRUE(m_engine.GetNetOutput().Start());

  // Switched: what the room sends comes straight back to it.
  m_engine.SwitchDevice();
  ASSERT_TRUE(m_engine.GetNetInput().Start());
  std::string marked(320, 'm');
  m_peer->Send(0, marked);
  WireMessage echoed = m_peer->Receive();
  while (echoed.type == 0 && echoed.data != marked) {
    echoed = m_peer->Receive();  // audio captured before the stop may still be on its way
  }
  EXPECT_EQ(echoed.data, marked);
  m_engine.SwitchDevice();  // default again: the room's audio goes to the speakers
}

TEST_F(NetworkLineTest, ClosingTheNetworkInputEndsTheEnvironmentForTheOutputToo) {
  ASSERT_TRUE(m_engine.GetNetOutput().Open());
  m_engine.GetNetInput().Close();
  EXPECT_FALSE(m_engine.GetNetOutput().Open());
  EXPECT_FALSE(m_engine.GetNetInput().Open());
}

TEST(LiveStreamReports, StyledTextsAreExact) {
  EXPECT_EQ(ZVLineWin::NotifyReport("abc"),
            "{\n   \"eventData\" : \"abc\",\n   \"eventName\" : \"SetNotifyCallback\",\n"
            "   \"messageName\" : \"SetNotifyCallback\"\n}\n");
  EXPECT_EQ(ZVLineWin::NotifyReport("a\"b"),
            "{\n   \"eventData\" : \"a\\\"b\",\n   \"eventName\" : \"SetNotifyCallback\",\n"
            "   \"messageName\" : \"SetNotifyCallback\"\n}\n");
}

class StreamletModuleTest : public orva::test::ProgramFolderTest {};

TEST_F(StreamletModuleTest, AMissingLibraryOrExportIsReportedAndEveryCallIsANoOperation) {
  ZVLineWin::CStreamletModule missing;
  missing.Load(Root());
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_NE(missing.Error().find("Streamlet.dll"), std::string::npos);
  EXPECT_FALSE(missing.InitNetworkEnv("127.0.0.1", 1, 2, 3));
  EXPECT_FALSE(missing.SendLiveData(0, "x", 1));
  EXPECT_FALSE(missing.RequestLiveClientState());

  // A library of that name that has none of the functions.
  std::filesystem::copy_file("/usr/lib/x86_64-linux-gnu/libportaudio.so.2", Root() / "libStreamlet.so");
  ZVLineWin::CStreamletModule empty;
  empty.Load(Root());
  ASSERT_TRUE(empty.IsLoaded()) << empty.Error();
  EXPECT_FALSE(empty.HasExport("SendLiveData"));
  EXPECT_FALSE(empty.SendLiveData(1, "x", 1));
  EXPECT_FALSE(empty.SetNotifyCallback(nullptr));
  EXPECT_FALSE(empty.UninitNetworkEnv());
}

}  // namespace

// Two classroom computers in one test: A's Lua host relays to a real audio
// line program, which carries the texts over the live-stream relay to B's
// audio line program; that one hands them to B's main window as copy-data,
// whose Lua host runs them and delivers to B's subscriber.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

#include "classroom/lua/lua_manager.h"
#include "platform/maker/streamlet/wire/streamlet_relay.h"
#include "platform/wave/wav_file.h"
#include "platform/win/copy_data.h"
#include "platform/win/window.h"
#include "tests/classroom/lua/test_pacing.h"
#include "tests/support/procedure_window.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

extern char** environ;

namespace {

constexpr const char* kRoom = "8802";
constexpr DWORD kStateReport = 40002;
constexpr DWORD kAskState = 3005;

LRESULT SendText(HWND window, ULONG_PTR code, const std::string& text) {
  COPYDATASTRUCT copy{code, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
  return ::SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
}

// A's link: its audio line program's window.
struct SWindowLink : ILuaLineLink {
  bool IsLinked() override { return window != nullptr; }
  void Send(ULONG_PTR command, const std::string& text) override { SendText(window, command, text); }
  HWND window = nullptr;
};

class CReceiver : public CLua_Wrapper {
 public:
  void OnLuaEvent(const std::string& name, const std::string& argument) override { events.push_back(name + "=" + argument); }
  std::vector<std::string> events;
};

// B's main window: the audio line program's copy-data to B's host, the host's deliveries to the subscriber.
CLua_Manager* g_computerB = nullptr;
std::vector<std::string> g_stateReports;
LRESULT MainWindowB(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CLua_Manager::kDeliverMessage) {
    const auto* source = reinterpret_cast<const DuiLib::CEventSource*>(wParam);
    return source != nullptr && (*source)(reinterpret_cast<void*>(lParam)) ? 1 : 0;
  }
  if (message != WM_COPYDATA) return DefWindowProc(window, message, wParam, lParam);
  const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  const std::string text(static_cast<const char*>(copy->lpData), copy->cbData);
  if (copy->dwData == 40001) g_computerB->HandleLuaCopyData(text);
  if (copy->dwData == 40003) g_computerB->HandleLuaCopyDataCommand(text);
  if (copy->dwData == kStateReport) g_stateReports.push_back(text);
  return 1;
}

struct SFindByProcess {
  DWORD process;
  HWND found;
};

BOOL MatchAudioWindow(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<SFindByProcess*>(lParam);
  wchar_t className[32] = {};
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  GetClassName(window, className, 32);
  if (owner != search->process || std::wstring(className) != L"SONMESH") return TRUE;
  search->found = window;
  return FALSE;
}

class LuaTwoComputersTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Made in the test's world, where the line programs look for windows.
    m_mainWindowB = std::make_unique<orva::test::CProcedureWindow>(L"LuaComputerB", &MainWindowB);
    // The line programs need a sound card: a clocked one reading silence.
    orva::wave::WavContent silence;
    silence.pcm.assign(16000, 0);
    ASSERT_TRUE(orva::wave::WriteWavFile(Root() / "silence.wav", silence));
    setenv("ORVASHOW_WAVE", "clocked", 1);
    setenv("ORVASHOW_WAVE_CAPTURE", (Root() / "silence.wav").c_str(), 1);
    setenv("ORVASHOW_WAVE_PLAYBACK", (Root() / "speakers.wav").c_str(), 1);
    std::filesystem::create_directories(Home() / "Setting");
    std::ofstream(Home() / "Setting" / "Config.ini")
        << "[config]\nMainHwnd=" << reinterpret_cast<uintptr_t>(m_mainWindowB->Window()) << "\n";
    g_computerB = &m_computerB;
    m_computerB.RegisterHostFunctions();
    m_computerB.SetMainWindow(m_mainWindowB->Window());
    LuaManagerSlot::Install(&m_computerB);
  }
  void TearDown() override {
    m_computerB.Stop();
    LuaManagerSlot::Install(nullptr);
    g_computerB = nullptr;
    for (pid_t child : m_children) {
      kill(child, SIGTERM);
      waitpid(child, nullptr, 0);
    }
    m_relay.Stop();
    m_mainWindowB.reset();
    ProgramFolderTest::TearDown();
  }

  HWND StartAudioLine(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), (orva::test::RunFolder() / "Sonmesh").string());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return nullptr;
    m_children.push_back(child);
    SFindByProcess search{static_cast<DWORD>(child), nullptr};
    orva::test::PumpMessagesUntil([&] {
      EnumWindows(&MatchAudioWindow, reinterpret_cast<LPARAM>(&search));
      return search.found != nullptr;
    }, 60000);
    return search.found;
  }

  std::unique_ptr<orva::test::CProcedureWindow> m_mainWindowB;
  orva::test::CTestLuaPacing m_pacing;
  SWindowLink m_linkA;
  SWindowLink m_noLinkB;
  CLua_Manager m_computerA{m_linkA, m_pacing, SLuaSandboxLimits{}};
  CLua_Manager m_computerB{m_noLinkB, m_pacing, SLuaSandboxLimits{}};
  orva::streamlet::CStreamletRelay m_relay;
  std::vector<pid_t> m_children;
};

TEST_F(LuaTwoComputersTest, APageChangeOnOneComputerReachesTheSubscriberOnTheOther) {
  const uint16_t port = m_relay.Start();
  ASSERT_NE(port, 0);
  ASSERT_NE(StartAudioLine({"127.0.0.1", std::to_string(port), "5", kRoom}), nullptr);
  m_linkA.window = StartAudioLine({"127.0.0.1", std::to_string(port), kRoom, "0"});
  ASSERT_NE(m_linkA.window, nullptr);
  // The two are paired once A's line counts both in the room; it is asked again after each answer.
  size_t answered = 0;
  SendText(m_linkA.window, kAskState, "");
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
    if (g_stateReports.size() == answered) return false;
    answered = g_stateReports.size();
    if (g_stateReports.back().find("clients\\\":2") != std::string::npos) return true;
    SendText(m_linkA.window, kAskState, "");
    return false;
  }, 60000)) << (g_stateReports.empty() ? std::string("no state report") : g_stateReports.back());

  CReceiver pageTurner;
  pageTurner.RegisterLuaEvent("lua_PlayChangePage");
  m_computerA.CallLuaEvent("lua_PlayChangePage", "3");
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return !pageTurner.events.empty(); }, 60000));
  EXPECT_EQ(pageTurner.events.front(), "lua_PlayChangePage=3");
}

}  // namespace

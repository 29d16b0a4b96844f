// Starting the tool programs and talking to their windows: the recording
// stand-ins and the real audio program, placed in each test's program folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <zip.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/tools/helper_programs.h"
#include "app/tools/modal_window.h"
#include "app/tools/sonmesh_helper.h"
#include "app/tools/tool_context.h"
#include "app/tools/video_player_helper.h"
#include "app/tools/zip_library.h"
#include "core/process/process_lookup.h"
#include "platform/maker/streamlet/wire/streamlet_relay.h"
#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "tests/platform/wave/null_sound_card.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using Clock = std::chrono::steady_clock;

// A window of the test thread posing as a tool program's window: it keeps
// every copy-data it gets.
class CToolWindowStandIn {
 public:
  // The object passes itself as the creation parameter, which is how the static Procedure later
  // finds it. The class is registered first because CreateWindowEx looks it up by name.
  CToolWindowStandIn(const wchar_t* className, const wchar_t* title) {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = &Procedure;
    windowClass.lpszClassName = className;
    RegisterClassEx(&windowClass);
    m_window = CreateWindowEx(0, className, title, WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr, this);
  }
  ~CToolWindowStandIn() { DestroyWindow(m_window); }
  HWND Window() const { return m_window; }
  std::vector<std::pair<ULONG_PTR, std::string>> received;

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtr(window, GWLP_USERDATA,
                       reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams));
    }
    auto* self = reinterpret_cast<CToolWindowStandIn*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (message == WM_COPYDATA && self) {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      // The sender's buffer is valid only while the message is handled, so the bytes are copied.
      // The length comes from cbData, because the data need not end in a zero.
      self->received.emplace_back(copy->dwData, std::string(static_cast<const char*>(copy->lpData), copy->cbData));
      return 1;
    }
    return DefWindowProc(window, message, wParam, lParam);
  }
  HWND m_window = nullptr;
};

// The smallest context that claims a 64-bit presentation host; the other answers are neutral
// values.
class CHost64 : public IToolContext {
 public:
  bool GetCurrentChapter(std::wstring&, std::wstring&) override { return false; }
  int32_t UserId() override { return 0; }
  int64_t OrganisationId() override { return 0; }
  bool IsPresentationHost64() override { return true; }
};

class ToolProgramsTest : public ProgramFolderTest {
 protected:
  void TearDown() override {
    // Whatever the test got to, the audio program it started ends with it: left
    // running, it would keep the run waiting on its output.
    for (pid_t child : OwnSonmeshProcesses()) {
      kill(child, SIGTERM);
      // Waiting also reaps the child. A zombie would keep its /proc entry with this process as its
      // parent, and OwnSonmeshProcesses would count it again in a later test.
      waitpid(child, nullptr, 0);
    }
    m_relay.Stop();
    // A test may install a context that lives on its own stack. That object is gone by now, so the
    // pointer must not outlive the test.
    InstallToolContext(nullptr);
    ProgramFolderTest::TearDown();
  }

  // Links files of the build's run folder into the test's program folder.
  void Place(const std::string& folder, std::initializer_list<const char*> names) {
    std::filesystem::create_directories(Home() / folder);
    for (const char* name : names) {
      // Creating a link throws if the name is taken, so each name can be placed only once in a
      // test's folder.
      std::filesystem::create_symlink(RunFolder() / folder / name, Home() / folder / name);
    }
  }

  // Copies of the recorder under those names, for programs whose run-folder build does real work (the video player).
  void PlaceRecorders(const std::string& folder, std::initializer_list<const char*> names) {
    std::filesystem::create_directories(Home() / folder);
    for (const char* name : names) {
      CopyProgram(ToolsFolder() / "orva_recorder", Home() / folder / name);
    }
  }

  // A started program writes its record in its own time, so this polls for up to 30 seconds. On a
  // timeout it returns what there is, so callers must check the size before they index.
  std::vector<Json::Value> WaitForRecords(const std::string& program, size_t count) {
    auto deadline = Clock::now() + std::chrono::seconds(30);
    std::vector<Json::Value> records = RecordsOf(program);
    while (records.size() < count && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      records = RecordsOf(program);
    }
    return records;
  }

  // Sonmesh processes this test started, by their parent.
  std::vector<pid_t> OwnSonmeshProcesses() {
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      // Entries of /proc that are no process, or whose process has just ended, give no readable
      // status. Their name stays empty and they drop out below.
      std::ifstream status(entry.path() / "status");
      std::string line, name;
      pid_t parent = 0;
      while (std::getline(status, line)) {
        if (line.rfind("Name:", 0) == 0) {
          // The value follows a tab: in "Name:\tSonmesh" the search from index 5 stops at 6 and
          // leaves "Sonmesh".
          name = line.substr(line.find_first_not_of(" \t", 5));
        } else if (line.rfind("PPid:", 0) == 0) {
          parent = std::stoi(line.substr(5));
        }
      }
      if (name == "Sonmesh" && parent == getpid()) {
        found.push_back(std::stoi(entry.path().filename().string()));
      }
    }
    return found;
  }

  // The kernel ends each argument with a zero byte, so splitting there keeps spaces inside an
  // argument and keeps empty arguments. The first entry is the program itself.
  static std::vector<std::string> CommandLineOf(pid_t process) {
    std::ifstream file("/proc/" + std::to_string(process) + "/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    std::string argument;
    while (std::getline(file, argument, '\0')) {
      arguments.push_back(argument);
    }
    return arguments;
  }

  orva::streamlet::CStreamletRelay m_relay;
};

TEST_F(ToolProgramsTest, AHelperRunToItsEndGivesItsExitCodeAndOneThatDidNotStartGivesAFailure) {
  Place("bin", {"Faultbin"});
  setenv("ORVASHOW_RECORDER_EXIT", "7", 1);
  // The path ends in .exe although the placed file is plain "Faultbin", so these starts also cover
  // the mapping from the Windows name.
  std::wstring program = (Home() / "bin" / "Faultbin.exe").wstring();
  EXPECT_EQ(RunHelperAndWait(program, L" pptzip \"a b.zip\" \"folder/*\""), 7u);
  std::vector<Json::Value> records = WaitForRecords("Faultbin", 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["argv"].size(), 4u);
  EXPECT_EQ(records[0]["argv"][2].asString(), "a b.zip");
  unsetenv("ORVASHOW_RECORDER_EXIT");
  EXPECT_EQ(RunHelperAndWait(program, L" x"), 0u);

  std::wstring missing = (Home() / "bin" / "Nothing.exe").wstring();
  EXPECT_EQ(RunHelperAndWait(missing, L" x"), kHelperNotStarted);
  EXPECT_FALSE(StartHelperProgram(missing, L" x"));
  EXPECT_FALSE(StartProgramNoArgs(missing));
  EXPECT_TRUE(StartProgramNoArgs(program));
  // Two awaited runs and the start without arguments make three records; the missing program
  // leaves none. The last start is not awaited, so its record has to be polled for.
  records = WaitForRecords("Faultbin", 3);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2]["argv"].size(), 1u);
}

TEST_F(ToolProgramsTest, TheZipLibraryFindsAPresentationInAnArchive) {
  SZipLibraryHolder missing;
  // The library is not in the program folder yet, so the load itself fails and the holder must
  // stay unloaded.
  EXPECT_FALSE(LoadZipDllFind(missing, L"/nowhere.zip"));
  EXPECT_FALSE(missing.loaded);

  Place("bin", {"libDirudodid.so"});
  std::filesystem::path archive = Home() / "lesson.zip";
  zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  zipOpenNewFileInZip64(zip, "Lesson.pptx", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
  zipWriteInFileInZip(zip, "x", 1);
  zipCloseFileInZip(zip);
  zipClose(zip, nullptr);
  std::ofstream(Home() / "text.zip") << "plain text";

  SZipLibraryHolder holder;
  EXPECT_TRUE(LoadZipDllFind(holder, archive.wstring()));
  EXPECT_TRUE(holder.loaded);
  // The library is loaded by now, so false here is about the file, which is no archive.
  EXPECT_FALSE(LoadZipDllFind(holder, (Home() / "text.zip").wstring()));
}

TEST_F(ToolProgramsTest, TheAudioProgramStartsOnceWithEachValueAsOneArgument) {
  // The helper is one object for the whole process, so its fields carry over from one test to the
  // next.
  CSonmeshHelper& helper = *CSonmeshHelper::GetInstance();
  // Not installed: nothing starts, and nothing claims it did.
  helper.Start(L"127.0.0.1", 11080, L"room 7");
  // The room is kept even though nothing started, while the other three fields stay at zero.
  EXPECT_EQ(helper.room, L"room 7");
  EXPECT_EQ(helper.kind, 0);
  EXPECT_EQ(helper.clientType, 0);
  EXPECT_EQ(helper.connState, 0);

  Place("bin/Sonmesh", {"Sonmesh", "libSonmesh.so", "libStreamlet.so"});
  UseNullSoundCard(Root() / "sound-home");
  setenv("ORVASHOW_WAVE", "clocked", 1);
  // The relay gives the port it listens on, and the same number is then expected among the
  // program's arguments.
  uint16_t port = m_relay.Start();
  helper.Start(L"127.0.0.1", port, L"8801");
  EXPECT_EQ(helper.kind, CSonmeshHelper::kRoomMode);
  EXPECT_EQ(helper.clientType, CSonmeshHelper::kRoomMode);
  EXPECT_EQ(helper.connState, CSonmeshHelper::kConnectedAfterStart);

  // The program is up once its window is: only then are its process and arguments its own.
  auto deadline = Clock::now() + std::chrono::seconds(60);
  while (::FindWindow(L"SONMESH", L"Sonmesh") == nullptr && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(helper.FindWindow(), CSonmeshHelper::kRoomMode);
  ASSERT_NE(helper.window, nullptr);
  const std::vector<pid_t> started = OwnSonmeshProcesses();
  // Stops the test before started[0] is read from an empty list.
  ASSERT_EQ(started.size(), 1u);
  EXPECT_TRUE(helper.IsStartedProcess(static_cast<DWORD>(started[0])));
  std::vector<std::string> arguments = CommandLineOf(started[0]);
  ASSERT_EQ(arguments.size(), 5u);
  // The program's own path is skipped. The closing "0" makes the audio program take the room
  // before it as the one to send to.
  EXPECT_EQ(std::vector<std::string>(arguments.begin() + 1, arguments.end()),
            (std::vector<std::string>{"127.0.0.1", std::to_string(port), "8801", "0"}));
  // A running program is left as it is: only the room text changes.
  helper.StartWithDevices(L"127.0.0.1", port, 42, L"8802");
  EXPECT_EQ(helper.room, L"8802");
  EXPECT_EQ(helper.kind, CSonmeshHelper::kRoomMode);
  // Comparing process ids rather than their number also catches a program that was ended and
  // started anew.
  EXPECT_EQ(OwnSonmeshProcesses(), started) << "a second copy was started";
  helper.StartLine();
}

TEST_F(ToolProgramsTest, CommandsReachTheAudioProgramsWindowWithTheirCodes) {
  CToolWindowStandIn sonmesh(L"SONMESH", L"Sonmesh");
  CSonmeshHelper& helper = *CSonmeshHelper::GetInstance();
  // A value set by hand shows that FindWindow returns the client type, not something it reads from
  // the window.
  helper.clientType = 2;
  EXPECT_EQ(helper.FindWindow(), 2);
  EXPECT_EQ(helper.window, sonmesh.Window());
  helper.SendCommand("mute");
  helper.SendCommand2("volume 5");
  helper.SendCommand3("{\"a\":1}");
  helper.StartLine();
  // Each way of sending has its own code in dwData: 1, 100, 1002, and 3005 with no text for
  // StartLine. Copy-data is sent synchronously, so everything has arrived and no waiting is
  // needed.
  EXPECT_EQ(sonmesh.received, (std::vector<std::pair<ULONG_PTR, std::string>>{
                                  {1, "mute"}, {100, "volume 5"}, {1002, "{\"a\":1}"}, {3005, ""}}));
  DestroyWindow(sonmesh.Window());
  helper.SendCommand("lost");
  // The client type still comes back after the window is gone, so the return value does not tell
  // whether a window was found.
  EXPECT_EQ(helper.FindWindow(), 2);
  EXPECT_EQ(helper.kind, 0);
  EXPECT_EQ(sonmesh.received.size(), 4u);
}

TEST_F(ToolProgramsTest, TheVideoPlayerStartsWhenItHasNoWindowAndGetsStyledJson) {
  PlaceRecorders("bin/RAZIZAderar", {"RAZIZAderar", "RAZIZAderar64"});
  CVideoPlayerHelper player;
  // With no window to talk to, even a close command starts the player.
  player.Close();
  ASSERT_EQ(WaitForRecords("RAZIZAderar", 1).size(), 1u);

  // From here on a window with the player's class and title exists, so both commands go to it and
  // no further program starts.
  CToolWindowStandIn window(L"RAZizAderar", L"RAZizAderar");
  player.Create(3, 10, 20, 330, 260, 1, L"/media/课堂 1.mp4");
  player.Close();
  ASSERT_EQ(window.received.size(), 2u);
  EXPECT_EQ(window.received[0].first, CVideoPlayerHelper::kCommandCode);
  // Keys come in alphabetical order with a three-space indent, and the path is sent as UTF-8. The
  // whole text is compared, so a change of JSON style fails here.
  EXPECT_EQ(window.received[0].second,
            "{\n   \"bottom\" : 260,\n   \"filepath\" : \"/media/\u8bfe\u5802 1.mp4\",\n   \"id\" : 3,\n"
            "   \"left\" : 10,\n   \"message\" : \"create\",\n   \"right\" : 330,\n   \"show\" : 1,\n"
            "   \"top\" : 20\n}\n");
  EXPECT_EQ(window.received[1].second, "{\n   \"id\" : 0,\n   \"message\" : \"close\"\n}\n");
  EXPECT_EQ(RecordsOf("RAZIZAderar").size(), 1u);
}

TEST_F(ToolProgramsTest, ThePlayerOfA64BitHostIsStartedAndEndedByItsName) {
  PlaceRecorders("bin/RAZIZAderar", {"RAZIZAderar64"});
  CHost64 host64;
  InstallToolContext(&host64);
  // The recorder would sleep for 60 seconds, longer than the 30-second limit below, so it cannot
  // pass by ending on its own.
  setenv("ORVASHOW_RECORDER_SLEEP_MS_RAZIZAderar64", "60000", 1);
  CVideoPlayerHelper player;
  player.Start();
  std::vector<Json::Value> records = WaitForRecords("RAZIZAderar64", 1);
  ASSERT_EQ(records.size(), 1u);
  auto pid = static_cast<pid_t>(records[0]["pid"].asInt64());
  player.Kill();
  auto deadline = Clock::now() + std::chrono::seconds(30);
  // An ended child still answers kill(pid, 0) until it is reaped, so the loop also tries waitpid
  // without blocking. It stops once the process is gone or has just been reaped.
  while (kill(pid, 0) == 0 && waitpid(pid, nullptr, WNOHANG) == 0 && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // If the loop reaped the child, kill now fails and the first half holds. The second half covers
  // a child that ended just as the time ran out.
  EXPECT_TRUE(kill(pid, 0) != 0 || waitpid(pid, nullptr, WNOHANG) == pid);
}

// A window that ends its own modal loop as soon as it exists, noting how it was made.
class CClosingWindow : public DuiLib::CWindowWnd {
 public:
  std::wstring title;
  LONG_PTR style = 0;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaModalProbe"; }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CREATE) {
      // Posted rather than handled at once, so that creation finishes and the modal loop is
      // running before the window closes itself.
      PostMessage(WM_USER + 5);
    } else if (message == WM_USER + 5) {
      wchar_t text[64] = {};
      GetWindowText(GetHWND(), text, 64);
      title = text;
      style = GetWindowLongPtr(GetHWND(), GWL_STYLE);
      // The code given here is what the modal call returns, hence the 7 expected from both ways of
      // showing the window.
      Close(7);
      return 0;
    }
    return DuiLib::CWindowWnd::HandleMessage(message, wParam, lParam);
  }
};

TEST_F(ToolProgramsTest, AModalWindowIsAPopupTitledWithItsClass) {
  CClosingWindow window;
  EXPECT_EQ(ShowModalOnMainWindow(window), 7u);
  CClosingWindow second;
  EXPECT_EQ(ShowModalOwnedByMainWindow(second), 7u);
  for (const CClosingWindow* shown : {&window, &second}) {
    EXPECT_EQ(shown->title, L"OrvaModalProbe");
    EXPECT_NE(shown->style & static_cast<LONG_PTR>(WS_POPUP), 0);
  }
}

}  // namespace
}  // namespace orva::test

// The Sonmesh program as the main program runs it, with this test process as
// the main program: it owns the main window the program reports to and sends
// it commands. Two processes in the line pairings talk through the
// live-stream stand-in's relay; one in AMR mode records on a null sound card.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "platform/maker/streamlet/wire/streamlet_relay.h"
#include "platform/wave/wav_file.h"
#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "audioline/sonmesh/live_stream_reports.h"
#include "tests/audioline/line_test_support.h"
#include "tests/platform/wave/null_sound_card.h"
#include "tests/support/program_folder.h"

// Handed to posix_spawn, so a child sees the variables a test has set with setenv by the time it
// starts it.
extern char** environ;

namespace {

// The expected state report in the first test spells this number out in its text; change both
// together.
constexpr uint32_t kRoom = 8801;

// The main program's window, served on a thread of its own.
class CMainWindowStandIn {
 public:
  // Returns only once Serve has stored the handle, so Window() needs no lock afterwards. Serve
  // sets m_ready even when the window could not be created: the constructor then ends with a null
  // handle instead of waiting for good.
  CMainWindowStandIn() {
    m_thread = std::thread([this] { Serve(); });
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_ready; });
  }
  ~CMainWindowStandIn() {
    // The close is posted and handled on the window's own thread: DefWindowProc destroys the
    // window, WM_DESTROY posts the quit message, GetMessage returns 0 and Serve ends. Only then
    // can the join return.
    PostMessage(m_window, WM_CLOSE, 0, 0);
    m_thread.join();
  }

  HWND Window() const { return m_window; }
  // Waits for a message of code whose bytes pass the check.
  bool WaitFor(DWORD code, const std::function<bool(const std::string&)>& check) {
    // Searches everything received so far, so a message that came before this call counts as well.
    // Entries are never removed, and the same one can satisfy several waits. The check runs with
    // the mutex held and must not call back into this object.
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(60), [&] {
      return std::any_of(m_received.begin(), m_received.end(),
                         [&](const auto& received) { return received.first == code && check(received.second); });
    });
  }
  bool WaitFor(DWORD code, const std::string& bytes) {
    return WaitFor(code, [&](const std::string& received) { return received == bytes; });
  }

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_CREATE has stored the pointer that CreateWindowEx was given, since some
    // messages arrive before that; hence the test of self below.
    auto* self = reinterpret_cast<CMainWindowStandIn*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (message == WM_CREATE) {
      auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
      SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      return 0;
    }
    if (message == WM_COPYDATA && self) {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      std::lock_guard lock(self->m_mutex);
      // The sender's buffer is only valid while the message is handled, so the bytes are copied.
      // The length comes from cbData, which keeps zero bytes inside the text.
      self->m_received.emplace_back(static_cast<DWORD>(copy->dwData),
                                    std::string(static_cast<const char*>(copy->lpData), copy->cbData));
      self->m_changed.notify_all();
      return 1;
    }
    if (message == WM_DESTROY) {
      PostQuitMessage(0);
      return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
  }

  void Serve() {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = &Procedure;
    windowClass.lpszClassName = L"OrvashowMainStandIn";
    RegisterClassEx(&windowClass);
    // The window is created on this thread because its messages go to the queue of the thread that
    // created it, which is the one the loop below serves.
    HWND window = CreateWindowEx(0, L"OrvashowMainStandIn", L"Orvashow", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                 nullptr, nullptr, nullptr, this);
    {
      std::lock_guard lock(m_mutex);
      m_window = window;
      m_ready = true;
    }
    m_changed.notify_all();
    MSG msg;
    while (window && GetMessage(&msg, nullptr, 0, 0) > 0) {
      DispatchMessage(&msg);
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_ready = false;
  HWND m_window = nullptr;
  std::vector<std::pair<DWORD, std::string>> m_received;
  std::thread m_thread;
};

// Carries a search through the LPARAM of EnumWindows: the first two fields are the question, found
// is the answer and stays null without a match.
struct FindByProcess {
  DWORD processId;
  const wchar_t* className;
  HWND found;
};

BOOL MatchSonmeshWindow(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<FindByProcess*>(lParam);
  wchar_t className[32] = {};
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  GetClassName(window, className, 32);
  // The process id has to match too, because two Sonmesh processes with windows of the same class
  // run side by side in the voice test. Returning FALSE ends the enumeration at the first match.
  if (owner == search->processId && std::wstring(className) == search->className) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

class SonmeshProgramTest : public orva::test::ProgramFolderTest {
 protected:
  void TearDown() override {
    // A test that has waited for its child itself must clear the list first, or this would signal
    // an id that the system may have given to another process. The children are gone before the
    // relay stops.
    for (pid_t child : m_children) {
      kill(child, SIGTERM);  // how the main program ends the line
      waitpid(child, nullptr, 0);
    }
    m_relay.Stop();
    ProgramFolderTest::TearDown();
  }

  pid_t StartSonmesh(const std::vector<std::string>& arguments,
                     const std::filesystem::path& folder = orva::test::RunFolder(), const char* errors = nullptr) {
    std::vector<std::string> strings{(folder / "Sonmesh").string()};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers are taken only after strings is complete, since a later insertion could move
    // the texts. The list must end with a null pointer, and strings has to live until the spawn
    // call returns.
    for (auto& text : strings) {
      argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Without a path the child writes to the test's own standard error.
    if (errors) {
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    m_children.push_back(child);
    return child;
  }

  // A child needs time to create its window, so the search repeats every 5 ms. After 60 seconds it
  // gives up and returns null.
  HWND WindowOf(pid_t child, const wchar_t* className = L"SONMESH") {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      FindByProcess search{static_cast<DWORD>(child), className, nullptr};
      EnumWindows(&MatchSonmeshWindow, reinterpret_cast<LPARAM>(&search));
      if (search.found) {
        return search.found;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return nullptr;
  }

  static void SendCommand(HWND window, DWORD code, const std::string& text) {
    COPYDATASTRUCT copy;
    copy.dwData = code;
    copy.cbData = static_cast<DWORD>(text.size());
    copy.lpData = const_cast<char*>(text.data());
    // SendMessage returns only after the window has handled the message, so text stays valid
    // throughout and successive commands are handled in the order they are sent.
    SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
  }

  void PointAtMainWindow(const CMainWindowStandIn& mainWindow) {
    std::filesystem::create_directories(Home() / "Setting");
    // Tests call this before they start the program, so that it can find the handle, written as a
    // decimal number. The temporary stream has closed the file by the end of the statement.
    std::ofstream(Home() / "Setting" / "Config.ini")
        << "[config]\nMainHwnd=" << reinterpret_cast<uintptr_t>(mainWindow.Window()) << "\n";
  }

  orva::streamlet::CStreamletRelay m_relay;
  std::vector<pid_t> m_children;
};

TEST_F(SonmeshProgramTest, TheTeachersVoiceReachesTheOtherSideAndReportsReachTheMainWindow) {
  CMainWindowStandIn mainWindow;
  ASSERT_NE(mainWindow.Window(), nullptr);
  PointAtMainWindow(mainWindow);

  auto voice = orva::test::SpeechLikeTone(8000 * 6);
  orva::wave::WavContent microphone;
  // Two bytes for each 16-bit sample.
  microphone.pcm.resize(voice.size() * 2);
  std::memcpy(microphone.pcm.data(), voice.data(), microphone.pcm.size());
  ASSERT_TRUE(orva::wave::WriteWavFile(Root() / "microphone.wav", microphone));
  auto speakers = Root() / "speakers.wav";
  setenv("ORVASHOW_WAVE", "clocked", 1);
  setenv("ORVASHOW_WAVE_CAPTURE", (Root() / "microphone.wav").c_str(), 1);
  setenv("ORVASHOW_WAVE_PLAYBACK", speakers.c_str(), 1);
  setenv("ORVASHOW_WAVE_TICK_US", "4000", 1);
  // The port is known only once the relay runs, and the children take it as an argument, so the
  // relay starts first. Zero means that it did not start.
  uint16_t port = m_relay.Start();
  ASSERT_NE(port, 0);

  // The main program's two forms: host, port, room, 0; host, port, integer, room.
  pid_t receiver = StartSonmesh({"127.0.0.1", std::to_string(port), "5", std::to_string(kRoom)});
  // Waiting for this window before starting the sender means the receiving side is up before any
  // voice is sent.
  HWND receiverWindow = WindowOf(receiver);
  ASSERT_NE(receiverWindow, nullptr);
  pid_t sender = StartSonmesh({"127.0.0.1", std::to_string(port), std::to_string(kRoom), "0"});
  HWND senderWindow = WindowOf(sender);
  ASSERT_NE(senderWindow, nullptr);

  // Asked for the live client's state, the sender answers through the main window.
  std::string both = ZVLineWin::NotifyReport("{\"connected\":true,\"room\":8801,\"clients\":2}");
  // The expected report says two clients, so both processes must have joined the room, and it has
  // to match byte for byte.
  SendCommand(senderWindow, 3005, "");
  EXPECT_TRUE(mainWindow.WaitFor(40002, both));

  // A text command to the sender comes out of the receiver as 40001.
  SendCommand(senderWindow, 1, std::string("hello\0tail", 10));
  EXPECT_TRUE(mainWindow.WaitFor(40001, "hello"));

  // After two seconds of priming silence the receiver's speakers play the
  // voice block for block. A block the line's queues shed on the way (they do
  // when their threads fall behind) is missing, but nothing else may sound.
  std::set<std::string> voiceBlocks;
  // Cuts the voice into blocks of 160 samples, 320 bytes each. A set is enough because the check
  // asks whether a played block belongs to the voice, not whether the blocks come in order.
  for (size_t block = 0; block < voice.size() / 160; ++block) {
    voiceBlocks.insert(std::string(reinterpret_cast<const char*>(&voice[block * 160]), 320));
  }
  const std::string silence(320, '\0');
  size_t voiced = 0;
  size_t foreign = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Ends at 50 voice blocks, at the first foreign block or after 60 seconds, whichever comes
  // first.
  while (voiced < 50 && foreign == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    orva::wave::WavContent played;
    std::string error;
    // The file is read while the receiver may still be writing it, so a failed read only means
    // trying again.
    if (!orva::wave::ReadWavFile(speakers, &played, &error)) {
      continue;
    }
    // Each pass reads the file from its beginning, so the count starts over or blocks would be
    // counted twice. foreign needs no reset, as any value above zero ends the loop.
    voiced = 0;
    // The card plays whole blocks, one a tick, so the file is in block steps.
    for (size_t at = 0; at + 320 <= played.pcm.size(); at += 320) {
      std::string block(reinterpret_cast<const char*>(&played.pcm[at]), 320);
      if (block != silence) {
        voiceBlocks.count(block) ? ++voiced : ++foreign;
      }
    }
  }
  EXPECT_GE(voiced, 50u);
  EXPECT_EQ(foreign, 0u);
}

TEST_F(SonmeshProgramTest, AmrRecordingIsDrivenByCommandsAndFinishedWhenTheWindowCloses) {
  CMainWindowStandIn mainWindow;
  PointAtMainWindow(mainWindow);
  orva::test::UseNullSoundCard(Root() / "sound-home");
  auto file = Root() / "lesson.amr";
  pid_t recorder = StartSonmesh({file.string(), "2"});
  HWND window = WindowOf(recorder, L"ZVLINEAUDIO");
  ASSERT_NE(window, nullptr);
  // A single search without waiting is enough here: the recording window is already up, and the
  // same process must not own a line window beside it.
  FindByProcess lineWindow{static_cast<DWORD>(recorder), L"SONMESH", nullptr};
  EnumWindows(&MatchSonmeshWindow, reinterpret_cast<LPARAM>(&lineWindow));
  EXPECT_EQ(lineWindow.found, nullptr);
  // The first report may come before the first frame; pausing then would leave a file of its magic only.
  const std::string progress = "{\"messageName\":\"ZvAMR\",\"eventName\":\"capture\",\"eventData\":{\"progress\":";
  EXPECT_TRUE(mainWindow.WaitFor(40004, [&](const std::string& report) {
    // rfind from position 0 tests for the prefix only, and atoi reads the digits after it up to
    // the first other character. A report going on with 12} counts as 12 and passes; one with 0
    // does not.
    return report.rfind(progress, 0) == 0 && std::atoi(report.c_str() + progress.size()) >= 1;
  }));
  SendCommand(window, 3001, "");  // pause
  SendCommand(window, 3002, "");  // resume: appends
  SendCommand(window, 1, "line-mode text is ignored here");
  // Posted, not sent, so the test goes straight on to wait for the process to end.
  PostMessage(window, WM_CLOSE, 0, 0);
  int status = -1;
  ASSERT_EQ(waitpid(recorder, &status, 0), recorder);
  // The child has been reaped above, so TearDown must not signal its id again.
  m_children.clear();
  // WIFEXITED rules out an end by a signal, for which the exit status would mean nothing.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Six bytes of magic and at least one frame of 32. Ten frames would make 326 bytes, and 326 - 6
  // divides by 32 without rest.
  ASSERT_GE(bytes.size(), 6u + 32u);
  EXPECT_EQ(bytes.substr(0, 6), "#!AMR\n");
  // The search starts at 1 to pass over the magic at the front. A second one would mean that the
  // resume had begun the file again instead of appending.
  EXPECT_EQ(bytes.find("#!AMR", 1), std::string::npos);
  EXPECT_EQ((bytes.size() - 6) % 32, 0u);  // closed with whole frames only
}

TEST_F(SonmeshProgramTest, WithoutTheLiveStreamLibraryTheLineRunsOnAndSaysWhy) {
  CMainWindowStandIn mainWindow;
  PointAtMainWindow(mainWindow);
  setenv("ORVASHOW_WAVE", "clocked", 1);
  auto folder = Root() / "no-live-stream";
  std::filesystem::create_directories(folder);
  // Only the program and its own library are copied, so the new folder holds no live-stream
  // library for it to load.
  for (const char* file : {"Sonmesh", "libSonmesh.so"}) {
    orva::test::CopyProgram(orva::test::RunFolder() / file, folder / file);
  }
  auto errors = Root() / "errors.txt";
  // This test starts no relay: the line has to come up with its window although there is nothing
  // to connect to.
  pid_t line = StartSonmesh({"127.0.0.1", "1", std::to_string(kRoom), "0"}, folder, errors.c_str());
  HWND window = WindowOf(line);
  ASSERT_NE(window, nullptr);
  SendCommand(window, 3005, "");  // nothing to ask: no answer, no crash
  SendCommand(window, 1, "dropped");
  PostMessage(window, WM_CLOSE, 0, 0);
  int status = -1;
  ASSERT_EQ(waitpid(line, &status, 0), line);
  m_children.clear();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Read only after the child has ended, when everything it wrote to standard error is in the
  // file.
  std::ifstream in(errors);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Sonmesh---live-stream library missing"), std::string::npos) << text;
}

TEST_F(SonmeshProgramTest, ThreeArgumentsEndTheProgramAtOnceWithoutAWindow) {
  // Two arguments start a recording and four start a line; three fit neither form.
  orva::test::ChildResult result = orva::test::RunChild(orva::test::RunFolder() / "Sonmesh", {"a", "1", "2"});
  EXPECT_EQ(result.exitCode, 0);
  // FindWindow goes by class alone, whichever process owns the window, so one left over from
  // another Sonmesh would fail this too.
  EXPECT_EQ(FindWindow(L"SONMESH", nullptr), nullptr);
  EXPECT_EQ(FindWindow(L"ZVLINEAUDIO", nullptr), nullptr);
}

}  // namespace

/*
 * Tests windows and messages across real process boundaries, with a helper program as the other
 * side. In one direction a peer sends or posts to this process's window while RunPeer pumps
 * messages; in the other, CRunningPeer keeps a peer alive whose window this process finds, reads
 * and messages. The fixture's handler records what reaches the window, so a test can compare the
 * sender's report with what the receiver saw. Some tests go beneath the window calls and speak to
 * the port socket directly or inspect the entries in the runtime folder.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/copy_data.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/port_wire.h"
#include "platform/win/runtime_folder.h"
#include "platform/win/runtime_withdrawal.h"
#include "platform/win/thread_identity.h"
#include "platform/win/window.h"
#include "platform/win/window_directory.h"
#include "platform/win/window_placement.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_peer/peer_protocol.h"

extern char** environ;

namespace orva::test {
namespace {

// Ends the loop in RunPeer; the handler leaves it out of m_seen.
constexpr UINT kStop = WM_APP + 1;
// Both numbers lie in the WM_USER range. SetUp declares only kDeclared through
// ChangeWindowMessageFilter, so the declaration alone explains why one is let in and the other is
// refused.
constexpr UINT kUndeclared = WM_USER + 5;
constexpr UINT kDeclared = WM_USER + 6;

std::filesystem::path PeerProgram() { return ToolsFolder() / "window_peer"; }

struct SPeerReport {
  long long result = -1;
  unsigned error = 0;
};

// Reads a line such as "result=607 error=0" into {607, 0}. Other output adds a test failure that
// quotes it, yet a report is still returned, with the defaults in the fields that were not read,
// so the caller's checks run as well.
SPeerReport ParseReport(const std::string& output) {
  SPeerReport report;
  if (std::sscanf(output.c_str(), "result=%lld error=%u", &report.result, &report.error) != 2) {
    ADD_FAILURE() << "peer said: " << output;
  }
  return report;
}

// A peer that keeps running: started with its standard output on a pipe.
class CRunningPeer {
 public:
  explicit CRunningPeer(const std::vector<std::string>& args) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = PeerProgram().string();
    std::vector<char*> argv{program.data()};
    // posix_spawn takes non-const char pointers, so argv points into these copies. They must not
    // be resized or destroyed before the spawn has returned.
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The write end now belongs to the child alone. If this process kept it open, a read from a
    // peer that died without printing would block instead of reaching end of file.
    close(fds[1]);
    m_output = fdopen(fds[0], "r");
  }
  // Kills and reaps a peer that is still running, also when a failed ASSERT leaves the test early.
  // After Wait, m_pid is -1, so no signal goes to a process number that may have been given to
  // another process.
  ~CRunningPeer() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      Wait();
    }
    if (m_output) {
      fclose(m_output);
    }
  }
  pid_t Pid() const { return m_pid; }
  // The handle the peer printed once its window was listed.
  HWND Window() {
    // The read blocks until the peer prints its line, which makes this the point where a test
    // waits for the window to exist. The line is consumed, so call it once per peer. If the peer
    // ends first, the handle stays 0 and the result is null.
    unsigned long long handle = 0;
    EXPECT_EQ(fscanf(m_output, "hwnd=%llu", &handle), 1);
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
  }
  // Returns the exit code, or -1 when a signal ended the peer. Call it once: afterwards m_pid is
  // -1, which waitpid would take to mean any child.
  int Wait() {
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t m_pid = -1;
  FILE* m_output = nullptr;
};

// The target window belongs to the thread that runs the test, so that thread has to take messages
// before a peer's send can be answered.
class CrossProcessTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ChangeWindowMessageFilter(kDeclared, MSGFLT_ADD);
    m_handler = [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      if (message == kStop) {
        return std::nullopt;
      }
      m_seen.push_back(message);
      if (message == WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        m_dwData = copy->dwData;
        const auto* bytes = static_cast<const uint8_t*>(copy->lpData);
        // The sender's block is valid only while WM_COPYDATA is being handled, so the bytes are
        // copied for the test to compare later.
        m_bytes.assign(bytes, bytes + copy->cbData);
        // Ask the sender's window back while the sender waits for this answer.
        return 1000 + SendMessage(reinterpret_cast<HWND>(wParam), peer::kAskPeer, 0, 0);
      }
      if (message == kDeclared) {
        // A wParam of 7 gives 607, so the answer shows both that the handler ran and that wParam
        // arrived unchanged.
        return 600 + static_cast<LRESULT>(wParam);
      }
      return std::nullopt;
    };
    // The window works with the address of m_handler, so the handler is filled in first, and
    // TearDown destroys the window while the fixture still exists.
    m_window = CreateScriptedWindow(&m_handler, L"OrvaTarget", L"Orva Target");
    ASSERT_NE(m_window, nullptr);
  }
  void TearDown() override {
    DestroyWindow(m_window);
    ProgramFolderTest::TearDown();
  }

  // Runs the peer to completion while this thread serves the target window.
  std::string RunPeer(const std::vector<std::string>& args) {
    ChildResult result;
    // RunChild returns only when the peer has ended, and the peer may be waiting for an answer
    // from a window of this thread. Doing both on one thread would deadlock, so the peer is run
    // from a second one.
    std::thread runner([&] {
      result = RunChild(PeerProgram(), args);
      PostMessage(m_window, kStop, 0, 0);
    });
    MSG msg;
    // kStop is posted after the peer has ended, so what the peer posted earlier is dispatched
    // before the loop leaves. The WM_COMMAND case below depends on this.
    while (GetMessage(&msg, nullptr, 0, 0) > 0 && !(msg.hwnd == m_window && msg.message == kStop)) {
      DispatchMessage(&msg);
    }
    // The runner writes result, so it must be joined before result is read.
    runner.join();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output;
  }

  bool Saw(UINT message) const { return std::find(m_seen.begin(), m_seen.end(), message) != m_seen.end(); }

  WindowHandler m_handler;
  HWND m_window = nullptr;
  std::vector<UINT> m_seen;
  std::vector<uint8_t> m_bytes;
  ULONG_PTR m_dwData = 0;
};

TEST_F(CrossProcessTest, CopyDataFromAnotherProcessArrivesIntactAndItsAnswerGoesBack) {
  // 1020 travels as dwData and 300000 is the number of bytes, which the peer fills with the same
  // pattern the test rebuilds below.
  SPeerReport report = ParseReport(RunPeer({"copydata", "OrvaTarget", "Orva Target", "1020", "300000"}));
  EXPECT_EQ(report.error, ERROR_SUCCESS);
  EXPECT_EQ(report.result, 1000 + peer::kPeerAnswer);  // our send back to the waiting peer was served
  EXPECT_EQ(m_dwData, 1020u);
  EXPECT_EQ(m_bytes, peer::Pattern(300000));
}

TEST_F(CrossProcessTest, OnlyNumberOnlyAndDeclaredMessagesComeInFromOutside) {
  struct SCase {
    const char* mode;
    UINT message;
    DWORD error;
    long long result;
  };
  // The last column is what the peer's own call returned: 0 for a refusal, 607 for the handler's
  // 600 plus the wParam of 7, and 1 for a post that succeeded.
  const SCase cases[] = {
      {"send", kUndeclared, ERROR_ACCESS_DENIED, 0},
      {"post", kUndeclared, ERROR_ACCESS_DENIED, 0},
      {"send", WM_SETTEXT, ERROR_ACCESS_DENIED, 0},  // its lParam would be an address
      {"send", kDeclared, ERROR_SUCCESS, 607},
      {"post", WM_COMMAND, ERROR_SUCCESS, 1},
  };
  for (const SCase& c : cases) {
    // Two rows use kUndeclared and all share one window, so Saw must answer for the current row
    // only.
    m_seen.clear();
    SPeerReport report =
        ParseReport(RunPeer({c.mode, "OrvaTarget", "Orva Target", std::to_string(c.message), "7", "4096"}));
    EXPECT_EQ(report.error, c.error) << c.mode << " " << c.message;
    EXPECT_EQ(report.result, c.result) << c.mode << " " << c.message;
    EXPECT_EQ(Saw(c.message), c.error == ERROR_SUCCESS) << c.mode << " " << c.message;
  }
  wchar_t title[32];
  // The refused WM_SETTEXT carried 4096 as its lParam; the old title shows that it was not acted
  // on.
  GetWindowText(m_window, title, 32);
  EXPECT_STREQ(title, L"Orva Target");
}

TEST_F(CrossProcessTest, OversizedCopyDataIsRefusedByTheSenderAndTheReceiver) {
  SPeerReport report = ParseReport(
      RunPeer({"copydata", "OrvaTarget", "Orva Target", "1", std::to_string(kMaxCopyDataBytes + 1ull)}));
  EXPECT_EQ(report.error, ERROR_INVALID_PARAMETER);
  EXPECT_EQ(report.result, 0);

  // A peer that skips the sender's check meets the receiver's.
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = win::PortPath(win::RuntimeFolder().value(), GetCurrentProcessId()).string();
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  win::SPortRequest request;
  request.kind = static_cast<uint32_t>(win::EPortDelivery::Send);
  request.window = reinterpret_cast<uintptr_t>(m_window);
  request.message = WM_COPYDATA;
  request.cbData = kMaxCopyDataBytes + 1;
  // Only the fixed-size request goes out, although cbData announces one byte more than the limit.
  // The receiver has to refuse on the announced size, without waiting for data that never comes.
  ASSERT_EQ(send(fd, &request, sizeof(request), 0), static_cast<ssize_t>(sizeof(request)));
  win::SPortReply reply;
  // This thread owns the window and is blocked here, so the refusal has to come without the
  // window's handler taking part.
  ASSERT_EQ(recv(fd, &reply, sizeof(reply), MSG_WAITALL), static_cast<ssize_t>(sizeof(reply)));
  close(fd);
  EXPECT_EQ(reply.status, ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(Saw(WM_COPYDATA));
}

TEST_F(CrossProcessTest, AWindowOfAnotherProcessIsListedAndReachableUntilItCloses) {
  CRunningPeer peer({"serve", "PeerFrame", "Peer Title"});
  HWND window = peer.Window();
  ASSERT_NE(window, nullptr);
  // The class was registered as PeerFrame; the lower-case spelling checks that class names match
  // regardless of case.
  EXPECT_EQ(FindWindow(L"peerframe", L"Peer Title"), window);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window));  // made without WS_VISIBLE
  DWORD processId = 0;
  EXPECT_NE(GetWindowThreadProcessId(window, &processId), 0u);
  EXPECT_EQ(processId, static_cast<DWORD>(peer.Pid()));
  wchar_t text[32];
  // The length excludes the terminating null: "Peer Title" has 10 characters.
  EXPECT_EQ(GetWindowText(window, text, 32), 10);
  EXPECT_STREQ(text, L"Peer Title");
  std::vector<HWND> listed = EnumeratedWindows();
  EXPECT_NE(std::find(listed.begin(), listed.end(), window), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), m_window), listed.end());

  std::vector<uint8_t> bytes = peer::Pattern(4096);
  COPYDATASTRUCT copy{3005, static_cast<DWORD>(bytes.size()), bytes.data()};
  // The peer answers with a checksum of what it received, so a matching result proves that the
  // bytes arrived intact.
  EXPECT_EQ(SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy)),
            static_cast<LRESULT>(peer::Checksum(bytes.data(), bytes.size())));
  DWORD_PTR answer = 0;
  EXPECT_TRUE(SendMessageTimeout(window, peer::kAskPeer, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(peer::kPeerAnswer));
  EXPECT_FALSE(SetWindowText(window, L"Taken over"));  // another process's window is not ours to change
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

  EXPECT_TRUE(PostMessage(window, WM_CLOSE, 0, 0));
  // The post returns before the peer has acted on it. Waiting for the exit makes the checks below
  // see the finished state.
  EXPECT_EQ(peer.Wait(), 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(FindWindow(L"PeerFrame", nullptr), nullptr);
}

TEST_F(CrossProcessTest, TheWindowOfAKilledProcessIsNoLongerSeen) {
  CRunningPeer peer({"serve", "PeerFrame", "Doomed"});
  HWND window = peer.Window();
  ASSERT_TRUE(IsWindow(window));
  kill(peer.Pid(), SIGKILL);
  // A killed child keeps its process number as a zombie until it is reaped, so a check by number
  // could still find it. Reaping comes before the window is looked up.
  peer.Wait();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(FindWindow(L"PeerFrame", L"Doomed"), nullptr);
  EXPECT_EQ(SendMessage(window, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  // SIGKILL gave the peer no chance to remove its own entry, so a single remaining entry means
  // that the stale one was cleared from outside the peer.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(win::RuntimeFolder().value() / "windows")) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left.size(), 1u);  // only our own window's entry stays
}

// Whether the process reached the stopped state within a few seconds (its state letter in /proc).
bool WaitUntilStopped(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The program name stands in parentheses and may itself hold spaces or a ')', so the last ')'
    // marks its end. In "12 (a) b) T 1" the state letter follows two characters after it.
    const size_t nameEnd = line.rfind(')');
    if (nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] == 'T') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// A process that stops answering (here stopped outright) holds a poster for a
// bound only, and a send for its own time-out; once it runs again it is served.
TEST_F(CrossProcessTest, AFrozenProcessHoldsAPostOrATimedSendOnlyForItsBound) {
  CRunningPeer peer({"serve", "PeerFrame", "Frozen"});
  HWND window = peer.Window();
  ASSERT_TRUE(IsWindow(window));
  // A stopped process can still be ended by SIGKILL, so the peer's destructor cleans up if an
  // ASSERT returns before SIGCONT.
  ASSERT_EQ(kill(peer.Pid(), SIGSTOP), 0);
  // A signal is delivered in its own time: post only once the peer has stopped.
  ASSERT_TRUE(WaitUntilStopped(peer.Pid()));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(PostMessage(window, peer::kAskPeer, 0, 0));
  DWORD_PTR answer = 0;
  EXPECT_EQ(SendMessageTimeout(window, peer::kAskPeer, 0, 0, SMTO_ABORTIFHUNG, 200, &answer), 0);
  // Covers both calls together: the post, which gives up by its own bound, and the send with its
  // 200 ms.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The peer must run again before Wait, which has no time limit and would block for as long as
  // the peer stayed stopped.
  ASSERT_EQ(kill(peer.Pid(), SIGCONT), 0);
  EXPECT_TRUE(PostMessage(window, WM_CLOSE, 0, 0));
  EXPECT_EQ(peer.Wait(), 0);
}

// A process that ends at once (its windows still up, no destructors run) first
// takes its own records and socket away and leaves other processes' alone.
TEST_F(CrossProcessTest, AProcessThatEndsAtOnceLeavesNoRecordOrSocketOfItsOwn) {
  CRunningPeer peer({"serve", "PeerFrame", "Staying"});
  HWND other = peer.Window();
  ASSERT_TRUE(IsWindow(other));
  const std::filesystem::path runtime = win::RuntimeFolder().value();
  const std::string self = std::to_string(getpid());
  // Checked first, so that the socket's absence below is the work of the withdrawal and not of a
  // socket that never existed.
  ASSERT_TRUE(std::filesystem::exists(runtime / "ports" / (self + ".sock")));
  // Called directly, without ending the process, because this process has to stay alive to look at
  // the result.
  win::WithdrawFromRuntimeFolder();
  EXPECT_FALSE(std::filesystem::exists(runtime / "ports" / (self + ".sock")));
  EXPECT_TRUE(std::filesystem::exists(runtime / "ports" / (std::to_string(peer.Pid()) + ".sock")));
  std::vector<DWORD> owners;
  for (const auto& entry : std::filesystem::directory_iterator(runtime / "windows")) {
    if (entry.path().filename().string().starts_with(".")) continue;  // a record being written
    std::ifstream record(entry.path());
    std::string handle, owner;
    // A record begins with the window's handle and then the number of the process that owns it;
    // the rest is not needed here.
    record >> handle >> owner;
    owners.push_back(static_cast<DWORD>(std::stoul(owner)));
  }
  // Comparing the whole list catches both an own record left behind and a peer's record removed by
  // mistake.
  EXPECT_EQ(owners, std::vector<DWORD>{static_cast<DWORD>(peer.Pid())}) << "only the other process's window stays";
  EXPECT_EQ(FindWindow(L"PeerFrame", L"Staying"), other);
  EXPECT_TRUE(PostMessage(other, WM_CLOSE, 0, 0));
  EXPECT_EQ(peer.Wait(), 0);
}

TEST_F(CrossProcessTest, ListedTitlesKeepTheirTextWhateverItHolds) {
  // Chinese, an en dash, Greek and a line break: the entry has to carry text outside ASCII and
  // must not take the line break for the end of the title.
  std::wstring title = L"\u8bfe\u4ef6 \u2013 \u03a9\nzweite Zeile";
  ASSERT_TRUE(SetWindowText(m_window, title.c_str()));
  std::optional<win::SDirectoryEntry> entry = win::CWindowDirectory::Lookup(m_window);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->title, title);
  EXPECT_EQ(entry->className, L"OrvaTarget");
  EXPECT_EQ(entry->processId, GetCurrentProcessId());
}

// Other processes read a window's entry as the lookup does: shown or hidden as the window is now, its title
// kept across either, the entry the user's alone, and written afresh when it was taken away.
TEST_F(CrossProcessTest, AListedWindowIsSeenShownOrHiddenAsItIsNowWithItsTitle) {
  const std::filesystem::path file = [&] {
    char name[32];
    // The entry is named by the handle as 16 hexadecimal digits with leading zeros: handle 0x10002
    // would give "0000000000010002".
    std::snprintf(name, sizeof(name), "%016llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(m_window)));
    return win::RuntimeFolder().value() / "windows" / name;
  }();
  // Looks the entry up afresh at each step. A failed ASSERT inside leaves only this lambda, so the
  // later steps still run.
  const auto seen = [&](bool visible, const wchar_t* title) {
    std::optional<win::SDirectoryEntry> entry = win::CWindowDirectory::Lookup(m_window);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->visible, visible) << title;
    EXPECT_EQ(entry->title, title);
    EXPECT_EQ(entry->processId, GetCurrentProcessId());
    // The mode is checked at each step because a rewritten entry must again be closed to group and
    // others.
    EXPECT_EQ(std::filesystem::status(file).permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
  };
  seen(false, L"Orva Target");
  ShowWindow(m_window, SW_SHOWNOACTIVATE);
  seen(true, L"Orva Target");
  ASSERT_TRUE(SetWindowText(m_window, L"Renamed while shown"));
  seen(true, L"Renamed while shown");
  ShowWindow(m_window, SW_HIDE);
  seen(false, L"Renamed while shown");
  // With the file gone, the next ShowWindow has to write a complete entry, and the title can't be
  // taken from the old one.
  ASSERT_TRUE(std::filesystem::remove(file));
  ShowWindow(m_window, SW_SHOWNOACTIVATE);
  seen(true, L"Renamed while shown");
  ShowWindow(m_window, SW_HIDE);
  seen(false, L"Renamed while shown");
}

TEST_F(CrossProcessTest, AProcessOfAnotherUserIsRefused) {
  // Only root may switch to another user and group, as the child does below.
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root to act as another user";
  }
  // Open the way to the socket, so that only the peer check stands between.
  std::filesystem::path socket = win::PortPath(win::RuntimeFolder().value(), GetCurrentProcessId());
  // 0711 lets another user pass through a folder whose path is known without listing it. The
  // socket itself needs write permission for connect.
  chmod(Root().c_str(), 0711);
  chmod(win::RuntimeFolder().value().c_str(), 0711);
  chmod(socket.parent_path().c_str(), 0711);
  chmod(socket.c_str(), 0666);
  win::SPortRequest request;
  request.kind = static_cast<uint32_t>(win::EPortDelivery::Send);
  request.window = reinterpret_cast<uintptr_t>(m_window);
  request.message = kDeclared;
  std::string path = socket.string();
  // The request and path are built before the fork, so the child has little left to do. It leaves
  // through _exit, which skips the test program's exit handlers and destructors. Its code tells
  // the outcome: 0 refused as expected, 1 another status, 2 no connection, 3 the user was not
  // changed, 4 no full reply.
  pid_t child = fork();
  if (child == 0) {
    // The group has to change first: once setuid has given up root, setgid would no longer be
    // allowed.
    if (setgid(65534) != 0 || setuid(65534) != 0) {
      _exit(3);
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    timeval patience{5, 0};  // an admitted request would wait on our busy window: fail instead of hanging
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
      _exit(2);
    }
    win::SPortReply reply;
    // The refusal may come before the request is written; the reply is still there to read.
    [[maybe_unused]] ssize_t sent = send(fd, &request, sizeof(request), MSG_NOSIGNAL);
    if (recv(fd, &reply, sizeof(reply), MSG_WAITALL) != sizeof(reply)) {
      _exit(4);
    }
    _exit(reply.status == ERROR_ACCESS_DENIED ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  MSG msg;
  // This thread sat in waitpid until now, so an admitted message could not have been handled yet.
  // PeekMessage would find a posted one and lets pending sends run, which gives the Saw check
  // after it its meaning.
  EXPECT_FALSE(PeekMessage(&msg, m_window, kDeclared, kDeclared, PM_REMOVE));
  EXPECT_FALSE(Saw(kDeclared));
}

}  // namespace
}  // namespace orva::test

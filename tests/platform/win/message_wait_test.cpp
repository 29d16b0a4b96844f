// A window thread waiting on an object that only a message sent to it will
// set: the wait must serve that message, or it would never end. Also what ends
// the wait (object, queued input of the mask, time-out) and the user's private
// temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/win/event.h"
#include "platform/win/handle_table.h"
#include "platform/win/kernel_object.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_wait.h"
#include "platform/win/temp_path.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class MessageWaitTest : public ProgramFolderTest {};

// Numbers from WM_USER up are left to the program, so no system message can reach the handler
// under this one.
constexpr UINT kSetEvent = WM_USER + 40;

TEST_F(MessageWaitTest, AWaitServesTheSentMessageThatSetsItsObject) {
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // The messages of creation and destruction come through here too; std::nullopt leaves them to
  // the default handling, and only kSetEvent sets the event.
  WindowHandler handler = [done](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != kSetEvent) {
      return std::nullopt;
    }
    SetEvent(done);
    return 5;
  };
  HWND window = CreateScriptedWindow(&handler);
  // SendMessage blocks its caller until the window's own thread has answered. That thread is this
  // one, so the send needs a second thread, and its answer can only be made inside the wait below.
  auto answer = std::async(std::launch::async, [window] { return SendMessage(window, kSetEvent, 0, 0); });

  auto started = std::chrono::steady_clock::now();
  // The result is the object's index, not the value for queued input (WAIT_OBJECT_0 + 1 with one
  // handle): serving the sent message must not itself end the wait. The 20 seconds turn a wait
  // that serves nothing into a failure instead of a hang.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &done, FALSE, 20000, QS_SENDMESSAGE), WAIT_OBJECT_0);
  // Half the time-out, so a wait that notices the event only when its time runs out fails here.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_EQ(answer.get(), 5);
  DestroyWindow(window);
  CloseHandle(done);
}

TEST_F(MessageWaitTest, WhatEndsTheWait) {
  HANDLE never = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE set = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  WindowHandler handler;
  HWND window = CreateScriptedWindow(&handler);

  EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, 30, QS_ALLINPUT), WAIT_TIMEOUT);
  HANDLE both[] = {never, set};
  // The second handle is the signalled one, so its index 1 is added to WAIT_OBJECT_0.
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 30, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
  // With TRUE every handle must be signalled, and the first never is.
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, TRUE, 30, QS_ALLINPUT), WAIT_TIMEOUT);

  PostMessage(window, WM_USER + 41, 0, 0);
  // A posted message ends a wait that asks for posted input, and stays queued.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, 30, QS_SENDMESSAGE), WAIT_TIMEOUT);
  // With one handle the value after the last index, 0 + 1, stands for input. INFINITE cannot hang
  // here, as the message is already in the queue.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, INFINITE, QS_POSTMESSAGE), WAIT_OBJECT_0 + 1);
  // With no handles the value for input is WAIT_OBJECT_0 + 0.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
  MSG msg;
  EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 41u);

  HANDLE bad = reinterpret_cast<HANDLE>(0x7777);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &bad, FALSE, 30, QS_ALLINPUT), WAIT_FAILED);
  DestroyWindow(window);
  CloseHandle(never);
  CloseHandle(set);
}

TEST_F(MessageWaitTest, TheTemporaryFolderIsTheUsersOwnAndEndsInASeparator) {
  // Asked with no buffer, the call answers the size it needs, terminator included; more than 1
  // means the path is not empty.
  DWORD needed = GetTempPath(0, nullptr);
  ASSERT_GT(needed, 1u);
  std::wstring buffer(needed, L'\0');
  DWORD length = GetTempPath(needed, buffer.data());
  // On success the answer leaves the terminator out, hence one less than was asked for.
  ASSERT_EQ(length, needed - 1);
  buffer.resize(length);
  EXPECT_EQ(buffer.back(), L'/');

  struct stat status{};
  std::string narrow(buffer.begin(), buffer.end());
  // lstat looks at the entry itself, so a symbolic link would fail the directory check even if it
  // led to a directory.
  ASSERT_EQ(::lstat(narrow.c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_uid, ::getuid());
  EXPECT_EQ(status.st_mode & 0777, 0700u);

  wchar_t tooSmall[4] = L"abc";
  // When the buffer is too small the answer is the needed size again, and the buffer keeps what it
  // held.
  EXPECT_EQ(GetTempPath(4, tooSmall), needed);
  EXPECT_STREQ(tooSmall, L"abc");
}

TEST_F(MessageWaitTest, AFolderPlantedUnderTheTemporaryNameIsRefused) {
  std::filesystem::path base = Home() / "tmp";
  std::filesystem::create_directories(base);
  std::filesystem::create_directory_symlink(Home(), base / ("orvashow-temp-" + std::to_string(::getuid())));
  // Copied into a string because setenv may make the pointer from getenv invalid.
  std::string previous = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  ::setenv("TMPDIR", base.c_str(), 1);
  wchar_t buffer[512];
  EXPECT_EQ(GetTempPath(512, buffer), 0u);
  // Put back for the tests that run later in this process. EXPECT above, unlike ASSERT, lets
  // control reach this line after a failure.
  previous.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", previous.c_str(), 1);
}

}  // namespace
}  // namespace orva::test

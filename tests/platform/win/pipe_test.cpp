// Anonymous pipes and a child whose standard streams are pipe ends: what goes
// in comes out through a real program, and broken pipes fail instead of
// ending the test.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/win/event.h"
#include "platform/win/file.h"
#include "platform/win/handle_table.h"
#include "platform/win/input_idle.h"
#include "platform/win/last_error.h"
#include "platform/win/pipe.h"
#include "platform/win/process.h"
#include "platform/win/wait.h"

namespace orva::test {
namespace {

// Collects 64 bytes at a time until ReadFile fails, and expects that failure to be the broken pipe
// that marks the end of the data. It returns only once no write end is left open anywhere, so the
// caller must have closed its own or arranged for that to happen meanwhile.
std::string ReadToEnd(HANDLE pipe) {
  std::string text;
  char buffer[64];
  DWORD got = 0;
  while (ReadFile(pipe, buffer, sizeof(buffer), &got, nullptr)) text.append(buffer, got);
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  return text;
}

TEST(PipeTest, AChildReadsAndWritesThroughPipeEndsAsItsStandardStreams) {
  HANDLE childInput = nullptr, toChild = nullptr, fromChild = nullptr, childOutput = nullptr;
  ASSERT_TRUE(CreatePipe(&childInput, &toChild, nullptr, 0));
  ASSERT_TRUE(CreatePipe(&fromChild, &childOutput, nullptr, 0));
  STARTUPINFO startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childInput;
  startup.hStdOutput = childOutput;
  PROCESS_INFORMATION started;
  ASSERT_TRUE(CreateProcess(L"/bin/cat", nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started));
  // Only the child holds these ends now, so the pipes break when it is done.
  CloseHandle(childInput);
  CloseHandle(childOutput);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(toChild, "first", 5, &written, nullptr));
  EXPECT_EQ(written, 5u);
  std::string echoed;
  // A pipe may hand over the five bytes in pieces, hence the loop. Nothing more has been sent yet,
  // so no byte of the later message can slip in here.
  char buffer[5];
  DWORD got = 0;
  while (echoed.size() < 5 && ReadFile(fromChild, buffer, sizeof(buffer), &got, nullptr)) echoed.append(buffer, got);
  EXPECT_EQ(echoed, "first");
  // More than a pipe holds, written while the child's answer is read.
  const std::string message(200000, 'm');
  // Writing on this thread as well could lock up: cat stops reading once its own output pipe is
  // full, and that pipe drains only through ReadToEnd below.
  std::thread writer([&] {
    DWORD all = 0;
    EXPECT_TRUE(WriteFile(toChild, message.data(), static_cast<DWORD>(message.size()), &all, nullptr));
    EXPECT_EQ(all, message.size());
    // This is cat's end of input: it exits, its output end closes with it, and ReadToEnd can
    // return.
    CloseHandle(toChild);
  });
  EXPECT_EQ(ReadToEnd(fromChild), message);
  writer.join();
  ASSERT_EQ(WaitForSingleObject(started.hProcess, 30000), WAIT_OBJECT_0);
  // Starts as 1 so that the 0 checked below must come from the call.
  DWORD code = 1;
  EXPECT_TRUE(GetExitCodeProcess(started.hProcess, &code));
  EXPECT_EQ(code, 0u);
  CloseHandle(fromChild);
  CloseHandle(started.hProcess);
  CloseHandle(started.hThread);
}

TEST(PipeTest, WritingToAPipeNobodyReadsFailsAsBroken) {
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  DWORD written = 0;
  // One byte goes through first, which shows that the later failure comes from closing the read
  // end and not from a pipe that never worked.
  ASSERT_TRUE(WriteFile(writeEnd, "\x02", 1, &written, nullptr));
  char byte = 0;
  ASSERT_TRUE(ReadFile(readEnd, &byte, 1, &written, nullptr));
  EXPECT_EQ(byte, '\x02');
  CloseHandle(readEnd);
  // By default a POSIX write to a pipe without readers raises SIGPIPE, which would end the test
  // process. Here it must come back as an error, and written, left at 1 by the read above, must
  // drop to 0.
  EXPECT_FALSE(WriteFile(writeEnd, "\x03", 1, &written, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  EXPECT_EQ(written, 0u);
  CloseHandle(writeEnd);
}

TEST(PipeTest, AStandardHandleThatIsNoFileStartsNothing) {
  // The handle is a live one, just of the wrong kind, so the start must be refused for what the
  // handle refers to.
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  STARTUPINFO startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = event;
  PROCESS_INFORMATION started;
  EXPECT_FALSE(CreateProcess(L"/bin/cat", nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(started.hProcess, nullptr);
  CloseHandle(event);
}

TEST(PipeTest, AProgramWithoutAWindowIsNeverReadyForInput) {
  HANDLE childInput = nullptr, toChild = nullptr;
  ASSERT_TRUE(CreatePipe(&childInput, &toChild, nullptr, 0));
  STARTUPINFO startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childInput;
  PROCESS_INFORMATION started;
  ASSERT_TRUE(CreateProcess(L"/bin/cat", nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started));
  CloseHandle(childInput);
  // With toChild still open, cat sits waiting for input, so it is alive but has no window and the
  // wait runs out. Once it has exited, the same call fails at once instead of timing out.
  EXPECT_EQ(WaitForInputIdle(started.hProcess, 50), WAIT_TIMEOUT);
  CloseHandle(toChild);
  ASSERT_EQ(WaitForSingleObject(started.hProcess, 30000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForInputIdle(started.hProcess, 50), WAIT_FAILED);
  EXPECT_EQ(WaitForInputIdle(nullptr, 50), WAIT_FAILED);
  CloseHandle(started.hProcess);
  CloseHandle(started.hThread);
}

}  // namespace
}  // namespace orva::test

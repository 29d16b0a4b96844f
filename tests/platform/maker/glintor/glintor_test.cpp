// The laser program's stand-in, started the way the program starts it: from
// bin/ with its standard streams on a pipe, ready once its window is listed,
// and recording each pipe message as it read it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win/file.h"
#include "platform/win/handle_table.h"
#include "platform/win/input_idle.h"
#include "platform/win/pipe.h"
#include "platform/win/process.h"
#include "platform/win/wait.h"
#include "platform/win/window.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// Carries the process id into the window enumeration and the window found back out, through the
// callback's one LPARAM.
struct SFound {
  DWORD processId;
  HWND window = nullptr;
};

// TRUE asks for the next window and FALSE ends the enumeration, so the first window owned by the
// process is the one kept.
BOOL FindLaserWindow(HWND window, LPARAM lParam) {
  auto* found = reinterpret_cast<SFound*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != found->processId) return TRUE;
  found->window = window;
  return FALSE;
}

// Appends the low bytes of the value, lowest first: 200 in two bytes is C8 00, and 0xFF112233 in
// four is 33 22 11 FF. The size may be at most 4, because a shift by 32 is undefined.
void Put(std::vector<uint8_t>& bytes, uint32_t value, int size) {
  for (int index = 0; index < size; ++index) bytes.push_back(static_cast<uint8_t>(value >> (8 * index)));
}

class GlintorTest : public ProgramFolderTest {
 protected:
  void TearDown() override {
    for (HANDLE handle : {readEnd, writeEnd, started.hProcess, started.hThread}) {
      if (handle != nullptr) CloseHandle(handle);
    }
    ProgramFolderTest::TearDown();
  }
  // The child gets both ends of one pipe, the read end as input and the write end as output. As it
  // holds a write end itself, closing the test's end would not give it an end of file; the cases
  // end it by a message.
  void Start() {
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    STARTUPINFO startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = readEnd;
    startup.hStdOutput = writeEnd;
    const std::wstring program = (RunFolder() / "bin" / "Glintor").wstring();
    // Handle inheritance has to be on, or the pipe ends named in the startup data would mean
    // nothing in the child.
    ASSERT_TRUE(CreateProcess(program.c_str(), nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                              &started));
  }
  bool Write(const std::vector<uint8_t>& message) {
    DWORD written = 0;
    // A partial write counts as failure too.
    return WriteFile(writeEnd, message.data(), static_cast<DWORD>(message.size()), &written, nullptr) &&
           written == message.size();
  }
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  PROCESS_INFORMATION started;
};

TEST_F(GlintorTest, ShowsItsWindowAndRecordsEveryPipeMessage) {
  Start();
  // The window is looked for only after the program is idle; earlier it might not be listed yet.
  ASSERT_EQ(WaitForInputIdle(started.hProcess, 30000), 0u);
  SFound found{started.dwProcessId};
  EnumWindows(&FindLaserWindow, reinterpret_cast<LPARAM>(&found));
  ASSERT_NE(found.window, nullptr);

  // Type 1 with two points of three 16-bit words each, (100, 200, 0) and (65535, 7, 14): 2 + 6 * 2
  // = 14 bytes, the size the record must show.
  std::vector<uint8_t> move = {1, 2};
  for (uint32_t word : {100u, 200u, 0u, 65535u, 7u, 14u}) Put(move, word, 2);
  std::vector<uint8_t> colour = {4};
  Put(colour, 0xFF112233u, 4);
  std::vector<uint8_t> width = {5};
  Put(width, 6, 4);
  // The five go out back to back, and a pipe keeps no borders between writes, so the program has
  // to find each message's length from its type. The single byte 3 comes last because the program
  // is expected to end after it.
  for (const auto& message : {move, colour, width, std::vector<uint8_t>{2}, std::vector<uint8_t>{3}}) {
    ASSERT_TRUE(Write(message));
  }
  // Waiting for the process to end makes sure that its records are complete before they are read.
  ASSERT_EQ(WaitForSingleObject(started.hProcess, 30000), WAIT_OBJECT_0);
  const auto records = RecordsOf("Glintor");
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0]["type"].asInt(), 1);
  EXPECT_EQ(records[0]["bytes"].asInt(), 14);
  EXPECT_EQ(records[0]["points"][1][0].asInt(), 65535);
  EXPECT_EQ(records[0]["points"][1][2].asInt(), 14);
  // Read as unsigned, because 0xFF112233 is larger than a signed int can hold.
  EXPECT_EQ(records[1]["colour"].asUInt(), 0xFF112233u);
  EXPECT_EQ(records[2]["width"].asInt(), 6);
  EXPECT_EQ(records[3]["type"].asInt(), 2);
  EXPECT_EQ(records[4]["type"].asInt(), 3);
}

TEST_F(GlintorTest, AMessageOfAnUnknownTypeIsRecordedAndEndsIt) {
  Start();
  ASSERT_EQ(WaitForInputIdle(started.hProcess, 30000), 0u);
  // One byte, and no closing message after it, so the unknown type alone has to end the process.
  ASSERT_TRUE(Write({9}));
  ASSERT_EQ(WaitForSingleObject(started.hProcess, 30000), WAIT_OBJECT_0);
  const auto records = RecordsOf("Glintor");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["type"].asInt(), 9);
  EXPECT_TRUE(records[0]["unknown"].asBool());
}

}  // namespace
}  // namespace orva::test

// The system's "Message" class, which a library uses for a hidden window of
// its own without registering anything, and the debug-output sink.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/win/debug_output.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class MessageClassTest : public ProgramFolderTest {};

struct SOwner {
  std::vector<UINT> seen;
};

LRESULT OwnerProcedure(HWND window, UINT message, WPARAM, LPARAM) {
  auto* owner = reinterpret_cast<SOwner*>(GetWindowLongPtr(window, GWLP_USERDATA));
  if (owner != nullptr) {
    owner->seen.push_back(message);
  }
  return 7;
}

TEST_F(MessageClassTest, AMessageWindowTakesTheProcedureItsOwnerPutsIn) {
  HWND window = CreateWindowEx(0, L"Message", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SendMessage(window, WM_USER + 1, 0, 0), 0) << "the class's own procedure answers with the default";
  SOwner owner;
  SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
  SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OwnerProcedure));
  EXPECT_EQ(SendMessage(window, WM_USER + 2, 0, 0), 7);
  // A post from another thread reaches the owner's loop.
  std::thread([window] { PostMessage(window, WM_USER + 3, 0, 0); }).join();
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessage(&msg);
  }
  EXPECT_EQ(owner.seen, (std::vector<UINT>{WM_USER + 2, WM_USER + 3}));
  EXPECT_TRUE(DestroyWindow(window));
}

TEST_F(MessageClassTest, TheDebugOutputSinkReceivesEachTextWhole) {
  std::vector<std::string> texts;
  SetDebugOutputSink([&](const std::string& text) { texts.push_back(text); });
  OutputDebugStringA("DONE: x\t[a:1]\n");
  OutputDebugStringW(L"wide \u00e9\n");
  OutputDebugStringA(nullptr);
  SetDebugOutputSink(nullptr);
  EXPECT_EQ(texts, (std::vector<std::string>{"DONE: x\t[a:1]\n", "wide \xc3\xa9\n"}));
}

// A teacher's terminal shows none of it; a developer who asks sees one line per text.
TEST_F(MessageClassTest, StandardErrorCarriesDebugOutputOnlyWhenTheDeveloperAsks) {
  unsetenv("ORVASHOW_DEBUG_OUTPUT");
  testing::internal::CaptureStderr();
  OutputDebugStringA("quiet");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  for (const char* off : {"", "0"}) {
    setenv("ORVASHOW_DEBUG_OUTPUT", off, 1);
    testing::internal::CaptureStderr();
    OutputDebugStringA("quiet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "setting '" << off << "'";
  }
  setenv("ORVASHOW_DEBUG_OUTPUT", "1", 1);
  testing::internal::CaptureStderr();
  OutputDebugStringA("no line end");
  OutputDebugStringW(L"with one\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "no line end\nwith one\n");
  unsetenv("ORVASHOW_DEBUG_OUTPUT");
}

}  // namespace
}  // namespace orva::test

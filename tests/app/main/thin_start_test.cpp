// The executable's thin start beside a running copy: it forwards, or says why
// it refuses, by itself. Its copy here has a program library that cannot be
// loaded, so a copy that reached for the program would say so and fail. This
// process stands for the running copy: it owns the single-instance mutex and
// a main window published in Config.ini.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/settings/app_settings.h"
#include "app/shell/instance_forwarding.h"
#include "platform/win/handle_table.h"
#include "platform/win/mutex.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/child_process.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

class ThinStartTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Copies are counted by executable name: a name of its own keeps other tests out of the count.
    program = Root() / ("Orvashow-" + Root().filename().string());
    CopyProgram(RunFolder() / "Orvashow", program);
    std::ofstream(Root() / "libOrvashowProgram.so") << "not a library";
  }
  void TearDown() override {
    if (mainWindow != nullptr) ::DestroyWindow(mainWindow);
    if (mutex != nullptr) CloseHandle(mutex);
    ProgramFolderTest::TearDown();
  }
  void StandForRunningCopy() {
    mutex = CreateMutex(nullptr, TRUE, kInstanceMutexName);
    mainWindow = CreateScriptedWindow(&handler, L"Orvashow", L"Orvashow");
    GetAppSettings()->WriteString(setting::kMainHwnd, std::to_wstring(reinterpret_cast<uintptr_t>(mainWindow)));
  }

  std::filesystem::path program;
  HANDLE mutex = nullptr;
  HWND mainWindow = nullptr;
  std::vector<std::u16string> opened;
  WindowHandler handler = [this](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_COPYDATA) return std::nullopt;
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data->dwData == kCopyDataOpenFile) opened.emplace_back(static_cast<const char16_t*>(data->lpData));
    return 1;
  };
};

TEST_F(ThinStartTest, ACopyBesideTheRunningOneHandsOverItsPresentationWithoutTheProgram) {
  StandForRunningCopy();
  const std::filesystem::path lesson = Root() / "第一课 lesson.pptx";
  std::ofstream(lesson) << "slides";
  CChildProcess second(program, {lesson.string()});
  ASSERT_TRUE(PumpMessagesUntil([&] { return !opened.empty(); }, 30000)) << second.Wait().output;
  EXPECT_EQ(opened[0], lesson.u16string());
  const ChildResult result = second.Wait();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(LogText().find("SendMsgToMainProcess : ") != std::string::npos) << LogText();
}

TEST_F(ThinStartTest, ACopyBesideTwoRefusesSayingWhyWithoutTheProgram) {
  StandForRunningCopy();
  const auto copies = StartTwoNamesakes(Root(), program.filename().string());
  const ChildResult third = RunChild(program, {});
  EXPECT_EQ(third.exitCode, 3) << third.output;
  EXPECT_NE(third.output.find("already running twice"), std::string::npos) << third.output;
  EXPECT_TRUE(opened.empty());
}

TEST_F(ThinStartTest, WithNoRunningCopyTheStartLoadsTheProgramAndSaysWhenItCannot) {
  const ChildResult first = RunChild(program, {});
  EXPECT_EQ(first.exitCode, 1);
  EXPECT_NE(first.output.find("cannot load its program"), std::string::npos) << first.output;
}

// The updater starts the program again while the copy that asked for it may still be ending: the new copy
// waits for it and then runs, instead of raising the copy that is going away and ending.
TEST_F(ThinStartTest, ACopyTheUpdaterStartsWaitsForTheCopyItReplacesAndThenRuns) {
  for (const char* word : {"restart", "success"}) {
    StandForRunningCopy();
    CChildProcess replacing(program, {"", word});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(replacing.Finished()) << word << ": " << replacing.Wait().output;
    ::DestroyWindow(mainWindow);
    mainWindow = nullptr;
    CloseHandle(mutex);
    mutex = nullptr;
    const ChildResult result = replacing.Wait();
    EXPECT_EQ(result.exitCode, 1) << word << ": " << result.output;
    EXPECT_NE(result.output.find("cannot load its program"), std::string::npos) << word << ": " << result.output;
  }
}

}  // namespace
}  // namespace orva::test

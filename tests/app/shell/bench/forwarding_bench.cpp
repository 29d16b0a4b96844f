// How long a second copy of the program takes to hand its presentation to the
// running copy: from its start to the running copy's receipt of code 1001,
// against starting and ending the recorder stand-in, the least a program
// start costs here. This process is the running copy, as the second copy
// meets it: it owns the single-instance mutex and its main window, published
// in Config.ini, takes the copy-data. Prints the medians and their ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/app_settings.h"
#include "app/shell/instance_forwarding.h"
#include "platform/win/handle_table.h"
#include "platform/win/mutex.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/child_process.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 15;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
  using namespace orva::test;
  const std::filesystem::path root = EnterFreshWorld();
  // Copies are counted by executable name: a name of its own keeps other runs out of the count.
  const std::filesystem::path program = root / ("Orvashow-" + root.filename().string());
  CopyOrvashow(program);
  std::filesystem::create_directory_symlink(RunFolder() / "Skins", root / "home" / "Skins");
  const std::filesystem::path lesson = root / "lesson.pptx";
  std::ofstream(lesson) << "slides";

  HANDLE mutex = CreateMutex(nullptr, TRUE, kInstanceMutexName);
  int received = 0;
  WindowHandler handler = [&received](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_COPYDATA) return std::nullopt;
    if (reinterpret_cast<const COPYDATASTRUCT*>(lParam)->dwData == kCopyDataOpenFile) ++received;
    return 1;
  };
  HWND mainWindow = CreateScriptedWindow(&handler, L"Orvashow", L"Orvashow");
  GetAppSettings()->WriteString(setting::kMainHwnd, std::to_wstring(reinterpret_cast<uintptr_t>(mainWindow)));

  std::vector<double> forwarding, recorder;
  for (int round = 0; round < kRounds; ++round) {
    const int before = received;
    const Clock::time_point start = Clock::now();
    CChildProcess second(program, {lesson.string()});
    if (!PumpMessagesUntil([&] { return received > before; }, 30000)) {
      std::fprintf(stderr, "the second copy forwarded nothing: %s\n", second.Wait().output.c_str());
      return 1;
    }
    forwarding.push_back(MillisecondsSince(start));
    second.Wait();

    const Clock::time_point recorderStart = Clock::now();
    RunChild(ToolsFolder() / "orva_recorder", {lesson.string()});
    recorder.push_back(MillisecondsSince(recorderStart));
  }
  ::DestroyWindow(mainWindow);
  CloseHandle(mutex);

  const double forwardingMs = Median(forwarding), recorderMs = Median(recorder);
  std::printf("second copy start to receipt of 1001: median %.1f ms\n", forwardingMs);
  std::printf("recorder stand-in start to end:       median %.1f ms\n", recorderMs);
  std::printf("ratio: %.1fx (goal <= 5x)\n", forwardingMs / recorderMs);
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return 0;
}

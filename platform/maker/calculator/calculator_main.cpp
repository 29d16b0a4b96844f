// The calculator tool: it lists the top-level window of class "CalcFrame"
// titled "计算器" that the program and the phone look for, and hands the work
// to the desktop's calculator (desktop_calculator.h), which it starts. The
// listed window lives as long as the calculator: it goes when the teacher
// closes the calculator, and a close asked of it ends the calculator. Its own
// window never shows: the desktop's is the one on the screen. It appends
// {"program": "calc", "event": "start"|"closed", "pid"} to
// <ORVASHOW_RECORDER_DIR>/calc.jsonl when that folder is named, for tests.
// Without a calculator on the machine it ends at once with code 3.
#include <json/json.h>

#include <unistd.h>

#include "platform/maker/calculator/desktop_calculator.h"
#include "platform/maker/recorder/record_file.h"
#include "platform/maker/sibling/program_window.h"
#include "platform/win/timer.h"

namespace {

constexpr UINT_PTR kWatchTimer = 1;
constexpr UINT kWatchPeriodMs = 100;

orva::calculator::CDesktopCalculator g_calculator;

void Record(const char* event) {
  Json::Value record;
  record["program"] = "calc";
  record["event"] = event;
  record["pid"] = static_cast<Json::Int64>(getpid());
  AppendRecord(record, "calc");
}

LRESULT CalculatorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (g_calculator.Ended()) {
        DestroyWindow(window);
      }
      return 0;
    case WM_CLOSE:
      Record("closed");
      g_calculator.End();
      break;
  }
  return orva::maker::ProgramWindowProcedure(window, message, wParam, lParam);
}

}  // namespace

int main() {
  if (!g_calculator.Start()) {
    return 3;
  }
  HWND window = orva::maker::CreateProgramWindow(CalculatorProcedure, L"CalcFrame", L"计算器",
                                                 {.style = WS_OVERLAPPEDWINDOW, .x = 100, .y = 100, .width = 320,
                                                  .height = 480});
  if (!window) {
    return 2;
  }
  SetTimer(window, kWatchTimer, kWatchPeriodMs, nullptr);
  Record("start");
  orva::maker::RunProgramLoop();
  g_calculator.End();
  return 0;
}

// A stand-in for the desktop calculator: it lists one top-level window of
// class "CalcFrame" titled "计算器", appends {"program": "calc", "event":
// "start"|"closed", "pid"} to <ORVASHOW_RECORDER_DIR>/calc.jsonl when it starts
// and when its window is asked to close, and ends on WM_CLOSE.
#include <json/json.h>

#include <unistd.h>

#include "platform/maker/recorder/record_file.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

namespace {

void Record(const char* event) {
  Json::Value record;
  record["program"] = "calc";
  record["event"] = event;
  record["pid"] = static_cast<Json::Int64>(getpid());
  AppendRecord(record, "calc");
}

LRESULT CalculatorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      Record("closed");
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

int main() {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = CalculatorProcedure;
  windowClass.lpszClassName = L"CalcFrame";
  RegisterClassEx(&windowClass);
  HWND window = CreateWindowEx(0, L"CalcFrame", L"计算器", WS_OVERLAPPEDWINDOW, 100, 100, 320, 480, nullptr, nullptr,
                               nullptr, nullptr);
  if (!window) return 2;
  Record("start");
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
  return 0;
}

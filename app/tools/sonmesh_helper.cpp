/*
 * Keeps one shared record of the audio program: its window, process id and line state. Starting
 * and sending both refresh the window through FindWindow first, so a handle left from an ended
 * program is replaced or cleared before use. Kill resets the state and ends only the process whose
 * id a start stored here.
 */
#include "app/tools/sonmesh_helper.h"

#include <vector>

#include "app/tools/helper_programs.h"
#include "app/tools/tool_window.h"
#include "core/process/command_line_builder.h"
#include "core/process/process_lookup.h"
#include "core/text/program_paths.h"
#include "platform/win/window.h"

namespace {

constexpr const wchar_t* kProgramPath = L"bin\\Sonmesh\\Sonmesh.exe";
constexpr const wchar_t* kWindowClass = L"SONMESH";
constexpr const wchar_t* kWindowTitle = L"Sonmesh";

}  // namespace

CSonmeshHelper* CSonmeshHelper::GetInstance() {
  // Created on the first call and not deleted, so the pointer stays valid until the process ends.
  static CSonmeshHelper* instance = new CSonmeshHelper();
  return instance;
}

int CSonmeshHelper::FindWindow() {
  // A remembered handle is kept while it still names a window; the search by class and title runs
  // only otherwise. When that finds nothing, kind is reset but clientType keeps its last value,
  // which is what the caller gets.
  if (window == nullptr || !IsWindow(window)) {
    window = FindToolWindow(kWindowClass, kWindowTitle);
    if (window == nullptr) {
      kind = kNotStarted;
    }
  }
  return clientType;
}

void CSonmeshHelper::StartProgram(const std::vector<std::wstring>& arguments, int startedKind) {
  FindWindow();
  if (window != nullptr) {
    return;
  }
  if (!StartHelperProgram(ProgramPath(kProgramPath), L" " + BuildCommandLine(arguments), &processId)) {
    return;
  }
  // Reached only after a successful start, so a failed one leaves the previous mode and connection
  // state in place.
  kind = clientType = startedKind;
  connState = kConnectedAfterStart;
}

void CSonmeshHelper::Start(const std::wstring& host, int port, const std::wstring& roomText) {
  room = roomText;
  StartProgram({host, std::to_wstring(port), roomText, L"0"}, kRoomMode);
}

void CSonmeshHelper::StartWithDevices(const std::wstring& host, int port, int deviceId, const std::wstring& roomText) {
  room = roomText;
  // The order differs from room mode: here the device id is third and the room last, while room
  // mode sends the room third and a fixed "0" last.
  StartProgram({host, std::to_wstring(port), std::to_wstring(deviceId), roomText}, kDeviceMode);
}

void CSonmeshHelper::Send(ULONG_PTR code, const std::string& text) {
  // When no window is found, the handle is null and SendToolCopyData drops the command; nothing is
  // kept for later.
  FindWindow();
  SendToolCopyData(window, code, text);
}

void CSonmeshHelper::Kill() {
  // The id is copied before the fields are cleared, so IsStartedProcess already answers false for
  // this process while it is being ended. The window handle stays until the next FindWindow checks
  // it.
  const DWORD started = processId;
  kind = clientType = connState = 0;
  processId = 0;
  // Only the audio program this program started: another copy's, or another
  // program's, is not ours to end.
  if (started != 0) KillChildProcess(started);
}

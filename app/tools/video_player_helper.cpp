#include "app/tools/video_player_helper.h"

#include <json/json.h>

#include "app/browser/styled_json.h"
#include "app/tools/helper_programs.h"
#include "app/tools/tool_context.h"
#include "app/tools/tool_window.h"
#include "core/process/process_lookup.h"
#include "core/text/program_paths.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"
#include "platform/win/thread_identity.h"
#include "platform/win/utf8.h"
#include "platform/win/window.h"

namespace {

constexpr const wchar_t* kWindowName = L"RAZizAderar";
constexpr const wchar_t* kPlayer64 = L"bin\\RAZIZAderar\\RAZIZAderar64.exe";
constexpr const wchar_t* kPlayer32 = L"bin\\RAZIZAderar\\RAZIZAderar.exe";
constexpr const wchar_t* kProcess64 = L"RAZIZAderar64.exe";
constexpr const wchar_t* kProcess32 = L"RAZizAderar.exe";

}  // namespace

void CVideoPlayerHelper::Start() {
  m_window = FindToolWindow(kWindowName, kWindowName);
  if (m_window == nullptr) {
    StartProgramNoArgs(ProgramPath(ToolContext().IsPresentationHost64() ? kPlayer64 : kPlayer32));
  }
}

void CVideoPlayerHelper::Create(int id, int left, int top, int right, int bottom, int show, const std::wstring& path) {
  Start();
  Json::Value root;
  root["message"] = "create";
  root["id"] = id;
  root["left"] = left;
  root["top"] = top;
  root["right"] = right;
  root["bottom"] = bottom;
  root["show"] = show;
  root["filepath"] = orva::win::ToUtf8(path);
  Send(WriteStyledJson(root));
}

void CVideoPlayerHelper::Close() {
  Start();
  Json::Value root;
  root["message"] = "close";
  root["id"] = 0;
  Send(WriteStyledJson(root));
}

// A player started just now has no window yet; its message goes nowhere, as
// the player shows nothing until asked again.
void CVideoPlayerHelper::Send(const std::string& json) {
  m_window = FindToolWindow(kWindowName, kWindowName);
  SendToolCopyData(m_window, kCommandCode, json);
}

// The player whose window the program spoke to, which an earlier start that
// ended without closing may have left, and one started a moment ago that has
// no window yet; nothing else of that name.
void CVideoPlayerHelper::Kill() {
  if (HWND window = FindToolWindow(kWindowName, kWindowName)) {
    DWORD player = 0;
    GetWindowThreadProcessId(window, &player);
    HANDLE process = player != 0 && player != GetCurrentProcessId() ? OpenProcess(PROCESS_TERMINATE, FALSE, player)
                                                                    : nullptr;
    if (process != nullptr) {
      TerminateProcess(process, 0);
      CloseHandle(process);
    }
  }
  KillChildProcessesByName(ToolContext().IsPresentationHost64() ? kProcess64 : kProcess32);
}

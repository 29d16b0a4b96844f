#include "tests/platform/win/kernel_peer.h"

#include "platform/win/command_line.h"
#include "platform/win/event.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"
#include "platform/win/utf8.h"
#include "platform/win/wait.h"
#include "tests/support/program_folder.h"

namespace orva::test {

namespace {

constexpr DWORD kPeerTimeoutMs = 10000;

}  // namespace

std::wstring QuotedCommandLine(const std::vector<std::wstring>& arguments) {
  std::wstring line;
  for (const auto& argument : arguments) {
    line += (line.empty() ? L"" : L" ") + orva::win::QuoteArgument(argument);
  }
  return line;
}

HANDLE StartPeer(const std::vector<std::wstring>& arguments) {
  std::wstring program = win::FromUtf8((ToolsFolder() / "orva_kernel_peer").string());
  std::vector<std::wstring> all{program};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::wstring line = QuotedCommandLine(all);
  STARTUPINFO startup;
  PROCESS_INFORMATION started;
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    return nullptr;
  }
  CloseHandle(started.hThread);
  return started.hProcess;
}

DWORD RunPeer(const std::vector<std::wstring>& arguments) {
  HANDLE peer = StartPeer(arguments);
  DWORD exitCode = static_cast<DWORD>(-1);
  if (peer && WaitForSingleObject(peer, kPeerTimeoutMs) == WAIT_OBJECT_0) {
    GetExitCodeProcess(peer, &exitCode);
  }
  CloseHandle(peer);
  return exitCode;
}

CReadySignal::CReadySignal(const std::wstring& name) : m_event(CreateEvent(nullptr, TRUE, FALSE, name.c_str())) {}

CReadySignal::~CReadySignal() { CloseHandle(m_event); }

bool CReadySignal::Wait() const { return WaitForSingleObject(m_event, kPeerTimeoutMs) == WAIT_OBJECT_0; }

}  // namespace orva::test

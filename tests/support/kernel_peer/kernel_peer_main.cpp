// orva_kernel_peer <action> <arguments...>
// Each action does one thing with the kernel layer that a test watches from
// its own process, then exits 0 (or 1 when it could not); "ready" events tell
// the test that a long-running action has got where it can be watched.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/crash_filter.h"
#include "platform/win/event.h"
#include "platform/win/file_mapping.h"
#include "platform/win/handle_table.h"
#include "platform/win/mutex.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"
#include "platform/win/utf8.h"
#include "platform/win/wait.h"
#include "platform/win/waitable_timer.h"

namespace {

using Arguments = std::vector<std::wstring>;

void SignalReady(const std::wstring& name) {
  HANDLE ready = CreateEvent(nullptr, TRUE, FALSE, name.c_str());
  SetEvent(ready);
  // The handle stays open: the test must be able to see the event set.
}

int HoldMutex(const Arguments& args) {
  HANDLE mutex = CreateMutex(nullptr, TRUE, args[0].c_str());
  if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) {
    return 1;
  }
  SignalReady(args[1]);
  Sleep(INFINITE);
  return 0;
}

int SetNamedEvent(const Arguments& args) {
  HANDLE event = OpenEvent(EVENT_MODIFY_STATE, FALSE, args[0].c_str());
  return event && SetEvent(event) ? 0 : 1;
}

int PulseNamedEvent(const Arguments& args) {
  HANDLE event = OpenEvent(EVENT_MODIFY_STATE, FALSE, args[0].c_str());
  return event && SetEvent(event) && ResetEvent(event) ? 0 : 1;
}

int FireTimer(const Arguments& args) {
  HANDLE timer = CreateWaitableTimer(nullptr, FALSE, args[0].c_str());
  LARGE_INTEGER due{};
  due.QuadPart = 0;
  return timer && GetLastError() == ERROR_ALREADY_EXISTS && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)
             ? 0
             : 1;
}

int WriteMapping(const Arguments& args) {
  HANDLE mapping = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, args[0].c_str());
  char* view = mapping ? static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
  if (!view) {
    return 1;
  }
  std::string text = orva::win::ToUtf8(args[1]);
  std::memcpy(view, text.c_str(), text.size() + 1);
  return 0;
}

int SetRegistryValue(const Arguments& args) {
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, args[0].c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return 1;
  }
  const std::wstring& value = args[2];
  LONG result = RegSetValueEx(key, args[1].c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? 0 : 1;
}

// Rewrites the registry without pause, so a test can kill it in the middle of a write.
int ChurnRegistry(const Arguments& args) {
  HKEY key = nullptr;
  RegCreateKeyEx(HKEY_CURRENT_USER, args[0].c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  std::wstring filler(4096, L'x');
  bool signalled = false;
  for (DWORD round = 0;; ++round) {
    std::wstring name = L"churn" + std::to_wstring(round % 64);
    RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(filler.c_str()),
                  static_cast<DWORD>((filler.size() + 1) * sizeof(wchar_t)));
    if (!signalled) {
      SignalReady(args[1]);
      signalled = true;
    }
  }
}

std::wstring g_dumpPath;
std::wstring g_collector;

}  // namespace

// The crash filter runs inside the fatal signal's handler of a dying process,
// as the program's own does, and builds the collector's command line there; the
// thread checker would end this peer on that alone, before it writes the dump.
extern "C" const char* __tsan_default_options() { return "report_signal_unsafe=0"; }

namespace {

LONG WriteDumpAndStartCollector(EXCEPTION_POINTERS* pointers) {
  WriteCrashDump(g_dumpPath.c_str(), pointers);
  std::wstring commandLine = L"crash.dmp " + std::to_wstring(pointers->ExceptionRecord->ExceptionCode) + L" ";
  STARTUPINFO startup;
  PROCESS_INFORMATION started;
  if (CreateProcess(g_collector.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                    &started)) {
    WaitForSingleObject(started.hProcess, 10000);
  }
  return EXCEPTION_EXECUTE_HANDLER;
}

// A real access fault at address 0 is the point, so the undefined-behaviour
// checker must not stop it first.
__attribute__((no_sanitize("undefined"))) int Crash(const Arguments& args) {
  g_dumpPath = args[0];
  g_collector = args[1];
  SetUnhandledExceptionFilter(WriteDumpAndStartCollector);
  volatile int* nowhere = nullptr;
  return *nowhere;
}

struct Action {
  size_t arguments;
  std::function<int(const Arguments&)> run;
};

const std::map<std::string, Action> kActions = {
    {"hold-mutex", {2, HoldMutex}},      {"set-event", {1, SetNamedEvent}},
    {"pulse-event", {1, PulseNamedEvent}}, {"fire-timer", {1, FireTimer}},
    {"write-mapping", {2, WriteMapping}}, {"set-registry", {3, SetRegistryValue}},
    {"churn-registry", {2, ChurnRegistry}}, {"crash", {2, Crash}},
};

}  // namespace

int main(int argc, char** argv) {
  auto action = argc > 1 ? kActions.find(argv[1]) : kActions.end();
  if (action == kActions.end() || static_cast<size_t>(argc - 2) != action->second.arguments) {
    std::fprintf(stderr, "usage: orva_kernel_peer <action> <arguments...>\n");
    return 2;
  }
  Arguments args;
  for (int i = 2; i < argc; ++i) {
    args.push_back(orva::win::FromUtf8(argv[i]));
  }
  return action->second.run(args);
}

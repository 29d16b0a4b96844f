// The Orvashow executable, a thin start. A copy started while another copy
// runs only hands its command line to that copy and ends (CStartupOpening),
// which needs a few of the program's parts and none of the libraries of its
// windows, documents, phones and cloud; so this executable holds just those
// parts. Every other start loads the program library beside it (the program
// folder holds both) and runs the
// program in this same process, which keeps the executable's name (by which
// copies are counted) and its folder (the program folder).
//
// Seeing the single-instance mutex held is only a hint: the opening steps
// decide. When the running copy ended in between, this copy becomes the
// running one through the program, which takes the steps again.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/main/program_entry.h"
#include "app/shell/crash_dump_filter.h"
#include "app/shell/instance_forwarding.h"
#include "app/shell/startup_opening.h"
#include "platform/win/handle_table.h"
#include "platform/win/mutex.h"
#include "platform/win/native_path.h"
#include "platform/win/ui_thread.h"
#include "platform/win/utf8.h"

namespace {

// Switches that ask the program itself for something other than a start.
constexpr const char* kProgramSwitches[] = {orva::kCrashReportArgument, kListDefaultSlots};

bool AsksForProgramItself(int argc, char** argv) {
  if (argc < 2) return false;
  for (const char* programSwitch : kProgramSwitches) {
    if (std::strcmp(argv[1], programSwitch) == 0) return true;
  }
  return false;
}

bool RunningCopyIsThere() {
  HANDLE mutex = OpenMutex(SYNCHRONIZE, FALSE, kInstanceMutexName);
  if (mutex == nullptr) return false;
  CloseHandle(mutex);
  return true;
}

// The exit status of a copy that forwarded or was refused; none when this
// copy turned out to be the running one after all.
std::optional<int> StartBesideRunningCopy(int argc, char** argv) {
  orva::win::MarkUiThread();
  std::vector<std::wstring> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(orva::win::FromUtf8(argv[i]));
  CStartupOpening opening;
  switch (opening.Open(arguments)) {
    case CStartupOpening::Outcome::Forwarded:
    case CStartupOpening::Outcome::Failed:
      return 0;
    case CStartupOpening::Outcome::Refused:
      return kRefusedStartStatus;
    case CStartupOpening::Outcome::RunningCopy:
      break;
  }
  return std::nullopt;
}

int RunProgram(int argc, char** argv) {
  // From the program folder only. Global: the libraries the program loads by
  // name take its exported functions.
  const std::filesystem::path library = orva::win::ExecutablePath().parent_path() / kProgramLibrary;
  void* program = dlopen(library.c_str(), RTLD_LAZY | RTLD_GLOBAL);
  auto* entry = program != nullptr ? reinterpret_cast<int (*)(int, char**)>(dlsym(program, kProgramEntry)) : nullptr;
  if (entry == nullptr) {
    std::fprintf(stderr, "Orvashow cannot load its program: %s\n", dlerror());
    return 1;
  }
  return entry(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  if (!AsksForProgramItself(argc, argv) && RunningCopyIsThere()) {
    if (const std::optional<int> status = StartBesideRunningCopy(argc, argv)) return *status;
  }
  return RunProgram(argc, argv);
}

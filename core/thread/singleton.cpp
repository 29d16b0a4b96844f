#include "core/thread/singleton.h"

#include <cstdlib>
#include <vector>

namespace orva {
namespace {

struct SExitRoutines {
  std::mutex lock;
  std::vector<std::function<void()>> routines;
};

// Never destroyed, so routines registered late in exit still find it.
SExitRoutines& ExitRoutines() {
  static auto* routines = new SExitRoutines();
  return *routines;
}

void RunExitRoutines() {
  for (;;) {
    std::function<void()> routine;
    {
      std::lock_guard<std::mutex> lock(ExitRoutines().lock);
      if (ExitRoutines().routines.empty()) {
        return;
      }
      routine = std::move(ExitRoutines().routines.back());
      ExitRoutines().routines.pop_back();
    }
    routine();
  }
}

}  // namespace

void RunAtExit(std::function<void()> routine) {
  static std::once_flag registered;
  std::call_once(registered, [] { std::atexit(RunExitRoutines); });
  std::lock_guard<std::mutex> lock(ExitRoutines().lock);
  ExitRoutines().routines.push_back(std::move(routine));
}

}  // namespace orva

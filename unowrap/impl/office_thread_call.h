// Runs a piece of work on the office's own main thread, which holds the
// office's big lock while it paints, runs timers and handles commands.
// Most office calls take that lock themselves; a few do not (the undo
// manager's context, clear and clear-redo release it before they change the
// document's undo stack) and then race the office's painting: clearing the redo
// stack destroys undone slides while the main thread still paints them, and the
// office crashes. Such calls go through here: the office's asynchronous
// callback service calls back into this process on its main thread, and the
// work's calls to the office, made from inside that callback, run there.
// Waits for the work at most for a bound, and not at all once the office died;
// work the office had not started by then never runs.
#pragma once

#include <chrono>
#include <functional>

namespace UNO {

// Marks the calling thread, while it lives, as one that serves a call the
// office's main thread makes into this process (a menu command, or work run
// here): the office's thread waits for it, so work handed over from there runs
// at once instead of waiting for a thread that waits for it.
class COfficeThreadServing {
 public:
  COfficeThreadServing();
  ~COfficeThreadServing();
  COfficeThreadServing(const COfficeThreadServing&) = delete;
  COfficeThreadServing& operator=(const COfficeThreadServing&) = delete;
  static bool Here();
};

// True when the work ran (on the office's thread, or directly where no office
// thread serves callbacks, as in the runtime's own context).
bool RunOnOfficeThread(const std::function<void()>& work,
                       std::chrono::milliseconds bound = std::chrono::seconds(20));

}  // namespace UNO

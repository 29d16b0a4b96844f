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

// True when the work ran (on the office's thread, or directly where no office
// thread serves callbacks, as in the runtime's own context).
bool RunOnOfficeThread(const std::function<void()>& work,
                       std::chrono::milliseconds bound = std::chrono::seconds(20));

}  // namespace UNO

// A thread whose owner goes on that very thread (an object destroyed from one
// of its own callbacks) cannot join itself, and a detached thread may still run
// while the process's static objects go. Such a thread is handed over here
// instead: a joiner thread of its own joins each one as it ends, and the
// process's exit waits for every thread handed over, and then for the joiner,
// before the static objects made before the first hand-over go. A handed-over
// thread must be on its way out: its exit holds up the process's.
#pragma once

#include <thread>

namespace orva::win {

void JoinWhenEnded(std::thread thread);

}  // namespace orva::win

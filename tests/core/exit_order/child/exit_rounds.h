// The rounds every exit-order helper runs: one subsystem, started in each of
// many child processes forked from this single-threaded program, each of which
// then exits with it still running, so that only the process's exit ends it.
// A thread that outlives main, or a singleton ended before another thread's
// last use of it, shows as an abort or a signal instead of exit status 0.
// Forked children start from a fresh state, which is much faster than a start
// of a program for each.
#pragma once

#include <span>

namespace orva::test {

struct SExitSubsystem {
  const char* name;
  void (*start)();
};

// <helper> <subsystem> <rounds>: 0 when every child of the named subsystem
// ended cleanly, 1 when one did not (said on standard error), 2 for a wrong call.
int RunExitRounds(std::span<const SExitSubsystem> subsystems, int argc, char** argv);

}  // namespace orva::test

/*
 * Runs one named subsystem's start function in forked children that then exit, and turns their
 * wait statuses into a single exit code. RunExitRounds finds the subsystem by name, and Rounds
 * works through the count in batches, waiting for a whole batch before it forks the next.
 */
#include "tests/core/exit_order/child/exit_rounds.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace orva::test {
namespace {

// Side by side, as on a loaded machine.
constexpr int kAtOnce = 8;

// How a child ended, in words; empty for a clean exit.
std::string Fault(int status) {
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return WEXITSTATUS(status) == 0 ? "" : "exit status " + std::to_string(WEXITSTATUS(status));
}

int Rounds(const SExitSubsystem& subsystem, int rounds) {
  int faults = 0;
  // For 20 rounds the batches hold 8, 8 and 4 children; the inner bound cuts the last one short.
  for (int round = 0; round < rounds; round += kAtOnce) {
    std::vector<pid_t> children;
    for (int i = 0; i < kAtOnce && round + i < rounds; ++i) {
      const pid_t child = fork();
      if (child == 0) {
        subsystem.start();
        // Unlike _exit, std::exit runs the atexit handlers and static destructors, which are what
        // the started threads may collide with.
        std::exit(0);
      }
      if (child < 0) return 3;
      children.push_back(child);
    }
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      const std::string fault = Fault(status);
      // The count goes up for a fault only, and just the first one is described.
      if (!fault.empty() && faults++ == 0) std::fprintf(stderr, "%s ended with %s\n", subsystem.name, fault.c_str());
    }
  }
  if (faults > 0) std::fprintf(stderr, "%s: %d of %d ends unclean\n", subsystem.name, faults, rounds);
  return faults == 0 ? 0 : 1;
}

}  // namespace

int RunExitRounds(std::span<const SExitSubsystem> subsystems, int argc, char** argv) {
  if (argc != 3) return 2;
  for (const SExitSubsystem& subsystem : subsystems) {
    if (std::strcmp(subsystem.name, argv[1]) == 0) return Rounds(subsystem, std::atoi(argv[2]));
  }
  return 2;
}

}  // namespace orva::test

// A child program that runs while the test thread goes on (to serve the
// windows the child talks to): started with the test's environment, its
// standard output and error on a pipe, killed if still running when the
// object goes. Arguments are passed as they are, never through a shell.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_folder.h"

namespace orva::test {

class CChildProcess {
 public:
  CChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args);
  ~CChildProcess();
  CChildProcess(const CChildProcess&) = delete;
  CChildProcess& operator=(const CChildProcess&) = delete;

  pid_t Pid() const { return m_pid; }
  // Without waiting: true once the child has ended, its output then complete in Result.
  bool Finished();
  const ChildResult& Result() const { return m_result; }
  // Waits for the child to end and gives what it printed.
  ChildResult Wait();

 private:
  void Drain();

  pid_t m_pid = -1;
  int m_output = -1;
  bool m_finished = false;
  ChildResult m_result;
};

}  // namespace orva::test

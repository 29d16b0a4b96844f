/*
 * Starts a program with both output streams on one pipe and gathers its text and exit code.
 * Finished polls without blocking and Wait blocks; both fill m_result, and m_finished keeps an
 * ended child from being waited for twice.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orva::test {

CChildProcess::CChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<std::string> strings{program.string()};
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : strings) argv.push_back(arg.data());
  argv.push_back(nullptr);
  if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // While this process kept its own write end open, read would not report the end of the output
  // and Wait would hang.
  close(fds[1]);
  m_output = fds[0];
  fcntl(m_output, F_SETFL, fcntl(m_output, F_GETFL) | O_NONBLOCK);
  m_finished = m_pid < 0;
}

CChildProcess::~CChildProcess() {
  if (!m_finished && m_pid > 0) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  if (m_output >= 0) close(m_output);
}

void CChildProcess::Drain() {
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(m_output, buffer, sizeof buffer)) > 0) m_result.output.append(buffer, static_cast<size_t>(got));
}

ChildResult CChildProcess::Wait() {
  if (!m_finished) {
    // Reading to the end comes before waitpid, since a child facing a full pipe cannot exit.
    fcntl(m_output, F_SETFL, fcntl(m_output, F_GETFL) & ~O_NONBLOCK);
    Drain();
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    m_finished = true;
  }
  return m_result;
}

bool CChildProcess::Finished() {
  if (m_finished) return true;
  Drain();
  int status = 0;
  if (waitpid(m_pid, &status, WNOHANG) != m_pid) return false;
  // Collects what the child wrote between the first Drain and its end.
  Drain();
  // A child ended by signal 9 gives 137.
  m_result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  m_finished = true;
  return true;
}

}  // namespace orva::test

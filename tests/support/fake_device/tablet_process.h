// Starts the fake tablet program as a child process for a test or a benchmark, and ends
// it (SIGKILL) when the object goes. Header-only, so users need no extra library.
#pragma once

#include <arpa/inet.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orva::test {

// A loopback port nobody listens on now, for a classroom the test starts itself.
inline uint16_t FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

class TabletProcess {
 public:
  TabletProcess(const std::filesystem::path& program, uint16_t port, const std::string& mac, int version,
                const std::filesystem::path& folder, std::vector<std::string> extra = {})
      : m_folder(folder) {
    std::vector<std::string> args{program.string(), "--port", std::to_string(port), "--mac", mac, "--package",
                                  "com.example.app", "--version", std::to_string(version), "--folder",
                                  folder.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) m_pid = -1;
  }
  ~TabletProcess() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  TabletProcess(const TabletProcess&) = delete;
  TabletProcess& operator=(const TabletProcess&) = delete;

  // Lets a tablet that froze itself go on.
  void Continue() const { kill(m_pid, SIGCONT); }

  // What the tablet noted, one event a line ("linked", "file <name> <size>", ...).
  std::string Events() const {
    std::ifstream in(m_folder / "events.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  pid_t m_pid = -1;
  std::filesystem::path m_folder;
};

}  // namespace orva::test

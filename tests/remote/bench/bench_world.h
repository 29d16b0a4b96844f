// What the phone benchmarks share: a program folder of their own in the
// temporary folder, and a bare loopback echo to measure against.
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace bench {

// Points the program's folders into a fresh temporary folder; returns it.
inline std::filesystem::path MakeBenchWorld(const std::string& name) {
  const auto root = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "home");
  setenv("ORVASHOW_HOME", (root / "home").c_str(), 1);
  setenv("ORVASHOW_REGISTRY", (root / "registry").c_str(), 1);
  setenv("ORVASHOW_RUNTIME_DIR", (root / "runtime").c_str(), 1);
  setenv("ORVASHOW_USER_KEY", (root / "user.key").c_str(), 1);
  return root;
}

// Sends back every byte the connection brings until it closes.
inline std::thread EchoConnection(int fd) {
  return std::thread([fd] {
    uint8_t block[65536];
    for (ssize_t n; (n = ::recv(fd, block, sizeof block, 0)) > 0;) {
      for (ssize_t sent = 0, more = 0;
           sent < n && (more = ::send(fd, block + sent, size_t(n - sent), MSG_NOSIGNAL)) > 0;) {
        sent += more;
      }
    }
    ::close(fd);
  });
}

}  // namespace bench

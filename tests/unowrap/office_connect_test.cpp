// Attaching to an office someone else runs is bounded: a pipe nobody serves,
// and one whose listener takes the connection but never answers (a hung
// office), both fail with NoConnectException within a few seconds, where the
// first kept the caller for the start time of an office and the second for ever.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include <com/sun/star/connection/NoConnectException.hpp>

#include "unowrap/office_launcher.h"

namespace orva::test {
namespace {

using Clock = std::chrono::steady_clock;

// The socket the office's runtime names a pipe by.
std::string PipeSocket(const std::string& name) { return "/tmp/OSL_PIPE_" + std::to_string(getuid()) + "_" + name; }

// Listens on the pipe's socket and never accepts: connections wait in its backlog unanswered.
class SilentPipe {
 public:
  explicit SilentPipe(const std::string& name) : m_path(PipeSocket(name)) {
    m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, m_path.c_str(), sizeof(address.sun_path) - 1);
    unlink(m_path.c_str());
    m_listening = bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(m_socket, 4) == 0;
  }
  ~SilentPipe() {
    close(m_socket);
    unlink(m_path.c_str());
  }
  bool Listening() const { return m_listening; }

 private:
  std::string m_path;
  int m_socket = -1;
  bool m_listening = false;
};

struct SAttachCase {
  const char* what;
  bool listener;
};

class OfficeConnectTest : public ::testing::TestWithParam<SAttachCase> {};

TEST_P(OfficeConnectTest, AttachingFailsClearlyWithinItsBound) {
  const std::string name = "orvashow_silent_" + std::to_string(getpid());
  SilentPipe pipe(name);
  if (GetParam().listener) {
    ASSERT_TRUE(pipe.Listening());
  } else {
    unlink(PipeSocket(name).c_str());
  }
  UNO::OfficeSettings settings = UNO::OfficeSettings::FromEnvironment({});
  settings.attachPipe = name;
  UNO::COfficeLauncher launcher(settings);
  const auto start = Clock::now();
  EXPECT_THROW(launcher.Connect(), css::connection::NoConnectException);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(15)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Pipes, OfficeConnectTest,
                         ::testing::Values(SAttachCase{"nobody serves the pipe", false},
                                           SAttachCase{"the office takes the connection and hangs", true}),
                         [](const auto& info) { return info.param.listener ? "Hung" : "Unserved"; });

}  // namespace
}  // namespace orva::test

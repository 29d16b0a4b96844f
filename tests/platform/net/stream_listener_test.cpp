// A listener out of descriptors: the connection it cannot take would keep it
// readable, so without care it spins and its peer waits until it gives up.
// It must take the connection with its reserve descriptor and close it (the
// peer hears at once), pause instead of spinning, and accept again as soon as
// descriptors are free.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/stream_listener.h"

namespace {

double ProcessCpuSeconds() {
  timespec spent{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
  return double(spent.tv_sec) + double(spent.tv_nsec) / 1e9;
}

int ConnectTo(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// The peer's end was closed: the next read sees its end or a reset.
bool HearsClose(int fd, int patienceMs) {
  pollfd wait{fd, POLLIN, 0};
  char byte = 0;
  return ::poll(&wait, 1, patienceMs) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

// Every descriptor number below a lowered limit in use, but for `room`.
class CDescriptorsUsedUp {
 public:
  CDescriptorsUsedUp() {
    getrlimit(RLIMIT_NOFILE, &m_saved);
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    rlimit lowered = m_saved;
    lowered.rlim_cur = rlim_t(highest + 16);
    setrlimit(RLIMIT_NOFILE, &lowered);
    for (int fd; (fd = ::dup(STDIN_FILENO)) >= 0;) m_fillers.push_back(fd);
  }
  ~CDescriptorsUsedUp() {
    for (int fd : m_fillers) ::close(fd);
    setrlimit(RLIMIT_NOFILE, &m_saved);
  }
  void MakeRoomForOne() {
    ::close(m_fillers.back());
    m_fillers.pop_back();
  }

 private:
  rlimit m_saved{};
  std::vector<int> m_fillers;
};

}  // namespace

TEST(StreamListener, OutOfDescriptorsItClosesTheWaitingConnectionAndDoesNotSpin) {
  auto listener = CStreamListener::ListenTcp(0, true);
  ASSERT_NE(listener, nullptr);
  std::mutex lock;
  std::condition_variable taken;
  std::vector<int> accepted;
  std::thread acceptor([&] {
    for (int fd; (fd = listener->Accept()) >= 0;) {
      std::lock_guard guard(lock);
      accepted.push_back(fd);
      taken.notify_all();
    }
  });
  {
    CDescriptorsUsedUp usedUp;
    usedUp.MakeRoomForOne();
    const int refused = ConnectTo(listener->Port());
    ASSERT_GE(refused, 0);
    EXPECT_TRUE(HearsClose(refused, 5000)) << "the waiting peer is left to time out";
    const double before = ProcessCpuSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LT(ProcessCpuSeconds() - before, 0.1) << "the accept loop spins";
    ::close(refused);
  }
  const int served = ConnectTo(listener->Port());
  ASSERT_GE(served, 0);
  {
    std::unique_lock guard(lock);
    taken.wait_for(guard, std::chrono::seconds(5), [&] { return !accepted.empty(); });
  }
  listener->Close();
  acceptor.join();
  EXPECT_EQ(accepted.size(), 1u);
  for (int fd : accepted) ::close(fd);
  ::close(served);
}

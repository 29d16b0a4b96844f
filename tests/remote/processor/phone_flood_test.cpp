// The phone link under phones that mean harm, with the default settings:
// 20,000 connections that never log on and 10,000 file starts from one
// logged-on phone leave the teacher's phone served at once, and once they
// are gone the program holds the descriptors it held before and spends no
// time while nothing happens.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "app/settings/app_settings.h"
#include "remote/files/phone_file_transfer_manager.h"
#include "remote/processor/connection_code.h"
#include "remote/service/phone_link_service.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/support/program_folder.h"

namespace {

using phone::CPhoneUser;
using phone::Packet;

size_t OpenDescriptors() {
  return size_t(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// What the open descriptors lead to, each kind with its count: what a failure left held.
std::string DescribeDescriptors() {
  std::map<std::string, int> kinds;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (const size_t bracket = target.find(":["); bracket != std::string::npos) target.resize(bracket);
    ++kinds[error ? "(gone)" : target];
  }
  std::string text;
  for (const auto& [kind, count] : kinds) text += "\n  " + std::to_string(count) + " x " + kind;
  return text;
}

double ProcessCpuSeconds() {
  timespec spent{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
  return double(spent.tv_sec) + double(spent.tv_nsec) / 1e9;
}

// From one of several loopback addresses, so so many connections in a row
// never run out of local ports.
int ConnectFrom(int source, uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int portLater = 1;
  ::setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &portLater, sizeof portLater);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1 + uint32_t(source % 16));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool Ended(int fd, int patienceMs) {
  pollfd wait{fd, POLLIN, 0};
  char byte = 0;
  return ::poll(&wait, 1, patienceMs) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

// Connects again and again without a logon, holding each connection until
// the program ends it; false when the program lets more than `patience` of
// them wait for it.
bool ConnectWithoutLogon(uint16_t port, int attempts, size_t patience) {
  std::deque<int> open;
  bool bounded = true;
  for (int i = 0; i < attempts && bounded; ++i) {
    const int fd = ConnectFrom(i, port);
    if (fd < 0) {
      ADD_FAILURE() << "connection " << i << " failed: " << std::strerror(errno);
      break;
    }
    open.push_back(fd);
    while (!open.empty() && Ended(open.front(), open.size() > patience ? 5000 : 0)) {
      ::close(open.front());
      open.pop_front();
    }
    bounded = open.size() <= patience;
  }
  for (int fd : open) ::close(fd);
  return bounded;
}

bool IsRefusedStart(const CTestPhone::Frame& frame) {
  return (phone::Word(frame, 1) == 6 || phone::Word(frame, 1) == 8) && phone::Word(frame, 2) == 4;
}

class PhoneFloodTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    link.Start();
  }
  void TearDown() override {
    link.Stop();
    ProgramFolderTest::TearDown();
  }
  static std::unique_ptr<CStreamListener> Loopback() { return CStreamListener::ListenTcp(0, true); }
  std::unique_ptr<CPhoneUser> LoggedOn(uint32_t uid) {
    auto user = std::make_unique<CPhoneUser>(CPhoneUser::SIdentity{uid, "P"});
    EXPECT_TRUE(user->Connect(link.Lan().Port()));
    EXPECT_TRUE(user->Logon(CConnectionCode::GetInstance()->Current()));
    EXPECT_TRUE(user->WaitForPacket(1, 1));
    return user;
  }
  // Plain (6/1) and resumable (8/1) starts of small files, none ever sent.
  static void StartFiles(CPhoneUser& user, uint32_t first, uint32_t count) {
    for (uint32_t i = first; i < first + count; ++i) {
      const std::string name = "f" + std::to_string(i) + ".png";
      if (i % 2 == 0) {
        ASSERT_TRUE(user.Send(Packet(6, 1, {64u, i, 0u, name})));
      } else {
        ASSERT_TRUE(user.Send(Packet(8, 1, {64u, i, 0u, 0u, name, std::string()})));
      }
    }
  }

  CPhoneLinkService link{SPhoneLinkParts{Loopback, Loopback}};
};

}  // namespace

TEST_F(PhoneFloodTest, AFloodOfConnectionsAndFileStartsLeavesTheTeachersPhoneServedAndNothingHeld) {
  // Whatever the program opens once (its log, the received-files folder) is open before counting.
  auto warmUp = LoggedOn(5);
  StartFiles(*warmUp, 1, 2);
  CPhoneFileTransferManager* transfers = GetPhoneFileTransfer();
  ASSERT_TRUE(phone::Eventually([&] { return transfers->HasContinuingTask(5, 1) && transfers->HasRecvTask(5, 2); }));
  warmUp.reset();
  ASSERT_TRUE(phone::Eventually([&] { return !transfers->HasContinuingTask(5, 1) && !transfers->HasRecvTask(5, 2); }))
      << "a phone that went still holds its receives";
  const size_t before = OpenDescriptors();

  EXPECT_TRUE(ConnectWithoutLogon(link.Lan().Port(), 20000, 256))
      << "connections that never log on are all kept";

  auto flood = LoggedOn(9);
  constexpr uint32_t kStarts = 10000;
  StartFiles(*flood, 1000, kStarts);
  size_t seen = 0;
  size_t refused = 0;
  const size_t kept = size_t(GetAppSettings()->ReadInt(setting::kOpenTransferLimit));
  EXPECT_TRUE(flood->Link().WaitFor(
      [&](const std::vector<CTestPhone::Frame>& frames) {
        for (; seen < frames.size(); ++seen) refused += IsRefusedStart(frames[seen]);
        return refused >= kStarts - kept;
      },
      std::chrono::seconds(60)))
      << refused << " starts refused";
  // The starts it was let keep, and its connection at both ends.
  EXPECT_TRUE(phone::Eventually([&] { return OpenDescriptors() <= before + 2 * kept + 2; }))
      << OpenDescriptors() << " descriptors open, " << before << " before:" << DescribeDescriptors();

  const auto connected = std::chrono::steady_clock::now();
  auto teacher = LoggedOn(7);
  EXPECT_LT(std::chrono::steady_clock::now() - connected, std::chrono::seconds(1));

  flood.reset();
  teacher.reset();
  EXPECT_TRUE(phone::Eventually([&] { return OpenDescriptors() <= before; }))
      << OpenDescriptors() << " descriptors open, " << before << " before:" << DescribeDescriptors();
  const double idleFrom = ProcessCpuSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LT(ProcessCpuSeconds() - idleFrom, 0.2) << "a core spins while nothing happens";
}

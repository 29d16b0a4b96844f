// 100 phones at once over LAN loopback, each logged on, watched by the
// heartbeat and streaming numbered commands (2/1) with a heartbeat every 100,
// against a bare loopback echo of the same bytes on 100 connections. Reports
// both times and their ratio, and fails when the dispatcher lost or reordered
// a command of any phone.
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include "platform/net/stream_listener.h"
#include "remote/processor/connection_code.h"
#include "remote/processor/packet_processor.h"
#include "remote/service/phone_link_service.h"
#include "tests/remote/bench/bench_world.h"
#include "tests/support/phone_client/phone_user.h"

namespace {

constexpr int kPhones = 100;
// Packets per phone, heartbeats included: 1980 commands and 20 heartbeats.
constexpr uint32_t kCommands = 2000;
using Clock = std::chrono::steady_clock;

// Every 100th packet is a heartbeat; the others are commands numbered in order.
std::vector<std::vector<uint8_t>> Stream(uint32_t phoneIndex) {
  std::vector<std::vector<uint8_t>> packets;
  for (uint32_t n = 0; n < kCommands; ++n) {
    // A heartbeat uses up its number, so the commands run 98, 100 with 99 missing. The receiver
    // therefore cannot treat a gap as a loss.
    packets.push_back(n % 100 == 99 ? phone::Packet(7, 2) : phone::Packet(2, 1, {phoneIndex, n}));
  }
  return packets;
}

// What the dispatcher saw of each phone: the next number expected, and faults.
struct SDispatchLog {
  // Guards the fields below, shared by the handler and the thread that waits for the count.
  std::mutex lock;
  std::condition_variable changed;
  std::map<uint32_t, uint32_t> next;
  uint64_t seen = 0;
  uint64_t faults = 0;
};

double StreamThroughTheLink(SDispatchLog& log, uint64_t expected) {
  // Set before the link starts, so no command can arrive ahead of it. It keeps a reference to the
  // log, which must outlive the link.
  CPacketProcessor::GetInstance()->SetMajorHandler(2, [&log](SPhonePacket& packet) {
    uint32_t number = 0;
    // The number is the second argument: three header words and the phone's index come before it,
    // 16 bytes in all.
    if (packet.size >= 20) std::memcpy(&number, packet.data + 16, 4);
    std::lock_guard lock(log.lock);
    // A sender seen for the first time gets an entry of 0, so its first command is never a fault.
    uint32_t& next = log.next[packet.sender];
    // Counts a number that goes back or repeats. After 5 and 7 a late 6 is below 8 and is a fault,
    // while the jump from 5 to 7 is not; losses show in seen instead.
    log.faults += number < next;
    next = number + 1;
    ++log.seen;
    log.changed.notify_all();
  });
  auto loopback = [] { return CStreamListener::ListenTcp(0, true); };
  CPhoneLinkService link(SPhoneLinkParts{loopback, loopback});
  link.Start();
  const std::string code = CConnectionCode::GetInstance()->Current();
  std::vector<std::unique_ptr<phone::CPhoneUser>> phones;
  for (uint32_t i = 0; i < kPhones; ++i) {
    phones.push_back(std::make_unique<phone::CPhoneUser>(phone::CPhoneUser::SIdentity{i + 1, "P", false, 2}));
    // Phones log on one after another before the clock starts, so logging on is not part of the
    // time.
    if (!phones.back()->Connect(link.Lan().Port()) || !phones.back()->Logon(code) ||
        !phones.back()->WaitForPacket(1, 1) || !phones.back()->RegisterHeartbeat()) {
      std::fprintf(stderr, "phone %u did not log on\n", i + 1);
      std::exit(1);
    }
  }
  const auto start = Clock::now();
  std::vector<std::thread> senders;
  for (uint32_t i = 0; i < kPhones; ++i) {
    // The index is copied because the loop changes it while the threads run. Building the packets
    // is timed here and in the echo run alike.
    senders.emplace_back([&phones, i] {
      for (const auto& packet : Stream(i)) phones[i]->Send(packet);
    });
  }
  for (auto& sender : senders) sender.join();
  std::unique_lock lock(log.lock);
  // Returns at once if the commands are already in. After 120 seconds it gives up, and the short
  // count makes main fail.
  log.changed.wait_for(lock, std::chrono::seconds(120), [&] { return log.seen >= expected; });
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // A handler still running needs this lock, so holding it through Stop could block both.
  lock.unlock();
  link.Stop();
  return seconds;
}

// Here every packet travels both ways, heartbeats included, whereas the link is timed up to its
// command handler.
double EchoTheSameBytes() {
  auto listener = CStreamListener::ListenTcp(0, true);
  std::vector<std::thread> echoes;
  // Accepts while this thread connects. Only the acceptor touches the echo list until it is
  // joined, so the list needs no lock.
  std::thread acceptor([&] {
    for (int i = 0; i < kPhones; ++i) {
      echoes.push_back(bench::EchoConnection(listener->Accept()));
    }
  });
  std::vector<std::unique_ptr<CTestPhone>> clients;
  for (int i = 0; i < kPhones; ++i) {
    clients.push_back(std::make_unique<CTestPhone>());
    clients.back()->Connect(listener->Port());
  }
  acceptor.join();
  const auto start = Clock::now();
  std::vector<std::thread> senders;
  for (uint32_t i = 0; i < kPhones; ++i) {
    senders.emplace_back([&clients, i] {
      for (const auto& packet : Stream(i)) clients[i]->SendRaw(packet);
      // Each packet comes back as one frame, so the sender threads end once their own echoes are
      // in and joining them covers the receipt.
      clients[i]->WaitFor([](const auto& frames) { return frames.size() == kCommands; }, std::chrono::seconds(120));
    });
  }
  for (auto& sender : senders) sender.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // The clients close before the joins, since an echo thread may go on reading while its
  // connection is open.
  for (auto& client : clients) client->Close();
  for (auto& echo : echoes) echo.join();
  return seconds;
}

}  // namespace

int main() {
  const auto home = bench::MakeBenchWorld("phones-bench");

  // 100 phones times 1980 commands is 198,000. The division rounds down just as Stream does: 2050
  // packets would also hold 20 heartbeats.
  const uint64_t expected = uint64_t(kPhones) * (kCommands - kCommands / 100);
  SDispatchLog log;
  const double link = StreamThroughTheLink(log, expected);
  const double echo = EchoTheSameBytes();
  std::printf("%d phones x %u packets (heartbeat every 100th)\n", kPhones, kCommands);
  std::printf("phone link: %.3f s, %llu of %llu commands dispatched, %llu out of order\n", link,
              (unsigned long long)log.seen, (unsigned long long)expected, (unsigned long long)log.faults);
  std::printf("bare loopback echo: %.3f s\nratio link/echo: %.2f\n", echo, link / echo);
  std::filesystem::remove_all(home);
  // Both tests are needed: a repeated command could make up the count for a lost one, but it is a
  // fault.
  return log.seen == expected && log.faults == 0 ? 0 : 1;
}

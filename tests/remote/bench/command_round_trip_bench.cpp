// One phone's presentation command (2/1 go to, alternating slides 1 and 2 in
// the editing view) from its socket through the LAN server, the processor,
// the controller and the in-memory host back to the phone as 2/8, against a
// bare loopback echo of the same bytes. Reports p50 and p99 of both, their
// ratio and what the link adds at p99 (the goal: at most 1 ms).
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/stream_listener.h"
#include "platform/pptcom/presentation_host.h"
#include "remote/processor/connection_code.h"
#include "remote/processor/phone_neighbours.h"
#include "remote/service/phone_link_service.h"
#include "tests/remote/bench/bench_world.h"
#include "tests/remote/processor/per_thread_host.h"
#include "tests/support/phone_client/phone_user.h"

namespace {

// Enough that p99 rests on a hundred of the slowest, not a handful.
constexpr int kRounds = 10000;
using Clock = std::chrono::steady_clock;

struct SPercentiles {
  double p50 = 0, p99 = 0;
};

SPercentiles Percentiles(std::vector<double> microseconds) {
  std::sort(microseconds.begin(), microseconds.end());
  return {microseconds[microseconds.size() / 2], microseconds[microseconds.size() * 99 / 100]};
}

// One way to send the command and wait for its answer; the round number is
// 0-based, the answers to wait for 1-based.
struct SRoundTrip {
  std::function<void(int)> send;
  std::function<bool(int)> answered;
  std::vector<double> times;

  void Once(int round) {
    const auto start = Clock::now();
    send(round);
    if (!answered(round + 1)) {
      std::fprintf(stderr, "round %d got no answer\n", round);
      std::exit(1);
    }
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
};

std::vector<uint8_t> GoTo(int round) { return phone::Packet(2, 1, {5u, uint32_t(round % 2 + 1)}); }

// A binary 2/8: its size word, then major 2 and minor 8.
bool IsAnswer(const CTestPhone::Frame& frame) {
  uint32_t words[3] = {};
  if (frame.size() < sizeof words) return false;
  std::memcpy(words, frame.data(), sizeof words);
  return words[1] == 2 && words[2] == 8;
}

}  // namespace

int main() {
  const auto home = bench::MakeBenchWorld("round-trip-bench");
  PowerPoint::CPresentationHost::Install();
  PowerPoint::_Application app = PowerPoint::CPresentationHost::Running()->Application();
  PowerPoint::_Presentation presentation = app.GetPresentations().Add();
  for (int i = 1; i <= 2; ++i) presentation.GetSlides().Add(i, PowerPoint::ppLayoutBlank);
  PhonePresentationHost::Install(std::make_shared<orva::test::SPerThreadHost>());
  auto loopback = [] { return CStreamListener::ListenTcp(0, true); };
  CPhoneLinkService link(SPhoneLinkParts{loopback, loopback});
  link.Start();
  phone::CPhoneUser user({7, "Bench"});
  if (!user.Connect(link.Lan().Port()) || !user.Logon(CConnectionCode::GetInstance()->Current()) ||
      !user.WaitForPacket(1, 1)) {
    std::fprintf(stderr, "the phone did not log on\n");
    return 1;
  }
  // The answers are counted as they land, each frame looked at once, so the
  // wait costs the same in the last round as in the first.
  size_t looked = 0, answered = 0;
  SRoundTrip throughTheLink{[&](int round) { user.Send(GoTo(round)); },
                            [&](int answers) {
                              return user.Link().WaitFor([&](const std::vector<CTestPhone::Frame>& frames) {
                                for (; looked < frames.size(); ++looked) answered += IsAnswer(frames[looked]);
                                return answered >= size_t(answers);
                              });
                            },
                            {}};

  auto listener = CStreamListener::ListenTcp(0, true);
  CTestPhone client;
  std::thread echo;
  std::thread acceptor([&] { echo = bench::EchoConnection(listener->Accept()); });
  client.Connect(listener->Port());
  acceptor.join();
  SRoundTrip bareEcho{[&](int round) { client.SendRaw(GoTo(round)); },
                      [&](int answers) {
                        return client.WaitFor([&](const auto& frames) { return frames.size() >= size_t(answers); });
                      },
                      {}};

  // Round by round in turn, so that the machine's other work weighs on both alike.
  for (int round = 0; round < kRounds; ++round) {
    throughTheLink.Once(round);
    bareEcho.Once(round);
  }
  client.Close();
  echo.join();
  link.Stop();
  PhonePresentationHost::Install(nullptr);
  PowerPoint::CPresentationHost::Uninstall();

  const SPercentiles through = Percentiles(throughTheLink.times);
  const SPercentiles bare = Percentiles(bareEcho.times);
  std::printf("%d round trips of one 2/1 go-to command, in turn with the echo\n", kRounds);
  std::printf("phone link to the host and back: p50 %.0f us, p99 %.0f us\n", through.p50, through.p99);
  std::printf("bare loopback echo:              p50 %.0f us, p99 %.0f us\n", bare.p50, bare.p99);
  std::printf("ratio link/echo at p99: %.2f, added at p99: %.0f us (goal: at most 1000)\n", through.p99 / bare.p99,
              through.p99 - bare.p99);
  std::filesystem::remove_all(home);
  return 0;
}

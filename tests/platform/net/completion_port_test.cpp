#include "platform/net/completion_port.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include "platform/net/stream_listener.h"
#include "platform/net/stream_socket.h"

TEST(CompletionPort, DeliversInOrderAndTimesOut) {
  CCompletionPort port;
  SCompletion got;
  EXPECT_FALSE(port.GetQueuedCompletionStatus(got, 0));
  std::thread poster([&] {
    for (uintptr_t key = 1; key <= 3; ++key) port.PostQueuedCompletionStatus({key, 0, 0, 0});
    port.PostQueuedCompletionStatus({kStopKey, 0, 0, 0});
  });
  std::vector<uintptr_t> keys;
  while (port.GetQueuedCompletionStatus(got) && got.key != kStopKey) keys.push_back(got.key);
  poster.join();
  EXPECT_EQ(keys, (std::vector<uintptr_t>{1, 2, 3}));
}

TEST(StreamListener, CloseEndsABlockedAccept) {
  auto listener = CStreamListener::ListenTcp(0, true);
  ASSERT_TRUE(listener);
  auto accepted = std::async(std::launch::async, [&] { return listener->Accept(); });
  listener->Close();
  EXPECT_EQ(accepted.get(), -1);
}

namespace {

std::vector<uint8_t> ReadExactly(int fd, size_t size) {
  std::vector<uint8_t> read;
  uint8_t block[65536];
  while (read.size() < size) {
    const ssize_t n = ::read(fd, block, std::min(sizeof block, size - read.size()));
    if (n <= 0) break;
    read.insert(read.end(), block, block + n);
  }
  return read;
}

}  // namespace

// More than the socket holds, so the first send is written partly at once and
// the rest by the service's thread, and the second queues behind it. The
// caller's bytes are overwritten as soon as each send returns: what goes out
// must be what they were at the call.
TEST(StreamSocket, SendsWholeBuffersInOrderAndReportsPeerClose) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  CSocketService service;
  auto socket = CStreamSocket::Adopt(service, pair[0]);
  std::promise<int> sent;
  std::atomic<int> remaining = 2, failures = 0;
  std::vector<uint8_t> bytes;
  for (uint8_t fill : {uint8_t(1), uint8_t(2)}) {
    bytes.assign(3000000, fill);
    socket->Send(CStreamSocket::Bytes(bytes), [&](int error, size_t size) {
      failures += error != 0 || size != 3000000;
      if (--remaining == 0) sent.set_value(failures);
    });
    std::fill(bytes.begin(), bytes.end(), uint8_t(9));
  }
  const std::vector<uint8_t> read = ReadExactly(pair[1], 6000000);
  ASSERT_EQ(read.size(), 6000000u);
  EXPECT_EQ(sent.get_future().get(), 0);
  EXPECT_EQ(std::count(read.begin(), read.begin() + 3000000, 1), 3000000);
  EXPECT_EQ(std::count(read.begin() + 3000000, read.end(), 2), 3000000);
  std::promise<std::pair<int, size_t>> received;
  uint8_t buffer[16];
  socket->Receive(buffer, sizeof buffer, [&](int error, size_t bytes) { received.set_value({error, bytes}); });
  ::close(pair[1]);
  EXPECT_EQ(received.get_future().get(), (std::pair<int, size_t>{0, 0}));
  socket->HardClose();
}

// A socket with room takes the whole send on the caller's thread, parts back to
// back, and says so before Send returns.
TEST(StreamSocket, WritesPartsAtOnceWhenTheSocketHasRoom) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  CSocketService service;
  auto socket = CStreamSocket::Adopt(service, pair[0]);
  const uint8_t head[] = {1, 2}, body[] = {3, 4, 5};
  const CStreamSocket::Bytes parts[] = {head, body};
  bool done = false;
  socket->Send(parts, [&](int error, size_t size) { done = error == 0 && size == 5; });
  EXPECT_TRUE(done);
  EXPECT_EQ(ReadExactly(pair[1], 5), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  socket->HardClose();
  ::close(pair[1]);
}

TEST(StreamSocket, ASendAfterAHardCloseFails) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  CSocketService service;
  auto socket = CStreamSocket::Adopt(service, pair[0]);
  socket->HardClose();
  std::promise<int> closed;
  // The close runs on the service's thread; a receive after it is refused there too.
  uint8_t buffer[4];
  socket->Receive(buffer, sizeof buffer, [&](int error, size_t) { closed.set_value(error); });
  EXPECT_NE(closed.get_future().get(), 0);
  std::promise<int> sent;
  const uint8_t byte[] = {7};
  socket->Send(CStreamSocket::Bytes(byte), [&](int error, size_t) { sent.set_value(error); });
  EXPECT_NE(sent.get_future().get(), 0);
  ::close(pair[1]);
}

// A service run by its owner handles I/O on the owner's thread, and a close
// handed over just before Stop still runs: the peer sees the reset.
TEST(SocketService, RunByItsOwnerHandlesWhatCameBeforeItsStop) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  CSocketService service(CSocketService::EThread::kRunByOwner);
  std::thread owner([&] { service.Run(); });
  auto socket = CStreamSocket::Adopt(service, pair[0]);
  std::promise<std::thread::id> receivedOn;
  uint8_t buffer[4];
  socket->Receive(buffer, sizeof buffer, [&](int, size_t) { receivedOn.set_value(std::this_thread::get_id()); });
  ASSERT_EQ(::write(pair[1], "x", 1), 1);
  EXPECT_EQ(receivedOn.get_future().get(), owner.get_id());
  socket->HardClose();
  service.Stop();
  owner.join();
  pollfd peer{pair[1], POLLIN, 0};
  ASSERT_EQ(::poll(&peer, 1, 10000), 1);
  uint8_t byte = 0;
  EXPECT_LE(::read(pair[1], &byte, 1), 0);
  ::close(pair[1]);
}

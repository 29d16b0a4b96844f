#include "platform/net/completion_port.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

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

TEST(StreamSocket, SendsWholeBuffersInOrderAndReportsPeerClose) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  CSocketService service;
  auto socket = CStreamSocket::Adopt(service, pair[0]);
  std::promise<int> sent;
  int remaining = 2;
  for (uint8_t fill : {uint8_t(1), uint8_t(2)}) {
    socket->Send(std::make_shared<const std::vector<uint8_t>>(300000, fill), [&](int error, size_t) {
      if (error != 0 || --remaining == 0) sent.set_value(error);
    });
  }
  std::vector<uint8_t> read;
  uint8_t block[65536];
  while (read.size() < 600000) {
    const ssize_t n = ::read(pair[1], block, sizeof block);
    ASSERT_GT(n, 0);
    read.insert(read.end(), block, block + n);
  }
  EXPECT_EQ(sent.get_future().get(), 0);
  EXPECT_EQ(read[299999], 1);
  EXPECT_EQ(read[300000], 2);
  std::promise<std::pair<int, size_t>> received;
  uint8_t buffer[16];
  socket->Receive(buffer, sizeof buffer, [&](int error, size_t bytes) { received.set_value({error, bytes}); });
  ::close(pair[1]);
  EXPECT_EQ(received.get_future().get(), (std::pair<int, size_t>{0, 0}));
  socket->HardClose();
}

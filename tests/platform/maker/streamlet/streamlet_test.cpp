#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/maker/streamlet/wire/streamlet_relay.h"
#include "platform/maker/streamlet/wire/streamlet_wire.h"
#include "tests/support/program_folder.h"

namespace {

using namespace orva::streamlet;

// The receive timeout only keeps a broken relay from hanging the test; no
// check below relies on it running out.
int Join(uint16_t port, uint32_t room) {
  int socket = JoinLoopbackRoom(port, room);
  timeval guard{10, 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
  return socket;
}

// The relay answers a client's requests in order, after everything the client
// sent before; the answer is also the next thing the client receives unless the
// relay forwarded something to it first.
WireMessage NextAfterStateRequest(int socket) {
  WriteMessage(socket, kStateRequest, nullptr, 0);
  WireMessage next;
  next.type = 1 << 30;
  ReadMessage(socket, &next);
  return next;
}

void ExpectRoomHolds(int socket, int clients) {
  WireMessage answer = NextAfterStateRequest(socket);
  EXPECT_EQ(answer.type, kStateAnswer);
  EXPECT_NE(answer.data.find("\"clients\":" + std::to_string(clients) + "}"), std::string::npos) << answer.data;
}

TEST(StreamletRelay, MessagesReachTheOthersOfTheRoomOnly) {
  CStreamletRelay relay;
  uint16_t port = relay.Start();
  ASSERT_NE(port, 0);
  int a = Join(port, 1);
  int b = Join(port, 1);
  int stranger = Join(port, 2);
  ASSERT_TRUE(a >= 0 && b >= 0 && stranger >= 0);
  // Sent the moment the last join returns: a joined client misses nothing.
  ASSERT_TRUE(WriteMessage(a, 0, "block", 5));
  WireMessage got;
  ASSERT_TRUE(ReadMessage(b, &got));
  EXPECT_EQ(got.type, 0);
  EXPECT_EQ(got.data, "block");
  // The sender's answer comes after the relay has passed the block on, so a
  // block that went astray would now be ahead of each answer.
  ExpectRoomHolds(a, 2);
  ExpectRoomHolds(stranger, 1);
  for (int socket : {a, b, stranger}) {
    close(socket);
  }
}

TEST(StreamletRelay, AClientAnnouncingAnOversizedMessageIsDropped) {
  CStreamletRelay relay;
  uint16_t port = relay.Start();
  int liar = Join(port, 3);
  int other = Join(port, 3);
  ExpectRoomHolds(other, 2);
  char head[8] = {1, 0, 0, 0, 0, 0, 0, 0x7F};  // type 1, length 2^31-ish
  send(liar, head, sizeof head, MSG_NOSIGNAL);
  char byte;
  EXPECT_EQ(recv(liar, &byte, 1, 0), 0);  // the relay hangs up only after it took the liar out of the room
  ExpectRoomHolds(other, 1);
  close(liar);
  close(other);
}

TEST(StreamletRelay, AJoinFailsWhenTheRelayHangsUpInsteadOfWelcoming) {
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  std::thread rude([listener] { close(accept(listener, nullptr, nullptr)); });
  EXPECT_EQ(JoinLoopbackRoom(ntohs(address.sin_port), 4), -1);
  rude.join();
  close(listener);
}

struct Received {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<int, std::string>> messages;
};
Received g_received;

bool OnData(int type, const char* data, int length) {
  std::lock_guard lock(g_received.mutex);
  g_received.messages.emplace_back(type, std::string(data, static_cast<size_t>(length)));
  g_received.changed.notify_all();
  return true;
}

TEST(StreamletLibrary, TheSixExportsCarryTypedMessagesThroughTheRelay) {
  void* library = dlopen((orva::test::RunFolder() / "libStreamlet.so").c_str(), RTLD_NOW);
  ASSERT_NE(library, nullptr) << dlerror();
  auto init = reinterpret_cast<bool (*)(const char*, int, uint32_t, uint32_t)>(dlsym(library, "InitNetworkEnv"));
  auto setData = reinterpret_cast<void (*)(bool (*)(int, const char*, int))>(dlsym(library, "SetHandleDataFNCallback"));
  auto sendData = reinterpret_cast<bool (*)(int, const char*, int)>(dlsym(library, "SendLiveData"));
  auto uninit = reinterpret_cast<void (*)()>(dlsym(library, "UninitNetworkEnv"));
  ASSERT_TRUE(init && setData && sendData && uninit && dlsym(library, "SetNotifyCallback") &&
              dlsym(library, "RequestLiveClientState"));

  CStreamletRelay relay;
  uint16_t port = relay.Start();
  EXPECT_FALSE(init("127.0.0.1", 0, 1, 0));  // no relay on port 0
  int peer = Join(port, 42);
  setData(&OnData);
  ASSERT_TRUE(init("127.0.0.1", port, 5, 42));  // room 42 given as c
  ExpectRoomHolds(peer, 2);
  EXPECT_TRUE(sendData(1002, "0", 1));
  EXPECT_FALSE(sendData(1, nullptr, 4));
  WireMessage got;
  ASSERT_TRUE(ReadMessage(peer, &got));
  EXPECT_EQ(got.type, 1002);
  EXPECT_EQ(got.data, "0");
  WriteMessage(peer, 100, "back", 4);
  {
    std::unique_lock lock(g_received.mutex);
    ASSERT_TRUE(g_received.changed.wait_for(lock, std::chrono::seconds(10), [] { return !g_received.messages.empty(); }));
    EXPECT_EQ(g_received.messages[0], std::make_pair(100, std::string("back")));
  }
  uninit();
  EXPECT_FALSE(sendData(1, "x", 1));
  close(peer);
}

// The library's connection is the process's: a program may end with it still
// joined, or let it go from inside one of its own callbacks, and still exit cleanly.
bool UninitInsideTheCallback(int, const char*, int) {
  auto uninit = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "UninitNetworkEnv"));
  uninit();
  return OnData(0, "", 0);
}

TEST(StreamletLibrary, TheProcessEndsCleanlyWithTheConnectionJoinedOrLetGoInsideItsCallback) {
  CStreamletRelay relay;
  const uint16_t port = relay.Start();
  for (const bool letGoInside : {false, true}) {
    SCOPED_TRACE(letGoInside ? "let go inside its callback" : "still joined");
    EXPECT_EXIT(
        {
          void* library = dlopen((orva::test::RunFolder() / "libStreamlet.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
          auto init = reinterpret_cast<bool (*)(const char*, int, uint32_t, uint32_t)>(dlsym(library, "InitNetworkEnv"));
          auto setData =
              reinterpret_cast<void (*)(bool (*)(int, const char*, int))>(dlsym(library, "SetHandleDataFNCallback"));
          if (letGoInside) setData(&UninitInsideTheCallback);
          const uint32_t room = letGoInside ? 8 : 7;
          if (!init("127.0.0.1", port, room, 0)) std::exit(3);
          int peer = Join(port, room);
          WriteMessage(peer, 100, "x", 1);
          if (letGoInside) {
            std::unique_lock lock(g_received.mutex);
            if (!g_received.changed.wait_for(lock, std::chrono::seconds(10),
                                             [] { return !g_received.messages.empty(); })) {
              std::exit(4);
            }
          }
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace

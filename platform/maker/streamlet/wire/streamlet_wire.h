// The live-stream stand-in's wire: each message is a little-endian int32 type,
// a uint32 length and that many bytes. Negative types are the stand-in's own:
// a client opens with kHello carrying its room and is in that room once the
// relay answers kWelcome; it asks kStateRequest and gets kStateAnswer with a
// JSON text.
#pragma once

#include <sys/time.h>

#include <cstdint>
#include <string>

namespace orva::streamlet {

inline constexpr int32_t kHello = -1;
inline constexpr int32_t kStateRequest = -2;
inline constexpr int32_t kStateAnswer = -3;
inline constexpr int32_t kWelcome = -4;
inline constexpr uint32_t kMaxMessageBytes = 1 << 20;

struct WireMessage {
  int32_t type = 0;
  std::string data;
};

bool WriteMessage(int socket, int32_t type, const char* data, uint32_t length);
// False at the end of the stream, on an error, or on a length over the limit.
bool ReadMessage(int socket, WireMessage* message);
// As ReadMessage, but false once `guard` passed without a whole message.
bool ReadMessageWithin(int socket, WireMessage* message, timeval guard);

// A TCP socket connected to 127.0.0.1:port, or -1.
int ConnectLoopback(uint16_t port);
// A socket listening on 127.0.0.1:port (0: a free port, reusable at once once
// closed), with the port it has; -1 on failure.
int ListenLoopback(uint16_t port, uint16_t* bound);

// Announces the room on a connected socket and waits for the relay to confirm
// it, so that whatever the room sends from then on reaches this client. False
// when the relay closes, answers otherwise, or stays silent for a generous while.
bool EnterRoom(int socket, uint32_t room);

// Connects to the relay on 127.0.0.1:port and enters the room; -1 on failure.
int JoinLoopbackRoom(uint16_t port, uint32_t room);

}  // namespace orva::streamlet

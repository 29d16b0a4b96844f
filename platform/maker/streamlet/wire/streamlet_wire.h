// The live-stream stand-in's wire: each message is a little-endian int32 type,
// a uint32 length and that many bytes. Negative types are the stand-in's own:
// a client opens with kHello carrying its room, asks kStateRequest and gets
// kStateAnswer with a JSON text.
#pragma once

#include <cstdint>
#include <string>

namespace orva::streamlet {

inline constexpr int32_t kHello = -1;
inline constexpr int32_t kStateRequest = -2;
inline constexpr int32_t kStateAnswer = -3;
inline constexpr uint32_t kMaxMessageBytes = 1 << 20;

struct WireMessage {
  int32_t type = 0;
  std::string data;
};

bool WriteMessage(int socket, int32_t type, const char* data, uint32_t length);
// False at the end of the stream, on an error, or on a length over the limit.
bool ReadMessage(int socket, WireMessage* message);

// Connects to the relay on 127.0.0.1:port and announces the room; -1 on failure.
int JoinLoopbackRoom(uint16_t port, uint32_t room);

}  // namespace orva::streamlet

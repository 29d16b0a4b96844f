// The classroom bus's frames, carried in the live-stream stand-in's framing
// (type, length, bytes; at most 1 MiB a frame). A link opens with kJoin, whose
// JSON names the side ("teacher", or "device" with its "deviceId"); the hub
// answers kWelcome. A bus message is kMessage with the JSON text
// {"name", "receivers": [ids], "data": object or null}. A package moves from
// the hub to a device as kFileBegin (JSON description), kFileData (bytes) and
// kFileEnd, or stops with kFileCancel.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include <json/json.h>

namespace orva::actora {

enum FrameType : int32_t {
  kJoin = 1,
  kWelcome = 2,
  kMessage = 3,
  kFileBegin = 4,
  kFileData = 5,
  kFileEnd = 6,
  kFileCancel = 7,
};

// The setting that tells both sides where the hub listens: "127.0.0.1:<port>".
inline constexpr const char* kHubAddressVariable = "ORVASHOW_CLASSROOM_HUB";
inline constexpr size_t kMaxNameBytes = 128;
inline constexpr size_t kMaxDeviceIdBytes = 64;
inline constexpr size_t kFileChunkBytes = 64 * 1024;

struct BusMessage {
  std::string name;
  std::set<std::string> receivers;
  Json::Value data;  // an object, or null
};

std::string EncodeMessage(const BusMessage& message);
// False for text that is not JSON, a name that is empty or too long, receivers
// that are not texts, or data that is neither an object nor null.
bool DecodeMessage(const std::string& text, BusMessage* message);

// Compact one-line JSON, the form every frame carries.
std::string ToCompactJson(const Json::Value& value);
bool ParseJson(const std::string& text, Json::Value* value);

// 1 to 64 printable ASCII bytes.
bool IsValidDeviceId(const std::string& id);

// The port of kHubAddressVariable, or 0 when unset or malformed.
uint16_t HubPortFromEnvironment();

// Sends kJoin and waits a generous while for kWelcome.
bool JoinHub(int socket, const Json::Value& who);

}  // namespace orva::actora

#include "platform/maker/actora/wire/actora_wire.h"

#include <cstdlib>
#include <memory>

#include "platform/maker/streamlet/wire/streamlet_wire.h"

namespace orva::actora {

namespace {

// Only a hub that never answers ends a join this way; a loaded machine is far quicker.
constexpr timeval kJoinGuard{10, 0};

}  // namespace

std::string ToCompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

bool ParseJson(const std::string& text, Json::Value* value) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  return reader->parse(text.data(), text.data() + text.size(), value, &errors);
}

std::string EncodeMessage(const BusMessage& message) {
  Json::Value frame(Json::objectValue);
  frame["name"] = message.name;
  frame["receivers"] = Json::Value(Json::arrayValue);
  for (const std::string& receiver : message.receivers) {
    frame["receivers"].append(receiver);
  }
  frame["data"] = message.data;
  return ToCompactJson(frame);
}

bool DecodeMessage(const std::string& text, BusMessage* message) {
  Json::Value frame;
  if (!ParseJson(text, &frame) || !frame.isObject() || !frame["name"].isString()) {
    return false;
  }
  const Json::Value& data = frame["data"];
  const Json::Value& receivers = frame["receivers"];
  if (!(data.isNull() || data.isObject()) || !(receivers.isNull() || receivers.isArray())) {
    return false;
  }
  message->name = frame["name"].asString();
  if (message->name.empty() || message->name.size() > kMaxNameBytes) {
    return false;
  }
  message->receivers.clear();
  for (const Json::Value& receiver : receivers) {
    if (!receiver.isString()) {
      return false;
    }
    message->receivers.insert(receiver.asString());
  }
  message->data = data;
  return true;
}

bool IsValidDeviceId(const std::string& id) {
  if (id.empty() || id.size() > kMaxDeviceIdBytes) {
    return false;
  }
  for (unsigned char c : id) {
    if (c < 0x21 || c > 0x7E) {
      return false;
    }
  }
  return true;
}

uint16_t HubPortFromEnvironment() {
  const char* address = std::getenv(kHubAddressVariable);
  if (address == nullptr) {
    return 0;
  }
  std::string text = address;
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || text.substr(0, colon) != "127.0.0.1") {
    return 0;
  }
  char* end = nullptr;
  long port = std::strtol(text.c_str() + colon + 1, &end, 10);
  return (end != nullptr && *end == '\0' && port > 0 && port < 65536) ? static_cast<uint16_t>(port) : 0;
}

bool JoinHub(int socket, const Json::Value& who) {
  std::string text = ToCompactJson(who);
  if (!streamlet::WriteMessage(socket, kJoin, text.data(), static_cast<uint32_t>(text.size()))) {
    return false;
  }
  streamlet::WireMessage answer;
  return streamlet::ReadMessageWithin(socket, &answer, kJoinGuard) && answer.type == kWelcome;
}

}  // namespace orva::actora

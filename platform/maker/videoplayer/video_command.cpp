/*
 * Turns the JSON text of a message into a command, or into nullopt as soon as a check fails. Each
 * field's type is tested before it is converted, and "close" returns early because it needs no
 * other field.
 */
#include "platform/maker/videoplayer/video_command.h"

#include <json/json.h>

#include <memory>

namespace orva::videoplayer {

namespace {

// Far beyond any desktop of monitors side by side, and what X can place.
constexpr int kCoordinateBound = 32000;

bool ReadCoordinate(const Json::Value& root, const char* key, int* value) {
  const Json::Value& field = root[key];
  // A missing key reads as a null value, which isInt refuses. The bound keeps widths and heights
  // within 64000, so later sums and differences of coordinates cannot overflow an int.
  if (!field.isInt() || field.asInt() < -kCoordinateBound || field.asInt() > kCoordinateBound) {
    return false;
  }
  *value = field.asInt();
  return true;
}

}  // namespace

std::optional<SVideoCommand> ReadVideoCommand(const std::string& json) {
  Json::Value root;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
  if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors) || !root.isObject() ||
      !root["message"].isString()) {
    return std::nullopt;
  }
  SVideoCommand command;
  const std::string message = root["message"].asString();
  if (message == "close") {
    // A fresh command already has the kind kClose.
    return command;
  }
  if (message != "create" || !root["id"].isInt() || !root["filepath"].isString()) {
    return std::nullopt;
  }
  command.kind = SVideoCommand::Kind::kCreate;
  command.id = root["id"].asInt();
  if (!ReadCoordinate(root, "left", &command.left) || !ReadCoordinate(root, "top", &command.top) ||
      !ReadCoordinate(root, "right", &command.right) || !ReadCoordinate(root, "bottom", &command.bottom) ||
      command.right <= command.left || command.bottom <= command.top) {
    return std::nullopt;
  }
  // Optional, unlike the other fields: a missing, zero or non-integer value, JSON true included,
  // means hidden.
  command.show = root["show"].isInt() && root["show"].asInt() != 0;
  command.path = root["filepath"].asString();
  return command.path.empty() ? std::nullopt : std::optional(command);
}

}  // namespace orva::videoplayer

// What the program asks of the video player, read from the JSON text of its
// copy-data message: "create" a video (an id, the screen rectangle, whether it
// shows, the file) or "close" them all. Outside input: a text that is not such
// an object, or whose rectangle is empty or beyond any screen, is refused.
#pragma once

#include <optional>
#include <string>

namespace orva::videoplayer {

struct SVideoCommand {
  enum class Kind { kCreate, kClose };
  Kind kind = Kind::kClose;
  int id = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  bool show = false;
  std::string path;  // UTF-8
};

std::optional<SVideoCommand> ReadVideoCommand(const std::string& json);

}  // namespace orva::videoplayer

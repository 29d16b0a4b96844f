// The videos on the screen by id, on the player's own connection to the X
// display and the media framework it starts: "create" replaces the video of that id, "close" ends them all. Kept
// apart from the window layer's headers, whose names the X headers' macros
// would break (as the framework's would).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/maker/videoplayer/video_command.h"

struct _XDisplay;

namespace orva::videoplayer {

class CVideoScreen;

class CVideoScreens {
 public:
  // `failureText` shows where a video cannot play (UTF-8).
  explicit CVideoScreens(std::string failureText);
  ~CVideoScreens();
  CVideoScreens(const CVideoScreens&) = delete;
  CVideoScreens& operator=(const CVideoScreens&) = delete;

  // False when there is no display to show videos on.
  bool Opened() const { return m_display != nullptr; }
  void Obey(const SVideoCommand& command);
  // The display's events and the pipelines' reports, without waiting.
  void Serve();

 private:
  _XDisplay* m_display;
  std::string m_failureText;
  std::map<int, std::unique_ptr<CVideoScreen>> m_screens;
};

}  // namespace orva::videoplayer

// One video on the screen: a borderless X window of its own at the place the
// program gives, right over the slide show (show_stacking.h), and a media-framework pipeline (playbin)
// that decodes the file into it. A file the framework cannot play (missing,
// damaged, of a kind it has no decoder for) leaves the window showing the
// program's message in its place, and the show goes on.
//
// Made, served and destroyed on the player's one thread; the framework's own
// threads only post to its bus, which Serve reads.
#pragma once

#include <gst/gst.h>
#include <X11/Xlib.h>

#include <set>
#include <string>

#include "platform/maker/videoplayer/video_command.h"

namespace orva::videoplayer {

class CVideoScreen {
 public:
  // `display` outlives the screen; `failureText` is what shows where a video cannot play (UTF-8).
  CVideoScreen(Display* display, const SVideoCommand& command, std::string failureText);
  ~CVideoScreen();
  CVideoScreen(const CVideoScreen&) = delete;
  CVideoScreen& operator=(const CVideoScreen&) = delete;

  // Reads what the pipeline reported: an error turns the window into the message, the end of the video holds its
  // last picture.
  void Serve();
  void HandleEvent(const XEvent& event);
  // Back right over the show after the screen's windows were restacked; `videos` may lie between.
  void KeepOverTheShow(const std::set<Window>& videos);
  Window XWindow() const { return m_window; }
  bool Failed() const { return m_failed; }

 private:
  void ShowFailure();
  void PaintFailure();

  Display* m_display;
  Window m_show;
  Window m_window = 0;
  int m_width;
  int m_height;
  std::string m_failureText;
  GstElement* m_pipeline = nullptr;
  bool m_failed = false;
};

}  // namespace orva::videoplayer

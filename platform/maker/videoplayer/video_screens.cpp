#include "platform/maker/videoplayer/video_screens.h"

#include "platform/maker/videoplayer/video_screen.h"

#include <set>

namespace orva::videoplayer {

namespace {

// The show a video is stacked on is another program's window, which may go between a look at the stacking and a
// restack: the error that follows is no reason for the player to end.
int ReportError(Display* display, XErrorEvent* error) {
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  g_printerr("RAZizAderar: X error %s\n", text);
  return 0;
}

bool Restacks(const XEvent& event, Window root) {
  return event.xany.window == root &&
         (event.type == ConfigureNotify || event.type == MapNotify || event.type == CirculateNotify);
}

}  // namespace

CVideoScreens::CVideoScreens(std::string failureText)
    : m_display(XOpenDisplay(nullptr)), m_failureText(std::move(failureText)) {
  gst_init(nullptr, nullptr);
  if (m_display) {
    XSetErrorHandler(ReportError);
    // Every restack of the screen's windows, to take the videos back over their show.
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
  }
}

CVideoScreens::~CVideoScreens() {
  m_screens.clear();
  if (m_display) {
    XCloseDisplay(m_display);
  }
}

void CVideoScreens::Obey(const SVideoCommand& command) {
  if (command.kind == SVideoCommand::Kind::kClose) {
    m_screens.clear();
    return;
  }
  m_screens.erase(command.id);
  m_screens[command.id] = std::make_unique<CVideoScreen>(m_display, command, m_failureText);
}

void CVideoScreens::Serve() {
  bool restacked = false;
  while (XPending(m_display) > 0) {
    XEvent event;
    XNextEvent(m_display, &event);
    restacked = restacked || Restacks(event, DefaultRootWindow(m_display));
    for (auto& [id, screen] : m_screens) {
      if (screen->XWindow() == event.xany.window) {
        screen->HandleEvent(event);
      }
    }
  }
  if (restacked) {
    std::set<Window> videos;
    for (auto& [id, screen] : m_screens) {
      videos.insert(screen->XWindow());
    }
    for (auto& [id, screen] : m_screens) {
      screen->KeepOverTheShow(videos);
    }
    XFlush(m_display);
  }
  for (auto& [id, screen] : m_screens) {
    screen->Serve();
  }
}

}  // namespace orva::videoplayer

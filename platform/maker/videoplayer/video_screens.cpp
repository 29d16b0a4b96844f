#include "platform/maker/videoplayer/video_screens.h"

#include "platform/maker/videoplayer/video_screen.h"

namespace orva::videoplayer {

CVideoScreens::CVideoScreens(std::string failureText)
    : m_display(XOpenDisplay(nullptr)), m_failureText(std::move(failureText)) {
  gst_init(nullptr, nullptr);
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
  while (XPending(m_display) > 0) {
    XEvent event;
    XNextEvent(m_display, &event);
    for (auto& [id, screen] : m_screens) {
      if (screen->XWindow() == event.xany.window) {
        screen->HandleEvent(event);
      }
    }
  }
  for (auto& [id, screen] : m_screens) {
    screen->Serve();
  }
}

}  // namespace orva::videoplayer

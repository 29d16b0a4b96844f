// The phone side's singletons that the main frame puts into the service slots
// where start-up or a test has put nothing: the slide-image exporter and the
// pack queues as listeners of the frame window (their results come back to
// the frame as messages 1624 and 1725), the exporter's jobs for the frame's
// own exports, and the presentation-information sender the frame tells about
// the show. The singletons outlive the frame; when it goes, the slots it
// filled get their defaults back, the listeners forget its window and its
// exports still waiting are cancelled, so no result reaches a frame that is
// gone. UI thread only.
#pragma once

#include <memory>

class CPhoneSideServices {
 public:
  CPhoneSideServices();
  ~CPhoneSideServices();
  CPhoneSideServices(const CPhoneSideServices&) = delete;
  CPhoneSideServices& operator=(const CPhoneSideServices&) = delete;

  // Before the frame publishes its window to the listeners.
  void InstallWhereEmpty();

 private:
  struct SServices;
  std::unique_ptr<SServices> m_services;
};

// The phone side's singletons that the main frame puts into the service slots
// where start-up or a test has put nothing: the slide-image exporter and the
// pack queues as listeners of the frame window (their results come back to
// the frame as messages 1624 and 1725), the exporter's jobs for the frame's
// own exports, and the presentation-information sender the frame tells about
// the show. The singletons outlive the frame; when it goes, the slots it
// filled get their defaults back, the listeners forget its window and its
// exports still waiting are cancelled, so no result reaches a frame that is
// gone. UI thread only.
//
// The phone handlers' classroom (remote's IPhoneClassroom) is the frame's
// while it lives: a phone's presentation command waits while the frame opens
// a presentation, and the tool bar, the image float and the animated-image
// player are the show's. The handlers ask on their own thread.
#pragma once

#include <atomic>
#include <memory>

class CPhoneSideServices {
 public:
  // `openPending`: the frame's mark of a presentation being opened, which outlives these services.
  explicit CPhoneSideServices(const std::atomic<int>& openPending);
  ~CPhoneSideServices();
  CPhoneSideServices(const CPhoneSideServices&) = delete;
  CPhoneSideServices& operator=(const CPhoneSideServices&) = delete;

  // Before the frame publishes its window to the listeners.
  void InstallWhereEmpty();

 private:
  struct SServices;
  std::unique_ptr<SServices> m_services;
  const std::atomic<int>& m_openPending;
};

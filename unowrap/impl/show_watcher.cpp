/*
 * Waits for a show to run, tells the listeners of its start, records the opening slide, then polls
 * until the show stops and tells them of its end. A show that is not running after about ten
 * seconds, or an office exception during the waits, ends the watch without the end event.
 */
#include "unowrap/impl/show_watcher.h"

#include <chrono>
#include <thread>

#include "unowrap/slide_show_progress.h"
#include "unowrap/uno_helpers.h"

namespace UNO {
namespace {

constexpr auto kStartWait = std::chrono::seconds(10);
constexpr auto kPoll = std::chrono::milliseconds(100);

}  // namespace

void CShowWatcher::Notify(const char* eventName) {
  css::document::DocumentEvent event;
  event.Source = m_source;
  event.EventName = OUString::createFromAscii(eventName);
  for (const auto& listener : m_listeners) {
    listener->documentEventOccured(event);
  }
}

void CShowWatcher::SeeOpeningSlide() {
  auto controller = m_show->getController();
  if (controller.is()) {
    // The controller counts slides from 0 and the progress record from 1, so index 0 is recorded
    // as slide 1.
    CSlideShowProgress::SeeOpeningSlide(controller->getCurrentSlideIndex() + 1);
  }
}

void CShowWatcher::Work() {
  try {
    auto deadline = std::chrono::steady_clock::now() + kStartWait;
    while (!m_show->isRunning()) {
      if (std::chrono::steady_clock::now() > deadline) {
        return;
      }
      std::this_thread::sleep_for(kPoll);
    }
    Notify("OnStartPresentation");
    SeeOpeningSlide();
    while (m_show->isRunning()) {
      std::this_thread::sleep_for(kPoll);
    }
  } catch (const css::uno::Exception&) {
    // The office went away: nobody is left to tell.
    return;
  }
  Notify("OnEndPresentation");
}

}  // namespace UNO

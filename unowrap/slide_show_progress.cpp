#include "unowrap/slide_show_progress.h"

#include <mutex>

namespace UNO {
namespace {

std::mutex g_lock;
int32_t g_lastSlideNumber = 0;

}  // namespace

SlideShowStep CSlideShowProgress::Judge(SlideShowEvent event, int32_t number, int32_t count, int32_t& lastNumber) {
  if (event == SlideShowEvent::SlideEnded) {
    if (number == lastNumber && number == count) {
      lastNumber = -1;
      return SlideShowStep::Forward;
    }
    return SlideShowStep::None;
  }
  if (lastNumber == 0) {
    lastNumber = number;
    return SlideShowStep::None;
  }
  SlideShowStep step = SlideShowStep::None;
  if (number > lastNumber && lastNumber != -1) {
    step = SlideShowStep::Forward;
  } else if (number < lastNumber) {
    step = SlideShowStep::Backward;
  } else if (number == count) {
    step = SlideShowStep::Backward;
  }
  lastNumber = number;
  return step;
}

void CSlideShowProgress::Reset() {
  std::lock_guard<std::mutex> hold(g_lock);
  g_lastSlideNumber = 0;
}

void CSlideShowProgress::SeeOpeningSlide(int32_t number) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_lastSlideNumber == 0) {
    g_lastSlideNumber = number;
  }
}

SlideShowStep CSlideShowProgress::Advance(SlideShowEvent event, int32_t number, int32_t count) {
  std::lock_guard<std::mutex> hold(g_lock);
  return Judge(event, number, count, g_lastSlideNumber);
}

int32_t CSlideShowProgress::LastSlideNumber() {
  std::lock_guard<std::mutex> hold(g_lock);
  return g_lastSlideNumber;
}

}  // namespace UNO

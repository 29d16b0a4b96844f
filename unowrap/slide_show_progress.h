// Judges each slide change of a running show as a step forward or backward,
// from the 1-based number of the last show slide seen: 0 right after the show
// started, -1 after its last slide ended. Slide-show threads and the show-start
// notification share one process-wide state, guarded here so that overlapping
// threads judge one after the other.
#pragma once

#include <cstdint>

namespace UNO {

enum class SlideShowStep { None, Forward, Backward };
enum class SlideShowEvent { TransitionStarted = 0, SlideEnded = 1 };

class CSlideShowProgress {
 public:
  // The step for slide `number` (1-based) of a show of `count` slides, and the
  // new last number.
  static SlideShowStep Judge(SlideShowEvent event, int32_t number, int32_t count, int32_t& lastNumber);

  // The process-wide state.
  static void Reset();
  // The show's opening slide was seen without a transition being judged: it
  // becomes the last number unless a transition was judged since the reset.
  static void SeeOpeningSlide(int32_t number);
  static SlideShowStep Advance(SlideShowEvent event, int32_t number, int32_t count);
  static int32_t LastSlideNumber();
};

}  // namespace UNO

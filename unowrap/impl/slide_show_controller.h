// A running slide show: navigation, position queries and the main program's
// show listener. Made new per request; the caller ends it with Release. The
// listener judges each slide change on a thread of its own (CSlideShowProgress).
#pragma once

#include <com/sun/star/presentation/XSlideShowController.hpp>

#include "unowrap/controller.h"
#include "unowrap/impl/reference_holder.h"

namespace UNO {

namespace css = com::sun::star;

class CSlideShowController final
    : public TReferenceHolder<ISlideShowController, css::presentation::XSlideShowController> {
 public:
  explicit CSlideShowController(css::uno::Reference<css::presentation::XSlideShowController> show)
      : TReferenceHolder(std::move(show)) {}

  void Release() override { delete this; }
  bool GotoNextSlide() override;
  bool GotoPreviousSlide() override;
  int GetCurrentSlideIndex() override;
  int GetSlideCount() override;
  bool IsPaused() override;
  bool IsEndless() override;
  void GotoNextEffect() override;
  void GotoPreviousEffect() override;
  void GotoSlide(int showIndex) override;
  // The stock office has no such queries; nothing in the program asks them.
  bool QueryExtraStateA() override { return false; }
  bool QueryExtraStateB() override { return false; }
  // Whether the document's slide takes part in the show: not hidden.
  bool IsSlideVisible(int documentIndex) override;
  int GetVisibleSlideIndex() override;
  void AddSlideShowListener(ICSlideShow* callback) override;

 private:
  bool Running();
  bool SlideTakesPart(int documentIndex);  // office errors reach the caller
};

}  // namespace UNO

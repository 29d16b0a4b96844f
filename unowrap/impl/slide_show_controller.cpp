/*
 * Steers and queries a running show through the office's controller and turns its events into
 * forward or backward calls on the program's callback. The navigation calls and simple queries
 * test Running first and turn office exceptions into false, 0 or no action. Events take a longer
 * path: the listener starts a thread for each judged event, the thread fetches a show controller
 * from the active document, CSlideShowProgress decides which way the show moved, and the callback
 * hears the result.
 */
#include "unowrap/impl/slide_show_controller.h"

#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/presentation/XSlideShowListener.hpp>
#include <cppuhelper/implbase1.hxx>

#include "unowrap/one_shot_thread.h"
#include "unowrap/slide_show_progress.h"
#include "unowrap/uno_application_impl.h"
#include "unowrap/uno_helpers.h"

namespace UNO {
namespace {

// Judges one event away from the listener call, so the office's notification does not wait for the
// queries made here. The callback is a plain pointer and must outlive the listener and its
// threads.
class CSlideShowThread final : public COneShotThread {
 public:
  CSlideShowThread(ICSlideShow* callback, SlideShowEvent event) : m_callback(callback), m_event(event) {}

 private:
  void Work() override {
    // The application, document or show may be gone by the time the thread runs, so each link is
    // tested before the next is asked.
    IUNOUIDocument* document = CUNOApplication::Exists() ? CUNOApplication::Instance().GetActiveDocument() : nullptr;
    IController* controller = document ? document->GetController() : nullptr;
    ISlideShowController* show = controller ? controller->GetSlideShowController() : nullptr;
    if (!show) {
      return;
    }
    if (show->IsValid()) {
      // Advance takes slide numbers counted from 1, while the controller's index starts at 0.
      int32_t number = show->GetCurrentSlideIndex() + 1;
      SlideShowStep step = CSlideShowProgress::Advance(m_event, number, show->GetSlideCount());
      if (step == SlideShowStep::Forward) {
        m_callback->SlideShowForward();
      } else if (step == SlideShowStep::Backward) {
        m_callback->SlideShowBackward();
      }
    }
    // The controller was made for this request, so it is released even when it turned out not to
    // be valid.
    show->Release();
  }

  ICSlideShow* m_callback;
  SlideShowEvent m_event;
};

class CSlideShowListener final : public cppu::WeakImplHelper1<css::presentation::XSlideShowListener> {
 public:
  explicit CSlideShowListener(ICSlideShow* callback) : m_callback(callback) {}

  void SAL_CALL slideTransitionStarted() override { Judge(SlideShowEvent::TransitionStarted); }
  void SAL_CALL slideEnded(sal_Bool) override { Judge(SlideShowEvent::SlideEnded); }
  void SAL_CALL paused() override {}
  void SAL_CALL resumed() override {}
  void SAL_CALL slideTransitionEnded() override {}
  void SAL_CALL slideAnimationsEnded() override {}
  void SAL_CALL hyperLinkClicked(const OUString&) override {}
  void SAL_CALL beginEvent(const Reference<css::animations::XAnimationNode>&) override {}
  void SAL_CALL endEvent(const Reference<css::animations::XAnimationNode>&) override {}
  void SAL_CALL repeat(const Reference<css::animations::XAnimationNode>&, sal_Int32) override {}
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

 private:
  void Judge(SlideShowEvent event) {
    if (m_callback) {
      COneShotThread::Start(new CSlideShowThread(m_callback, event));
    }
  }

  ICSlideShow* m_callback;
};

}  // namespace

// The show can end between this test and the call that follows it, which is why the callers keep a
// try block of their own.
bool CSlideShowController::Running() {
  try {
    return m_reference.is() && m_reference->isRunning();
  } catch (const css::uno::Exception&) {
    return false;
  }
}

bool CSlideShowController::GotoNextSlide() {
  try {
    if (!Running()) {
      return false;
    }
    m_reference->gotoNextSlide();
    return true;
  } catch (const css::uno::Exception&) {
    return false;
  }
}

bool CSlideShowController::GotoPreviousSlide() {
  try {
    if (!Running()) {
      return false;
    }
    m_reference->gotoPreviousSlide();
    return true;
  } catch (const css::uno::Exception&) {
    return false;
  }
}

int CSlideShowController::GetCurrentSlideIndex() {
  try {
    return Running() ? m_reference->getCurrentSlideIndex() : 0;
  } catch (const css::uno::Exception&) {
    return 0;
  }
}

int CSlideShowController::GetSlideCount() {
  try {
    return Running() ? m_reference->getSlideCount() : 0;
  } catch (const css::uno::Exception&) {
    return 0;
  }
}

bool CSlideShowController::IsPaused() {
  try {
    return Running() && m_reference->isPaused();
  } catch (const css::uno::Exception&) {
    return false;
  }
}

bool CSlideShowController::IsEndless() {
  try {
    return Running() && m_reference->isEndless();
  } catch (const css::uno::Exception&) {
    return false;
  }
}

void CSlideShowController::GotoNextEffect() {
  try {
    if (Running()) {
      m_reference->gotoNextEffect();
    }
  } catch (const css::uno::Exception&) {
  }
}

void CSlideShowController::GotoPreviousEffect() {
  try {
    // On slide 0 the step back is made only in an endless show. In other shows this also holds
    // back effects within that first slide.
    if (Running() && (m_reference->getCurrentSlideIndex() != 0 || m_reference->isEndless())) {
      m_reference->gotoPreviousEffect();
    }
  } catch (const css::uno::Exception&) {
  }
}

void CSlideShowController::GotoSlide(int showIndex) {
  try {
    // The index counts the slides of the show, not of the document. With 5 slides, 0 to 4 are
    // accepted and other values are ignored.
    if (Running() && showIndex >= 0 && showIndex < m_reference->getSlideCount()) {
      m_reference->gotoSlideIndex(showIndex);
    }
  } catch (const css::uno::Exception&) {
  }
}

bool CSlideShowController::SlideTakesPart(int documentIndex) {
  IUNOUIDocument* document = CUNOApplication::Exists() ? CUNOApplication::Instance().GetActiveDocument() : nullptr;
  if (!document || !document->IsValid()) {
    return false;
  }
  // GetReference yields an untyped pointer to the document's own reference, so the cast must name
  // exactly that type. Copying the reference keeps the component alive during the query.
  auto component = *static_cast<Reference<css::lang::XComponent>*>(document->GetReference());
  Reference<css::drawing::XDrawPagesSupplier> supplier(component, UNO_QUERY);
  if (!supplier.is()) {
    return false;
  }
  auto pages = supplier->getDrawPages();
  if (documentIndex < 0 || documentIndex >= pages->getCount()) {
    return false;
  }
  Reference<css::beans::XPropertySet> page(pages->getByIndex(documentIndex), UNO_QUERY);
  bool visible = true;
  // A value that is not a boolean leaves the preset true in place, so such a page counts as
  // visible.
  return page.is() && (!(page->getPropertyValue("Visible") >>= visible) || visible);
}

bool CSlideShowController::IsSlideVisible(int documentIndex) {
  try {
    return Running() && SlideTakesPart(documentIndex);
  } catch (const css::uno::Exception&) {
    return false;
  }
}

// Turns the position in the show into the position in the document by adding the hidden slides
// that come before it.
int CSlideShowController::GetVisibleSlideIndex() {
  if (!m_reference.is() || !m_reference->isRunning()) {
    return 0;
  }
  IUNOUIDocument* document = CUNOApplication::Exists() ? CUNOApplication::Instance().GetActiveDocument() : nullptr;
  if (!document) {
    return 0;
  }
  int showCount = m_reference->getSlideCount();
  int documentCount = document->GetSlideCount();
  // Equal counts are taken to mean that no slide is hidden, so both positions agree and the pages
  // need not be read.
  if (showCount == documentCount) {
    return m_reference->getCurrentSlideIndex();
  }
  try {
    int shown = m_reference->getCurrentSlideIndex();
    int hidden = 0;
    // i - hidden is the show position slide i would have. With slides 1 and 2 of 5 hidden and
    // shown at 1, the loop counts both, passes slide 3 and stops at 4, where 4 - 2 exceeds 1; the
    // result is 1 + 2 = 3.
    for (int i = 0; i < documentCount && i - hidden <= shown; ++i) {
      if (!SlideTakesPart(i)) {
        ++hidden;
      }
    }
    return shown + hidden;
  } catch (const css::uno::Exception&) {
    return 0;
  }
}

void CSlideShowController::AddSlideShowListener(ICSlideShow* callback) {
  if (m_reference.is()) {
    // The office keeps the listener alive by its reference count; nothing here holds on to it.
    m_reference->addSlideShowListener(new CSlideShowListener(callback));
  }
}

}  // namespace UNO

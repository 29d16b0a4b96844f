#include "unowrap/impl/controller.h"

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/presentation/XPresentationSupplier.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <exception>
#include <mutex>

#include "unowrap/document_listeners.h"
#include "unowrap/impl/model.h"
#include "unowrap/impl/office_thread_call.h"
#include "unowrap/impl/show_watcher.h"
#include "unowrap/impl/slide_show_controller.h"
#include "unowrap/uno_helpers.h"

namespace UNO {
namespace {

// "1" marks the first page as the start of the show; "" leaves it to the office.
constexpr const char* kFirstPageMark = "1";

// The show watcher's thread sets the first page at a show's end while the
// program may be stopping the show itself: one caller's look at the changed
// flag must not fall between another's setting and its putting the flag back.
std::mutex g_showSettingsMutex;

}  // namespace

bool CController::ReachPresentation(Presentation& presentation) {
  if (!m_reference.is()) {
    return false;
  }
  Reference<css::presentation::XPresentationSupplier> supplier(m_reference->getModel(), UNO_QUERY);
  if (!supplier.is()) {
    return false;
  }
  auto show = supplier->getPresentation();
  presentation.show.set(show, UNO_QUERY);
  presentation.properties.set(show, UNO_QUERY);
  return presentation.show.is() && presentation.properties.is();
}

// The office counts a change of the show's settings as a change of the
// document: a deck that was unchanged stays so, or closing it after a show
// would ask the teacher to save what was never edited.
void CController::SetShowProperties(const Presentation& presentation, std::initializer_list<ShowProperty> values) {
  std::lock_guard<std::mutex> settingShow(g_showSettingsMutex);
  Reference<css::util::XModifiable> document(m_reference->getModel(), UNO_QUERY);
  const bool unchanged = document.is() && !document->isModified();
  std::exception_ptr failure;
  try {
    for (const auto& [name, value] : values) {
      presentation.properties->setPropertyValue(OUString::createFromAscii(name), value);
    }
  } catch (const css::uno::Exception&) {
    failure = std::current_exception();
  }
  if (unchanged) {
    document->setModified(false);
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
}

bool CController::StopShow() {
  Presentation presentation;
  try {
    if (!ReachPresentation(presentation)) {
      return false;
    }
    if (presentation.show->isRunning()) {
      SetShowProperties(presentation, {{"FirstPage", Any(OUString())}});
      presentation.show->end();
    }
  } catch (const css::uno::Exception&) {
    return presentation.show.is();
  }
  return true;
}

bool CController::IsShowRunning() {
  try {
    Presentation presentation;
    return ReachPresentation(presentation) && presentation.show->isRunning();
  } catch (const css::uno::Exception&) {
    return false;
  }
}

bool CController::SetFirstPage(bool mark) {
  Presentation presentation;
  try {
    if (!ReachPresentation(presentation) || presentation.show->isRunning()) {
      return false;
    }
    SetShowProperties(presentation,
                      {{"FirstPage", Any(mark ? OUString::createFromAscii(kFirstPageMark) : OUString())}});
  } catch (const css::uno::Exception&) {
    return presentation.show.is();
  }
  return true;
}

bool CController::StartShow(bool keepFirstPage) {
  Presentation presentation;
  try {
    if (!ReachPresentation(presentation) || presentation.show->isRunning()) {
      return false;
    }
    if (!keepFirstPage) {
      SetShowProperties(presentation, {{"FirstPage", Any(OUString::createFromAscii(kFirstPageMark))}});
    }
    SetShowProperties(presentation, {{"IsMouseVisible", Any(true)}, {"IsAlwaysOnTop", Any(false)}});
    presentation.show->start();
    WatchShow(presentation);
  } catch (const css::uno::Exception&) {
    return presentation.show.is();
  }
  return true;
}

void CController::StartShowByCommand(const std::function<void()>& start) {
  Presentation presentation;
  try {
    if (!ReachPresentation(presentation) || presentation.show->isRunning()) {
      start();
      return;
    }
    SetShowProperties(presentation, {{"IsMouseVisible", Any(true)}, {"IsAlwaysOnTop", Any(false)}});
    start();
    WatchShow(presentation);
  } catch (const css::uno::Exception&) {
  }
}

void CController::WatchShow(const Presentation& presentation) {
  if (m_model && !m_model->DocumentListeners().empty()) {
    COneShotThread::Start(new CShowWatcher(presentation.show, m_reference->getModel(), m_model->DocumentListeners()));
  }
}

ISlideShowController* CController::GetSlideShowController() {
  try {
    Presentation presentation;
    if (!ReachPresentation(presentation) || !presentation.show->isRunning()) {
      return nullptr;
    }
    auto show = presentation.show->getController();
    return show.is() ? new CSlideShowController(show) : nullptr;
  } catch (const css::uno::Exception&) {
    return nullptr;
  }
}

void CController::AddCurrentPageListener(IEventListener* callback) {
  Reference<css::beans::XPropertySet> properties(m_reference, UNO_QUERY);
  if (!properties.is() || m_pageListener.is()) {
    return;
  }
  Reference<css::beans::XPropertyChangeListener> listener = new CPropertyChangeListener(callback);
  // The view's controller takes its listener lock before the office's big lock here, while the office's main
  // thread, holding the big lock, takes the listener lock to tell of a change (the view's visible area, at each
  // resize of the embedded window): from another thread the two lock each other for good. On the main thread the
  // big lock is already held.
  bool added = false;
  RunOnOfficeThread([&] {
    try {
      properties->addPropertyChangeListener("CurrentPage", listener);
      added = true;
    } catch (const css::uno::Exception&) {
    }
  });
  // One not added (the office gave up or died first) may be asked for again.
  if (added) m_pageListener = listener;
}

}  // namespace UNO

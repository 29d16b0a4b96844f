#include "unowrap/document_listeners.h"

#include <array>

#include <com/sun/star/lang/XComponent.hpp>

#include "unowrap/impl/office_document.h"
#include "unowrap/office_documents.h"
#include "unowrap/one_shot_thread.h"
#include "unowrap/slide_show_progress.h"
#include "unowrap/uno_application_impl.h"
#include "unowrap/uno_context.h"
#include "unowrap/uno_helpers.h"

namespace UNO {
namespace {

class CEventListenerThread final : public COneShotThread {
 public:
  CEventListenerThread(IEventListener* callback, int32_t slideIndex) : m_callback(callback), m_argument(slideIndex) {}
  explicit CEventListenerThread(IGlobalDocumentEventListener* global) : m_global(global) {}

 private:
  void Work() override {
    if (m_callback) {
      m_callback->SlideSelectionChanged(m_argument);
    } else if (m_global) {
      m_global->RegisterPropertyChange();
    }
  }

  IEventListener* m_callback = nullptr;
  IGlobalDocumentEventListener* m_global = nullptr;
  int32_t m_argument = 0;
};

constexpr std::array<const char*, 2> kRegistrationEvents = {"RegisterCurrentPage", "OnViewCreated"};

}  // namespace

void CDocumentEventListener::documentEventOccured(const css::document::DocumentEvent& event) {
  if (!m_callback) {
    return;
  }
  if (event.EventName == "OnStartPresentation") {
    m_callback->StartPresentation(AsInt32(event.Supplement));
    CSlideShowProgress::Reset();
    return;
  }
  if (event.EventName != "OnEndPresentation") {
    return;
  }
  IUNOUIDocument* document = CUNOApplication::Exists() ? CUNOApplication::Instance().GetActiveDocument() : nullptr;
  if (document) {
    if (IFrame* frame = document->GetFrame()) {
      frame->Activate();
    }
    if (IController* controller = document->GetController()) {
      controller->SetFirstPage(false);
    }
  }
  m_callback->EndPresentation();
}

void CGlobalDocumentEventListener::documentEventOccured(const css::document::DocumentEvent& event) {
  if (!m_callback) {
    return;
  }
  for (const char* name : kRegistrationEvents) {
    if (event.EventName.equalsAscii(name)) {
      COneShotThread::Start(new CEventListenerThread(m_callback));
      return;
    }
  }
}

void CPropertyChangeListener::propertyChange(const css::beans::PropertyChangeEvent& event) {
  if (event.PropertyName != "CurrentPage") {
    return;
  }
  Reference<css::uno::XInterface> page(event.NewValue, UNO_QUERY);
  Reference<css::beans::XPropertySet> properties(page, UNO_QUERY);
  if (!properties.is()) {
    return;
  }
  int32_t number = AsInt32(GetPropertyValue(properties, "Number"));
  if (m_callback) {
    COneShotThread::Start(new CEventListenerThread(m_callback, number - 1));
  }
}

void CCloseListener::notifyClosing(const css::lang::EventObject& event) {
  Reference<css::lang::XComponent> component(event.Source, UNO_QUERY);
  if (!component.is() || !CUNOApplication::Exists()) {
    return;
  }
  COfficeDocuments* documents = CUNOApplication::Instance().Documents();
  if (!documents) {
    return;
  }
  // A close the library makes waits for this, holding the library lock for it.
  const bool forCloser = COfficeDocument::IsBeingClosedByLibrary(Reference<css::uno::XInterface>(component, UNO_QUERY));
  IUNOUIDocument* current = forCloser ? documents->CurrentDocumentForCloser() : documents->GetCurrentDocument();
  if (current && m_callback) {
    m_callback->CloseDocument(current->GetKey());
  }
  if (forCloser) {
    documents->RemoveDocumentForCloser(component);
  } else {
    documents->RemoveClosedDocument(component);
  }
}

void COfficeTerminateListener::notifyTermination(const css::lang::EventObject&) {
  // The office ends of its own will: the end of its connection is no death.
  if (CUNOContext* context = CUNOContext::Current()) {
    context->ExpectEnd();
  }
  if (m_callback) {
    m_callback->OfficeTerminated();
  }
}

}  // namespace UNO

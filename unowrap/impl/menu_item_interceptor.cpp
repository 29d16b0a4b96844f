/*
 * Answers the office's request for a command handler with itself when the command is in a fixed
 * table, and passes other single requests to the slave provider, the next handler in the chain.
 * The office then calls dispatch, which looks the command up again and either tells the callback,
 * closes the document or starts the show. Close and show work call back into the office, so they
 * run while COfficeThreadServing is in scope.
 */
#include "unowrap/impl/menu_item_interceptor.h"

#include "unowrap/impl/controller.h"
#include "unowrap/impl/office_document.h"
#include "unowrap/impl/office_thread_call.h"
#include "unowrap/office_documents.h"
#include "unowrap/uno_application_impl.h"
#include "unowrap/uno_helpers.h"

namespace UNO {
namespace {

enum class Handling { NewDoc, Open, Close, Save, SaveAs, SaveACopy, SaveAll, Show };

struct InterceptedCommand {
  const char* url;
  Handling handling;
};

// The whole text must match, so ".uno:SaveAs" never falls to the ".uno:Save" row and the order of
// the rows does not matter. A new row is enough for queryDispatch to claim a command; a new kind
// of handling also needs a case in dispatch.
constexpr InterceptedCommand kInterceptedCommands[] = {
    {"private:factory/simpress?slot=6686", Handling::NewDoc},
    {".uno:Open", Handling::Open},
    {".uno:CloseWin", Handling::Close},
    {".uno:CloseFrame", Handling::Close},
    {".uno:Save", Handling::Save},
    {".uno:SaveAs", Handling::SaveAs},
    {".uno:SaveACopy", Handling::SaveACopy},
    {".uno:SaveAll", Handling::SaveAll},
    {".uno:Presentation", Handling::Show},
    {".uno:PresentationCurrentSlide", Handling::Show},
};

const InterceptedCommand* FindCommand(const OUString& complete) {
  for (const auto& command : kInterceptedCommands) {
    if (complete.equalsAscii(command.url)) {
      return &command;
    }
  }
  return nullptr;
}

// Closes the document shown in the frame the command came through; the active
// document when the frame is gone or shows none of ours.
void CloseDocumentOf(const Reference<css::frame::XFrame>& frame) {
  if (!CUNOApplication::Exists()) {
    return;
  }
  auto& application = CUNOApplication::Instance();
  COfficeDocuments* documents = application.Documents();
  if (!documents) {
    return;
  }
  IUNODocument* document = documents->FindByFrame(frame);
  if (!document) {
    document = application.GetActiveDocument();
  }
  if (document) {
    documents->CloseDocument(document);
  }
}

// The document shown in the frame the command came through; null when it shows none of ours.
COfficeDocument* DocumentOf(const Reference<css::frame::XFrame>& frame) {
  if (!CUNOApplication::Exists()) {
    return nullptr;
  }
  COfficeDocuments* documents = CUNOApplication::Instance().Documents();
  // A document that is not a COfficeDocument gives null, just like a frame without a document.
  return documents ? dynamic_cast<COfficeDocument*>(documents->FindByFrame(frame)) : nullptr;
}

}  // namespace

void CMenuItemInterceptor::StartShow(const css::util::URL& url,
                                     const css::uno::Sequence<css::beans::PropertyValue>& arguments) {
  // The next handler is asked directly: asking the frame again would lead back to this
  // interceptor, which claims the same command. The lambda holds url and arguments by reference,
  // so it must run before StartShow returns.
  const auto handOn = [&] {
    Reference<css::frame::XDispatch> next = m_slave.is() ? m_slave->queryDispatch(url, OUString(), 0) : nullptr;
    if (next.is()) {
      next->dispatch(url, arguments);
    }
  };
  // m_frame is weak, so this conversion gives an empty reference once the frame is gone.
  COfficeDocument* document = DocumentOf(m_frame);
  auto* controller = document ? dynamic_cast<CController*>(document->GetController()) : nullptr;
  if (controller) {
    // The controller gets the office's own command as a callable and decides when it runs. Without
    // a controller the command goes on at once, as an ordinary office show.
    controller->StartShowByCommand(handOn);
  } else {
    handOn();
  }
}

bool CMenuItemInterceptor::IsIntercepted(const OUString& complete) { return FindCommand(complete) != nullptr; }

Reference<css::frame::XDispatch> CMenuItemInterceptor::queryDispatch(const css::util::URL& url, const OUString& target,
                                                                     sal_Int32 flags) {
  if (IsIntercepted(url.Complete)) {
    // Returning itself as the dispatch object is what brings the command to dispatch below.
    return this;
  }
  return m_slave.is() ? m_slave->queryDispatch(url, target, flags) : Reference<css::frame::XDispatch>();
}

css::uno::Sequence<Reference<css::frame::XDispatch>> CMenuItemInterceptor::queryDispatches(
    const css::uno::Sequence<css::frame::DispatchDescriptor>& requests) {
  return m_slave.is() ? m_slave->queryDispatches(requests) : css::uno::Sequence<Reference<css::frame::XDispatch>>();
}

void CMenuItemInterceptor::dispatch(const css::util::URL& url,
                                    const css::uno::Sequence<css::beans::PropertyValue>& arguments) {
  const InterceptedCommand* command = FindCommand(url.Complete);
  // Without a callback no command is handled here, including Close and Show, which do not call it.
  if (!m_callback || !command) {
    return;
  }
  switch (command->handling) {
    case Handling::NewDoc: m_callback->DispatcherNewDoc(); break;
    case Handling::Open: m_callback->DispatcherOpen(); break;
    case Handling::Close: {
      // The office's menus run their commands on its main thread, which waits here.
      COfficeThreadServing serving;
      CloseDocumentOf(m_frame);
      break;
    }
    case Handling::Save: m_callback->DispatcherSave(); break;
    case Handling::SaveAs: m_callback->DispatcherSaveAs(); break;
    case Handling::SaveACopy: m_callback->DispatcherSaveACopy(); break;
    case Handling::SaveAll: m_callback->DispatcherSaveAll(); break;
    case Handling::Show: {
      // The office's thread waits here while the show's settings and its own command go back to it.
      COfficeThreadServing serving;
      StartShow(url, arguments);
      break;
    }
  }
}

}  // namespace UNO

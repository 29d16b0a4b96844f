#include "unowrap/uno_application_impl.h"

#include <utility>

#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/document/XDocumentEventBroadcaster.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/DeploymentException.hpp>
#include <cppuhelper/bootstrap.hxx>

#include "unowrap/document_listeners.h"
#include "unowrap/impl/slide_identity.h"
#include "unowrap/office_documents.h"
#include "unowrap/one_shot_thread.h"
#include "unowrap/uno_context.h"
#include "unowrap/uno_helpers.h"
#include "unowrap/uno_text.h"

namespace UNO {
namespace {

// Tells the program that its office died, off the connection's thread, which
// must go on to release the calls that waited for the office.
class COfficeLostThread final : public COneShotThread {
 protected:
  void Work() override {
    if (!CUNOApplication::Exists()) {
      return;
    }
    for (IEventListener* callback : CUNOApplication::Instance().TerminateCallbacks()) {
      callback->OfficeTerminated();
    }
  }
};

}  // namespace

CUNOApplication::CUNOApplication() = default;

CUNOApplication::~CUNOApplication() = default;

bool CUNOApplication::Initialize(bool startOffice, const wchar_t* officeFolder) {
  m_startMode = startOffice;
  RemoveOfficeListeners();
  ForgetDocuments();
  m_terminateCallbacks.clear();
  m_globalCallbacks.clear();
  m_context.reset();
  std::filesystem::path folder = ToOUString(officeFolder).toUtf8().getStr();
  m_context = std::make_unique<CUNOContext>(startOffice, folder);
  try {
    if (!m_context->GetContext().is()) {
      return false;
    }
  } catch (const cppu::BootstrapException&) {
    return false;
  } catch (const css::uno::Exception&) {
    return false;
  }
  m_documents = std::make_unique<COfficeDocuments>();
  return true;
}

void CUNOApplication::Shutdown() {
  // Listener threads reach the documents through this object: let them finish
  // before the documents and the office go.
  COneShotThread::WaitIdle(std::chrono::seconds(5));
  RemoveOfficeListeners();
  if (m_documents) {
    m_documents->CloseAll();
  }
  ForgetDocuments();
  CSlideIdentity::Forget();
  m_context.reset();
  Destroy();
}

bool CUNOApplication::IsValid() { return !(m_context && m_context->IsLost()); }

void CUNOApplication::ReportOfficeLost() { COneShotThread::Start(new COfficeLostThread); }

std::vector<IEventListener*> CUNOApplication::TerminateCallbacks() {
  CLibraryLock hold;
  return m_terminateCallbacks;
}

void CUNOApplication::ForgetDocuments() {
  m_documents.reset();
  m_deadDocuments.clear();
}

void CUNOApplication::StartAfresh() {
  CLibraryLock hold;
  // The dead office holds nothing of ours any more: its listeners and
  // documents are only forgotten, never asked to go.
  m_globalListeners.clear();
  if (m_documents) {
    m_documents->ForgetOffice();
    m_deadDocuments.push_back(std::move(m_documents));
  }
  m_context->Renew();
  m_documents = std::make_unique<COfficeDocuments>();
  for (IEventListener* callback : m_terminateCallbacks) {
    m_documents->AddTerminateListener(callback);
  }
  for (IGlobalDocumentEventListener* callback : m_globalCallbacks) {
    try {
      RegisterGlobalListener(callback);
    } catch (const css::uno::Exception&) {
    }
  }
}

IUNODocuments* CUNOApplication::GetDocuments() {
  if (m_context && m_context->IsLost()) {
    StartAfresh();
  }
  if (!m_documents) {
    m_documents = std::make_unique<COfficeDocuments>();
  }
  return m_documents.get();
}

IUNOUIDocument* CUNOApplication::GetActiveDocument() {
  return m_documents && IsValid() ? m_documents->GetCurrentDocument() : nullptr;
}

void CUNOApplication::AddGlobalDocumentEventListener(IGlobalDocumentEventListener* listener) {
  m_globalCallbacks.push_back(listener);
  RegisterGlobalListener(listener);
}

void CUNOApplication::RegisterGlobalListener(IGlobalDocumentEventListener* listener) {
  auto context = m_context ? m_context->GetContext() : Reference<css::uno::XComponentContext>();
  if (!context.is()) {
    return;
  }
  Reference<css::document::XDocumentEventBroadcaster> broadcaster(
      context->getValueByName("/singletons/com.sun.star.frame.theGlobalEventBroadcaster"), UNO_QUERY);
  if (!broadcaster.is()) {
    throw css::uno::DeploymentException("no global event broadcaster");
  }
  try {
    Reference<css::document::XDocumentEventListener> global(new CGlobalDocumentEventListener(listener));
    broadcaster->addDocumentEventListener(global);
    m_globalListeners.emplace_back(broadcaster, global);
  } catch (const css::uno::Exception&) {
  }
}

void CUNOApplication::RemoveOfficeListeners() {
  // An office of our own is ended by the documents collection, which reports
  // its end: only an office someone else runs outlives us.
  if (m_documents && !(m_context && m_context->OwnsOffice())) {
    m_documents->RemoveTerminateListeners();
  }
  for (const auto& [broadcaster, listener] : std::exchange(m_globalListeners, {})) {
    try {
      broadcaster->removeDocumentEventListener(listener);
    } catch (const css::uno::Exception&) {
      // The office went: it holds nothing of ours any more.
    }
  }
}

void CUNOApplication::SetEventListener(IEventListener* listener) {
  if (m_documents) {
    CLibraryLock hold;
    m_terminateCallbacks.push_back(listener);
    m_documents->AddTerminateListener(listener);
  }
}

int CUNOApplication::GetFrameWindow() { return m_documents ? m_documents->GetWorktopWindow() : 0; }

}  // namespace UNO

extern "C" CORVENU_EXPORT UNO::IUNOApplication* GetUNOApplication() { return &UNO::CUNOApplication::Instance(); }

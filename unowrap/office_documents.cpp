/*
 * Creates, opens, finds and closes presentation documents through the office's desktop.
 * NewDocument and OpenDocumentEx first store a fresh name in g_currentFrameName, then build a
 * child frame of that name if they got a parent window, and then load into the frame so named;
 * OpenDocument loads a bare model instead. A successful load ends in List, which puts the wrapper
 * into m_documents, and the closing methods take it out and free it. The two methods ending in
 * ForCloser take no lock themselves and rely on the one their caller holds.
 */
#include "unowrap/office_documents.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <com/sun/star/awt/SystemDependentXWindow.hpp>
#include <com/sun/star/awt/XSystemChildFactory.hpp>
#include <com/sun/star/awt/XSystemDependentWindowPeer.hpp>
#include <com/sun/star/awt/XWindowPeer.hpp>
#include <com/sun/star/frame/FrameSearchFlag.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/SystemDependent.hpp>
#include <osl/mutex.hxx>
#include <rtl/process.h>

#include "unowrap/document_listeners.h"
#include "unowrap/impl/frame.h"
#include "unowrap/impl/office_document.h"
#include "unowrap/load_options.h"
#include "unowrap/model_loader.h"
#include "unowrap/orphaned_lock.h"
#include "unowrap/uno_context.h"
#include "unowrap/uno_helpers.h"
#include "unowrap/uno_text.h"

namespace UNO {
namespace {

// Links CreateChildFrame, which gives a frame this name, to LoadComponent, which loads into the
// frame that has it. It keeps the last name until the next NewDocument or OpenDocumentEx.
std::wstring g_currentFrameName;

const std::vector<int> kNewDocumentOptions = {kLoadWritable};
const std::vector<int> kOpenDocumentExOptions = {kLoadWritable, kLoadInteractionHandler};

// getWindowHandle wants the id of the process that will use the handle; rtl_getGlobalProcessId
// fills exactly 16 bytes.
css::uno::Sequence<sal_Int8> OwnProcessId() {
  css::uno::Sequence<sal_Int8> id(16);
  rtl_getGlobalProcessId(reinterpret_cast<sal_uInt8*>(id.getArray()));
  return id;
}

// The URL of a presentation file to load, once a lock that a killed office of
// ours left on it is gone.
OUString PresentationFileURL(const wchar_t* path) {
  OUString url = MakeFileURL(ToOUString(path)).Complete;
  OUString system = ToSystemPath(url);
  // A URL that gives no system path has no lock to look for and is loaded as it is.
  if (!system.isEmpty()) {
    RemoveOrphanedLock(system.toUtf8().getStr());
  }
  return url;
}

}  // namespace

COfficeDocuments::COfficeDocuments() { ConnectDesktop(); }

// Ends the office only when the context owns it; any other office keeps running. The listed
// wrappers are raw pointers and are deleted here, while the unlisted ones go with their
// unique_ptr.
COfficeDocuments::~COfficeDocuments() {
  CLibraryLock hold;
  if (CUNOContext::Current() && CUNOContext::Current()->OwnsOffice()) {
    TerminateDesktop();
  }
  for (COfficeDocument* document : m_documents) {
    delete document;
  }
  m_documents.clear();
  m_unlisted.clear();
  m_desktop.clear();
}

const std::wstring& COfficeDocuments::CurrentFrameName() { return g_currentFrameName; }

bool COfficeDocuments::ConnectDesktop() {
  m_desktop = CreateInstance<css::frame::XDesktop>("com.sun.star.frame.Desktop");
  return m_desktop.is();
}

// Returns true once the office has ended, and then m_desktop is empty and IsValid answers false.
// After a refusal or another error m_desktop stays set, so the call can be made again.
bool COfficeDocuments::TerminateDesktop() {
  if (!m_desktop.is()) {
    return false;
  }
  // The office ends now: the end of its connection is no death.
  CUNOContext* context = CUNOContext::Current();
  if (context) {
    // Must come before terminate, because the connection can end while that call is still under
    // way. Each path on which the office stays takes the announcement back, so that a later loss
    // counts as one again.
    context->ExpectEnd();
  }
  try {
    if (!m_desktop->terminate()) {
      if (context) {
        context->ExpectEnd(false);
      }
      return false;
    }
  } catch (const css::lang::DisposedException&) {
    // The connection ended with the office: it has terminated.
  } catch (const css::uno::Exception&) {
    if (context) {
      context->ExpectEnd(false);
    }
    return false;
  }
  m_desktop.clear();
  return true;
}

// Returns an empty reference on any failure. A hidden load goes to "_default" and activates
// nothing; other loads go to the frame named by g_currentFrameName.
Reference<css::lang::XComponent> COfficeDocuments::LoadComponent(const OUString& url, const std::vector<int>& codes) {
  try {
    LoadDescriptor descriptor = MakeLoadDescriptor(codes);
    Reference<css::frame::XComponentLoader> loader(m_desktop, UNO_QUERY);
    if (!loader.is()) {
      return {};
    }
    if (descriptor.hidden) {
      return loader->loadComponentFromURL(url, "_default", 0, descriptor.arguments);
    }
    // The stock office creates no frame for a name that matches none, so the
    // load may create one; it then carries the current frame name all the same.
    auto component = loader->loadComponentFromURL(
        url, ToOUString(g_currentFrameName),
        css::frame::FrameSearchFlag::CHILDREN | css::frame::FrameSearchFlag::CREATE, descriptor.arguments);
    // Each step to the frame can come back empty, and then the component is returned without
    // activating one.
    Reference<css::frame::XModel> model(component, UNO_QUERY);
    auto controller = model.is() ? model->getCurrentController() : Reference<css::frame::XController>();
    auto frame = controller.is() ? controller->getFrame() : Reference<css::frame::XFrame>();
    if (frame.is()) {
      frame->activate();
    }
    return component;
  } catch (...) {
    return {};
  }
}

// Builds an office frame inside the caller's X window and returns the handle of the new child
// window, or 0 when none was obtained.
int COfficeDocuments::CreateChildFrame(int parentWindow) {
  int handle = 0;
  try {
    auto factory = CreateInstance<css::awt::XSystemChildFactory>("com.sun.star.awt.Toolkit");
    if (!factory.is()) {
      return 0;
    }
    Reference<css::awt::XWindowPeer> peer(
        factory->createSystemChild(Any(sal_Int32(parentWindow)), css::uno::Sequence<sal_Int8>(),
                                   css::lang::SystemDependent::SYSTEM_XWINDOW),
        UNO_QUERY);
    Reference<css::awt::XWindow> window(peer, UNO_QUERY);
    if (!peer.is()) {
      return 0;
    }
    auto frame = CreateInstance<css::frame::XFrame>("com.sun.star.frame.Frame");
    if (window.is() && frame.is()) {
      // The frame needs its window before it is used. It must also be among the desktop's frames
      // and carry the name before LoadComponent runs, since that load searches the desktop's
      // children by name.
      frame->initialize(window);
      Reference<css::frame::XFramesSupplier> frames(m_desktop, UNO_QUERY);
      if (frames.is()) {
        frames->getFrames()->append(frame);
      }
      frame->setName(ToOUString(g_currentFrameName));
    }
    Reference<css::awt::XSystemDependentWindowPeer> systemPeer(window, UNO_QUERY);
    if (systemPeer.is()) {
      window->setVisible(true);
      Any value = systemPeer->getWindowHandle(OwnProcessId(), css::lang::SystemDependent::SYSTEM_XWINDOW);
      css::awt::SystemDependentXWindow xwindow;
      // The handle may come as a SystemDependentXWindow structure or as a plain number; AsInt32
      // takes the second case.
      handle = (value >>= xwindow) ? static_cast<int>(xwindow.WindowHandle) : AsInt32(value);
    }
  } catch (...) {
  }
  return handle;
}

// The collection owns the new wrapper; callers get a borrowed pointer that ends with the
// document's removal. The fresh key is what FindDocument looks for.
IUNOUIDocument* COfficeDocuments::List(const Reference<css::lang::XComponent>& component, int window) {
  auto* document = new COfficeDocument(component, window);
  document->SetKey(NewUuidString().c_str());
  m_documents.push_back(document);
  return document;
}

IUNOUIDocument* COfficeDocuments::NewDocument(int parentWindow) {
  CLibraryLock hold;
  // A new name for each document keeps the load from landing in the frame of an earlier one. It
  // has to be set before both CreateChildFrame and LoadComponent read it.
  g_currentFrameName = NewUuidString();
  int window = parentWindow != 0 ? CreateChildFrame(parentWindow) : 0;
  auto component = LoadComponent(MakeURL("private:factory/simpress").Complete, kNewDocumentOptions);
  return component.is() ? List(component, window) : nullptr;
}

IUNOUIDocument* COfficeDocuments::OpenDocumentEx(int parentWindow, const wchar_t* path) {
  CLibraryLock hold;
  g_currentFrameName = NewUuidString();
  int window = parentWindow != 0 ? CreateChildFrame(parentWindow) : 0;
  auto component = LoadComponent(PresentationFileURL(path), kOpenDocumentExOptions);
  if (!component.is()) {
    std::fputs("xComponent is empty\n", stderr);
    return nullptr;
  }
  return List(component, window);
}

IUNOUIDocument* COfficeDocuments::OpenDocument(const wchar_t* path) {
  CLibraryLock hold;
  // Read, changed and stored, never shown: a bare model without a view.
  auto component = LoadModelWithoutView(PresentationFileURL(path));
  return component.is() ? List(component, 0) : nullptr;
}

IUNOUIDocument* COfficeDocuments::GetCurrentDocument() {
  CLibraryLock hold;
  return CurrentDocumentForCloser();
}

// Looks among the listed wrappers, then the unlisted ones, and makes a new unlisted wrapper only
// when neither has the component. Asking twice for the same component therefore gives the same
// pointer.
IUNOUIDocument* COfficeDocuments::CurrentDocumentForCloser() {
  CUNOContext* context = CUNOContext::Current();
  if (!m_desktop.is() || (context != nullptr && context->IsLost())) {
    return nullptr;
  }
  // UNO objects are the same when their XInterface is the same, so the component is reduced to
  // that before it is compared.
  Reference<css::uno::XInterface> current;
  try {
    current.set(m_desktop->getCurrentComponent(), UNO_QUERY);
  } catch (const css::uno::Exception&) {
    return nullptr;
  }
  if (!current.is()) {
    return nullptr;
  }
  for (COfficeDocument* document : m_documents) {
    if (document->Identity() == current) {
      return document;
    }
  }
  for (const auto& document : m_unlisted) {
    if (document->Identity() == current) {
      return document.get();
    }
  }
  Reference<css::lang::XComponent> component(current, UNO_QUERY);
  if (!component.is()) {
    return nullptr;
  }
  auto document = std::make_unique<COfficeDocument>(component, 0);
  document->SetKey(NewUuidString().c_str());
  // Kept out of m_documents, so FindDocument, FindByFrame and CloseAll pass over it.
  m_unlisted.push_back(std::move(document));
  return m_unlisted.back().get();
}

IUNOUIDocument* COfficeDocuments::FindDocument(const wchar_t* key) {
  CLibraryLock hold;
  // A wstring must not be built from a null pointer, so a null key is searched for as an empty
  // one.
  std::wstring wanted = key ? key : L"";
  for (COfficeDocument* document : m_documents) {
    if (wanted == document->GetKey()) {
      return document;
    }
  }
  return nullptr;
}

IUNODocument* COfficeDocuments::FindByFrame(const Reference<css::frame::XFrame>& frame) {
  CLibraryLock hold;
  Reference<css::uno::XInterface> wanted(frame, UNO_QUERY);
  if (!wanted.is()) {
    return nullptr;
  }
  for (COfficeDocument* document : m_documents) {
    IFrame* own = document->GetFrame();
    // GetReference hands out the address of the wrapper's own Reference, hence the cast and
    // dereference; == then compares object identity.
    if (own && own->IsValid() && *static_cast<Reference<css::frame::XFrame>*>(own->GetReference()) == wanted) {
      return document;
    }
  }
  return nullptr;
}

void COfficeDocuments::CloseAll() {
  CLibraryLock hold;
  // Starts again from the front each time, because closing a component can call back and change
  // the list. The wrapper leaves the list and loses its close listener first, so that no callback
  // finds and deletes it a second time.
  while (!m_documents.empty()) {
    COfficeDocument* document = m_documents.front();
    m_documents.pop_front();
    document->RemoveCloseListener();
    document->CloseComponent();
    delete document;
  }
}

// Closes documents this collection knows, listed or unlisted, and ignores null, foreign and
// invalid ones.
void COfficeDocuments::CloseDocument(IUNODocument*& document) {
  CLibraryLock hold;
  auto* ours = dynamic_cast<COfficeDocument*>(document);
  if (!ours || !ours->IsValid()) {
    return;
  }
  auto isListed = [this, ours] { return std::find(m_documents.begin(), m_documents.end(), ours) != m_documents.end(); };
  bool wasListed = isListed();
  bool isUnlisted = std::any_of(m_unlisted.begin(), m_unlisted.end(), [ours](auto& d) { return d.get() == ours; });
  if (!wasListed && !isUnlisted) {
    return;
  }
  ours->CloseComponent();
  // The close may already have led to RemoveDocumentForCloser, which deletes the wrapper. The list
  // is therefore searched again, comparing only the pointer, and the wrapper is deleted here only
  // if it is still there.
  if (wasListed && isListed()) {
    m_documents.remove(ours);
    delete ours;
  }
  // A listed wrapper is gone by now, whoever deleted it, so the caller's pointer is cleared. An
  // unlisted one lives on in m_unlisted and the pointer stays valid.
  if (wasListed) {
    document = nullptr;
  }
}

void COfficeDocuments::RemoveClosedDocument(const Reference<css::lang::XComponent>& component) {
  CLibraryLock hold;
  RemoveDocumentForCloser(component);
}

// With A in an embedded window and B closing without one, A's frame is activated and A stays
// listed, while B is erased and deleted. A wrapper with an embedded window is left for
// CloseDocument, CloseAll or the destructor to free.
void COfficeDocuments::RemoveDocumentForCloser(const Reference<css::lang::XComponent>& component) {
  Reference<css::uno::XInterface> closing(component, UNO_QUERY);
  for (auto it = m_documents.begin(); it != m_documents.end();) {
    COfficeDocument* document = *it;
    if (document->EmbeddedWindow() != 0) {
      if (IFrame* frame = document->GetFrame()) {
        frame->Activate();
      }
      ++it;
    } else if (document->Identity() == closing) {
      // erase returns the next position, which keeps the loop going after the removal.
      it = m_documents.erase(it);
      delete document;
    } else {
      ++it;
    }
  }
}

int COfficeDocuments::GetWorktopWindow() {
  CLibraryLock hold;
  try {
    return m_desktop.is() ? ContainerWindowHandle(m_desktop->getCurrentFrame()) : 0;
  } catch (const css::uno::Exception&) {
    return 0;
  }
}

void COfficeDocuments::AddTerminateListener(IEventListener* callback) {
  try {
    if (m_desktop.is()) {
      Reference<css::frame::XTerminateListener> listener(new COfficeTerminateListener(callback));
      m_desktop->addTerminateListener(listener);
      // Recorded only after the desktop accepted it; RemoveTerminateListeners needs this same
      // object to unregister it.
      m_terminateListeners.push_back(listener);
    }
  } catch (const css::uno::Exception&) {
  }
}

// Drops the listeners without unregistering them, as that would be a call to the office. With
// m_desktop empty, TerminateDesktop and GetCurrentDocument return early too.
void COfficeDocuments::ForgetOffice() {
  CLibraryLock hold;
  m_terminateListeners.clear();
  m_desktop.clear();
}

void COfficeDocuments::RemoveTerminateListeners() {
  // The member is emptied before the first call, so a repeated call finds nothing to remove. The
  // try sits inside the loop so that one failure does not keep the remaining listeners registered.
  for (const auto& listener : std::exchange(m_terminateListeners, {})) {
    try {
      if (m_desktop.is()) {
        m_desktop->removeTerminateListener(listener);
      }
    } catch (const css::uno::Exception&) {
      // The office went: it holds nothing of ours any more.
    }
  }
}

}  // namespace UNO

/*
 * Wraps one office document: saving, its names and paths, its slides, its fonts, its windows and
 * its closing. The constructor builds the model, controller and frame wrappers in a chain, and
 * later methods check for the ones that may be missing. Slide methods fetch the page collection
 * afresh on each call and hand out new page wrappers. CloseComponent moves the close to the
 * office's main thread and marks the component in a global meanwhile, so that
 * IsBeingClosedByLibrary can tell the library's own close from another.
 */
#include "unowrap/impl/office_document.h"

#include <mutex>
#include <set>

#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/drawing/XDrawPageDuplicator.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/drawing/XDrawView.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/util/XCloseBroadcaster.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <osl/mutex.hxx>

#include "unowrap/document_listeners.h"
#include "unowrap/impl/draw_page.h"
#include "unowrap/impl/office_thread_call.h"
#include "unowrap/impl/slide_identity.h"
#include "unowrap/uno_helpers.h"

namespace UNO {
namespace {

// Ties a filter kind of the program to the office's filter name and to the service a document must
// support for that filter to be used.
struct DocumentFilter {
  int kind;
  const char* filterName;
  const char* documentService;
};

constexpr DocumentFilter kDocumentFilters[] = {
    {kImpressFilter, "impress8", "com.sun.star.presentation.PresentationDocument"},
    {kPowerPoint97Filter, "MS PowerPoint 97", "com.sun.star.presentation.PresentationDocument"},
    {kPowerPoint2007Filter, "Impress MS PowerPoint 2007 XML", "com.sun.star.presentation.PresentationDocument"},
};

// A title the office made up may hold any character; as a file name it must
// stay inside the folder the caller puts it in.
OUString ConfinedFileName(const OUString& title) {
  // These two names mean the folder itself and its parent, and hold no separator for the
  // replacements below to catch. Longer titles need no such case: "../x" becomes ".._x", an
  // ordinary file name.
  if (title == "." || title == "..") {
    return "_";
  }
  // Both kinds of slash go, and the zero character too, as it would end the name early once read
  // as a C string. "a/b\c" becomes "a_b_c".
  return title.replace('/', '_').replace('\\', '_').replace(0, '_');
}

// The caller owns the new wrapper. An element that is no draw page gives null.
IDrawPage* WrapPage(const Any& element, const Reference<css::lang::XMultiServiceFactory>& factory) {
  Reference<css::drawing::XDrawPage> page(element, UNO_QUERY);
  return page.is() ? new CDrawPage(page, factory) : nullptr;
}

// Reads the font of the text as a whole, then of each portion of each paragraph. The caller passes
// the same two containers for all shapes: the set rejects repeats, and the vector keeps the order
// in which names were first met.
void CollectFontNames(const Reference<css::uno::XInterface>& text, std::set<OUString>& seen,
                      std::vector<OUString>& names) {
  auto note = [&](const Reference<css::beans::XPropertySet>& properties) {
    OUString name;
    if ((GetPropertyValue(properties, "CharFontName") >>= name) && !name.isEmpty() && seen.insert(name).second) {
      names.push_back(name);
    }
  };
  note(Reference<css::beans::XPropertySet>(text, UNO_QUERY));
  Reference<css::container::XEnumerationAccess> paragraphs(text, UNO_QUERY);
  if (!paragraphs.is()) {
    return;
  }
  auto paragraph = paragraphs->createEnumeration();
  while (paragraph->hasMoreElements()) {
    Reference<css::container::XEnumerationAccess> portions(paragraph->nextElement(), UNO_QUERY);
    if (!portions.is()) {
      // An element that cannot list portions is passed over, and the paragraphs after it are still
      // read.
      continue;
    }
    auto portion = portions->createEnumeration();
    while (portion->hasMoreElements()) {
      note(Reference<css::beans::XPropertySet>(portion->nextElement(), UNO_QUERY));
    }
  }
}

}  // namespace

COfficeDocument::COfficeDocument(Reference<css::lang::XComponent> component, int embeddedWindow)
    : TReferenceHolder(std::move(component)), m_embeddedWindow(embeddedWindow) {
  // CloseComponent later uses this reference as the mark of the component being closed.
  m_identity.set(m_reference, UNO_QUERY);
  m_factory.set(m_reference, UNO_QUERY);
  CreateWrappers();
}

COfficeDocument::~COfficeDocument() = default;

// Each wrapper comes from the one before: model, controller, frame. The first missing link ends
// the chain and leaves the rest null, which is why other methods test m_controller and m_frame
// before use.
void COfficeDocument::CreateWrappers() {
  try {
    Reference<css::frame::XModel> model(m_reference, UNO_QUERY);
    if (!model.is()) {
      return;
    }
    m_model = std::make_unique<CModel>(model);
    auto controller = model->getCurrentController();
    if (!controller.is()) {
      return;
    }
    m_controller = std::make_unique<CController>(controller);
    // The controller gets a plain pointer, so the model wrapper must exist first and must not be
    // replaced while the controller uses it.
    m_controller->SetModel(m_model.get());
    auto frame = controller->getFrame();
    if (frame.is()) {
      m_frame = std::make_unique<CFrame>(frame);
    }
  } catch (const css::uno::Exception&) {
  }
}

void COfficeDocument::Save() {
  try {
    Reference<css::frame::XStorable> storable(m_reference, UNO_QUERY);
    if (!storable.is()) {
      return;
    }
    storable->store();
    // Reached only when store did not throw, so a failed save leaves the document marked as
    // modified.
    SetModified(false);
  } catch (const css::uno::Exception&) {
  }
}

void COfficeDocument::SaveAs(int filterKind, const wchar_t* path, bool asCopy) {
  try {
    Reference<css::lang::XServiceInfo> info(m_reference, UNO_QUERY);
    Reference<css::frame::XStorable> storable(m_reference, UNO_QUERY);
    if (!info.is() || !storable.is()) {
      return;
    }
    // A row must match both the kind asked for and the document's own service. With no such row
    // the loop ends and nothing is written.
    for (const auto& filter : kDocumentFilters) {
      if (filter.kind != filterKind || !info->supportsService(OUString::createFromAscii(filter.documentService))) {
        continue;
      }
      css::uno::Sequence<css::beans::PropertyValue> arguments(2);
      arguments.getArray()[0].Name = "FilterName";
      arguments.getArray()[0].Value <<= OUString::createFromAscii(filter.filterName);
      arguments.getArray()[1].Name = "Overwrite";
      arguments.getArray()[1].Value <<= true;
      OUString url = MakeFileURL(ToOUString(path)).Complete;
      // storeToURL writes the file and leaves the document at its old location; storeAsURL makes
      // the new file the document's location, which RefreshLocation then picks up.
      if (asCopy) {
        storable->storeToURL(url, arguments);
      } else {
        storable->storeAsURL(url, arguments);
      }
      SetModified(false);
      return;
    }
  } catch (const css::uno::Exception&) {
  }
}

bool COfficeDocument::IsModified() {
  try {
    Reference<css::util::XModifiable> modifiable(m_reference, UNO_QUERY);
    return modifiable.is() && modifiable->isModified();
  } catch (const css::uno::Exception&) {
    return false;
  }
}

void COfficeDocument::SetModified(bool modified) {
  try {
    Reference<css::util::XModifiable> modifiable(m_reference, UNO_QUERY);
    if (modifiable.is()) {
      modifiable->setModified(modified);
    }
  } catch (const css::uno::Exception&) {
  }
}

bool COfficeDocument::IsReadOnly() {
  try {
    Reference<css::frame::XStorable> storable(m_reference, UNO_QUERY);
    return storable.is() && storable->isReadonly();
  } catch (const css::uno::Exception&) {
    return false;
  }
}

// Run before each path or name is given out, because a save under another name changes the URL. If
// the office fails to answer, the last known location stays.
void COfficeDocument::RefreshLocation() {
  try {
    Reference<css::frame::XModel> model(m_reference, UNO_QUERY);
    if (model.is()) {
      m_location = MakeFileURL(model->getURL());
    }
  } catch (const css::uno::Exception&) {
  }
}

// The text lives in a buffer of this object, so the pointer is good until the next call. Once the
// reference is gone, the buffer is returned as the last call left it.
const wchar_t* COfficeDocument::GetFilePath() {
  if (!m_reference.is()) {
    return m_filePath.Get();
  }
  RefreshLocation();
  return m_filePath.Set(ToSystemPath(m_location.Complete));
}

const wchar_t* COfficeDocument::GetFileName() {
  if (!m_reference.is()) {
    return m_fileName.Get();
  }
  RefreshLocation();
  OUString path = ToSystemPath(m_location.Complete);
  if (!path.isEmpty()) {
    // For "/tmp/a.odp" the last slash is at 4, so the copy starts at 5 and gives "a.odp". Without
    // a slash the index is -1 and the whole path is copied.
    return m_fileName.Set(path.copy(path.lastIndexOf('/') + 1));
  }
  // A document without a file path, such as one not saved yet, is named by its title instead.
  try {
    Reference<css::frame::XTitle> title(m_reference, UNO_QUERY);
    return m_fileName.Set(title.is() ? ConfinedFileName(title->getTitle()) : OUString());
  } catch (const css::uno::Exception&) {
    return m_fileName.Get();
  }
}

const wchar_t* COfficeDocument::GetFolderPath() {
  if (!m_reference.is()) {
    return m_folderPath.Get();
  }
  RefreshLocation();
  OUString path = ToSystemPath(m_location.Complete);
  // Keeps the closing slash: "/tmp/a.odp" gives the first 5 characters, "/tmp/". An empty path
  // gives index -1, so length 0 and an empty text.
  return m_folderPath.Set(path.copy(0, path.lastIndexOf('/') + 1));
}

Reference<css::drawing::XDrawPages> COfficeDocument::DrawPages() {
  Reference<css::drawing::XDrawPagesSupplier> supplier(m_reference, UNO_QUERY);
  return supplier.is() ? supplier->getDrawPages() : Reference<css::drawing::XDrawPages>();
}

int COfficeDocument::GetSlideCount() {
  try {
    auto pages = DrawPages();
    return pages.is() ? pages->getCount() : 0;
  } catch (const css::uno::Exception&) {
    return 0;
  }
}

IDrawPage* COfficeDocument::InsertSlide(int index) {
  try {
    auto pages = DrawPages();
    if (!pages.is()) {
      return nullptr;
    }
    // An index of -1 asks for the end: with five slides it becomes 5. Other values go to the
    // office as they are.
    auto page = pages->insertNewByIndex(index == -1 ? pages->getCount() : index);
    return page.is() ? new CDrawPage(page, m_factory) : nullptr;
  } catch (const css::uno::Exception&) {
    return nullptr;
  }
}

IDrawPage* COfficeDocument::GetSlide(int index) {
  try {
    auto pages = DrawPages();
    // An index past the end gives null here; a negative one is left to getByIndex, whose exception
    // the catch below turns into null as well.
    if (!pages.is() || index >= pages->getCount()) {
      return nullptr;
    }
    return WrapPage(pages->getByIndex(index), m_factory);
  } catch (const css::uno::Exception&) {
    return nullptr;
  }
}

IDrawPage* COfficeDocument::DuplicateSlide(IDrawPage* slide) {
  try {
    Reference<css::drawing::XDrawPageDuplicator> duplicator(m_reference, UNO_QUERY);
    if (!duplicator.is()) {
      return nullptr;
    }
    Reference<css::drawing::XDrawPage> original;
    if (slide && slide->IsValid()) {
      // GetReference gives an untyped pointer to the UNO reference inside the wrapper, so the cast
      // must name exactly the interface that wrapper holds. The same holds for the controller,
      // frame and layout manager casts further down.
      original = *static_cast<Reference<css::drawing::XDrawPage>*>(slide->GetReference());
    }
    auto copy = duplicator->duplicate(original);
    return copy.is() ? new CDrawPage(copy, m_factory) : nullptr;
  } catch (const css::uno::Exception&) {
    return nullptr;
  }
}

IDrawPage* COfficeDocument::GetCurrentSlide() {
  try {
    if (!m_controller || !m_controller->IsValid()) {
      return nullptr;
    }
    // The current page belongs to the view, not to the document, so it is asked of the controller.
    // A controller that is no draw view gives null.
    Reference<css::drawing::XDrawView> view(*static_cast<Reference<css::frame::XController>*>(m_controller->GetReference()),
                                            UNO_QUERY);
    auto page = view.is() ? view->getCurrentPage() : Reference<css::drawing::XDrawPage>();
    return page.is() ? new CDrawPage(page, m_factory) : nullptr;
  } catch (const css::uno::Exception&) {
    return nullptr;
  }
}

IDrawPage* COfficeDocument::GetSlideByUniqueID(int uniqueId) {
  try {
    auto pages = DrawPages();
    if (!pages.is()) {
      return nullptr;
    }
    for (sal_Int32 i = 0; i < pages->getCount(); ++i) {
      Reference<css::drawing::XDrawPage> page(pages->getByIndex(i), UNO_QUERY);
      // Slides are compared by their identity and not by their place, so the id still finds a
      // slide after it was moved. The first match wins, and no match gives null.
      if (page.is() && CSlideIdentity::Find(page) == uniqueId) {
        return new CDrawPage(page, m_factory);
      }
    }
  } catch (const css::uno::Exception&) {
  }
  return nullptr;
}

void COfficeDocument::GoToSlide(int index) {
  auto pages = DrawPages();
  // Indexes count from 0: with three slides 0 to 2 are accepted, and others leave the current
  // slide as it is.
  if (!pages.is() || index < 0 || index >= pages->getCount()) {
    return;
  }
  Reference<css::drawing::XDrawPage> page(pages->getByIndex(index), UNO_QUERY);
  if (!m_controller || !m_controller->IsValid()) {
    return;
  }
  Reference<css::drawing::XDrawView> view(*static_cast<Reference<css::frame::XController>*>(m_controller->GetReference()),
                                          UNO_QUERY);
  try {
    if (view.is()) {
      view->setCurrentPage(page);
    }
  } catch (const css::uno::Exception&) {
  }
}

bool COfficeDocument::ExportSlideImages(const wchar_t* prefix) {
  auto pages = DrawPages();
  if (!pages.is()) {
    return false;
  }
  // Prefix, document key and slide index are joined without separators: prefix "/tmp/p_" and key
  // "k" give "/tmp/p_k0.bmp" for the first slide. A null prefix counts as empty.
  std::wstring start = (prefix ? prefix : L"") + m_key;
  for (sal_Int32 i = 0; i < pages->getCount(); ++i) {
    Reference<css::drawing::XDrawPage> page(pages->getByIndex(i), UNO_QUERY);
    CDrawPage slide(page, m_factory);
    slide.ExportThumbnail((start + std::to_wstring(i) + L".bmp").c_str());
  }
  // True says that the document has a page collection; it tells nothing about the single images.
  return true;
}

void COfficeDocument::AddCloseListener(IEventListener* callback) {
  // Kept because the broadcaster removes a listener by identity, so RemoveCloseListener must pass
  // this same object. A second call replaces it, and only the newer one can then be removed.
  m_closeListener = new CCloseListener(callback);
  try {
    Reference<css::util::XCloseBroadcaster> broadcaster(m_reference, UNO_QUERY);
    if (broadcaster.is()) {
      broadcaster->addCloseListener(m_closeListener);
    }
  } catch (const css::uno::Exception&) {
  }
}

void COfficeDocument::RemoveCloseListener() {
  try {
    Reference<css::util::XCloseBroadcaster> broadcaster(m_reference, UNO_QUERY);
    if (broadcaster.is() && m_closeListener.is()) {
      broadcaster->removeCloseListener(m_closeListener);
    }
  } catch (const css::uno::Exception&) {
  }
}

void COfficeDocument::SetBackgroundForAllSlides(const wchar_t* picturePath) {
  try {
    auto pages = DrawPages();
    if (!pages.is()) {
      return;
    }
    for (sal_Int32 i = 0; i < pages->getCount(); ++i) {
      Reference<css::drawing::XDrawPage> page(pages->getByIndex(i), UNO_QUERY);
      if (page.is()) {
        CDrawPage(page, m_factory).SetBackgroundImage(picturePath);
      }
    }
  } catch (const css::uno::Exception&) {
  }
}

const wchar_t* COfficeDocument::GetDocumentFonts() {
  std::set<OUString> seen;
  std::vector<OUString> names;
  try {
    auto pages = DrawPages();
    // The reference is tested in the loop condition, so a document without pages runs no round and
    // gives an empty list. The shape loop below does the same. After an exception the names found
    // so far are still returned.
    for (sal_Int32 i = 0; pages.is() && i < pages->getCount(); ++i) {
      Reference<css::container::XIndexAccess> shapes(pages->getByIndex(i), UNO_QUERY);
      for (sal_Int32 j = 0; shapes.is() && j < shapes->getCount(); ++j) {
        CollectFontNames(Reference<css::uno::XInterface>(shapes->getByIndex(j), UNO_QUERY), seen, names);
      }
    }
  } catch (const css::uno::Exception&) {
  }
  OUString joined;
  for (const auto& name : names) {
    // The separator goes before every name but the first: shapes using A, B and A again give
    // "A|B".
    joined += (joined.isEmpty() ? OUString() : OUString("|")) + name;
  }
  return m_fonts.Set(joined);
}

int COfficeDocument::GetWindowHandle() {
  // An embedding window given at construction takes precedence. Without one and without a frame
  // the value returned is 0.
  if (m_embeddedWindow != 0 || !m_frame) {
    return m_embeddedWindow;
  }
  return ContainerWindowHandle(*static_cast<Reference<css::frame::XFrame>*>(m_frame->GetReference()));
}

IUILayout* COfficeDocument::CreateUILayout() {
  try {
    if (!m_frame || !m_frame->IsValid()) {
      return nullptr;
    }
    IUILayout* layout = m_frame->GetUILayout();
    if (!layout) {
      return nullptr;
    }
    // A second wrapper around the same layout manager, owned by the caller; the one from
    // GetUILayout stays with the frame.
    return new CUILayout(*static_cast<Reference<css::frame::XLayoutManager>*>(layout->GetReference()));
  } catch (const css::uno::Exception&) {
    return nullptr;
  }
}

namespace {

// The component CloseComponent is closing; one at a time, under the library lock.
std::mutex g_closingLock;
// Read and written only while g_closingLock is held; empty while no close is running.
Reference<css::uno::XInterface> g_closing;

// Sets the mark for its own lifetime, so every way out of CloseComponent clears it. The mutex is
// held only for each assignment and not for the whole close, so other threads can ask
// IsBeingClosedByLibrary while the close runs.
class CClosingMark {
 public:
  explicit CClosingMark(const Reference<css::uno::XInterface>& component) {
    std::lock_guard<std::mutex> hold(g_closingLock);
    g_closing = component;
  }
  ~CClosingMark() {
    std::lock_guard<std::mutex> hold(g_closingLock);
    g_closing.clear();
  }
  // A copy would clear the mark at its own end, while the close still runs.
  CClosingMark(const CClosingMark&) = delete;
  CClosingMark& operator=(const CClosingMark&) = delete;
};

}  // namespace

bool COfficeDocument::IsBeingClosedByLibrary(const Reference<css::uno::XInterface>& component) {
  Reference<css::uno::XInterface> closing;
  {
    // Only the copy is made under the mutex. Comparing UNO references queries both objects, which
    // may mean a call into the office, and that must not happen with the mutex held.
    std::lock_guard<std::mutex> hold(g_closingLock);
    closing = g_closing;
  }
  // With no close running both references could be empty and would compare equal, hence the test
  // of component.
  return component.is() && closing == component;
}

// Events handled in one round may queue more (a view's layout, its previews).
constexpr int kSettlingRounds = 3;

// A close made from the connection's thread has crashed the office while its
// main thread still handled events of the document's views (a slide with a
// video, mostly): the close runs on the office's main thread instead.
void COfficeDocument::CloseComponent() {
  if (!m_reference.is()) {
    return;
  }
  // Taken before the mark is set, since there is room for one component only. Locals end in
  // reverse order, so the mark is cleared before the lock lets the next close in.
  CLibraryLock hold;
  Reference<css::util::XCloseable> closeable;
  try {
    closeable.set(m_reference, UNO_QUERY);
  } catch (const css::uno::Exception&) {
    return;  // the office went, and the document with it
  }
  if (!closeable.is()) {
    return;
  }
  // The reference is captured by value, so the job keeps the component reachable by itself and
  // depends on no local of this function.
  auto close = [closeable] {
    try {
      // False keeps the duty to close with the caller: if a listener objects, the office throws,
      // the catch swallows it and the document stays open.
      closeable->close(false);
    } catch (const css::uno::Exception&) {
    }
  };
  // Set before the settling rounds, so listeners that ask during those rounds already see the
  // close as the library's own.
  CClosingMark closing(m_identity);
  // Events the document's views queued before the close are handled first: a close
  // handled in the same round as them disposes views whose queued events the office
  // then removes, which has crashed it.
  for (int round = 0; round < kSettlingRounds; ++round) RunOnOfficeThread([] {});
  if (!RunOnOfficeThread(close)) {
    // The office's thread did not take it in time: closed from here all the same.
    close();
  }
}

}  // namespace UNO

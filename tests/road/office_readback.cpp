/*
 * Reads the state of a running office from the test's own process, over a second connection to the
 * pipe that the office was started with. Attach finds that pipe and connects the library; until it
 * has succeeded, the readers answer with 0, false or an empty value. They look up the current
 * document or its controller anew at each call, so they follow the office when it switches
 * documents. Callers count slides from 1, while the library's slide indexes start at 0. Most reads
 * go through the library's wrappers, and a few take the UNO reference under the wrapper for what
 * they need.
 */
#include "tests/road/office_readback.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <com/sun/star/accessibility/XAccessibleComponent.hpp>
#include <com/sun/star/drawing/XDrawPages.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/presentation/XSlideShowController.hpp>
#include <com/sun/star/presentation/XSlideShowListener.hpp>
#include <cppuhelper/implbase1.hxx>

#include "ppt/office/released_wrapper.h"
#include "tests/unowrap/own_office.h"
#include "unowrap/controller.h"
#include "unowrap/draw_page.h"
#include "unowrap/impl/edit_view_place.h"
#include "unowrap/impl/frame.h"
#include "unowrap/shape.h"
#include "unowrap/uno_application.h"
#include "unowrap/uno_documents.h"

namespace orva::test::road {
namespace {

constexpr const char* kPipeOption = "--accept=pipe,name=";

// The pipe's name as the office's own command line gives it; empty when the office was started
// without the option, which tells Attach to pass it over.
std::string PipeOf(pid_t office) {
  const std::string line = ProcessRecordOf(office, "cmdline");
  const size_t at = line.find(kPipeOption);
  if (at == std::string::npos) return {};
  const size_t start = at + std::string(kPipeOption).size();
  // The name runs up to the next semicolon: "--accept=pipe,name=abc;urp;" gives "abc". With no
  // semicolon the count becomes huge and substr stops at the end of the line.
  return line.substr(start, line.find(';', start) - start);
}

// Null while the library has no document list or no current document. Callers test m_attached
// first, so the library is not asked before it is initialised.
UNO::IUNOUIDocument* CurrentDocument() {
  UNO::IUNODocuments* documents = GetUNOApplication()->GetDocuments();
  return documents ? documents->GetCurrentDocument() : nullptr;
}

UNO::IController* Controller() {
  UNO::IUNOUIDocument* document = CurrentDocument();
  return document ? document->GetController() : nullptr;
}

namespace css = com::sun::star;

// Counts the show's finished slide entrances; called on the office's bridge threads.
class CEntranceCounter final : public cppu::WeakImplHelper1<css::presentation::XSlideShowListener> {
 public:
  // The counter is shared with the readback, because the office may hold this listener longer than
  // the readback keeps its own pointer; a late call then still finds a live counter.
  explicit CEntranceCounter(std::shared_ptr<std::atomic<int>> entered) : m_entered(std::move(entered)) {}
  // Runs on a bridge thread while the test thread reads the number, hence the atomic.
  void SAL_CALL slideAnimationsEnded() override { ++*m_entered; }
  void SAL_CALL slideTransitionStarted() override {}
  void SAL_CALL slideTransitionEnded() override {}
  void SAL_CALL slideEnded(sal_Bool) override {}
  void SAL_CALL paused() override {}
  void SAL_CALL resumed() override {}
  void SAL_CALL hyperLinkClicked(const rtl::OUString&) override {}
  void SAL_CALL beginEvent(const css::uno::Reference<css::animations::XAnimationNode>&) override {}
  void SAL_CALL endEvent(const css::uno::Reference<css::animations::XAnimationNode>&) override {}
  void SAL_CALL repeat(const css::uno::Reference<css::animations::XAnimationNode>&, sal_Int32) override {}
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

 private:
  std::shared_ptr<std::atomic<int>> m_entered;
};

using css::uno::Reference;
}  // namespace

// Tries the program's offices in turn and stays with the first that lets the library in. Once
// attached it returns at once, without looking whether that office still runs; AttachAnew is for a
// new one.
bool COfficeReadback::Attach(pid_t program) {
  if (m_attached) return true;
  for (pid_t office : OfficePidsOf(program)) {
    const std::string pipe = PipeOf(office);
    if (pipe.empty()) continue;
    // Set before Initialize and overwriting the former value, so that a second office is not tried
    // with the first one's pipe name.
    setenv("ORVASHOW_OFFICE_PIPE", pipe.c_str(), 1);
    m_attached = GetUNOApplication()->Initialize(true, nullptr);
    if (m_attached) return true;
  }
  return false;
}

// Forgets the old office's show and counter along with the connection. Without clearing
// m_attached, Attach would return true straight away and look for nothing.
bool COfficeReadback::AttachAnew(pid_t program) {
  m_listenedShow.reset();
  m_entered.reset();
  m_attached = false;
  return Attach(program);
}

// The slide the show is on, counted from 1: index 0 gives 1, which leaves 0 free to mean that no
// show runs.
int COfficeReadback::ShowSlide() {
  UNO::IController* controller = m_attached ? Controller() : nullptr;
  UNO::ISlideShowController* show = controller ? controller->GetSlideShowController() : nullptr;
  if (show == nullptr) return 0;
  const int slide = show->GetCurrentSlideIndex() + 1;
  show->Release();
  return slide;
}

// Counts the entrances finished since the first call that met this show, as that call is what adds
// the listener. A caller who wants the first slide counted has to ask before its animations end.
int COfficeReadback::ShowSlidesEntered() {
  UNO::IController* controller = m_attached ? Controller() : nullptr;
  CReleased<UNO::ISlideShowController> show(controller ? controller->GetSlideShowController() : nullptr);
  if (!show.Valid()) return 0;
  auto& reference = *static_cast<css::uno::Reference<css::presentation::XSlideShowController>*>(show->GetReference());
  using Identity = css::uno::Reference<css::uno::XInterface>;
  // UNO promises the same XInterface pointer for the same object, whichever interface it was
  // reached by, so this pointer can tell one show from another.
  auto identity = std::make_shared<Identity>(reference, css::uno::UNO_QUERY);
  // Adding a listener at each call would count an entrance several times, so one is added per
  // show. The identity kept in m_listenedShow also holds the old show's reference, so a new show
  // cannot turn up at the same address.
  if (!m_listenedShow || static_cast<Identity*>(m_listenedShow.get())->get() != identity->get()) {
    // A new show gets a new counter instead of a reset one: a late call from the old show's
    // listener goes to the old counter.
    m_entered = std::make_shared<std::atomic<int>>(0);
    reference->addSlideShowListener(new CEntranceCounter(m_entered));
    m_listenedShow = identity;
  }
  return *m_entered;
}

int COfficeReadback::SlideCount() {
  UNO::IUNOUIDocument* document = m_attached ? CurrentDocument() : nullptr;
  return document ? document->GetSlideCount() : 0;
}

// 0 when there is no document or it gives no current slide.
int COfficeReadback::EditedSlide() {
  UNO::IUNOUIDocument* document = m_attached ? CurrentDocument() : nullptr;
  if (document == nullptr) return 0;
  CReleased<UNO::IDrawPage> page(document->GetCurrentSlide());
  return page.Valid() ? page->GetNumber() : 0;
}

// False also stands for no document, so it does not by itself prove an unchanged one.
bool COfficeReadback::Modified() {
  UNO::IUNOUIDocument* document = m_attached ? CurrentDocument() : nullptr;
  return document != nullptr && document->IsModified();
}

// Looks at the page's own shapes and does not go down into groups.
int COfficeReadback::PictureCount(int slide) {
  UNO::IUNOUIDocument* document = m_attached ? CurrentDocument() : nullptr;
  if (document == nullptr) return 0;
  CReleased<UNO::IDrawPage> page(document->GetSlide(slide - 1));
  if (!page.Valid()) return 0;
  int pictures = 0;
  for (int index = 0; index < page->GetShapeCount(); ++index) {
    CReleased<UNO::IShape> shape(page->GetShape(index));
    if (shape.Valid() && shape->GetShapeKind() == UNO::kGraphicObjectShape) ++pictures;
  }
  return pictures;
}

// The view's first accessible child is the slide itself, cut to the part in view.
std::optional<SDrawnBox> COfficeReadback::DrawnSlide() {
  UNO::IUNOUIDocument* document = m_attached ? CurrentDocument() : nullptr;
  if (document == nullptr) return std::nullopt;
  try {
    // GetReference hands out an untyped pointer to the wrapper's UNO reference; the cast has to
    // name the type it really holds.
    auto& component = *static_cast<Reference<css::lang::XComponent>*>(document->GetReference());
    Reference<css::frame::XModel> model(component, css::uno::UNO_QUERY_THROW);
    Reference<css::frame::XFrame> frame = model->getCurrentController()->getFrame();
    auto container = frame->getContainerWindow();
    auto view = UNO::EditViewAccessibleOf(container);
    if (!view.is() || view->getAccessibleChildCount() < 1) return std::nullopt;
    // UNO_QUERY_THROW turns a missing interface into an exception, which the catch below answers
    // with nullopt.
    Reference<css::accessibility::XAccessibleComponent> slide(UNO::AccessibleContextOf(view->getAccessibleChild(0)),
                                                              css::uno::UNO_QUERY_THROW);
    Reference<css::accessibility::XAccessibleComponent> windowPlace(UNO::AccessibleContextOf(container),
                                                                    css::uno::UNO_QUERY_THROW);
    const css::awt::Point at = slide->getLocationOnScreen();
    const css::awt::Point windowAt = windowPlace->getLocationOnScreen();
    const css::awt::Size size = slide->getSize();
    // Both places are on the screen, so their difference is the slide's place within the container
    // window: a slide at 500,300 in a window at 100,50 gives 400,250.
    return SDrawnBox{static_cast<unsigned long>(UNO::ContainerWindowHandle(frame)), at.X - windowAt.X, at.Y - windowAt.Y, size.Width, size.Height};
  } catch (const css::uno::Exception&) {
    return std::nullopt;
  }
}

std::optional<SPictureOnSlide> COfficeReadback::TopmostPicture(int slide) {
  UNO::IUNOUIDocument* document = m_attached ? CurrentDocument() : nullptr;
  if (document == nullptr) return std::nullopt;
  CReleased<UNO::IDrawPage> page(document->GetSlide(slide - 1));
  if (!page.Valid()) return std::nullopt;
  // Later shapes are drawn over earlier ones, so the search runs from the end and the first
  // picture it meets is the topmost.
  for (int index = page->GetShapeCount() - 1; index >= 0; --index) {
    CReleased<UNO::IShape> shape(page->GetShape(index));
    if (!shape.Valid() || shape->GetShapeKind() != UNO::kGraphicObjectShape) continue;
    const UNO::Pair at = shape->GetPosition();
    const UNO::Pair size = shape->GetSize();
    const UNO::Pair slideSize = page->GetSize();
    return SPictureOnSlide{at.First, at.Second, size.First, size.Second, slideSize.First, slideSize.Second};
  }
  return std::nullopt;
}

std::vector<std::wstring> COfficeReadback::PictureDescriptions(int slide) {
  std::vector<std::wstring> descriptions;
  UNO::IUNOUIDocument* document = m_attached ? CurrentDocument() : nullptr;
  if (document == nullptr) return descriptions;
  CReleased<UNO::IDrawPage> page(document->GetSlide(slide - 1));
  if (!page.Valid()) return descriptions;
  for (int index = 0; index < page->GetShapeCount(); ++index) {
    CReleased<UNO::IShape> shape(page->GetShape(index));
    if (!shape.Valid() || shape->GetShapeKind() != UNO::kGraphicObjectShape) continue;
    const wchar_t* description = shape->GetDescription();
    // A picture without a description still gets an entry, so the list keeps one per picture in
    // drawing order; a null pointer must not reach the wstring constructor.
    descriptions.emplace_back(description != nullptr ? description : L"");
  }
  return descriptions;
}

// False when there is no document, the number is outside 1 to the slide count, or the office
// throws.
bool COfficeReadback::RemoveSlide(int slide) {
  UNO::IUNOUIDocument* document = m_attached ? CurrentDocument() : nullptr;
  if (document == nullptr || slide < 1) return false;
  try {
    auto& component = *static_cast<Reference<css::lang::XComponent>*>(document->GetReference());
    Reference<css::drawing::XDrawPagesSupplier> supplier(component, css::uno::UNO_QUERY_THROW);
    Reference<css::drawing::XDrawPages> pages = supplier->getDrawPages();
    if (slide > pages->getCount()) return false;
    // The page is held by reference before the view moves, so the removal does not depend on which
    // slide is shown by then.
    Reference<css::drawing::XDrawPage> page(pages->getByIndex(slide - 1), css::uno::UNO_QUERY_THROW);
    // The view goes to the slide before first: taking out the slide it shows would move it to the next one.
    if (slide > 1) document->GoToSlide(slide - 2);
    pages->remove(page);
    return true;
  } catch (const css::uno::Exception&) {
    return false;
  }
}

// The text of the first shape in drawing order that has one, whether or not it is a title
// placeholder.
std::wstring COfficeReadback::SlideTitle(int slide) {
  UNO::IUNOUIDocument* document = m_attached ? CurrentDocument() : nullptr;
  if (document == nullptr) return {};
  CReleased<UNO::IDrawPage> page(document->GetSlide(slide - 1));
  if (!page.Valid()) return {};
  for (int index = 0; index < page->GetShapeCount(); ++index) {
    CReleased<UNO::IShape> shape(page->GetShape(index));
    // Gives null for a missing shape as well as for one without text, so no separate Valid check
    // is needed.
    auto* text = dynamic_cast<UNO::IText*>(shape.get());
    if (text != nullptr && text->GetText() != nullptr) return text->GetText();
  }
  return {};
}

// The library gives each office document it meets a wrapper of its own, with a fresh key.
std::wstring COfficeReadback::DocumentIdentity() {
  UNO::IUNOUIDocument* document = m_attached ? CurrentDocument() : nullptr;
  const wchar_t* key = document ? document->GetKey() : nullptr;
  return key ? key : L"";
}

}  // namespace orva::test::road

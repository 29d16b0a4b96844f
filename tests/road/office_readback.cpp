#include "tests/road/office_readback.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <com/sun/star/presentation/XSlideShowController.hpp>
#include <com/sun/star/presentation/XSlideShowListener.hpp>
#include <cppuhelper/implbase1.hxx>

#include "ppt/office/released_wrapper.h"
#include "tests/unowrap/own_office.h"
#include "unowrap/controller.h"
#include "unowrap/draw_page.h"
#include "unowrap/shape.h"
#include "unowrap/uno_application.h"
#include "unowrap/uno_documents.h"

namespace orva::test::road {
namespace {

constexpr const char* kPipeOption = "--accept=pipe,name=";

std::string PipeOf(pid_t office) {
  const std::string line = ProcessRecordOf(office, "cmdline");
  const size_t at = line.find(kPipeOption);
  if (at == std::string::npos) return {};
  const size_t start = at + std::string(kPipeOption).size();
  return line.substr(start, line.find(';', start) - start);
}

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
  explicit CEntranceCounter(std::shared_ptr<std::atomic<int>> entered) : m_entered(std::move(entered)) {}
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

}  // namespace

bool COfficeReadback::Attach(pid_t program) {
  if (m_attached) return true;
  for (pid_t office : OfficePidsOf(program)) {
    const std::string pipe = PipeOf(office);
    if (pipe.empty()) continue;
    setenv("ORVASHOW_OFFICE_PIPE", pipe.c_str(), 1);
    m_attached = GetUNOApplication()->Initialize(true, nullptr);
    if (m_attached) return true;
  }
  return false;
}

bool COfficeReadback::AttachAnew(pid_t program) {
  m_listenedShow.reset();
  m_entered.reset();
  m_attached = false;
  return Attach(program);
}

int COfficeReadback::ShowSlide() {
  UNO::IController* controller = m_attached ? Controller() : nullptr;
  UNO::ISlideShowController* show = controller ? controller->GetSlideShowController() : nullptr;
  if (show == nullptr) return 0;
  const int slide = show->GetCurrentSlideIndex() + 1;
  show->Release();
  return slide;
}

int COfficeReadback::ShowSlidesEntered() {
  UNO::IController* controller = m_attached ? Controller() : nullptr;
  CReleased<UNO::ISlideShowController> show(controller ? controller->GetSlideShowController() : nullptr);
  if (!show.Valid()) return 0;
  auto& reference = *static_cast<css::uno::Reference<css::presentation::XSlideShowController>*>(show->GetReference());
  using Identity = css::uno::Reference<css::uno::XInterface>;
  auto identity = std::make_shared<Identity>(reference, css::uno::UNO_QUERY);
  if (!m_listenedShow || static_cast<Identity*>(m_listenedShow.get())->get() != identity->get()) {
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

int COfficeReadback::EditedSlide() {
  UNO::IUNOUIDocument* document = m_attached ? CurrentDocument() : nullptr;
  if (document == nullptr) return 0;
  CReleased<UNO::IDrawPage> page(document->GetCurrentSlide());
  return page.Valid() ? page->GetNumber() : 0;
}

bool COfficeReadback::Modified() {
  UNO::IUNOUIDocument* document = m_attached ? CurrentDocument() : nullptr;
  return document != nullptr && document->IsModified();
}

std::wstring COfficeReadback::SlideTitle(int slide) {
  UNO::IUNOUIDocument* document = m_attached ? CurrentDocument() : nullptr;
  if (document == nullptr) return {};
  CReleased<UNO::IDrawPage> page(document->GetSlide(slide - 1));
  if (!page.Valid()) return {};
  for (int index = 0; index < page->GetShapeCount(); ++index) {
    CReleased<UNO::IShape> shape(page->GetShape(index));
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

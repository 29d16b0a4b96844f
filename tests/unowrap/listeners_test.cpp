// The listeners' rules, fed hand-built office events in process: the stock
// office raises neither the registration event nor show events of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include <com/sun/star/document/DocumentEvent.hpp>

#include "unowrap/document_listeners.h"
#include "unowrap/one_shot_thread.h"
#include "unowrap/slide_show_progress.h"

namespace {

namespace css = com::sun::star;

struct Recorder : UNO::IEventListener, UNO::IGlobalDocumentEventListener {
  void StartPresentation(int supplement) override { starts.push_back(supplement); }
  void EndPresentation() override { ends++; }
  void SlideSelectionChanged(int) override {}
  void CloseDocument(const wchar_t*) override {}
  void OfficeTerminated() override {}
  void RegisterPropertyChange() override { registrations++; }
  std::vector<int> starts;
  int ends = 0;
  std::atomic<int> registrations{0};
};

css::document::DocumentEvent Event(const char* name, const css::uno::Any& supplement = {}) {
  css::document::DocumentEvent event;
  event.EventName = rtl::OUString::createFromAscii(name);
  event.Supplement = supplement;
  return event;
}

TEST(DocumentEventListener, ShowStartTakesAnIntegerSupplementAndResetsTheShowSteps) {
  Recorder recorder;
  css::uno::Reference<css::document::XDocumentEventListener> listener(new UNO::CDocumentEventListener(&recorder));
  UNO::CSlideShowProgress::Advance(UNO::SlideShowEvent::TransitionStarted, 2, 3);
  listener->documentEventOccured(Event("OnStartPresentation", css::uno::Any(sal_Int16(7))));
  EXPECT_EQ(UNO::CSlideShowProgress::LastSlideNumber(), 0);
  listener->documentEventOccured(Event("OnStartPresentation", css::uno::Any(rtl::OUString("7"))));
  listener->documentEventOccured(Event("OnStartPresentation"));
  EXPECT_EQ(recorder.starts, (std::vector<int>{7, 0, 0}));

  listener->documentEventOccured(Event("OnEndPresentation"));
  EXPECT_EQ(recorder.ends, 1) << "also without an active document";
  listener->documentEventOccured(Event("onendpresentation"));
  EXPECT_EQ(recorder.ends, 1);

  css::uno::Reference<css::document::XDocumentEventListener> silent(new UNO::CDocumentEventListener(nullptr));
  silent->documentEventOccured(Event("OnEndPresentation"));
}

TEST(GlobalDocumentEventListener, RegistrationEventsReachTheProgramOnAThreadOfTheirOwn) {
  Recorder recorder;
  css::uno::Reference<css::document::XDocumentEventListener> listener(
      new UNO::CGlobalDocumentEventListener(&recorder));
  listener->documentEventOccured(Event("registercurrentpage"));
  listener->documentEventOccured(Event("OnLoad"));
  listener->documentEventOccured(Event("RegisterCurrentPage"));
  listener->documentEventOccured(Event("OnViewCreated"));
  ASSERT_TRUE(UNO::COneShotThread::WaitIdle(std::chrono::seconds(5)));
  EXPECT_EQ(recorder.registrations, 2);
}

}  // namespace

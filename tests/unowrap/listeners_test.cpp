// The listeners' rules, fed hand-built office events in process: the stock
// office raises neither the registration event nor show events of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include <com/sun/star/document/DocumentEvent.hpp>
#include <com/sun/star/task/XInteractionAbort.hpp>
#include <com/sun/star/task/XInteractionApprove.hpp>
#include <com/sun/star/task/XInteractionDisapprove.hpp>
#include <com/sun/star/task/XInteractionRetry.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include "unowrap/document_listeners.h"
#include "unowrap/one_shot_thread.h"
#include "unowrap/prevent_duplicate_interaction.h"
#include "unowrap/slide_show_progress.h"

namespace {

namespace css = com::sun::star;

// The start and end counts are plain because the tests read them right after a direct call, while
// registrations is atomic because it is raised on another thread.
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

// The event's Source stays empty, so it belongs to no document. Without a supplement the Any is
// void.
css::document::DocumentEvent Event(const char* name, const css::uno::Any& supplement = {}) {
  css::document::DocumentEvent event;
  event.EventName = rtl::OUString::createFromAscii(name);
  event.Supplement = supplement;
  return event;
}

TEST(DocumentEventListener, ShowStartTakesAnIntegerSupplementAndResetsTheShowSteps) {
  Recorder recorder;
  css::uno::Reference<css::document::XDocumentEventListener> listener(new UNO::CDocumentEventListener(&recorder));
  // Moves the shared show state on first; otherwise the zero checked below could simply be the
  // state no show had touched yet.
  UNO::CSlideShowProgress::Advance(UNO::SlideShowEvent::TransitionStarted, 2, 3);
  listener->documentEventOccured(Event("OnStartPresentation", css::uno::Any(sal_Int16(7))));
  EXPECT_EQ(UNO::CSlideShowProgress::LastSlideNumber(), 0);
  // A supplement that is text is not parsed: "7" reports 0, just like the missing supplement after
  // it, while the 16-bit 7 above arrives as the int 7.
  listener->documentEventOccured(Event("OnStartPresentation", css::uno::Any(rtl::OUString("7"))));
  listener->documentEventOccured(Event("OnStartPresentation"));
  EXPECT_EQ(recorder.starts, (std::vector<int>{7, 0, 0}));

  listener->documentEventOccured(Event("OnEndPresentation"));
  EXPECT_EQ(recorder.ends, 1) << "also without an active document";
  // The name differs only in case and must not count, so the total stays at 1.
  listener->documentEventOccured(Event("onendpresentation"));
  EXPECT_EQ(recorder.ends, 1);

  // With no program listener the event must simply be dropped; getting past the call is the whole
  // check.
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
  // The reports come in on other threads, so the count is final only once these are idle, and the
  // recorder on this stack must outlive them.
  ASSERT_TRUE(UNO::COneShotThread::WaitIdle(std::chrono::seconds(5)));
  EXPECT_EQ(recorder.registrations, 2);
}

// A question of the office: its possible answers, each noting when chosen.
template <class Kind>
struct Answer : cppu::WeakImplHelper1<Kind> {
  // Both arguments are kept without a copy: the name must be a lasting string such as a literal,
  // and the chosen string must outlive the answer.
  Answer(const char* name, std::string& chosen) : name(name), chosen(chosen) {}
  // Appends instead of assigning, so a second selection or a second chosen answer shows up in the
  // string.
  void SAL_CALL select() override { chosen += name; }
  const char* name;
  std::string& chosen;
};

// The request itself is a void Any, which leaves the handler only the offered answers to decide
// by.
struct Question : cppu::WeakImplHelper1<css::task::XInteractionRequest> {
  css::uno::Any SAL_CALL getRequest() override { return {}; }
  css::uno::Sequence<css::uno::Reference<css::task::XInteractionContinuation>> SAL_CALL getContinuations() override {
    return answers;
  }
  css::uno::Sequence<css::uno::Reference<css::task::XInteractionContinuation>> answers;
};

TEST(InteractionHandler, AnswersEveryQuestionOfALoadTheCautiousWayWithoutShowingIt) {
  struct Case {
    const char* offered;  // a: abort, d: disapprove, p: approve, r: retry
    const char* chosen;
  };
  // Abort wins over disapprove, and that over approve; retry is never chosen. In "pda" the abort
  // comes last and still wins, so the order of offering does not matter.
  const Case cases[] = {
      {"pda", "a"},  // "repair the damaged file?" with a cancel
      {"pd", "d"},   // "repair?" without one: no repair
      {"p", "p"},    // a message to acknowledge
      {"ra", "a"},   // "retry?": not again
      {"r", ""},     // nothing safe to say
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered);
    std::string chosen;
    // Counted by reference because the handler takes it as an interface; the concrete type keeps
    // the answers field within reach.
    rtl::Reference<Question> question(new Question);
    for (const char* kind = c.offered; *kind; ++kind) {
      css::uno::Reference<css::task::XInteractionContinuation> answer;
      switch (*kind) {
        case 'a': answer = new Answer<css::task::XInteractionAbort>("a", chosen); break;
        case 'd': answer = new Answer<css::task::XInteractionDisapprove>("d", chosen); break;
        case 'p': answer = new Answer<css::task::XInteractionApprove>("p", chosen); break;
        case 'r': answer = new Answer<css::task::XInteractionRetry>("r", chosen); break;
      }
      // Grows the sequence by one empty reference, which the next line fills: "pda" ends with
      // three answers, and "" leaves none.
      question->answers.realloc(question->answers.getLength() + 1);
      question->answers.getArray()[question->answers.getLength() - 1] = answer;
    }
    css::uno::Reference<css::task::XInteractionHandler2> handler(new UNO::CPreventDuplicateInteraction);
    handler->handle(question.get());
    EXPECT_EQ(chosen, c.chosen);
    // True is expected even for "r" and "", where no answer is selected.
    EXPECT_TRUE(handler->handleInteractionRequest(question.get()));
    // The string is not cleared between the two calls, so "pda" gives "a" and then "aa", while "r"
    // stays empty.
    EXPECT_EQ(chosen, std::string(c.chosen) + c.chosen) << "both ways of asking get the same answer";
  }
}

}  // namespace

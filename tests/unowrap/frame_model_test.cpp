// Frame, layout, command interception, model properties, undo and formatting
// commands of a real document.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include <com/sun/star/awt/XToolkitExperimental.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XLayoutManager.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include "office_test.h"
#include "unowrap/impl/ui_layout.h"
#include "unowrap/uno_context.h"

namespace orva::test {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// Stores a short word for each call in the order they come, so a test can check which method ran,
// that it ran once, or that none did.
struct RecordingInterceptor : UNO::IDispatcherInterceptor {
  void DispatcherNewDoc() override { calls.push_back("new"); }
  void DispatcherOpen() override { calls.push_back("open"); }
  void DispatcherSave() override { calls.push_back("save"); }
  void DispatcherSaveAs() override { calls.push_back("saveas"); }
  void DispatcherSaveACopy() override { calls.push_back("saveacopy"); }
  void DispatcherSaveAll() override { calls.push_back("saveall"); }
  std::vector<std::string> calls;
};

class FrameModelTest : public OfficeTest {
 protected:
  // Stops early if the base fixture failed, and also insists on a frame, because the tests reach
  // interception and layout through it without checking again.
  void SetUp() override {
    OfficeTest::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    document = NewPresentation();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->GetFrame(), nullptr);
  }

  Reference<css::frame::XFrame> Frame() {
    // GetReference gives an untyped pointer to the wrapper's own Reference, so the cast must name
    // exactly the type stored there; nothing checks it. The copy returned here holds its own count
    // on the frame.
    return *static_cast<Reference<css::frame::XFrame>*>(document->GetFrame()->GetReference());
  }

  // Runs a command the way the office's menus do: through the frame's providers.
  // True when the office ran the command; false with a failure naming the
  // office's exception, or its death (the fixture then runs the test once more
  // on a fresh office).
  bool RunCommand(const char* url) {
    // The office's own exceptions do not derive from std::exception: name them
    // here, or a failure reads only "unknown exception".
    try {
      auto context = UNO::CUNOContext::Current()->GetContext();
      Reference<css::frame::XDispatchHelper> helper(
          context->getServiceManager()->createInstanceWithContext("com.sun.star.frame.DispatchHelper", context),
          UNO_QUERY_THROW);
      // The frame itself is the provider, so a registered interceptor is asked before the office's
      // own handling, as with a menu command.
      helper->executeDispatch(Reference<css::frame::XDispatchProvider>(Frame(), UNO_QUERY_THROW),
                              rtl::OUString::createFromAscii(url), "", 0, {});
      // Inside the try on purpose: an office that dies while finishing the queued work is then
      // reported in the same way as one that dies in the command.
      Settle();
      return true;
    } catch (const css::uno::Exception& error) {
      // Asks the office for a sign of life to tell a command it refused from an office that is
      // gone; the two need different messages.
      if (!OfficeAnswers()) {
        // The UTF-8 text is a temporary that ends with this statement, so it is copied into a
        // string before it is reported.
        const std::string why =
            "the shared office died during " + std::string(url) + ": " + error.Message.toUtf8().getStr();
        ADD_FAILURE() << why;
        return false;
      }
      ADD_FAILURE() << url << ": " << error.Message.toUtf8().getStr();
      return false;
    }
  }
  // A command leaves work queued on the office's own thread; undo steps taken
  // while that work is still pending have crashed a busy office.
  static void Settle() {
    auto context = UNO::CUNOContext::Current()->GetContext();
    // Queried without throwing: an office whose toolkit lacks this interface is simply not waited
    // for.
    Reference<css::awt::XToolkitExperimental> toolkit(
        context->getServiceManager()->createInstanceWithContext("com.sun.star.awt.Toolkit", context),
        css::uno::UNO_QUERY);
    if (toolkit.is()) {
      toolkit->processEventsToIdle();
    }
  }

  UNO::IUNOUIDocument* document = nullptr;
};

TEST_F(FrameModelTest, InterceptorHandsTheSaveFamilyToTheProgram) {
  RecordingInterceptor recorder;
  document->GetFrame()->RegisterDispatchInterceptor(&recorder);
  const struct {
    const char* url;
    const char* call;
  } cases[] = {
      {"private:factory/simpress?slot=6686", "new"}, {".uno:Open", "open"},         {".uno:Save", "save"},
      {".uno:SaveAs", "saveas"},                     {".uno:SaveACopy", "saveacopy"}, {".uno:SaveAll", "saveall"},
  };
  for (const auto& command : cases) {
    // Emptied before each command, so the count of 1 below covers this command alone and also
    // catches one that is handed over twice.
    recorder.calls.clear();
    // RunCommand has already recorded the failure, so the test just stops.
    if (!RunCommand(command.url)) {
      return;
    }
    ASSERT_EQ(recorder.calls.size(), 1u) << command.url;
    EXPECT_EQ(recorder.calls[0], command.call);
  }
  EXPECT_TRUE(document->GetFilePath()[0] == L'\0') << "the office saved nothing for the intercepted saves";
}

TEST_F(FrameModelTest, InterceptedCloseClosesTheFramesDocumentWithoutCallingTheProgram) {
  RecordingInterceptor recorder;
  document->GetFrame()->RegisterDispatchInterceptor(&recorder);
  // The command closes the document, so its key is copied first, and afterwards the test uses the
  // key alone to ask whether the document is gone.
  std::wstring key = document->GetKey();
  if (!RunCommand(".uno:CloseWin")) {
    return;
  }
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(Documents().FindDocument(key.c_str()), nullptr);
}

TEST_F(FrameModelTest, UnknownCommandsStillReachTheOffice) {
  RecordingInterceptor recorder;
  document->GetFrame()->RegisterDispatchInterceptor(&recorder);
  Released<UNO::IDrawPage> before(document->GetSlide(0));
  if (!RunCommand(".uno:InsertPage")) {
    return;
  }
  // The second slide proves that the office ran the command: a registered interceptor lets through
  // what it does not handle.
  EXPECT_EQ(document->GetSlideCount(), 2);
  EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(FrameModelTest, LayoutIsCachedAndElementsAreCreatedAndShown) {
  UNO::IUILayout* layout = document->GetFrame()->GetUILayout();
  ASSERT_NE(layout, nullptr);
  // The frame hands out one layout object again and again, while each CreateUILayout below makes a
  // new one.
  EXPECT_EQ(document->GetFrame()->GetUILayout(), layout);
  // The document's new layout wrappers are the caller's, with no release of their own: it deletes them.
  std::unique_ptr<UNO::CUILayout> own(static_cast<UNO::CUILayout*>(document->CreateUILayout()));
  std::unique_ptr<UNO::CUILayout> other(static_cast<UNO::CUILayout*>(document->CreateUILayout()));
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, other);
  auto manager = *static_cast<Reference<css::frame::XLayoutManager>*>(layout->GetReference());
  // All these wrappers stand for the same layout manager, which is why elements shown through own
  // can be looked up in manager.
  EXPECT_EQ(*static_cast<Reference<css::frame::XLayoutManager>*>(own->GetReference()), manager);

  // The two masks have no bit in common, so the call to show does not undo what was just hidden.
  own->HideElements(0x10000 | 0x4 | 0x8);
  own->ShowElements(0x404011);
  for (const char* url : {"private:resource/menubar/menubar", "private:resource/toolbar/standardbar",
                          "private:resource/toolbar/textobjectbar", "private:resource/toolbar/graphicobjectbar"}) {
    EXPECT_TRUE(manager->getElement(rtl::OUString::createFromAscii(url)).is()) << url;
  }
}

TEST_F(FrameModelTest, UserPropertiesAreAddedOnceAndReplaced) {
  UNO::IModel* model = document->GetModel();
  ASSERT_NE(model, nullptr);
  EXPECT_STREQ(model->GetUserProperty(L"Course"), L"");
  model->SetUserProperty(L"Course", L"第一课");
  // A second value under the same name must replace the first instead of failing because the
  // property already exists.
  model->SetUserProperty(L"Course", L"第二课");
  EXPECT_STREQ(model->GetUserProperty(L"Course"), L"第二课");
  EXPECT_STREQ(model->GetUserProperty(L"Never"), L"");
}

// The show's start and end both set its first page, the end from the office's
// show watcher while the program may be stopping the show itself: neither may
// leave the unchanged deck counted as changed.
TEST_F(FrameModelTest, ShowSettingsSetFromTwoThreadsAtOnceLeaveTheDeckUnchanged) {
  // Starts from an unmodified deck, so a flag found at the end can come only from the calls in
  // between.
  document->SetModified(false);
  UNO::IController* controller = document->GetController();
  ASSERT_NE(controller, nullptr);
  auto marks = [controller] {
    // Even rounds pass true and odd ones false, so the setting keeps changing and each thread ends
    // with false. Forty rounds on both threads give their calls many chances to overlap.
    for (int round = 0; round < 40; ++round) controller->SetFirstPage(round % 2 == 0);
  };
  std::thread other(marks);
  marks();
  // The flag is read after both threads are done; a call still running could change it after the
  // check.
  other.join();
  EXPECT_FALSE(document->IsModified());
}

TEST_F(FrameModelTest, UndoContextMakesOneStepOfSeveralChanges) {
  UNO::IUndoManager* undo = document->GetModel()->GetUndoManager();
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(document->GetModel()->GetUndoManager(), undo);
  // Drops whatever was recorded while the presentation was made, so the steps counted from here on
  // are the test's own.
  undo->Clear();
  EXPECT_FALSE(undo->IsUndoPossible());

  // Commands the office's menus send are what its undo records.
  undo->EnterUndoContext();
  // Both inserts fall inside the context and are recorded as one step: 1 slide becomes 3, one undo
  // goes back to 1, and one redo returns to 3.
  if (!RunCommand(".uno:InsertPage") || !RunCommand(".uno:InsertPage")) {
    return;
  }
  undo->LeaveUndoContext();
  ASSERT_EQ(document->GetSlideCount(), 3);
  ASSERT_TRUE(undo->IsUndoPossible());
  undo->Undo();
  EXPECT_EQ(document->GetSlideCount(), 1) << "both inserts were one step";
  EXPECT_TRUE(undo->IsRedoPossible());
  undo->Redo();
  EXPECT_EQ(document->GetSlideCount(), 3);
  undo->Undo();
  // After the last undo there is 1 slide and nothing left to undo; this empties the redo side as
  // well, so the part with the lock starts with no steps at all.
  undo->ClearRedo();
  EXPECT_FALSE(undo->IsRedoPossible());

  // The insert made under the lock brings the count from 1 to 2 without being recorded. The undo
  // after unlocking finds no step to take back, so 2 slides stay.
  undo->Lock();
  if (!RunCommand(".uno:InsertPage")) {
    return;
  }
  undo->Unlock();
  undo->Undo();
  EXPECT_EQ(document->GetSlideCount(), 2) << "a change made while locked is not undone";
}

// Acts as the receiver and as its own character sink. Null for the paragraph and edit sinks means
// that those states are not wanted. The reports can come on another thread than the test's, so
// what they store is either atomic or guarded by the mutex.
struct CharacterRecorder : UNO::IFormatStateReceiver, UNO::ICharacterStateSink {
  UNO::IParagraphStateSink* GetParagraphStateSink() override { return nullptr; }
  UNO::IEditStateSink* GetEditStateSink() override { return nullptr; }
  UNO::ICharacterStateSink* GetCharacterStateSink() override { return this; }
  void OnFontName(const wchar_t* name) override {
    std::lock_guard<std::mutex> hold(lock);
    fontName = name;
  }
  void OnFontHeight(float) override {}
  void OnBold(bool state) override {
    // Counts every report, including those that say false, so a test can tell that no report has
    // come yet from a report that the text is not bold.
    boldReports++;
    bold = state;
  }
  void OnItalic(bool) override {}
  void OnUnderline(bool) override {}
  void OnStrikeout(bool) override {}
  void OnShadowed(bool) override {}
  void OnColor(int32_t) override {}
  void OnBackColor(int32_t) override {}
  void OnSuperScript(bool) override {}
  void OnSubScript(bool) override {}
  void OnSpacing(int32_t, float) override {}

  std::mutex lock;
  std::wstring fontName;
  std::atomic<int> boldReports{0};
  std::atomic<bool> bold{false};
};

TEST_F(FrameModelTest, BoldCommandActsOnTheSelectedShapeAndItsStateIsReported) {
  Released<UNO::IDrawPage> page(document->GetSlide(0));
  auto shape = MakeShape(document, "com.sun.star.drawing.TextShape");
  Reference<css::drawing::XShapes>(PageOf(page.get()), UNO_QUERY_THROW)->add(shape);
  Reference<css::text::XText>(shape, UNO_QUERY_THROW)->setString("bold me");
  auto controller = *static_cast<Reference<css::frame::XController>*>(document->GetController()->GetReference());
  // The formatting commands act on the selection, so the shape has to be selected before the
  // listeners are registered and the style is applied.
  Reference<css::view::XSelectionSupplier>(controller, UNO_QUERY_THROW)->select(Any(shape));

  CharacterRecorder recorder;
  document->RegisterFormatStateListeners(&recorder);
  EXPECT_TRUE(Eventually([&] { return recorder.boldReports > 0; })) << "the office reports states at once";

  // Style 0 is bold: the weight must rise above the normal 100, both in the shape itself and,
  // later, in the reported state.
  document->ApplyFontStyle(0);
  float weight = 0;
  Reference<css::beans::XPropertySet>(shape, UNO_QUERY_THROW)->getPropertyValue("CharWeight") >>= weight;
  EXPECT_GT(weight, 100.0f);
  // The report may arrive after the command has returned, so the test waits for it instead of
  // reading the state once.
  EXPECT_TRUE(Eventually([&] { return recorder.bold.load(); }));

  document->ApplyFontStyle(9);  // no such style: nothing is sent
  // Read again from the shape: had style 9 been taken for bold, it would have switched the weight
  // back to 100.
  Reference<css::beans::XPropertySet>(shape, UNO_QUERY_THROW)->getPropertyValue("CharWeight") >>= weight;
  EXPECT_GT(weight, 100.0f);
  Documents().CloseAll();  // the receiver must outlive the frame that reports to it
}

}  // namespace
}  // namespace orva::test

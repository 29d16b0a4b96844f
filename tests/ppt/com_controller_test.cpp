// The application controller against the in-memory presentation host: each
// operation's main path and the failure value plus error text a host error gives.
#include "ppt/com/ppt_com_controller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/settings/json_config.h"
#include "ppt/com/slide_size_of_play.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/controller/show_geometry.h"
#include "tests/ppt/host_controller_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// A sink that accepts each event and does nothing with it, so a test can check the connection
// without events having side effects.
class CNullSink : public IDispatch {
 public:
  HRESULT Invoke(DISPID, WORD, std::vector<VARIANT>&, VARIANT*) override { return S_OK; }
};

// The tests share the controller, host and app members of the base fixture, where a controller is
// already attached before a test body runs.
class ComControllerTest : public HostControllerTest {
 protected:
  // Slides go in at positions 1 to slides, so the default gives one blank slide. An empty guid
  // leaves the GUID tag unset instead of storing an empty one, for tests that do not look
  // presentations up.
  _Presentation AddPresentation(const std::wstring& guid, int slides = 1) {
    _Presentation presentation = app.GetPresentations().Add();
    for (int i = 1; i <= slides; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
    if (!guid.empty()) presentation.GetTags().Add(L"GUID", guid);
    return presentation;
  }
};

TEST_F(ComControllerTest, AttachingReadsTheVersionAndWindowOnceAndConnectsTheSink) {
  EXPECT_FALSE(g_bPPTStartFailed.load());
  EXPECT_EQ(GetOfficeVersionType(), 4);
  const HWND first = g_hPPTWnd.load();
  EXPECT_NE(first, nullptr);
  CJsonConfig* store = CJsonConfig::GetInstance();
  // The default passed is the opposite of the expected value, so a key that was never written
  // would read as true and fail the check.
  EXPECT_FALSE(store->GetBool(L"Fix", L"Fixed", true)) << "a new host window clears the placement fix";
  // The flag is set by hand so that a second attach clearing it would be noticed.
  ASSERT_TRUE(store->SetBool(L"Fix", L"Fixed", true));
  CPPTComController second;
  EXPECT_EQ(g_hPPTWnd.load(), first);
  EXPECT_TRUE(store->GetBool(L"Fix", L"Fixed", false)) << "the same window keeps it";

  // SetEventSink is static and acts for the whole class, so the case without a sink has to be
  // checked before it is called.
  EXPECT_FALSE(controller->AdviseEventSink()) << "no sink to connect yet";
  CPPTComController::SetEventSink(std::make_shared<CNullSink>());
  CPPTComController withSink;
  EXPECT_TRUE(withSink.AdviseEventSink());
  // One sink stays connected even though the controller was constructed with the sink available
  // and then advised explicitly. A second connection would deliver each event twice.
  EXPECT_EQ(host->SinkCount(), 1u);

  // The last argument limits the fault to one strike, so later calls to the host work again.
  host->InjectFault(L"_Application.FindConnectionPoint", HOST_E_FAIL, L"no events here", 1);
  EXPECT_FALSE(withSink.AdviseEventSink());
  EXPECT_NE(withSink.GetLastErrorText().find(L":no events here"), std::wstring::npos);
}

TEST_F(ComControllerTest, WithoutAHostEveryOperationFailsAndTheStartIsMarkedFailed) {
  // The host has to go before the controller is constructed, because the failed start is recorded
  // while attaching.
  CPresentationHost::Uninstall();
  CPPTComController orphan;
  EXPECT_TRUE(g_bPPTStartFailed.load());
  std::wstring name;
  EXPECT_FALSE(orphan.New(name));
  EXPECT_EQ(orphan.GetSlideCount(), 0);
  // Without a host the count is 0, whereas an error from a running host gives -1, as the GUID
  // lookup test shows.
  EXPECT_EQ(orphan.CountOpenPresentations(), 0);
  EXPECT_FALSE(orphan.FindPresentationByGuid(false));
}

TEST_F(ComControllerTest, NewFallsBackToTheCommandAndFailsOnlyWhenBothWaysFail) {
  // Presentations.Add fails only once in the second case, which uses up the fault on the direct
  // attempt and leaves the command free to work. In the third case both faults stay, so neither
  // way can succeed.
  const struct {
    const char* name;
    std::vector<std::wstring> faults;
    int times;  // how often each fault strikes; -1 always
    bool created;
    int slides;  // of the new presentation: the direct way adds the title slide
  } cases[] = {
      {"direct", {}, -1, true, 1},
      {"by the new-presentation command", {L"Presentations.Add"}, 1, true, 0},
      {"neither", {L"Presentations.Add", L"CommandBars.FindControl"}, -1, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host->ClearFaults();
    for (const std::wstring& member : c.faults) host->InjectFault(member, HOST_E_FAIL, L"refused", c.times);
    std::wstring name;
    EXPECT_EQ(controller->New(name), c.created);
    EXPECT_EQ(!name.empty(), c.created);
    // The action marker has to be back to none after a failure as well as after a success.
    EXPECT_EQ(g_nPPTAction.load(), PPTActionNone);
    host->ClearFaults();
    if (c.created) {
      // Presentations of earlier cases stay open, so after a failed New a slide count would
      // describe one of those and is not checked.
      EXPECT_EQ(controller->GetSlideCount(), c.slides);
    }
  }
}

TEST_F(ComControllerTest, LookupByGuidSkipsMarkersAndComparesIgnoringCase) {
  AddPresentation(L"REUSE");
  AddPresentation(L"PPT1_42");
  AddPresentation(L"INSIDEPPT");
  AddPresentation(L"PPT2_7");
  // Asking for the other presentation while PPT1_42 is current must pass over REUSE and INSIDEPPT,
  // although both differ from the current GUID, and give PPT2_7. The lower-case row shows that
  // case is ignored.
  const struct {
    std::wstring current;
    bool other;
    std::wstring found;  // empty: none
  } cases[] = {
      {L"ppt1_42", false, L"PPT1_42"},
      {L"PPT1_42", true, L"PPT2_7"},
      {L"PPT9_9", false, L""},
  };
  for (const auto& c : cases) {
    SetCurrentPresentationGuid(c.current);
    _Presentation found = controller->FindPresentationByGuid(c.other);
    EXPECT_EQ(found ? found.GetTags().Item(L"GUID") : L"", c.found) << c.current << " other " << c.other;
  }
  // Four presentations are open and only REUSE is left out: 4 - 1 = 3. INSIDEPPT is skipped by the
  // lookup above but still counts here.
  EXPECT_EQ(controller->CountOpenPresentations(), 3) << "the reused one does not count";
  host->InjectFault(L"Presentations.GetCount", HOST_E_FAIL, L"busy", 1);
  // -1 keeps a failed count apart from a true count of 0.
  EXPECT_EQ(controller->CountOpenPresentations(), -1);
  EXPECT_NE(controller->GetLastErrorText().find(L":busy"), std::wstring::npos);
}

TEST_F(ComControllerTest, ASinglePresentationIsOursUnlessReused) {
  // No current GUID is set here. The only open presentation is accepted although its tag is a
  // marker that the lookup among several skips.
  AddPresentation(L"INSIDEPPT");
  EXPECT_TRUE(controller->FindPresentationByGuid(false));
  // Adding a tag under an existing name replaces its value, so the same presentation now counts as
  // reused.
  app.GetActivePresentation().GetTags().Add(L"GUID", L"REUSE");
  EXPECT_FALSE(controller->FindPresentationByGuid(false));
}

TEST_F(ComControllerTest, ShowConversionsFitTheSlideAndRefuseAnEmptyOne) {
  // A 720x540 slide in a 1920x1080 show is scaled by 1080 / 540 = 2 to 1440x1080, leaving bars of
  // (1920 - 1440) / 2 = 240 pixels at each side. Fraction 1 is therefore x = 240 + 1440 = 1680,
  // and fractions outside 0 to 1 are clamped to the slide's edge.
  const SShowGeometry fourByThree{1920, 1080, 720, 540};
  const struct {
    float x, y, px, py;
  } toPixels[] = {{1, 1, 1680, 1080}, {0, 0, 240, 0}, {-1, 2, 240, 1080}};
  for (const auto& c : toPixels) {
    EXPECT_EQ(fourByThree.FractionToPixels(c.x, c.y), (std::pair{c.px, c.py})) << c.x << "," << c.y;
  }
  EXPECT_EQ(fourByThree.PixelsToFraction(240, 0, false), (std::pair{0.0f, 0.0f}));
  // Pixel 100 lies in the left bar, which ends at 240, so x is clamped to 0 while y is still
  // converted.
  EXPECT_EQ(fourByThree.PixelsToFraction(100, 500, false), (std::pair{0.0f, 500.0f / 1080}));
  // A slide without a size yields an empty result, which spares callers a division by zero.
  EXPECT_FALSE((SShowGeometry{1920, 1080, 0, 0}.FractionToPixels(0.5f, 0.5f)));

  float x = 0.5f, y = 0.5f;
  controller->SlideFractionToShowPixels(x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(0.5f, 0.5f)) << "no presentation, no slide size: the point is kept";
  AddPresentation(L"");
  // The parameters serve as input and output: fractions go in and pixels replace them. The call
  // above had to leave them alone for this one to start from 0.5.
  controller->SlideFractionToShowPixels(x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(960.0f, 540.0f));

  int width = 0, height = 0;
  EXPECT_TRUE(controller->GetSlideSize(width, height));
  EXPECT_EQ(std::pair(width, height), std::pair(960, 540));
  host->InjectFault(L"PageSetup.GetSlideWidth", HOST_E_FAIL, L"no page", 1);
  EXPECT_FALSE(controller->GetSlideSize(width, height));
  // Both values still held 960 and 540 from the call before, so zeros prove that a failure clears
  // the outputs, the height included.
  EXPECT_EQ(std::pair(width, height), std::pair(0, 0));
}

TEST_F(ComControllerTest, TheShowsSlideSizeIsTruncatedAndKeptWhenTheHostFails) {
  // The play size is global state shared between tests, so it starts from a known value and is put
  // back to 0 at the end.
  g_nPlaySlideWidth = 0;
  g_nPlaySlideHeight = 0;
  _Presentation presentation = AddPresentation(L"", 1);
  presentation.GetPageSetup().PutSlideWidth(720.9f);
  presentation.GetPageSetup().PutSlideHeight(540.5f);
  EXPECT_EQ(UpdateSlideSizeOfPlay(presentation), 1);
  // 720.9 becomes 720 and not 721, so the fraction is dropped and not rounded.
  EXPECT_EQ(std::pair(g_nPlaySlideWidth.load(), g_nPlaySlideHeight.load()), std::pair(720, 540));

  // The width now differs from the stored 720, so an update that stored the width before the
  // height failed would show up as 960x540.
  presentation.GetPageSetup().PutSlideWidth(960.0f);
  for (const wchar_t* member : {L"PageSetup.GetSlideWidth", L"PageSetup.GetSlideHeight"}) {
    host->InjectFault(member, HOST_E_FAIL, L"no page", 1);
    EXPECT_EQ(UpdateSlideSizeOfPlay(presentation), 0) << member;
    EXPECT_EQ(std::pair(g_nPlaySlideWidth.load(), g_nPlaySlideHeight.load()), std::pair(720, 540))
        << "the previous show's size stands whole";
  }
  g_nPlaySlideWidth = 0;
  g_nPlaySlideHeight = 0;
}

TEST_F(ComControllerTest, ShapesAreRemovedByIdAndAHostErrorIsReported) {
  _Presentation presentation = AddPresentation(L"", 1);
  _Slide slide = presentation.GetSlides().Item(1);
  Shapes shapes = slide.GetShapes();
  const int first = shapes.AddShape(msoShapeRectangle, 0, 0, 10, 10).GetId();
  const int second = shapes.AddShape(msoShapeRectangle, 20, 0, 10, 10).GetId();

  EXPECT_TRUE(controller->DeleteShape(slide.GetSlideID(), first));
  ASSERT_EQ(shapes.GetCount(), 1);
  EXPECT_EQ(shapes.Item(1).GetId(), second);
  // DeleteShapeById takes the slide itself and treats a missing shape as already gone, while
  // DeleteShape takes a slide id and fails when the slide cannot be found.
  EXPECT_TRUE(controller->DeleteShapeById(slide, 9999)) << "an id not on the slide is no failure";
  EXPECT_FALSE(controller->DeleteShape(slide.GetSlideID() + 100, second));
  EXPECT_FALSE(controller->GetLastErrorText().empty()) << "the unknown slide id is the host's error";

  // The fault strikes a single delete, so the first call fails and reports it, and the second call
  // can clear what is left.
  host->InjectFault(L"Shape.Delete", HOST_E_FAIL, L"locked shape", 1);
  EXPECT_FALSE(controller->DeleteAllShapes(slide));
  const std::wstring text = controller->GetLastErrorText();
  // Only the end is compared, because the system's message for the error code comes before the
  // description.
  EXPECT_EQ(text.substr(text.size() - std::wstring(L":locked shape").size()), L":locked shape");
  EXPECT_TRUE(controller->DeleteAllShapes(slide));
  EXPECT_EQ(shapes.GetCount(), 0);
}

TEST_F(ComControllerTest, StateQueriesFollowThePresentation) {
  _Presentation presentation = AddPresentation(L"PPT1_1");
  SetCurrentPresentationGuid(L"PPT1_1");
  EXPECT_EQ(controller->GetPresentationFullName(false, 0), L"") << "never saved";
  const std::wstring path = (Root() / "lesson.pptx").wstring();
  presentation.SaveAs(path);
  EXPECT_EQ(controller->GetPresentationFullName(false, 0), path);
  EXPECT_EQ(controller->GetPresentationFileName(false, 0), L"lesson.pptx");
  EXPECT_EQ(controller->IsPresentationFinal(), 0);
  presentation.PutFinal(VARIANT_TRUE);
  // -1 is VARIANT_TRUE passed on as a number, so callers should compare with 0 and not with 1.
  EXPECT_EQ(controller->IsPresentationFinal(), -1);
  EXPECT_FALSE(controller->HasSeveralPresentations());
  EXPECT_NE(controller->GetApplicationHwnd(), 0);
  EXPECT_EQ(controller->IsPPTActive(), 1);

  // The lookup depends on reading the GUID tag. When that fails, the presentation is treated as
  // not found: it reports 0 for final although it was just marked final, and the count is 0 and
  // not -1.
  host->InjectFault(L"Tags.Item", HOST_E_FAIL, L"tags gone");
  EXPECT_EQ(controller->IsPresentationFinal(), 0) << "no presentation found, nothing is final";
  EXPECT_EQ(controller->CountOpenPresentations(), 0);
}

TEST_F(ComControllerTest, ErrorTextIsMessageThenDescriptionEachCutTo259) {
  AddPresentation(L"");
  // The colon appears only with a description. Of 300 characters 259 are kept, and the colon is
  // not counted among them.
  const struct {
    std::wstring description;
    std::wstring expectedTail;  // after the message
  } cases[] = {
      {L"", L""},
      {L"short", L":short"},
      {std::wstring(300, L'x'), L":" + std::wstring(259, L'x')},
  };
  for (const auto& c : cases) {
    host->InjectFault(L"Presentations.GetCount", HOST_E_FAIL, c.description, 1);
    EXPECT_FALSE(controller->HasSeveralPresentations());
    // The expected message is taken from the error class itself, so the test does not depend on
    // its wording.
    const std::wstring message = _com_error(HOST_E_FAIL).ErrorMessage();
    EXPECT_EQ(controller->GetLastErrorText(), message + c.expectedTail);
  }
}

TEST_F(ComControllerTest, AnOperationWaitsForAnotherThreadsCallAndNestsOnItsOwn) {
  AddPresentation(L"", 2);
  std::atomic<int> counted{-1};
  std::thread caller;
  {
    // The lock is taken before the thread starts, so the thread cannot get ahead of it. It is
    // recursive because GetSlideCount takes it and then calls GetSlides, which takes it again on
    // the same thread.
    std::lock_guard<std::recursive_mutex> held(g_csPPTController);
    caller = std::thread([&] {
      CPPTComController own;
      counted = own.GetSlideCount();  // takes the lock, and again inside GetSlides
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // -1 is a value GetSlideCount would not give here, so any change means that the call got
    // through the lock.
    EXPECT_EQ(counted.load(), -1) << "ran while another thread held the call lock";
  }
  // The join comes after the block that holds the lock. Joining inside it would deadlock, since
  // the thread could not finish until the lock is released.
  caller.join();
  EXPECT_EQ(counted.load(), 2);
}

TEST_F(ComControllerTest, QuitClosesEveryPresentationAndKeepsTheHostRunning) {
  for (int i = 0; i < 3; ++i) AddPresentation(L"");
  EXPECT_TRUE(controller->QuitApplication());
  EXPECT_EQ(app.GetPresentations().GetCount(), 0);
  // Quitting empties the application but leaves the host itself connected.
  EXPECT_TRUE(host->IsConnected());
}

}  // namespace
}  // namespace orva::test

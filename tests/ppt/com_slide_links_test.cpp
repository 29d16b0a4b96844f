// What the slides hold, read through the controller: link bounds found by the
// Parent walk as fractions of the slide, word links inside longer words, media
// and web controls with the scan's stop request, the show's position, content
// on the edited slide and the first slide's video record.
#include <gtest/gtest.h>

#include "core/thread/thread_task_ex.h"
#include "platform/dui/language.h"
#include "ppt/controller/slide_action_store.h"
#include "tests/ppt/host_controller_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Carries the stop request into the scan. The task is never started, so DoWork has nothing to do;
// the tests need its cancelled state alone.
class CStoppableTask : public util::ThreadTaskEx {
 public:
  CStoppableTask() : util::ThreadTaskEx(nullptr) {}

 protected:
  void DoWork() override {}
};

// The show handle and the first-slide record live outside the fixture, so TearDown puts both back,
// or a test would start with the state of the one before.
class ComSlideLinksTest : public HostControllerTest {
 protected:
  void TearDown() override {
    g_hSlideShowWnd = nullptr;
    // -1 means that no slide is recorded, the same value a finished repair leaves.
    GetSlideActionStore()->SetFirstSlideIndex(-1);
    HostControllerTest::TearDown();
  }
  SlideShowView Show() {
    SlideShowWindow window = app.GetActivePresentation().GetSlideShowSettings().Run();
    g_hSlideShowWnd = window.GetHWND();
    return window.GetView();
  }
  static void LinkOn(ActionSettings actions, const std::wstring& address) {
    actions.Item(ppMouseClick).GetHyperlink().PutAddress(address);
  }
};

TEST_F(ComSlideLinksTest, LinkBoundsAreFractionsOfTheSlideFoundThroughTheParents) {
  Presentation(1, 960, 540);
  Shapes shapes = SlideAt(1).GetShapes();
  Shape text = shapes.AddTextbox(1, 96, 54, 400, 100);
  text.GetTextFrame().GetTextRange().PutText(L"see the site");
  // Characters counts from 1, so (5, 3) is the word "the", with four characters before it.
  LinkOn(text.GetTextFrame().GetTextRange().Characters(5, 3).GetActionSettings(), L"https://example.org/text");
  // This link covers the whole slide; if mail links were counted it would add four more values.
  LinkOn(shapes.AddShape(msoShapeRectangle, 0, 0, 960, 540).GetActionSettings(), L"mailto:teacher@example.org");
  LinkOn(shapes.AddShape(msoShapeRectangle, 480, 270, 240, 135).GetActionSettings(), L"https://example.org/shape");
  Show();
  // Two values are there beforehand to show that the list is added to and not cleared: 2 + 2 links
  // x 4 values = 10.
  std::vector<float> rects{7, 7};
  int slide = 0;
  ASSERT_EQ(controller->ObtainHyperlinkList(&rects, &slide), 1);
  EXPECT_EQ(slide, 1);
  ASSERT_EQ(rects.size(), 10u) << "two links appended, the mail link left out";
  const float charWidth = 9;  // half the default text size
  // Each link gives left, top, width and height. For the word: (96 + 36) / 960 = 0.1375, 54 / 540
  // = 0.1, 27 / 960 = 0.028 and 21.6 / 540 = 0.04, where 21.6 is 1.2 times the text size of 18.
  const std::vector<float> expected{7,     7,    (96 + 4 * charWidth) / 960, 54.0f / 540, 3 * charWidth / 960,
                                    21.6f / 540, 0.5f, 0.5f,                 0.25f,       0.25f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(rects[i], expected[i], 1e-5) << i;
}

TEST_F(ComSlideLinksTest, AWordIsLinkedWhereverItStandsAlsoInsideLongerWords) {
  Presentation(1);
  SlideAt(1).Select();
  Shape text = SlideAt(1).GetShapes().AddTextbox(1, 10, 10, 400, 100);
  // "cat" occurs twice, at the start of "Category" with a capital and as the last word, which
  // gives the two links.
  text.GetTextFrame().GetTextRange().PutText(L"Category of the cat");
  // A shape without text lies on the slide too, and the search has to get past it.
  SlideAt(1).GetShapes().AddShape(msoShapeRectangle, 0, 0, 10, 10);
  EXPECT_EQ(controller->LinkWordOnCurrentSlide(L"dog"), 0);
  EXPECT_EQ(SlideAt(1).GetHyperlinks().GetCount(), 0);
  ASSERT_EQ(controller->LinkWordOnCurrentSlide(L"cat"), 1);
  Hyperlinks links = SlideAt(1).GetHyperlinks();
  ASSERT_EQ(links.GetCount(), 2);
  // The tip ends with the word as it was asked for, so the link on "Cat" also says "cat".
  const std::wstring tip = std::wstring(DuiLib::CLanguage::GetText(141019).GetData()) + L"cat";
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(links.Item(k).GetAddress(), L"zezudovudiza://123123/");
    EXPECT_EQ(links.Item(k).GetScreenTip(), tip);
  }
}

TEST_F(ComSlideLinksTest, MediaAndWebControlsCountAsAssetsAndAStopRequestReadsNoSlide) {
  Presentation(2);
  CStoppableTask task;
  EXPECT_EQ(controller->CheckPPTHasAssets(&task), 0);
  Shape player = SlideAt(2).GetShapes().AddOLEObject(0, 0, 100, 100, L"WMPlayer.OCX.7");
  // The letter case is mixed here, and further down "Qzcef" stands inside a longer name; both
  // still give 1.
  player.PutName(L"wINDOWSmEDIApLAYER1");
  EXPECT_EQ(controller->CheckPPTHasAssets(&task), 1);
  player.PutName(L"Picture 3");
  SlideAt(1).GetShapes().AddShape(msoShapeRectangle, 0, 0, 10, 10).PutName(L"myQzcefBox");
  EXPECT_EQ(controller->CheckPPTHasAssets(&task), 1);

  int slidesRead = 0;
  host->ObserveMember(L"Slides.Item", [&] { ++slidesRead; });
  // The assets are still on the slides, so the 0 that follows comes from the stop request.
  task.Cancel();
  EXPECT_EQ(controller->CheckPPTHasAssets(&task), 0);
  // The observer holds a reference to the local counter, so it is removed before the counter goes
  // out of scope.
  host->ObserveMember(L"Slides.Item", nullptr);
  EXPECT_EQ(slidesRead, 0);
}

TEST_F(ComSlideLinksTest, TheShowPositionFollowsTheShowAndContentNeedsTextOrAPicture) {
  Presentation(3);
  // 0 stands for no show, as slide positions start at 1.
  EXPECT_EQ(controller->GetCurrentShowPosition(), 0);
  SlideShowView view = Show();
  EXPECT_EQ(controller->GetCurrentShowPosition(), 1);
  view.Next();
  view.GotoSlide(3);
  EXPECT_EQ(controller->GetCurrentShowPosition(), 3);
  view.Exit();
  g_hSlideShowWnd = nullptr;

  SlideAt(2).Select();
  // A text box without text and a plain rectangle are not content; one character in another box is
  // enough.
  SlideAt(2).GetShapes().AddTextbox(1, 0, 0, 100, 20);
  SlideAt(2).GetShapes().AddShape(msoShapeRectangle, 0, 0, 10, 10);
  EXPECT_EQ(controller->HasContentOnCurrentSlide(), 0);
  SlideAt(2).GetShapes().AddTextbox(1, 0, 40, 100, 20).GetTextFrame().GetTextRange().PutText(L"x");
  EXPECT_EQ(controller->HasContentOnCurrentSlide(), 1);
}

TEST_F(ComSlideLinksTest, TheFirstSlidesRecordSavesAPresentationWithAMediaPlayerOnce) {
  _Presentation presentation = Presentation(2);
  presentation.SaveAs((Home() / "lesson.pptx").wstring());
  // Added after SaveAs, so the presentation counts as changed and the later msoTrue must come from
  // the repair.
  SlideAt(2).GetShapes().AddOLEObject(0, 0, 100, 100, L"WMPlayer.OCX.7");
  SlideAt(2).Select();
  GetSlideActionStore()->SetFirstSlideIndex(0);
  EXPECT_EQ(controller->RepairVideoSizeChanged(), 0) << "slide 0 does not exist";
  // Records the selected slide, 2, in place of the 0 that matched no slide.
  controller->StorePlayFirstSlideVideos();
  ASSERT_EQ(GetSlideActionStore()->FirstSlideIndex(), 2);
  ASSERT_EQ(presentation.GetSaved(), msoFalse);
  EXPECT_EQ(controller->RepairVideoSizeChanged(), 1);
  EXPECT_EQ(presentation.GetSaved(), msoTrue);
  // The repair clears the record when it has saved, which is why the second call returns 0.
  EXPECT_EQ(GetSlideActionStore()->FirstSlideIndex(), -1);
  EXPECT_EQ(controller->RepairVideoSizeChanged(), 0);
}

}  // namespace
}  // namespace orva::test

// The slide show on an office of the test's own, on the display (the headless
// office has no show): what the main frame hears while it runs, stepping,
// positions with a slide left out of the show, its end screen, and a document
// closed while its show runs.
#include <gtest/gtest.h>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/win/office_windows.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/office_state.h"
#include "ppt/office/slide_picture_file.h"
#include "tests/ppt/office/office_dialog.h"
#include "tests/ppt/office/office_fixture.h"

namespace css = com::sun::star;

namespace orva::test {
namespace {

constexpr int kShownSlides = 3;  // of four, the second is left out

class OfficeShowTest : public OfficeControllerTest {
 protected:
  OfficeShowTest() { m_ownOffice = true; }
  void SetUp() override {
    if (getenv("DISPLAY") == nullptr || *getenv("DISPLAY") == '\0') {
      GTEST_SKIP() << "the headless office has no slide show; scripts/test.sh provides a display";
    }
    OfficeControllerTest::SetUp();
    if (HasFatalFailure()) return;
    PlaceLibrary("Deckedit");
    std::wstring title;
    ASSERT_TRUE(MakeController().New(title));
    UNO::IUNOUIDocument* document = CurrentDocument();
    ASSERT_NE(document, nullptr);
    for (int i = 0; i < 3; ++i) Held<UNO::IDrawPage> added(document->InsertSlide(-1));
    {
      Held<UNO::IDrawPage> left(document->GetSlide(1));
      auto* page = static_cast<css::uno::Reference<css::drawing::XDrawPage>*>(left->GetReference());
      css::uno::Reference<css::beans::XPropertySet>(*page, css::uno::UNO_QUERY_THROW)
          ->setPropertyValue("Visible", css::uno::Any(false));
    }
    Held<UNO::IDrawPage> resources(document->GetSlide(2));
    const fs::path picture = Home() / "cover.png";
    WritePicture(picture);
    for (const auto& [description, x] : {std::pair{L"[VIDEO]clip1.mp4", 1000}, std::pair{L"[VIDEO]clip2.mp4", 9000},
                                         std::pair{L"[CEF]https://pages.example/q", 17000}}) {
      const UNO::Pair size{5080, 2540}, position{x, 2540};
      Held<UNO::IShape> shape(resources->InsertPicture(picture.wstring().c_str(), &size, &position));
      ASSERT_NE(shape.pointer, nullptr);
      shape->SetDescription(description);
      m_expected.emplace_back(description, Rect(position, size));
    }
  }
  // What the frame is told for a shape at that place: points fitted to the monitor.
  static std::vector<int32_t> Rect(UNO::Pair position, UNO::Pair size) {
    int rect[4] = {CPPTRedErezadController::HundredthMmToPoints(position.First),
                   CPPTRedErezadController::HundredthMmToPoints(position.Second),
                   CPPTRedErezadController::HundredthMmToPoints(size.First),
                   CPPTRedErezadController::HundredthMmToPoints(size.Second)};
    return {rect[0], rect[1], rect[2], rect[3]};
  }
  bool ShowsSlide(int number) {
    return PumpUntil([&] {
      const std::vector<SShownSlide> shown = ShownSlides();
      return !shown.empty() && shown.back().Number() == number;
    });
  }

  void StepShow(const std::function<void(UNO::ISlideShowController*)>& step) {
    Held<UNO::ISlideShowController> show(CurrentDocument()->GetController()->GetSlideShowController());
    ASSERT_NE(show.pointer, nullptr);
    step(show.pointer);
  }

  // Where the office's show stands, for a failure to name.
  std::string ShowPlace() {
    std::string place = "no show";
    StepShow([&](UNO::ISlideShowController* show) {
      place = "slide index " + std::to_string(show->GetCurrentSlideIndex()) + " of " +
              std::to_string(show->GetSlideCount()) + (show->IsPaused() ? ", paused" : ", running");
    });
    return place;
  }

  std::vector<std::pair<std::wstring, std::vector<int32_t>>> m_expected;
};

TEST_F(OfficeShowTest, TheShowReportsItsSlidesStepsAndEnds) {
  CPPTController& controller = *m_controller;
  EXPECT_EQ(controller.GetSlideShowState(), -1);
  EXPECT_EQ(controller.GetCurrentShowPosition(), -1);
  ASSERT_EQ(controller.Play(0), 1);
  ASSERT_TRUE(PumpUntil([&] { return !Commands(kShowBeganCommand).empty(); }));
  EXPECT_EQ(Commands(kShowBeganCommand), std::vector<LPARAM>{kShownSlides});
  ASSERT_TRUE(ShowsSlide(1));
  EXPECT_EQ(ShownSlides().back().Count(), kShownSlides);
  EXPECT_TRUE(ShownSlides().back().entries.empty());
  EXPECT_EQ(ShownSlides().back().terminator, 0);
  EXPECT_EQ(controller.GetSlideShowState(), 1);
  EXPECT_TRUE(IsOfficeWindowHandle(g_hSlideShowWnd.load())) << "the office's full-screen show window";
  EXPECT_EQ(controller.SendEraseInkKey(0), 1);

  // Here the editor's window lies over the show, which takes no step of the program's own then; those are shown
  // with the show in front, under a window manager. The slides are stepped through the show itself.
  StepShow([](UNO::ISlideShowController* show) { show->GotoNextSlide(); });
  ASSERT_TRUE(ShowsSlide(2));
  const SShownSlide resources = ShownSlides().back();
  ASSERT_EQ(resources.entries.size(), 3u) << "both videos, then the web page that ends the walk";
  ASSERT_GT(g_nPlaySlideWidth.load(), 0);
  for (size_t i = 0; i < m_expected.size(); ++i) {
    std::vector<int32_t> fitted = m_expected[i].second;
    int fit = 0;
    FitRectToSlideRatio(fitted.data(), &fit);
    EXPECT_EQ(resources.entries[i].first, m_expected[i].first);
    EXPECT_EQ(resources.entries[i].second, fitted) << WideToUtf8(m_expected[i].first);
  }
  EXPECT_EQ(resources.terminator, 0);
  EXPECT_EQ(controller.GetCurrentShowPosition(), 3) << "the slide left out is counted in the position";

  ASSERT_EQ(controller.Goto(kShownSlides), 1);
  ASSERT_TRUE(ShowsSlide(kShownSlides));
  EXPECT_EQ(controller.GetSlideShowState(), 1) << "the last slide is not yet the end";
  // A busy office can drop a step that comes while it still settles a slide: it is stepped
  // again while it runs short of its end screen, which it holds paused, and where a step
  // would end the show.
  auto lastStep = std::chrono::steady_clock::time_point();
  EXPECT_TRUE(PumpUntil([&] {
    if (controller.GetSlideShowState() == 5) return true;
    if (std::chrono::steady_clock::now() - lastStep < std::chrono::seconds(2)) return false;
    StepShow([](UNO::ISlideShowController* show) {
      if (!show->IsPaused()) show->GotoNextSlide();
    });
    lastStep = std::chrono::steady_clock::now();
    return false;
  })) << "the end screen; the show stands at " << ShowPlace();

  ASSERT_EQ(controller.Stop(), 1);
  ASSERT_TRUE(PumpUntil([&] { return !Commands(kShowEndedCommand).empty(); }));
  EXPECT_EQ(controller.GetSlideShowState(), -1);
  EXPECT_EQ(g_hSlideShowWnd.load(), nullptr);
  EXPECT_EQ(controller.SendEraseInkKey(0), 0);
  EXPECT_EQ(controller.Next(), 0) << "no show";
  EXPECT_EQ(controller.Stop(), 0);
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(OfficeShowTest, TheShowExportsTheNthShownSlideWhateverWasAskedBefore) {
  CPPTController& controller = *m_controller;
  // Each document slide as the export writes it, to compare by bytes.
  const fs::path reference = Home() / "reference";
  fs::create_directories(reference);
  for (int index = 0; index < 3; ++index) {
    Held<UNO::IDrawPage> slide(CurrentDocument()->GetSlide(index));
    ASSERT_TRUE(ExportSlidePicture(slide.pointer, FromFsPath(reference), index + 1, L"png"));
  }
  ASSERT_NE(FileBytes(reference / "Slide_1.png"), FileBytes(reference / "Slide_3.png")) << "slide 3 has pictures";
  ASSERT_EQ(controller.Play(0), 1);
  ASSERT_TRUE(ShowsSlide(1));
  const fs::path range = Home() / "range";
  ASSERT_EQ(controller.ExportToImages(FromFsPath(range).c_str(), L"png", 1, 2, 0, 0, nullptr), 1);
  EXPECT_EQ(FileBytes(range / "Slide_1.png"), FileBytes(reference / "Slide_1.png"));
  EXPECT_EQ(FileBytes(range / "Slide_2.png"), FileBytes(reference / "Slide_3.png")) << "the hidden slide is passed";
  const fs::path later = Home() / "later";
  ASSERT_EQ(controller.ExportToImages(FromFsPath(later).c_str(), L"png", 1, 1, 0, 0, nullptr), 1);
  EXPECT_EQ(FileBytes(later / "Slide_1.png"), FileBytes(reference / "Slide_1.png")) << "1 after 2 is still slide 1";
  ASSERT_EQ(controller.Stop(), 1);
}

TEST_F(OfficeShowTest, ADocumentClosedDuringItsShowLeavesNothingToStep) {
  CPPTController& controller = *m_controller;
  ASSERT_EQ(controller.Play(0), 1);
  ASSERT_TRUE(ShowsSlide(1));
  UNO::IUNODocument* document = CurrentDocument();
  OfficeState().application->GetDocuments()->CloseDocument(document);
  ASSERT_TRUE(PumpUntil([&] { return !Commands(kHostHiddenCommand).empty(); }));
  // The office reports the show's end after the document's; a report still on
  // its way when the test program ends would reach a library being unloaded.
  ASSERT_TRUE(PumpUntil([&] { return !Commands(kShowEndedCommand).empty(); }));
  EXPECT_EQ(controller.Next(), 0);
  EXPECT_EQ(controller.Prev(), 0);
  EXPECT_EQ(controller.Stop(), 0);
  EXPECT_EQ(controller.GetCurrentShowPosition(), -1);
}

// The teacher's F5 in the office's view, or its slide-show menu: the show it starts is the program's own, which
// the frame hears begin and end and puts its tools over.
TEST_F(OfficeShowTest, TheOfficesOwnShowCommandStartsAShowTheFrameHearsOf) {
  CPPTController& controller = *m_controller;
  DispatchInOffice(L".uno:Presentation");
  ASSERT_TRUE(PumpUntil([&] { return !Commands(kShowBeganCommand).empty(); })) << "the frame heard of no show";
  EXPECT_EQ(Commands(kShowBeganCommand), std::vector<LPARAM>{kShownSlides});
  ASSERT_TRUE(ShowsSlide(1));
  EXPECT_EQ(controller.GetSlideShowState(), 1);
  EXPECT_TRUE(IsOfficeWindowHandle(g_hSlideShowWnd.load())) << "the office's full-screen show window";
  // The command again while the show runs starts no second one.
  DispatchInOffice(L".uno:Presentation");
  ASSERT_EQ(controller.Stop(), 1);
  ASSERT_TRUE(PumpUntil([&] { return !Commands(kShowEndedCommand).empty(); }));
  EXPECT_EQ(Commands(kShowBeganCommand).size(), 1u);
  EXPECT_EQ(controller.GetSlideShowState(), -1);
}

TEST_F(OfficeShowTest, AnOfficeDialogOverThePresentationMakesItInactive) {
  const HWND window = g_hPPTWnd.load();
  ASSERT_TRUE(IsOfficeWindowHandle(window)) << "the document's window on the display";
  EXPECT_EQ(m_controller->IsPPTActive(), 1);
  {
    COfficeDialogStandIn dialog(OfficeXWindowOf(window));
    ASSERT_TRUE(dialog.Shown());
    EXPECT_EQ(m_controller->IsPPTActive(), 0) << "a modal dialog lies over it";
  }
  EXPECT_EQ(m_controller->IsPPTActive(), 1);
}

TEST_F(OfficeShowTest, PlayWithoutADocumentStartsNothing) {
  CPPTController& controller = *m_controller;
  ASSERT_EQ(controller.Close(false), 1);
  EXPECT_EQ(controller.Play(0), 0);
  EXPECT_EQ(OfficeState().Playing(), nullptr);
  EXPECT_EQ(controller.GetSlideShowState(), -1);
}

}  // namespace
}  // namespace orva::test

// One teacher's session run through the controller manager on both hosts, the
// in-memory presentation host (mode 0) and the office on the display (mode 1),
// and compared step by step: open a deck, put a picture on it, go to slide 3
// in the show, export slide 2 as a picture, save, and open it again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/pptcom/presentation_host.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/office_controller_factory.h"
#include "tests/ppt/office/office_fixture.h"
#include "tests/ppt/picture_files.h"
#include "tests/ppt/shared_host_state.h"

namespace orva::test {
namespace {

// The office's 16:9 default page, in points, for the in-memory host's deck too.
constexpr float kSlideWidth = 28000 * 72.0f / 2540;
constexpr float kSlideHeight = 15750 * 72.0f / 2540;
constexpr int kSlides = 4;
// Wider than the millimetre square the office first tells a picture it has not placed yet, in points.
constexpr float kPlacedPictureWidth = 10;

struct SBox {
  float left = 0, top = 0, width = 0, height = 0;
};

// What one host tells about its deck, outside the controller.
struct SHostView {
  std::function<int()> shapesOnFirstSlide;
  std::function<SBox()> lastShapeOnFirstSlide;  // in points
  std::function<int()> showPosition;
  // What the host's event sink records once a show began; nothing for the office.
  std::function<void()> showBegan = [] {};
};

struct SSteps {
  int opened = 0, slides = 0, inserted = 0, addedShapes = 0;
  SBox picture;
  int played = 0, wentTo = 0, position = 0, stopped = 0;
  int exported = 0;
  std::pair<int, int> exportedSize;
  int saved = 0, closed = 0, reopened = 0, shapesAfterReopen = 0, shapesAfterInsert = 0;
};

class OfficeScenarioTest : public OfficeControllerTest {
 protected:
  OfficeScenarioTest() { m_ownOffice = true; }
  void SetUp() override {
    if (getenv("DISPLAY") == nullptr || *getenv("DISPLAY") == '\0') {
      GTEST_SKIP() << "the office's show needs a display; scripts/test.sh provides one";
    }
    OfficeControllerTest::SetUp();
    if (HasFatalFailure()) return;
    UseScreen1920x1080();
    PlaceLibrary("Deckedit");
    m_picture = WritePicture(Home() / "photo.png", 200, 100, 0xFF3366CC);
  }

  SSteps Run(CPPTController& controller, const std::wstring& deck, const fs::path& out, const SHostView& view) {
    SSteps steps;
    steps.opened = controller.Open(deck.c_str(), 0, 0);
    steps.slides = controller.GetSlideCount();
    const int before = view.shapesOnFirstSlide();
    int slideId = 0, shapeId = 0;
    steps.inserted = controller.InsertPicture(m_picture.c_str(), &slideId, &shapeId, -1, -1, -1, -1, 0, 0);
    steps.shapesAfterInsert = view.shapesOnFirstSlide();
    steps.addedShapes = steps.shapesAfterInsert - before;
    // The office may tell the new picture as a millimetre square at the slide's corner before it has placed it
    // (seen under load): its box counts once it has come.
    PumpUntil([&] {
      steps.picture = view.lastShapeOnFirstSlide();
      return steps.picture.width > kPlacedPictureWidth;
    });
    steps.played = controller.Play(0);
    view.showBegan();
    PumpUntil([&] { return controller.GetSlideShowState() == 1; });
    steps.wentTo = controller.Goto(3);
    PumpUntil([&] { return view.showPosition() == 3; });
    steps.position = view.showPosition();
    steps.stopped = controller.Stop();
    PumpUntil([&] { return controller.GetSlideShowState() == -1; });
    // The edited deck's own export: the host's file export would hand its open
    // presentation back to be closed after it.
    steps.exported = controller.ExportToImages(FromFsPath(out).c_str(), L"png", 2, 2, 0, 0, nullptr);
    steps.exportedSize = PictureSize(FromFsPath(out / "Slide_2.png"));
    steps.saved = controller.Save(false);
    steps.closed = controller.Close(false);
    steps.reopened = controller.Open(deck.c_str(), 0, 0);
    steps.shapesAfterReopen = view.shapesOnFirstSlide();
    return steps;
  }

  std::wstring m_picture;
};

TEST_F(OfficeScenarioTest, BothHostsGiveTheSameAnswersStepByStep) {
  // Host mode 0: the in-memory presentation host.
  ResetSharedHostState();
  PowerPoint::CPresentationHost::Install();
  PowerPoint::_Application app = PowerPoint::CPresentationHost::Running()->Application();
  const std::wstring hostDeck = HomeFile("host.pptx");
  {
    PowerPoint::_Presentation made = app.GetPresentations().Add();
    made.GetPageSetup().PutSlideWidth(kSlideWidth);
    made.GetPageSetup().PutSlideHeight(kSlideHeight);
    for (int i = 1; i <= kSlides; ++i) made.GetSlides().Add(i, PowerPoint::ppLayoutBlank);
    made.SaveAs(hostDeck);
    made.Close();
  }
  auto firstSlideShapes = [&] {
    return app.GetActivePresentation().GetSlides().Item(VARIANT::I4(1)).GetShapes();
  };
  const SHostView hostView{
      [&] { return firstSlideShapes().GetCount(); },
      [&] {
        PowerPoint::Shapes shapes = firstSlideShapes();
        PowerPoint::Shape last = shapes.Item(VARIANT::I4(shapes.GetCount()));
        return SBox{last.GetLeft(), last.GetTop(), last.GetWidth(), last.GetHeight()};
      },
      [&] {
        try {
          return app.GetActivePresentation().GetSlideShowWindow().GetView().GetCurrentShowPosition();
        } catch (...) {
          return -1;
        }
      },
      [&] { g_hSlideShowWnd = app.GetActivePresentation().GetSlideShowWindow().GetHWND(); }};
  SSteps host;
  {
    CPPTControllerManager manager(0, std::make_shared<COfficeControllerFactory>());
    host = Run(*manager.GetPPTController(), hostDeck, Home() / "host-out", hostView);
    manager.StopThreads();
  }
  PowerPoint::CPresentationHost::Uninstall();

  // Host mode 1: the office, with a deck of as many slides made by it.
  ResetSharedHostState();
  MakeManager();
  CPPTController& office = *m_manager->GetPPTController();
  const std::wstring officeDeck = HomeFile("office.pptx");
  {
    std::wstring title;
    ASSERT_TRUE(office.New(title));
    while (CurrentDocumentOf(office)->GetSlideCount() < kSlides) {
      Held<UNO::IDrawPage> added(CurrentDocumentOf(office)->InsertSlide(-1));
    }
    ASSERT_EQ(office.SaveAs(officeDeck.c_str(), false, 0), 1);
    ASSERT_EQ(office.Close(false), 1);
  }
  auto firstSlide = [&] { return Held<UNO::IDrawPage>(CurrentDocumentOf(office)->GetSlide(0)); };
  const SHostView officeView{
      [&] { return firstSlide()->GetShapeCount(); },
      [&] {
        Held<UNO::IDrawPage> slide = firstSlide();
        Held<UNO::IShape> last(slide->GetShape(slide->GetShapeCount() - 1));
        auto points = [](int hundredths) { return hundredths * 72.0f / 2540; };
        return SBox{points(last->GetPosition().First), points(last->GetPosition().Second),
                    points(last->GetSize().First), points(last->GetSize().Second)};
      },
      [&] { return office.GetCurrentShowPosition(); }};
  const SSteps suite = Run(office, officeDeck, Home() / "office-out", officeView);
  office.QuitApplication();

  const std::pair<const char*, std::pair<int, int>> results[] = {
      {"open", {host.opened, suite.opened}},           {"slides", {host.slides, suite.slides}},
      {"insert", {host.inserted, suite.inserted}},     {"shapes added", {host.addedShapes, suite.addedShapes}},
      {"play", {host.played, suite.played}},           {"go to", {host.wentTo, suite.wentTo}},
      {"position", {host.position, suite.position}},   {"stop", {host.stopped, suite.stopped}},
      {"export", {host.exported, suite.exported}},     {"save", {host.saved, suite.saved}},
      {"close", {host.closed, suite.closed}},          {"reopen", {host.reopened, suite.reopened}},
  };
  for (const auto& [step, answers] : results) EXPECT_EQ(answers.first, answers.second) << step;
  EXPECT_EQ(host.opened, 1);
  EXPECT_EQ(host.slides, kSlides);
  EXPECT_EQ(host.inserted, 1);
  EXPECT_EQ(host.addedShapes, 1);
  EXPECT_EQ(host.position, 3);
  EXPECT_EQ(host.exported, 1);
  EXPECT_EQ(host.reopened, 1);
  // The office works in whole millimetres of the slide: a point apart at most.
  EXPECT_NEAR(host.picture.left, suite.picture.left, 1.0);
  EXPECT_NEAR(host.picture.top, suite.picture.top, 1.0);
  EXPECT_NEAR(host.picture.width, suite.picture.width, 1.0);
  EXPECT_NEAR(host.picture.height, suite.picture.height, 1.0);
  for (const SSteps* steps : {static_cast<const SSteps*>(&host), &suite}) {
    ASSERT_GT(steps->exportedSize.second, 0) << "a picture that decodes";
    EXPECT_NEAR(static_cast<double>(steps->exportedSize.first) / steps->exportedSize.second,
                kSlideWidth / kSlideHeight, 0.01);
    EXPECT_EQ(steps->shapesAfterReopen, steps->shapesAfterInsert) << "the picture is saved with the deck";
  }
}

}  // namespace
}  // namespace orva::test

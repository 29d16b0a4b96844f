// Slides copied in from another presentation file by the manager, against the
// in-memory host: where they land, the look they keep, and that the source is
// closed and its background pictures gone on every way out.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/text/program_paths.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "tests/ppt/host_controller_fixture.h"
#include "tests/ppt/recording_controller.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

class SlideImportTest : public HostControllerTest {
 protected:
  void SetUp() override {
    HostControllerTest::SetUp();
    manager = std::make_unique<CPPTControllerManager>(0, std::make_shared<CRecordingFactory>());
  }
  void TearDown() override {
    manager.reset();
    HostControllerTest::TearDown();
  }
  // Source slide i has the plain background colour 0x000010 * i.
  std::wstring SourceFile(int count) {
    _Presentation presentation = Presentation(count);
    for (int index = 1; index <= count; ++index) {
      _Slide slide = presentation.GetSlides().Item(VARIANT::I4(index));
      slide.PutFollowMasterBackground(msoFalse);
      slide.GetBackground().GetFill().GetForeColor().PutRGB(0x000010 * index);
      slide.GetShapes().AddShape(msoShapeRectangle, 0, 0, 10, 10);
    }
    const std::wstring path = (Home() / "source.pptx").wstring();
    presentation.SaveAs(path);
    presentation.Close();
    return path;
  }
  // The colour a slide shows away from its shapes, as 0xAARRGGBB.
  uint32_t Shown(int index) {
    const std::wstring out = (Home() / ("shown" + std::to_string(index) + ".png")).wstring();
    SlideAt(index).Export(out, L"png", 96, 54);
    return PixelAt(out, 90, 50);
  }
  static uint32_t SourcePixel(int sourceSlide) { return 0xFF000000u | (0x10u * sourceSlide) << 16; }
  int OpenCount() { return app.GetPresentations().GetCount(); }
  static bool BackgroundFolderEmpty() {
    const std::filesystem::path folder = ProgramPath(L"Cache\\Background");
    return !std::filesystem::exists(folder) || std::filesystem::is_empty(folder);
  }

  std::unique_ptr<CPPTControllerManager> manager;
  std::wstring message = L"untouched";
};

TEST_F(SlideImportTest, SourceSlidesFollowTheGivenSlideKeepTheirLookAndTheFirstIsSelected) {
  const std::wstring source = SourceFile(5);
  Presentation(5);
  const int open = OpenCount();
  ASSERT_EQ(manager->InsertPPT(*controller, source.c_str(), 2, 4, 3, message), 1);
  EXPECT_EQ(message, L"untouched");
  EXPECT_EQ(app.GetActivePresentation().GetSlides().GetCount(), 8);
  EXPECT_EQ(controller->GetCurrentSlideIndex(), 4);
  for (int sourceSlide = 2; sourceSlide <= 4; ++sourceSlide) {
    SCOPED_TRACE(sourceSlide);
    EXPECT_EQ(Shown(sourceSlide + 2), SourcePixel(sourceSlide));
  }
  EXPECT_EQ(OpenCount(), open) << "the source is closed";
  EXPECT_TRUE(BackgroundFolderEmpty());
}

TEST_F(SlideImportTest, TheLastSlideMarkAndAnEmptyPresentationTakeEverySlideFromTheFirst) {
  const std::wstring source = SourceFile(3);
  Presentation(0);
  ASSERT_EQ(manager->InsertPPT(*controller, source.c_str(), 2, -1, 0, message), 1);
  EXPECT_EQ(app.GetActivePresentation().GetSlides().GetCount(), 2);
  EXPECT_EQ(Shown(1), SourcePixel(2));
  EXPECT_EQ(Shown(2), SourcePixel(3));
  EXPECT_EQ(controller->GetCurrentSlideIndex(), 1);
}

TEST_F(SlideImportTest, AFlushAHostErrorOrAMissingPlaceholderSlideStopTheImportWithTheSourceClosed) {
  const std::wstring source = SourceFile(5);
  Presentation(2);
  const int open = OpenCount();

  manager->SetFlushInserts(true);
  EXPECT_EQ(manager->InsertPPT(*controller, source.c_str(), 1, 5, 1, message), -1);
  manager->SetFlushInserts(false);
  EXPECT_EQ(OpenCount(), open);

  EXPECT_EQ(manager->InsertPPT(*controller, source.c_str(), 4, 7, 1, message), 0);
  EXPECT_NE(message, L"untouched") << "the host's error text";
  EXPECT_EQ(app.GetActivePresentation().GetSlides().GetCount(), 4) << "the slides pasted before the error stay";
  EXPECT_EQ(OpenCount(), open) << "the source is closed after a host error too";
  EXPECT_TRUE(BackgroundFolderEmpty());

  message = L"untouched";
  EXPECT_EQ(manager->InsertPPTAtPlaceholder(*controller, source.c_str(), 1, 2, 99999, 1, message), -2);
  EXPECT_EQ(OpenCount(), open);
  EXPECT_EQ(manager->InsertPPT(*controller, (Home() / "missing.pptx").wstring().c_str(), 1, 2, 1, message), 0);
  EXPECT_NE(message, L"untouched");
}

TEST_F(SlideImportTest, AtAPlaceholderTheSlidesFollowItsSlideAndThePlaceholderIsGone) {
  const std::wstring source = SourceFile(2);
  Presentation(3);
  Shape holder = SlideAt(2).GetShapes().AddShape(msoShapeRectangle, 0, 0, 10, 10);
  ASSERT_EQ(manager->InsertPPTAtPlaceholder(*controller, source.c_str(), 1, 2, SlideAt(2).GetSlideID(),
                                            holder.GetId(), message), 1);
  EXPECT_EQ(SlideAt(2).GetShapes().GetCount(), 0);
  EXPECT_EQ(Shown(3), SourcePixel(1));
  EXPECT_EQ(Shown(4), SourcePixel(2));
}

}  // namespace
}  // namespace orva::test

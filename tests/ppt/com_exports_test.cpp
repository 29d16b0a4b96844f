// Slides and backgrounds exported as pictures through the controller, from the
// presentation being edited and from files opened without a window: the files
// written, their sizes, the saved state, the sources closed on every path, and
// background pictures taken only from windowless sources.
#include <gtest/gtest.h>

#include <atomic>

#include "tests/ppt/host_controller_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// The tests compare the number of open presentations before and after an export, since a source
// left open without a window would not be visible in any other way.
class ComExportsTest : public HostControllerTest {
 protected:
  // A saved file of count slides, each with its own background colour, then closed.
  std::wstring SavedFile(const std::string& name, int count, float width = 960, float height = 540) {
    _Presentation presentation = Presentation(count, width, height);
    for (int index = 1; index <= count; ++index) {
      _Slide slide = presentation.GetSlides().Item(VARIANT::I4(index));
      // The slide has to stop following its master first, so that the colour set next belongs to
      // this slide alone.
      slide.PutFollowMasterBackground(msoFalse);
      // The host keeps red in the lowest byte, so slide 2 gets 0x20 of red. In an exported
      // picture, where alpha and red come first, the same colour reads 0xFF200000.
      slide.GetBackground().GetFill().GetForeColor().PutRGB(0x000010 * index);
    }
    const std::wstring path = (Home() / name).wstring();
    presentation.SaveAs(path);
    // It is closed again so that an export by path has to open the file itself.
    presentation.Close();
    return path;
  }
  std::wstring Folder() const { return (Home() / "out").wstring(); }
  // Gives names such as Slide_3.png or bg_2.jpg, with slides counted from 1.
  std::wstring Picture(const char* stem, int index, const char* extension = "png") const {
    return (Home() / "out" / (stem + std::to_string(index) + "." + extension)).wstring();
  }
  int OpenCount() { return app.GetPresentations().GetCount(); }
};

TEST_F(ComExportsTest, AFileExportWritesEverySlideOnceAndNothingWhileItsCountIsKnown) {
  const std::wstring file = SavedFile("five.pptx", 5);
  // A presentation is being edited meanwhile, so the open count starts from a state with one
  // presentation that the export must not close.
  Presentation(1);
  const int open = OpenCount();
  int count = 0;
  ASSERT_EQ(controller->ExportToImages(file.c_str(), Folder().c_str(), L"png", nullptr, &count, -1, -1, 0, 320, 180), 1);
  EXPECT_EQ(count, 5);
  for (int index = 1; index <= 5; ++index) {
    SCOPED_TRACE(index);
    ASSERT_TRUE(std::filesystem::exists(Picture("Slide_", index)));
    EXPECT_EQ(PictureSize(Picture("Slide_", index)), std::make_pair(320, 180));
  }
  EXPECT_EQ(OpenCount(), open) << "the source is closed again";

  // The pictures of the first export are removed, so any picture found later could only come from
  // the calls below.
  std::filesystem::remove_all(Folder());
  ASSERT_EQ(controller->ExportToImages(file.c_str(), Folder().c_str(), L"png", nullptr, &count, 5, -1, 5, 320, 180), 1);
  EXPECT_FALSE(std::filesystem::exists(Picture("Slide_", 1)));

  // The flag is already set when the export starts. That writes no picture, yet it counts as
  // success and not as an error.
  std::atomic<bool> cancelled{true};
  ASSERT_EQ(controller->ExportToImages(file.c_str(), Folder().c_str(), L"png", &cancelled, &count, -1, -1, 0, 320, 180),
            1);
  EXPECT_FALSE(std::filesystem::exists(Picture("Slide_", 1)));
  EXPECT_EQ(OpenCount(), open);
}

TEST_F(ComExportsTest, ACancelDuringAFileExportStopsBeforeTheNextSlide) {
  const std::wstring file = SavedFile("ten.pptx", 10);
  Presentation(1);
  const int open = OpenCount();
  std::atomic<bool> cancelled{false};
  int exported = 0;
  // The observer raises the flag at the third export. That slide is still written, and the flag
  // takes effect before the fourth.
  host->ObserveMember(L"_Slide.Export", [&] {
    if (++exported == 3) cancelled = true;
  });
  int count = 0;
  ASSERT_EQ(controller->ExportToImages(file.c_str(), Folder().c_str(), L"png", &cancelled, &count, -1, -1, 0, 96, 54),
            1);
  // The observer refers to local variables of this test, so it is removed before they go out of
  // scope.
  host->ObserveMember(L"_Slide.Export", nullptr);
  for (int index = 1; index <= 4; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(std::filesystem::exists(Picture("Slide_", index)), index <= 3);
  }
  // The count is the number of slides in the file and not the number of pictures written, which is
  // 3.
  EXPECT_EQ(count, 10);
  EXPECT_EQ(OpenCount(), open);
}

TEST_F(ComExportsTest, AFileExportTakesTheFilesOwnSlideSizeAndClosesItAfterAHostError) {
  const std::wstring file = SavedFile("square.pptx", 2, 540, 540);
  Presentation(1, 960, 540);
  const int open = OpenCount();
  int count = 0;
  // Width and height 0 take the file's own slide size, here 540x540, and not the 960x540 of the
  // presentation being edited.
  ASSERT_EQ(controller->ExportToImages(file.c_str(), Folder().c_str(), L"png", nullptr, &count, -1, -1, 0, 0, 0), 1);
  EXPECT_EQ(PictureSize(Picture("Slide_", 1)), std::make_pair(540, 540));

  host->InjectFault(L"_Slide.Export", HOST_E_FAIL, L"cannot export", 1);
  EXPECT_EQ(controller->ExportToImages(file.c_str(), Folder().c_str(), L"png", nullptr, &count, -1, -1, 0, 0, 0), 0);
  EXPECT_EQ(OpenCount(), open) << "a host error leaves no hidden source open";
  // The background export goes through ShapeRange.Export and not _Slide.Export, so its error path
  // needs a fault of its own.
  host->InjectFault(L"ShapeRange.Export", HOST_E_FAIL, L"cannot export", 1);
  EXPECT_EQ(controller->ExportBackgroundFromFile(file.c_str(), Folder().c_str(), L"png", 1), 0);
  EXPECT_EQ(OpenCount(), open);
  ASSERT_EQ(controller->ExportBackgroundFromFile(file.c_str(), Folder().c_str(), L"png", 2), 1);
  EXPECT_EQ(PixelAt(Picture("bg_", 2), 10, 10), 0xFF200000u);
  // The file has two slides, so index 3 is refused, and the source that was opened to find this
  // out is closed as well.
  EXPECT_EQ(controller->ExportBackgroundFromFile(file.c_str(), Folder().c_str(), L"png", 3), 0);
  EXPECT_EQ(OpenCount(), open);
}

TEST_F(ComExportsTest, TheEditedPresentationExportsAtHalfItsSizeAndStaysSaved) {
  const std::wstring file = SavedFile("three.pptx", 3);
  _Presentation presentation = app.GetPresentations().Open(file);
  // The presentation has to start out saved, or the check after the export would prove nothing.
  ASSERT_EQ(presentation.GetSaved(), msoTrue);
  ASSERT_EQ(controller->ExportToImages(Folder().c_str(), L"png", -1, -1, 0, 0, nullptr), 1);
  // Without a given size the edited presentation is exported at half its slide size, 960x540
  // becoming 480x270, whereas a file export uses the full size.
  EXPECT_EQ(PictureSize(Picture("Slide_", 3)), std::make_pair(480, 270));
  EXPECT_EQ(PixelAt(Picture("Slide_", 3), 5, 5), 0xFF300000u);
  EXPECT_EQ(presentation.GetSaved(), msoTrue);
  // The first two numbers are the first and last slide, so only slide 2 is written again, this
  // time at the size asked for.
  ASSERT_EQ(controller->ExportToImages(Folder().c_str(), L"png", 2, 2, 96, 54, nullptr), 1);
  EXPECT_EQ(PictureSize(Picture("Slide_", 2)), std::make_pair(96, 54));
}

TEST_F(ComExportsTest, AFinalPresentationOnThe2007HostIsExportedAndMarkedFinalAgainOnEveryPath) {
  // The controller is released before its host is uninstalled, and host and app are fetched again
  // afterwards, because the old ones belong to the host that is gone.
  controller.reset();
  PowerPoint::CPresentationHost::Uninstall();
  PowerPoint::CHostOptions legacy;
  legacy.version = L"12.0";
  PowerPoint::CPresentationHost::Install(legacy);
  host = PowerPoint::CPresentationHost::Running();
  app = host->Application();
  // The version is read once and then kept in this global, so it is reset to have the new
  // controller read 12.0.
  g_fOfficeVersion = 0.0f;
  controller = std::make_unique<CPPTComController>();
  ASSERT_EQ(GetOfficeVersionType(), 1);

  const std::wstring file = SavedFile("final.pptx", 2);
  _Presentation presentation = app.GetPresentations().Open(file);
  presentation.PutFinal(VARIANT_TRUE);
  // This proves that the host really refuses, so the export below can only succeed by lifting the
  // final state for a while.
  EXPECT_THROW(presentation.GetSlides().Item(VARIANT::I4(1)).Export(Picture("Slide_", 9), L"png"), _com_error)
      << "this host exports nothing of a final presentation";
  ASSERT_EQ(controller->ExportToImages(Folder().c_str(), L"png", -1, -1, 0, 0, nullptr), 1);
  EXPECT_TRUE(std::filesystem::exists(Picture("Slide_", 2)));
  EXPECT_EQ(presentation.GetFinal(), VARIANT_TRUE);
  EXPECT_EQ(presentation.GetTags().Item(L"save"), L"ExportToImages") << "the save of marking it again is the export's";
  EXPECT_EQ(presentation.GetSaved(), msoTrue);

  // The range reaches beyond the two slides, so the export fails after it was asked to work on a
  // final presentation, and the final state has to be restored on this path too.
  EXPECT_EQ(controller->ExportToImages(Folder().c_str(), L"png", 1, 3, 0, 0, nullptr), 0) << "slide 3 is missing";
  EXPECT_EQ(presentation.GetFinal(), VARIANT_TRUE) << "also a failed export leaves it final";
}

TEST_F(ComExportsTest, ASlideBackgroundOfTheEditedPresentationIsAJpegOfAnExistingSlide) {
  Presentation(2);
  // Valid indexes run from 1 to the slide count, so 0 and 3 are the nearest values outside a
  // presentation of two slides.
  EXPECT_FALSE(controller->ExportSlideBackground(Folder().c_str(), L"jpg", 0));
  EXPECT_FALSE(controller->ExportSlideBackground(Folder().c_str(), L"jpg", 3));
  ASSERT_TRUE(controller->ExportSlideBackground(Folder().c_str(), L"jpg", 2));
  // A background is exported at the full slide size and not at half of it like the slides.
  EXPECT_EQ(PictureSize(Picture("bg_", 2, "jpg")), std::make_pair(960, 540));
}

TEST_F(ComExportsTest, BackgroundPicturesComeOnlyFromWindowlessSourcesWithTheirRealColour) {
  Presentation(1);
  // These exports delete the slide's shapes to bare its background, as the end of this test shows.
  // The rectangle reveals whether that happens to a slide the user is looking at.
  SlideAt(1).GetShapes().AddShape(msoShapeRectangle, 0, 0, 10, 10);
  SlideAt(1).PutFollowMasterBackground(msoFalse);
  SlideAt(1).GetBackground().GetFill().GetForeColor().PutRGB(0x00123456);
  int colour = -1;
  const std::wstring out = (Home() / "bg.png").wstring();
  EXPECT_EQ(controller->ExportSlideBackgroundPicture(out.c_str(), L"png", SlideAt(1)), 0);
  EXPECT_EQ(controller->ExportSlideDesignBackground(out.c_str(), L"png", &colour, 0, SlideAt(1)), 0);
  EXPECT_EQ(SlideAt(1).GetShapes().GetCount(), 1) << "a shown slide keeps its shapes";

  const std::wstring file = SavedFile("source.pptx", 2);
  // The last argument opens the file without a window, which is what makes it an acceptable
  // source. It is opened read-only as well.
  _Presentation source = app.GetPresentations().Open(file, msoTrue, msoFalse, msoFalse);
  _Slide white = source.GetSlides().Item(VARIANT::I4(1));
  white.GetBackground().GetFill().GetForeColor().PutRGB(0xFFFFFF);
  white.GetShapes().AddShape(msoShapeRectangle, 0, 0, 10, 10);
  EXPECT_EQ(controller->ExportSlideBackgroundPicture(out.c_str(), L"png", white), 0);
  // White is refused before the shapes are deleted, so a refusal leaves the slide as it was.
  EXPECT_EQ(white.GetShapes().GetCount(), 1) << "a plain white background is not worth a picture";

  _Slide coloured = source.GetSlides().Item(VARIANT::I4(2));
  coloured.GetShapes().AddShape(msoShapeRectangle, 0, 0, 10, 10);
  ASSERT_EQ(controller->ExportSlideDesignBackground(out.c_str(), L"png", &colour, 0, coloured), 1);
  // The colour keeps the host's byte order, red lowest, so 0x000020 here and 0xFF200000 in the
  // picture are the same red.
  EXPECT_EQ(colour, 0x000020) << "the source's real colour";
  EXPECT_EQ(coloured.GetShapes().GetCount(), 0);
  EXPECT_EQ(PixelAt(out, 5, 5), 0xFF200000u);
  // The export works on a slide it was handed and leaves the source open, so the caller that
  // opened it closes it.
  source.Close();
}

}  // namespace
}  // namespace orva::test

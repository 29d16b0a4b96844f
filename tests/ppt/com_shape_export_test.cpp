// A picture shape exported for the image tool by command 1116: the PNG and its
// pixels, the shape put back exactly and visible with the saved state kept on
// every path, a cached file measured only, and paths outside the program's
// cache pictures refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "ppt/manager/ppt_command_table.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "tests/ppt/host_controller_fixture.h"
#include "tests/ppt/recording_controller.h"
#include "tests/ppt/recording_neighbours.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Red and blue are both zero here, so the value is the same opaque green whichever of those two
// bytes comes first.
constexpr uint32_t kGreen = 0xFF00FF00;

// Slide 2 holds one picture, and the tests ask the controller to export it. Export overwrites the
// result members that ExpectFractions reads, so the expectations must follow the call they check.
class ComShapeExportTest : public HostControllerTest {
 protected:
  void SetUp() override {
    HostControllerTest::SetUp();
    SetPPTNeighbours(neighbours);
    _Presentation presentation = Presentation(2);
    const std::wstring picture = WritePicture(Home() / "green.png", 40, 40, kGreen);
    // The square picture is stretched to 240.5 x 120.25. The quarter and half points are exact in
    // a float, so a restore that rounds to whole points fails ExpectShapeAsItWas.
    shape = SlideAt(2).GetShapes().AddPicture(picture, msoFalse, msoTrue, 100.75f, 54.25f, 240.5f, 120.25f);
    // Saving comes after the shape is added; otherwise the tests that expect msoTrue after an
    // export would start from a changed presentation.
    presentation.SaveAs((Home() / "lesson.pptx").wstring());
    slideId = SlideAt(2).GetSlideID();
  }
  void TearDown() override {
    // The neighbours are set outside the fixture, so they are cleared here or the recorder would
    // stay in place for the next test.
    SetPPTNeighbours(nullptr);
    HostControllerTest::TearDown();
  }
  // Names the file by slide id, shape id and a number: ids 257 and 4 give 257_4_123456.png. The
  // ids stay the same within a test, so a second export meets the file the first one wrote.
  std::wstring CachePicture() {
    return ProgramPath(L"Cache\\Background", std::to_wstring(slideId) + L"_" + std::to_wstring(shape.GetId()) +
                                                 L"_123456.png");
  }
  // Width and height go in as points and come back as fractions through the same members, hence
  // the copies into this->. Position is set to -1 first so that values left by an earlier call
  // cannot pass for new ones.
  int Export(const std::wstring& path, float width = 120, float height = 60) {
    this->width = width;
    this->height = height;
    position[0] = position[1] = -1;
    return controller->ExportShapeAsPicture(path.c_str(), slideId, shape.GetId(), &this->width, &this->height,
                                            position);
  }
  void ExpectShapeAsItWas() {
    EXPECT_FLOAT_EQ(shape.GetLeft(), 100.75f);
    EXPECT_FLOAT_EQ(shape.GetTop(), 54.25f);
    EXPECT_FLOAT_EQ(shape.GetWidth(), 240.5f);
    EXPECT_FLOAT_EQ(shape.GetHeight(), 120.25f);
    EXPECT_EQ(shape.GetVisible(), msoTrue);
  }
  // Three values are shares of a 960 x 540 slide: width 0.2505, left 0.1049 and top 0.1005. Height
  // is the exception: it is divided by the shape's own width, which gives 0.5.
  void ExpectFractions() {
    EXPECT_FLOAT_EQ(width, 240.5f / 960);
    EXPECT_FLOAT_EQ(height, 120.25f / 240.5f);
    EXPECT_FLOAT_EQ(position[0], 100.75f / 960);
    EXPECT_FLOAT_EQ(position[1], 54.25f / 540);
  }

  std::shared_ptr<CRecordingNeighbours> neighbours = std::make_shared<CRecordingNeighbours>();
  Shape shape;
  int slideId = 0;
  float width = 0, height = 0, position[2] = {-1, -1};
};

TEST_F(ComShapeExportTest, Command1116ExportsThePictureAtTheAskedSizeAndPutsTheShapeBackExactly) {
  CPPTControllerManager manager(0, std::make_shared<CRecordingFactory>());
  CByteStream command(256);
  command.WriteInt(1116);
  command.WriteWString(CachePicture());
  // After the command number and the path come slide id, shape id, width and height, in this
  // order.
  for (const int value : {slideId, shape.GetId(), 120, 60}) command.WriteInt(value);
  // Rewinding and reading the number back leaves the stream at the path, where the command
  // function takes it over.
  command.position = 0;
  command.ReadInt();
  ASSERT_EQ(PPTControlFunc(manager, *controller, command, [](CByteStream&) {}), 1);

  // A point is 1/72 inch, so 120 x 96 / 72 = 160 and 60 x 96 / 72 = 80.
  ASSERT_EQ(PictureSize(CachePicture()), std::make_pair(160, 80)) << "120 x 60 points at 96 pixels per inch";
  EXPECT_EQ(PixelAt(CachePicture(), 80, 40), kGreen);
  ExpectShapeAsItWas();
  EXPECT_EQ(app.GetActivePresentation().GetSaved(), msoTrue);
  // The order is left, top, width, height, with four decimals, and the usage record comes after
  // the image is opened.
  EXPECT_EQ(neighbours->Calls(), std::vector<std::string>({"OpenImage(" + WideToUtf8(CachePicture()) +
                                                           ",0.1049,0.1005,0.2505,0.5000)",
                                                           "Usage(1116)"}));
}

TEST_F(ComShapeExportTest, ACachedPictureIsMeasuredOnlyAndAChangedPresentationStaysChanged) {
  ASSERT_EQ(Export(CachePicture()), 1);
  const auto written = std::filesystem::last_write_time(ToFsPath(CachePicture()));
  app.GetActivePresentation().PutSaved(msoFalse);
  // The asked size differs on purpose: a new export at 500 points would change both the pixel size
  // and the write time.
  ASSERT_EQ(Export(CachePicture(), 500, 500), 1);
  ExpectFractions();
  EXPECT_EQ(std::filesystem::last_write_time(ToFsPath(CachePicture())), written);
  EXPECT_EQ(PictureSize(CachePicture()), std::make_pair(160, 80));
  EXPECT_EQ(app.GetActivePresentation().GetSaved(), msoFalse);

  // With the file gone the shape really is exported again, so this covers the saved state on the
  // path that moves it.
  std::filesystem::remove(ToFsPath(CachePicture()));
  ASSERT_EQ(Export(CachePicture()), 1);
  ExpectFractions();
  EXPECT_EQ(app.GetActivePresentation().GetSaved(), msoFalse) << "a changed presentation is not marked saved";
}

TEST_F(ComShapeExportTest, AHostErrorWhileTheShapeIsParkedStillPutsItBack) {
  // A failed move ends the call with 0, while a failed export further down still returns 1 with
  // the fractions filled in. The second call gets past PutTop, so the first fault is spent by
  // then.
  host->InjectFault(L"Shape.PutTop", HOST_E_FAIL, L"cannot move", 1);
  EXPECT_EQ(Export(CachePicture()), 0);
  ExpectShapeAsItWas();
  EXPECT_EQ(app.GetActivePresentation().GetSaved(), msoTrue);

  host->InjectFault(L"Shape.Export", HOST_E_FAIL, L"cannot export", 1);
  EXPECT_EQ(Export(CachePicture()), 1) << "a failed export leaves the image tool a missing file";
  EXPECT_FALSE(std::filesystem::exists(ToFsPath(CachePicture())));
  ExpectShapeAsItWas();
  ExpectFractions();
}

TEST_F(ComShapeExportTest, AFinalPresentationAndUnknownShapesGiveNothing) {
  app.GetActivePresentation().PutFinal(VARIANT_TRUE);
  EXPECT_EQ(Export(CachePicture()), 0);
  EXPECT_FALSE(std::filesystem::exists(ToFsPath(CachePicture())));
  // The final mark is taken off first, or the zeros below would come from it and not from the
  // unknown ids.
  app.GetActivePresentation().PutFinal(VARIANT_FALSE);
  EXPECT_EQ(controller->ExportShapeAsPicture(CachePicture().c_str(), slideId, 999, &width, &height, position), 0);
  EXPECT_EQ(controller->ExportShapeAsPicture(CachePicture().c_str(), 999, shape.GetId(), &width, &height, position),
            0);
}

TEST_F(ComShapeExportTest, OnlyCachePicturesNamedByTheirIdsAreWritten) {
  const std::wstring folder = ProgramPath(L"Cache\\Background");
  // Each path breaks one rule: outside the folder, reached through a parent step, in a subfolder,
  // two numbers, another extension, a letter for a number, an empty middle number, an empty first
  // part.
  const std::wstring refused[] = {
      (Home() / "1_2_3.png").wstring(),
      folder + L"/../1_2_3.png",
      folder + L"/inner/1_2_3.png",
      ProgramPath(L"Cache\\Background", L"1_2.png"),
      ProgramPath(L"Cache\\Background", L"1_2_3.jpg"),
      ProgramPath(L"Cache\\Background", L"a_2_3.png"),
      ProgramPath(L"Cache\\Background", L"1__3.png"),
      ProgramPath(L"Cache\\Background", L"_1_2_3.png"),
  };
  for (const std::wstring& path : refused) {
    SCOPED_TRACE(WideToUtf8(path));
    EXPECT_EQ(Export(path), 0);
    EXPECT_FALSE(std::filesystem::exists(ToFsPath(path)));
  }
  ExpectShapeAsItWas();
}

}  // namespace
}  // namespace orva::test

// Exported slides, backgrounds and shapes show what the host holds: colours
// sampled from the pictures at two scales, the picture formats by filter, and
// the renderer refusing sizes out of range.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/pptcom/embedded_picture.h"
#include "platform/pptcom/object_model.h"
#include "platform/pptcom/slide_renderer.h"
#include "tests/platform/pptcom/host_test_support.h"
#include "tests/platform/pptcom/picture_pixels.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Sampled pixels read 0xAARRGGBB, while the object model takes colours as 0x00BBGGRR.
// PutRGB(0x0000FF) therefore comes back as kRed.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBackground = 0xFF336699;  // the slide's colour 0x00996633 as 0xAARRGGBB

class SlideExportTest : public PresentationHostTest {
 protected:
  // A presentation of one 960 x 540 slide: a coloured background, a red
  // rectangle on the left, a green picture on the right and black text at the bottom.
  std::wstring GreenPicture() {
    // An empty scene with a green background, drawn by the renderer itself, serves as the picture
    // file. Green is the middle byte, so it reads the same in either channel order.
    SSlideScene green;
    green.width = green.height = 10;
    green.backgroundRgb = 0x00FF00;
    const std::wstring picture = PathIn("green.png");
    EXPECT_TRUE(CSlideRenderer::Render(green, picture, 40, 40, false));
    return picture;
  }
  _Slide ComposedSlide() {
    const std::wstring picture = GreenPicture();

    _Slide slide = app.GetPresentations().Add().GetSlides().Add(1, ppLayoutBlank);
    // A slide that follows its master shows the master's background, so this has to be off for the
    // slide's own fill to appear.
    slide.PutFollowMasterBackground(msoFalse);
    slide.GetBackground().GetFill().GetForeColor().PutRGB(0x00996633);
    // The rectangle covers (60, 60) to (360, 260), the picture (600, 60) to (900, 260) and the
    // text box (60, 340) to (900, 500). The sample points in the tests depend on these places.
    slide.GetShapes().AddShape(msoShapeRectangle, 60, 60, 300, 200).GetFill().GetForeColor().PutRGB(0x0000FF);
    slide.GetShapes().AddPicture(picture, msoFalse, msoTrue, 600, 60, 300, 200);
    Shape text = slide.GetShapes().AddTextbox(1, 60, 340, 840, 160);
    text.GetTextFrame().GetTextRange().PutText(L"HHHH HHHH");
    text.GetTextFrame().GetTextRange().GetFont().PutSize(96);
    text.GetTextFrame().GetTextRange().GetFont().GetColor().PutRGB(0);
    return slide;
  }
};

TEST_F(SlideExportTest, ASlidePictureShowsItsBackgroundShapesPictureAndTextAtEveryScale) {
  _Slide slide = ComposedSlide();
  for (const int width : {1280, 640}) {
    SCOPED_TRACE(width);
    const int height = width * 9 / 16;
    const float scale = width / 960.0f;
    const std::wstring path = PathIn("slide_" + std::to_string(width) + ".png");
    slide.Export(path, L"png", width, height);
    ASSERT_EQ(PictureSize(path), std::make_pair(width, height));
    // Takes points in slide units and scales them to the picture: at width 1280 the scale is 4/3
    // and (200, 150) becomes (266, 200); at 640 it becomes (133, 100).
    auto at = [&](float x, float y) { return PixelAt(path, static_cast<int>(x * scale), static_cast<int>(y * scale)); };
    EXPECT_EQ(at(20, 20), kBackground);
    EXPECT_EQ(at(200, 150), kRed);
    EXPECT_EQ(at(750, 150), kGreen);
    // Lies in the gap between the rectangle and the picture and above the text box, so only the
    // background can show there.
    EXPECT_EQ(at(480, 300), kBackground);
    // Counts over the whole text box and asks for a minimum only, since the exact pixels of the
    // letters depend on the font.
    EXPECT_GT(DarkPixelsIn(path, static_cast<int>(60 * scale), static_cast<int>(340 * scale),
                           static_cast<int>(900 * scale), static_cast<int>(500 * scale)),
              100)
        << "the text is drawn in black";
  }
}

TEST_F(SlideExportTest, JpegAndPngFollowTheFilterAndABackgroundExportLeavesTheShapesOut) {
  _Slide slide = ComposedSlide();
  const std::wstring jpeg = PathIn("slide.jpg");
  slide.Export(jpeg, L"JPG", 320, 180);
  std::ifstream file(std::filesystem::path(jpeg), std::ios::binary);
  unsigned char magic[2] = {};
  file.read(reinterpret_cast<char*>(magic), 2);
  // A JPEG file starts with the bytes FF D8.
  EXPECT_EQ(magic[0], 0xFF);
  EXPECT_EQ(magic[1], 0xD8);

  const std::wstring background = PathIn("bg.png");
  slide.GetBackground().Export(background, 2, 480, 270, 1);
  // At half scale this point is (200, 150) on the slide, inside the red rectangle, so the
  // background colour proves that the shapes were left out.
  EXPECT_EQ(PixelAt(background, 100, 75), kBackground) << "no rectangle in a background picture";

  const std::wstring shape = PathIn("shape.png");
  slide.GetShapes().Item(1).Export(shape, 2);
  // The 300 x 200 shape comes out at 4/3 of its size, as points do at 96 pixels per inch; the
  // height of 266.67 is cut to 266. The pixel sampled next is its middle.
  EXPECT_EQ(PictureSize(shape), std::make_pair(400, 266));
  EXPECT_EQ(PixelAt(shape, 200, 133), kRed);
}

TEST_F(SlideExportTest, AControlIsDrawnAsAFramedBoxAndAPictureBackgroundIsStretched) {
  const std::wstring picture = GreenPicture();
  _Slide slide = app.GetPresentations().Add().GetSlides().Add(1, ppLayoutBlank);
  slide.PutFollowMasterBackground(msoFalse);
  slide.GetBackground().GetFill().UserPicture(picture);
  slide.GetShapes().AddOLEObject(100, 100, 400, 200, L"QZCEF.qzcefCtrl.1");
  const std::wstring path = PathIn("controls.png");
  // Exported at the slide's own 960 x 540, so pixel positions equal slide units.
  slide.Export(path, L"png", 960, 540);
  EXPECT_EQ(PixelAt(path, 10, 10), kGreen);
  EXPECT_EQ(PixelAt(path, 300, 120), 0xFFF0F0F0u) << "the control's face";
  // A strip five pixels wide across the control's left edge at 100. A line one pixel wide down its
  // 200 rows already passes the limit of 50.
  EXPECT_GT(DarkPixelsIn(path, 98, 98, 103, 300), 50) << "its frame";
}

TEST_F(SlideExportTest, PicturesSavedWithTheDocumentAreDrawnAfterItWasMovedAndTheirFilesAreGone) {
  const std::wstring picture = GreenPicture();
  _Presentation presentation = app.GetPresentations().Add();
  _Slide slide = presentation.GetSlides().Add(1, ppLayoutBlank);
  slide.PutFollowMasterBackground(msoFalse);
  slide.GetBackground().GetFill().UserPicture(picture);
  // The first picture is saved with the document and not linked; the second is only linked, so its
  // image is lost with the file.
  slide.GetShapes().AddPicture(picture, msoFalse, msoTrue, 0, 0, 100, 100);
  slide.GetShapes().AddPicture(picture, msoTrue, msoFalse, 200, 0, 100, 100);
  // The pasted copy repeats the background and the embedded picture, which makes four uses of one
  // image.
  slide.Copy();
  presentation.GetSlides().Paste();
  const std::wstring saved = PathIn("lesson.pptx");
  presentation.SaveAs(saved);
  // Closed before the file is moved, so that the pictures drawn later come from the reopened
  // document and not from memory.
  presentation.Close();
  std::filesystem::create_directories(Root() / "elsewhere");
  const std::filesystem::path moved = Root() / "elsewhere" / "lesson.pptx";
  std::filesystem::copy_file(std::filesystem::path(saved), moved);
  std::filesystem::remove(std::filesystem::path(saved));
  // Has to run before the picture file is removed, since it reads that file to get the text under
  // which the picture is stored in the document.
  const std::string pictureText = detail::EmbeddedPictureText(*detail::ReadEmbeddedPicture(picture));
  std::filesystem::remove(std::filesystem::path(picture));

  _Presentation reopened = app.GetPresentations().Open(moved.wstring());
  for (const int index : {1, 2}) {
    SCOPED_TRACE(index);
    const std::wstring path = PathIn("moved_" + std::to_string(index) + ".png");
    reopened.GetSlides().Item(VARIANT::I4(index)).Export(path, L"png", 960, 540);
    EXPECT_EQ(PixelAt(path, 60, 60), kGreen) << "the embedded picture";
    EXPECT_EQ(PixelAt(path, 400, 400), kGreen) << "the embedded background";
    EXPECT_NE(PixelAt(path, 330, 60), 0u);
  }
  const std::wstring linked = PathIn("linked.png");
  reopened.GetSlides().Item(VARIANT::I4(1)).GetShapes().Item(2).Export(linked, 2);
  EXPECT_EQ(PixelAt(linked, 5, 5), 0xFFFFFFFFu) << "a linked picture whose file is gone draws nothing";
  std::ifstream file(moved, std::ios::binary);
  const std::string document((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t first = document.find(pictureText);
  ASSERT_NE(first, std::string::npos);
  // Searching on from just past the first match finds nothing, so the four uses share one stored
  // picture.
  EXPECT_EQ(document.find(pictureText, first + 1), std::string::npos) << "a picture shown four times is stored once";
}

TEST_F(SlideExportTest, TheRendererRefusesSidesOutOfRange) {
  SSlideScene scene;
  scene.width = 960;
  scene.height = 540;
  // A side of 0 and one of 9000 are refused for their size. The third call has acceptable sides
  // but no folder to write into, and also returns false.
  EXPECT_FALSE(CSlideRenderer::Render(scene, PathIn("a.png"), 0, 10, false));
  EXPECT_FALSE(CSlideRenderer::Render(scene, PathIn("b.png"), 9000, 10, false));
  EXPECT_FALSE(CSlideRenderer::Render(scene, PathIn("missing/c.png"), 10, 10, false));
}

}  // namespace
}  // namespace orva::test

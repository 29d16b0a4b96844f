// Download placeholders on the in-memory host: the half-slide fit, centring and
// cascade read back from the shapes, their tags, the refusals, and their
// replacement by the resource on the placeholder's slide.
#include <gtest/gtest.h>

#include "core/stream/byte_stream.h"
#include "tests/ppt/host_controller_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Follows a placeholder from its creation to its replacement. Place inserts one and keeps the
// slide id, shape id and window that the controller writes back; the replacement calls take the id
// pair later, remove the shape and insert the resource on that slide. Ids are used because indexes
// shift when slides or shapes come and go. A missing slide ends the replacement with -1, while a
// missing placeholder shape does not stop it.
class ComPlaceholdersTest : public HostControllerTest {
 protected:
  void SetUp() override {
    HostControllerTest::SetUp();
    picture = WritePicture(Home() / "pictures" / "holder.png", 80, 60, 0xFF808080);
  }
  // Turns a shape id into the shape by walking the 1-based collection. An unknown id gives an
  // empty Shape.
  Shape ShapeById(_Slide slide, int id) {
    Shapes shapes = slide.GetShapes();
    for (int index = 1; index <= shapes.GetCount(); ++index) {
      if (shapes.Item(VARIANT::I4(index)).GetId() == id) return shapes.Item(VARIANT::I4(index));
    }
    return {};
  }
  // The zeros let a test see whether a refused insert wrote to a field.
  struct SHolder {
    int slideId = 0;
    int shapeId = 0;
    HWND window = nullptr;
  };
  // Gives no value when the controller refuses. The point 5, 5 has no effect on the box, which is
  // centred on the slide.
  std::optional<SHolder> Place(int widthPx, int heightPx, int slideIndex = 1) {
    SHolder holder;
    if (!controller->InsertPlaceHolder(picture.c_str(), &holder.slideId, &holder.shapeId, &holder.window, 5, 5,
                                       widthPx, heightPx, slideIndex)) {
      return std::nullopt;
    }
    return holder;
  }

  std::wstring picture;
};

TEST_F(ComPlaceholdersTest, APlaceholderFitsHalfTheSlideCentredAndIsNeverEnlarged) {
  Presentation(1);
  struct SCase {
    int widthPx, heightPx;
    float left, top, width, height;
  } const cases[] = {{800, 600, 300, 135.5f, 360, 270}, {120, 90, 435, 236.75f, 90, 67.5f}};
  for (const SCase& c : cases) {
    std::optional<SHolder> holder = Place(c.widthPx, c.heightPx);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->slideId, SlideAt(1).GetSlideID());
    EXPECT_EQ(holder->window, app.GetActivePresentation().GetWindows().Item(1).GetHWND());
    Shape shape = ShapeById(SlideAt(1), holder->shapeId);
    ExpectBox(shape, c.left, c.top, c.width, c.height);
    EXPECT_EQ(shape.GetTags().Item(L"PLACE_HOLDER"), L"PLACE_HOLDER");
    // A placeholder left on the slide would push the next case out of the centre.
    shape.Delete();
  }
}

TEST_F(ComPlaceholdersTest, LaterPlaceholdersCascadeFromTheTopmostEarlierOnePastTheSlidesEdge) {
  Presentation(1);
  // An ordinary shape without the placeholder tag, which must not count as an earlier placeholder.
  SlideAt(1).GetShapes().AddShape(msoShapeRectangle, 0, 0, 10, 10);
  std::optional<SHolder> first = Place(800, 600);
  ASSERT_TRUE(first);
  // The pixel divisor 1.333333 leaves the width a hair under 360; the record truncates.
  EXPECT_EQ(ShapeById(SlideAt(1), first->shapeId).GetTags().Item(L"PH_INFO"), L"300,135,359,270");
  std::optional<SHolder> fourth;
  for (int i = 0; i < 3; ++i) fourth = Place(800, 600);
  ASSERT_TRUE(fourth);
  Shape shape = ShapeById(SlideAt(1), fourth->shapeId);
  // Three steps of 20 points from the first one: 300 + 60 across and 135.5 + 60 down.
  EXPECT_NEAR(shape.GetLeft(), 360, 0.01);
  EXPECT_NEAR(shape.GetTop(), 195.5, 0.01);
  EXPECT_EQ(shape.GetTags().Item(L"PH_INFO"), L"360,195,359,270");
}

TEST_F(ComPlaceholdersTest, AnEmptyPresentationGetsABlankSlideAndAPictureWithoutSizeIsRefused) {
  _Presentation presentation = Presentation(0);
  EXPECT_FALSE(Place(0, 600)) << "a picture without width has no aspect to keep";
  EXPECT_FALSE(Place(800, 0));
  ASSERT_TRUE(Place(800, 600, 0));
  // One slide shows that the two refused calls before had not added any.
  ASSERT_EQ(presentation.GetSlides().GetCount(), 1);
  EXPECT_EQ(SlideAt(1).GetLayout(), ppLayoutBlank);

  picture = (Home() / "missing.png").wstring();
  SHolder holder;
  EXPECT_FALSE(controller->InsertPlaceHolder(picture.c_str(), &holder.slideId, &holder.shapeId, &holder.window, 0, 0,
                                             800, 600, 1));
  // The call fails on the missing file, and the count below still shows just the earlier
  // placeholder.
  EXPECT_EQ(holder.shapeId, 0) << "the shape id is written only once the picture exists";
  EXPECT_EQ(SlideAt(1).GetShapes().GetCount(), 1);
}

TEST_F(ComPlaceholdersTest, AReplacementRemovesThePlaceholderAndInsertsOnItsSlide) {
  Presentation(3);
  std::optional<SHolder> holder = Place(800, 600, 2);
  ASSERT_TRUE(holder);
  const std::wstring resource = WritePicture(Home() / "pictures" / "resource.png", 300, 200, 0xFFFF0000);
  ASSERT_EQ(controller->ReplacePlaceHolderWithPicture(resource.c_str(), holder->slideId, holder->shapeId, -1, -1, 300,
                                                      200), 1);
  ASSERT_EQ(SlideAt(2).GetShapes().GetCount(), 1);
  Shape placed = SlideAt(2).GetShapes().Item(VARIANT::I4(1));
  EXPECT_NE(placed.GetId(), holder->shapeId);
  // 300 pixels make 225 points; a picture that took over the placeholder's box would be 360 wide.
  EXPECT_NEAR(placed.GetWidth(), 225, 0.01) << "placed by its own insert, not by the placeholder";

  // The teacher deleted only the placeholder: the resource still lands on its slide.
  holder = Place(800, 600, 3);
  ASSERT_TRUE(holder);
  ShapeById(SlideAt(3), holder->shapeId).Delete();
  // The slide id alone finds the place, so a deleted placeholder costs the teacher nothing.
  EXPECT_EQ(controller->ReplacePlaceHolderWithPictureLink(resource.c_str(), holder->slideId, holder->shapeId,
                                                          L"https://example.org", -1, -1, -1, -1), 1);
  EXPECT_EQ(SlideAt(3).GetShapes().GetCount(), 1);
}

TEST_F(ComPlaceholdersTest, ReplacingOnADeletedSlideGivesMinusOneAndAQuestionSlideRefusesThePicture) {
  Presentation(2);
  std::optional<SHolder> holder = Place(800, 600, 2);
  ASSERT_TRUE(holder);
  SlideAt(2).Delete();
  EXPECT_EQ(controller->ReplacePlaceHolderWithPicture(picture.c_str(), holder->slideId, holder->shapeId, -1, -1, -1,
                                                      -1), -1);
  EXPECT_EQ(app.GetActivePresentation().GetSlides().GetCount(), 1);

  holder = Place(800, 600, 1);
  ASSERT_TRUE(holder);
  SlideAt(1).GetShapes().AddOLEObject(0, 0, 100, 100, L"QZCEF.qzcefCtrl.1");
  EXPECT_EQ(controller->ReplacePlaceHolderWithPicture(picture.c_str(), holder->slideId, holder->shapeId, -1, -1, -1,
                                                      -1), -3);
  // The one shape left is the question control. The placeholder is removed before the insert is
  // refused, so a -3 does not bring it back.
  EXPECT_EQ(SlideAt(1).GetShapes().GetCount(), 1) << "the placeholder is gone, nothing was added";
}

TEST_F(ComPlaceholdersTest, AnEBookReplacementReportsItsLastSlideAndPictureInThePlaceholdersPair) {
  Presentation(2);
  std::optional<SHolder> holder = Place(800, 600, 1);
  ASSERT_TRUE(holder);
  CByteStream pages(64);
  pages.WriteInt(2);
  pages.WriteWString(picture);
  pages.WriteWString(picture);
  // Rewound so that the reader meets the page count first.
  pages.position = 0;
  int slideId = holder->slideId;
  int shapeId = holder->shapeId;
  // The ids go in as the placeholder's and come out as those of the last page. Two pages after
  // slide 1 become slides 2 and 3, and the placeholder's slide stays, now empty.
  ASSERT_EQ(controller->ReplacePlaceHolderWithEBook(&pages, &slideId, &shapeId), 1);
  ASSERT_EQ(app.GetActivePresentation().GetSlides().GetCount(), 4);
  EXPECT_EQ(SlideAt(1).GetShapes().GetCount(), 0);
  EXPECT_EQ(slideId, SlideAt(3).GetSlideID());
  EXPECT_EQ(shapeId, SlideAt(3).GetShapes().Item(VARIANT::I4(1)).GetId());
}

}  // namespace
}  // namespace orva::test

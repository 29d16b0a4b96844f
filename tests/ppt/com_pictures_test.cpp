// Pictures, links, e-book pages, word cards and download placeholders put on
// the in-memory host's slides by the application controller: geometry read
// back from the shapes, tags, links and the refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "core/stream/byte_stream.h"
#include "tests/ppt/host_controller_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Checks what lands on the slide when the controller inserts pictures, cards, e-book pages and
// text. Sizes go in as pixels and come back as points, at 0.75 points to the pixel, while the
// rectangle of InsertPictureAt is in points already. InsertPicture names its slide by index,
// InsertPictureAt by slide id, and the ids a call writes back are compared with the shape that
// LastShape finds. The results are codes: 1 for done, 0 for an unreadable picture or an unknown
// slide id, -3 for a slide that holds a question control.
class ComPicturesTest : public HostControllerTest {
 protected:
  std::wstring Picture(const std::string& name, int width, int height) {
    return WritePicture(Home() / "pictures" / name, width, height, 0xFF3366CC);
  }
  // Writes two files and returns the second: the card's background goes into the skin folder under
  // Home(), the word's own picture is what the tests pass to InsertWordCard.
  std::wstring WordPicture() {
    WritePicture(Home() / "Skins" / "Commom" / "WordCardBK.png", 140, 160, 0xFFFFFFFF);
    return Picture("word.png", 100, 120);
  }
  // The program id is what makes this a question slide. The placeholder tests add the same object
  // without a name and meet the same -3.
  void PutQuestionControl(_Slide slide) {
    Shape control = slide.GetShapes().AddOLEObject(0, 0, 100, 100, L"QZCEF.qzcefCtrl.1");
    control.PutName(L"QZCEF1");
  }
};

// The slide and the expected box are in points, the picture's size is in pixels. -1 stands for a
// size that is not known.
struct SPlacementCase {
  const char* what;
  float slideWidth, slideHeight;
  int widthPx, heightPx;
  float left, top, width, height;
};

TEST_F(ComPicturesTest, PicturesArePlacedByTheSharedRuleOnSlidesOfEveryShape) {
  // 3000 by 1500 pixels are 2250 by 1125 points; fitted to the slide they become 960 by 480, and
  // nine tenths of that is 864 by 432, centred at 48 and 54. 300 by 200 pixels are 225 by 150
  // points and keep that size, unlike an embedded object, which is shrunk even when it fits. On
  // the portrait slide the width is the limit: 540 by 405 becomes 486 by 364.5.
  const SPlacementCase cases[] = {
      {"no size: half the slide, a quarter in", 960, 540, -1, -1, 240, 135, 480, 270},
      {"larger than the slide: 90 % of the fit", 960, 540, 3000, 1500, 48, 54, 864, 432},
      {"smaller: natural size, centred", 960, 540, 300, 200, 367.5f, 195, 225, 150},
      {"4:3 slide", 720, 540, 1200, 900, 36, 27, 648, 486},
      {"portrait slide", 540, 960, 1200, 900, 27, 297.75f, 486, 364.5f},
  };
  for (const SPlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    _Presentation presentation = Presentation(1, c.slideWidth, c.slideHeight);
    // The file is 64 by 48 pixels in each case, so the box can only follow from the size passed
    // in.
    const std::wstring path = Picture("p.png", 64, 48);
    int slideId = 0;
    ASSERT_EQ(controller->InsertPicture(path.c_str(), &slideId, nullptr, -1, -1, c.widthPx, c.heightPx, 1, 0), 1);
    EXPECT_EQ(slideId, SlideAt(1).GetSlideID());
    Shape picture = LastShape(SlideAt(1));
    EXPECT_EQ(picture.GetType(), msoPicture);
    ExpectBox(picture, c.left, c.top, c.width, c.height);
    // Closed so that the next case works on a presentation with its own slide size.
    presentation.Close();
  }
}

TEST_F(ComPicturesTest, APictureGivenAScreenPointIsCentredOnTheSlidePointUnderIt) {
  Presentation(1);
  const std::wstring path = Picture("p.png", 64, 48);
  // The expected centre is asked from the controller, so the test does not depend on where the
  // host's window puts the slide.
  const FloatPair point = controller->ScreenToSlidePoint(400, 300);
  int slideId = 0;
  ASSERT_EQ(controller->InsertPicture(path.c_str(), &slideId, nullptr, 400, 300, 300, 200, 0, 0), 1);
  // Half of 225 by 150 points is taken off the point to get from the centre to the top left
  // corner.
  ExpectBox(LastShape(SlideAt(1)), point.first - 112.5f, point.second - 75, 225, 150);
}

TEST_F(ComPicturesTest, AQuestionSlideAndAnUnreadablePictureAreRefusedBeforeAnythingIsAdded) {
  Presentation(1);
  PutQuestionControl(SlideAt(1));
  const std::wstring path = Picture("p.png", 64, 48);
  int slideId = 0;
  int shapeId = 0;
  EXPECT_EQ(controller->InsertPicture(path.c_str(), &slideId, nullptr, -1, -1, -1, -1, 1, 0), -3);
  EXPECT_EQ(controller->InsertWordCard(WordPicture().c_str(), L"identify=1", &slideId, &shapeId, 1), -3);
  // The one shape is the question control itself, so neither refused call left anything behind.
  EXPECT_EQ(SlideAt(1).GetShapes().GetCount(), 1);

  const std::filesystem::path broken = Home() / "broken.png";
  std::ofstream(broken) << "not a picture";
  EXPECT_EQ(controller->InsertPictureAt(broken.wstring().c_str(), &shapeId, 0, 0, 10, 10, SlideAt(1).GetSlideID()),
            0);
  // A failed InsertPictureAt overwrites the id with -1, so a caller cannot go on with an older
  // one.
  EXPECT_EQ(shapeId, -1);
  _Presentation empty = Presentation(0);
  EXPECT_EQ(controller->InsertPicture(broken.wstring().c_str(), &slideId, nullptr, -1, -1, -1, -1, 0, 0), 0);
  EXPECT_EQ(empty.GetSlides().GetCount(), 0) << "no slide is made for a picture that cannot be read";
}

TEST_F(ComPicturesTest, APictureLinkUsesTheProgramsSchemeInAnyCaseOrTheAddressAsGiven) {
  Presentation(1);
  const std::wstring path = Picture("p.png", 640, 480);
  int slideId = 0;
  int shapeId = 0;
  // The scheme is passed in mixed case and comes back in lower case in the address below.
  ASSERT_EQ(controller->InsertPictureLink(path.c_str(), &slideId, &shapeId, L"ZezuDovuDiza", -1, -1, 640, 480, 1), 1);
  Shape picture = LastShape(SlideAt(1));
  EXPECT_EQ(shapeId, picture.GetId());
  Hyperlink link = picture.GetActionSettings().Item(ppMouseClick).GetHyperlink();
  wchar_t expected[256];
  // The address carries the picture's own shape id, so the link can be written only after the
  // picture has been added. The check ends at "Crc=", which leaves the checksum's value open.
  std::swprintf(expected, 256, L"zezudovudiza://LinkType=PICTURE&SlideId=%d&ShapeId=%d&Width=640&Height=480&Crc=",
                slideId, shapeId);
  EXPECT_EQ(link.GetAddress().rfind(expected, 0), 0u) << link.GetAddress();
  EXPECT_EQ(link.GetScreenTip(), L"点击查看大图");

  ASSERT_EQ(controller->InsertPictureLink(path.c_str(), &slideId, &shapeId, L"https://example.org/a", -1, -1, -1,
                                          -1, 1), 1);
  Hyperlink plain = LastShape(SlideAt(1)).GetActionSettings().Item(ppMouseClick).GetHyperlink();
  // An address outside the program's scheme is stored unchanged and gets no screen tip.
  EXPECT_EQ(plain.GetAddress(), L"https://example.org/a");
  EXPECT_EQ(plain.GetScreenTip(), L"");
}

// Builds what InsertEBook reads: a page count, then one path per page. The count is passed apart
// from the paths so that a test can make the two disagree.
CByteStream Pages(int32_t count, const std::vector<std::wstring>& paths) {
  CByteStream stream(64);
  stream.WriteInt(count);
  for (const std::wstring& path : paths) stream.WriteWString(path);
  // Writing leaves the position at the end; the reader has to start at the count.
  stream.position = 0;
  return stream;
}

TEST_F(ComPicturesTest, EBookPagesGoOnePerNewSlideAfterTheTargetSizedLikeTheFirstPage) {
  Presentation(3);
  int slideId = 0;
  int shapeId = 0;
  CByteStream none = Pages(0, {});
  // No pages is a success that adds no slide.
  EXPECT_EQ(controller->InsertEBook(&none, &slideId, &shapeId, 2), 1);
  EXPECT_EQ(app.GetActivePresentation().GetSlides().GetCount(), 3);

  // The second page is tall and narrow, yet it gets the same box as the first below, so the later
  // pages' own proportions do not count.
  const std::vector<std::wstring> paths = {Picture("1.png", 480, 270), Picture("2.png", 100, 400),
                                           Picture("3.png", 48, 27)};
  CByteStream pages = Pages(3, paths);
  ASSERT_EQ(controller->InsertEBook(&pages, &slideId, &shapeId, 2), 1);
  EXPECT_EQ(app.GetActivePresentation().GetSlides().GetCount(), 6);
  // The target was slide 2, so the three pages become slides 3 to 5 and the old third slide moves
  // to 6.
  for (int index = 3; index <= 5; ++index) {
    SCOPED_TRACE(index);
    ExpectBox(LastShape(SlideAt(index)), 240, 135, 480, 270);
  }
  // The ids written back belong to the last page, which is also the slide left selected.
  EXPECT_EQ(slideId, SlideAt(5).GetSlideID());
  EXPECT_EQ(shapeId, LastShape(SlideAt(5)).GetId());
  EXPECT_EQ(controller->GetCurrentSlideIndex(), 5);
}

TEST_F(ComPicturesTest, AnEBookCountLargerThanItsPagesStopsAtTheStreamsEnd) {
  Presentation(1);
  // The count promises 1000 pages and the stream holds two, so the insert ends with 1 + 2 slides
  // and still reports 1.
  CByteStream pages = Pages(1000, {Picture("1.png", 48, 27), Picture("2.png", 48, 27)});
  int slideId = 0;
  int shapeId = 0;
  ASSERT_EQ(controller->InsertEBook(&pages, &slideId, &shapeId, 1), 1);
  EXPECT_EQ(app.GetActivePresentation().GetSlides().GetCount(), 3);
}

TEST_F(ComPicturesTest, WordCardsFillColumnsFromTheTopRightAndWrap) {
  Presentation(1);
  const std::wstring word = WordPicture();
  struct SCard {
    float left, top;
  };
  // A card is 70 by 80 points and the next one goes 90 lower. The sixth ends at 460 + 80 = 540,
  // the slide's bottom edge, so the seventh starts a new column 80 points further left.
  const SCard expected[] = {{880, 10}, {880, 100}, {880, 190}, {880, 280}, {880, 370}, {880, 460}, {800, 10}};
  int slideId = 0;
  int shapeId = 0;
  for (const SCard& card : expected) {
    ASSERT_EQ(controller->InsertWordCard(word.c_str(), L"identify=1&resourceRoot=r&content=c", &slideId, &shapeId, 1),
              1);
    Shape picture = LastShape(SlideAt(1));
    EXPECT_EQ(shapeId, picture.GetId());
    ExpectBox(picture, card.left, card.top, 70, 80);
  }

  // A card the teacher moved to the bottom-left decides where the next goes: past the left edge, back to the right.
  LastShape(SlideAt(1)).PutLeft(5);
  // From here the next card would be at 560, below the slide, and a column further left would
  // start at 5 - 80 = -75, so the search begins again at 880 and 10, on top of the first card.
  LastShape(SlideAt(1)).PutTop(470);
  ASSERT_EQ(controller->InsertWordCard(word.c_str(), L"x", &slideId, &shapeId, 1), 1);
  ExpectBox(LastShape(SlideAt(1)), 880, 10, 70, 80);
}

TEST_F(ComPicturesTest, AWordCardCarriesItsTagsLinkAndMarksWithInformationOfAnyLength) {
  _Presentation presentation = Presentation(1);
  const std::wstring word = WordPicture();
  // Long enough to show a cut in the tag, the alternative text or the link, which are compared in
  // full below.
  const std::wstring info = L"identify=7&resourceRoot=r&content=" + std::wstring(5000, L'x');
  int slideId = 0;
  int shapeId = 0;
  ASSERT_EQ(controller->InsertWordCard(word.c_str(), info.c_str(), &slideId, &shapeId, 1), 1);
  Shape card = LastShape(SlideAt(1));
  EXPECT_EQ(card.GetTags().Item(L"WORDCARD"), L"WORDCARD");
  EXPECT_EQ(card.GetTags().Item(L"WORDCARD_IMAGE"), word);
  EXPECT_EQ(card.GetTags().Item(L"WORDCARD_INFO"), info);
  EXPECT_EQ(card.GetAlternativeText(), L"WORDCARD" + info);
  EXPECT_EQ(card.GetActionSettings().Item(ppMouseClick).GetHyperlink().GetAddress(),
            L"zezudovudiza://LinkType=WORDCARD&" + info + L"/");
  // The slide's mark is written without brackets and the presentation's with them; the two are
  // different tags.
  EXPECT_EQ(SlideAt(1).GetTags().Item(L"WORDCARD"), L"WORDCARD");
  EXPECT_EQ(SlideAt(1).GetTags().Item(L"[PLUGIN]"), L"[PLUGIN]");
  EXPECT_EQ(presentation.GetTags().Item(L"[WORDCARD]"), L"[WORDCARD]");
  // Bit 32 stands for word cards. The mask keeps other kinds out of the check.
  EXPECT_EQ(controller->ScanResourceKinds(presentation, false) & 32, 32);
}

TEST_F(ComPicturesTest, PhonePicturesLandAtTheirRectangleOnTheSlideNamedOrTheCurrentOne) {
  _Presentation presentation = Presentation(2);
  const std::wstring path = Picture("phone.png", 64, 48);
  int shapeId = 0;
  // The second slide is named by its id although slide 1 comes first, and the rectangle is used as
  // given, without the fitting rule.
  ASSERT_EQ(controller->InsertPictureAt(path.c_str(), &shapeId, 240, 135, 480, 270, SlideAt(2).GetSlideID()), 1);
  EXPECT_EQ(shapeId, LastShape(SlideAt(2)).GetId());
  ExpectBox(LastShape(SlideAt(2)), 240, 135, 480, 270);
  EXPECT_EQ(controller->InsertPictureAt(path.c_str(), &shapeId, 0, 0, 1, 1, 99999), 0);

  // With -1 as the slide id the current slide is used, so the selection decides where the picture
  // goes.
  presentation.GetSlides().Item(VARIANT::I4(1)).Select();
  ASSERT_EQ(controller->InsertPictureAt(path.c_str(), &shapeId, 1, 2, 3, 4, -1), 1);
  ExpectBox(LastShape(SlideAt(1)), 1, 2, 3, 4);
}

TEST_F(ComPicturesTest, ShapeTextPastTheLastShapeGoesIntoAFullSlideWhiteRectangleInBlack50PointType) {
  Presentation(1);
  SlideAt(1).GetShapes().AddShape(msoShapeRectangle, 0, 0, 10, 10);
  SlideAt(1).GetShapes().AddShape(msoShapeRectangle, 0, 0, 10, 10);
  // The slide holds two shapes, so index 3 is one past the last and a new rectangle is made for
  // the text.
  ASSERT_EQ(controller->SetShapeText(L"Hello", 3, 1), 1);
  Shape shape = LastShape(SlideAt(1));
  ExpectBox(shape, 0, 0, 960, 540);
  // White with its top byte set is 0xFFFFFFFF, which reads as -1 in a signed number. Black is
  // compared unsigned below for the same reason.
  EXPECT_EQ(shape.GetFill().GetForeColor().GetRGB(), -1);
  TextRange text = shape.GetTextFrame().GetTextRange();
  EXPECT_EQ(text.GetText(), L"Hello");
  EXPECT_EQ(text.GetFont().GetSize(), 50);
  EXPECT_EQ(static_cast<uint32_t>(text.GetFont().GetColor().GetRGB()), 0xFF000000u);
}

}  // namespace
}  // namespace orva::test

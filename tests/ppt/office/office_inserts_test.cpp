// Resources put on slides by the office controller, read back from the real
// office in 1/100 mm: pictures by their placement rules, word cards in
// columns, web pages and Flash on their slides, with the tags, links and
// attributes that the show and the packs read.
#include <gtest/gtest.h>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/FillStyle.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPages.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>

#include <cmath>
#include <fstream>
#include <functional>

#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/ppt/office/office_fixture.h"
#include "tests/ppt/picture_files.h"

namespace css = com::sun::star;

namespace orva::test {
namespace {

// Both pairs start at -1, so a shape that was not found differs from one that lies at the corner
// or has no height. ExpectGeometry lets -1 pass for 0, but the widths expected here are thousands
// of hundredths, so a missing shape still fails on its width.
struct SGeometry {
  UNO::Pair size{-1, -1};
  UNO::Pair position{-1, -1};
};

class OfficeInsertsTest : public OfficeDocumentTest {
 protected:
  void SetUp() override {
    UseScreen1920x1080();
    OfficeDocumentTest::SetUp();
    // An ASSERT that fails in the base SetUp returns from that function alone. Without this check
    // the lines below would go on with a controller that may not have been made.
    if (HasFatalFailure()) return;
    int width = 0, height = 0;
    ASSERT_TRUE(m_controller->GetSlideSize(width, height));
    // The controller answers in whole millimetres: the page is 15750 hundredths high, and 157.5
    // becomes 158. Placements the controller works out below therefore count with a height of
    // 15800, while the office's view and the pages themselves keep 15750. An expected number has
    // to start from the right one of the two.
    ASSERT_EQ(std::pair(width, height), std::pair(280, 158)) << "the office's 16:9 default";
  }

  // Gives back the path in the form the controller takes. The colour plays no part; tests differ
  // in the pixel size, which matters where a picture is fitted by its own proportions.
  std::wstring Picture(const char* name, int width, int height) {
    return WritePicture(Home() / name, width, height, 0xFF3366CC);
  }

  // The shape as the office has it now; sizes of -1 when it is not there.
  SGeometry Geometry(int slideId, int shapeId) {
    // Looks the slide up by the unique id the insert reported, not by its place in the deck, so
    // the answer does not depend on the slide the view is on. It also shows that the two ids the
    // controller hands back belong together.
    SGeometry geometry;
    Held<UNO::IDrawPage> slide(CurrentDocument()->GetSlideByUniqueID(slideId));
    if (slide.pointer == nullptr) return geometry;
    Held<UNO::IShape> shape(slide->GetShapeByGObjID(shapeId));
    if (shape.pointer == nullptr) return geometry;
    geometry.size = shape->GetSize();
    geometry.position = shape->GetPosition();
    return geometry;
  }

  // The last shape of the current slide.
  Held<UNO::IShape> LastShape() {
    // A new shape goes to the end of the slide's list, so the last index is the latest insert. The
    // slide must hold a shape already: with none the index would be -1. Call it before anything
    // else is inserted or the view moves to another slide.
    Held<UNO::IDrawPage> slide(CurrentDocument()->GetCurrentSlide());
    return Held<UNO::IShape>(slide->GetShape(slide->GetShapeCount() - 1));
  }

  // Slide numbers count from 1, unlike the index that GetSlide takes: the first slide is
  // GetSlide(0) and has number 1.
  int CurrentNumber() {
    Held<UNO::IDrawPage> slide(CurrentDocument()->GetCurrentSlide());
    return slide->GetNumber();
  }

  // Width and height are in 1/100 mm. The size is set on the first slide's page, yet the tests
  // measure slides added afterwards, so they rely on the office using one page size for the whole
  // deck.
  void SetSlideSize(int width, int height) {
    Held<UNO::IDrawPage> slide(CurrentDocument()->GetSlide(0));
    // GetReference gives an untyped pointer to a UNO reference, and the cast is not checked: a
    // slide has to be read as XDrawPage and a document as XComponent. Other interfaces are then
    // asked for with UNO_QUERY_THROW, which throws when one is missing instead of leaving an empty
    // reference to be used.
    auto* page = static_cast<css::uno::Reference<css::drawing::XDrawPage>*>(slide->GetReference());
    css::uno::Reference<css::beans::XPropertySet> properties(*page, css::uno::UNO_QUERY_THROW);
    properties->setPropertyValue("Width", css::uno::Any(sal_Int32(width)));
    properties->setPropertyValue("Height", css::uno::Any(sal_Int32(height)));
  }

  void SetEditingZoom(sal_Int16 percent) {
    auto* component = static_cast<css::uno::Reference<css::lang::XComponent>*>(CurrentDocument()->GetReference());
    css::uno::Reference<css::frame::XModel> model(*component, css::uno::UNO_QUERY_THROW);
    css::uno::Reference<css::beans::XPropertySet> view(model->getCurrentController(), css::uno::UNO_QUERY_THROW);
    // The type goes first, so that the percentage set next is the one in force. The number is
    // boxed as sal_Int16 because an Any keeps the exact type: a plain 3 would travel as a 32-bit
    // integer.
    view->setPropertyValue("ZoomType", css::uno::Any(sal_Int16(3)));  // by value
    view->setPropertyValue("ZoomValue", css::uno::Any(percent));
  }

  // The screen pixel where the office's editing view draws a point of the slide
  // (1/100 mm), and the pixels per point there. The headless office has no
  // window on the desk: its window counts from the screen's origin.
  std::pair<POINT, float> ScreenPixelOf(float x, float y) {
    Held<UNO::IDrawPage> slide(CurrentDocument()->GetCurrentSlide());
    const UNO::Pair offset = slide->GetMainWorkAreaOffset();
    // The zoom is a percentage and the screen has 96 pixels to 2540 hundredths. At 50 % that is
    // 0.5 x 96 / 2540 = 0.0189 pixels per hundredth, so a slide 28000 wide is drawn about 529
    // pixels wide, and a point takes 0.0189 x 35.28 = 0.67 pixels.
    const float pixelsPerHundredthMm = slide->GetMainWorkAreaZoom() / 100 * 96 / 2540;
    return {POINT{offset.First + static_cast<LONG>(std::lround(x * pixelsPerHundredthMm)),
                  offset.Second + static_cast<LONG>(std::lround(y * pixelsPerHundredthMm))},
            pixelsPerHundredthMm * kHundredthMmPerPoint};
  }

  static constexpr float kHundredthMmPerPoint = 2540.0f / 72;
};

void ExpectGeometry(const SGeometry& seen, UNO::Pair size, UNO::Pair position, const std::string& name) {
  // Within one hundredth of a millimetre: the office rounds what it is given once more.
  EXPECT_NEAR(seen.size.First, size.First, 1) << name;
  // EXPECT rather than ASSERT, so one run reports all four numbers of a misplaced shape, each with
  // the case's name.
  EXPECT_NEAR(seen.size.Second, size.Second, 1) << name;
  EXPECT_NEAR(seen.position.First, position.First, 1) << name;
  EXPECT_NEAR(seen.position.Second, position.Second, 1) << name;
}

TEST_F(OfficeInsertsTest, PicturesLandByTheirPlacementRules) {
  // A -1 stands for a value the caller does not give. Sizes and points go in as the controller's
  // callers count them; the expected size and position are what the office holds, in 1/100 mm.
  struct SCase {
    const char* name;
    int x, y, width, height;
    UNO::Pair size, position;
  };
  // On 280 x 158 mm; a size given is taken x 280 / 720 and then as pixels at 96 dpi.
  const SCase cases[] = {
      {"no size, no point: half the slide at a quarter", -1, -1, -1, -1, {14000, 7900}, {7000, 3950}},
      {"only the height: the width is half, the height 0", -1, -1, -1, 300, {14000, 0}, {7000, 7900}},
      {"a size that fits is kept and centred", -1, -1, 720, 360, {21000, 10500}, {3500, 2650}},
      {"larger than the slide: 0.9 of the fitting size", -1, -1, 2160, 720, {25200, 8400}, {1400, 3700}},
      {"one axis given: no point is mapped, that axis counts from 0", -1, 500, 720, 360, {21000, 10500}, {3500, -5250}},
  };
  // The picture is 2:1, but no expected size comes from that: with no size given it is stretched
  // to half the slide, 14000 x 7900. A given 720 x 360 becomes 280 x 140, then x 72 / 96 gives 210
  // x 105 mm, centred at (28000 - 21000) / 2 = 3500 and (15800 - 10500) / 2 = 2650. For 2160 x 720
  // the fitting size is 280 x 93.3, and 0.9 of it is 252 x 84.
  const std::wstring picture = Picture("photo.png", 200, 100);
  for (const SCase& entry : cases) {
    int slideId = 0, shapeId = 0;
    // The pictures pile up on the same slide. That does not disturb later cases, because each one
    // is read back by the ids its own call reported. An ASSERT stops the test here, since after a
    // failure those ids would mean nothing.
    ASSERT_EQ(m_controller->InsertPicture(picture.c_str(), &slideId, &shapeId, entry.x, entry.y, entry.width,
                                          entry.height, 0, 0),
              1)
        << entry.name;
    // In the last case the picture is centred on 0 along the given axis, which puts its top at
    // -10500 / 2 = -5250, above the slide.
    ExpectGeometry(Geometry(slideId, shapeId), entry.size, entry.position, entry.name);
  }
}

TEST_F(OfficeInsertsTest, ADropPointMapsToTheSlidePointUnderItAtAnyZoom) {
  // The page's real height, not the 15800 of the whole-millimetre size: the view draws the page as
  // it is, and the pixels are worked out from that drawing.
  const float slideWidth = 28000, slideHeight = 15750;
  for (const sal_Int16 zoom : {30, 50}) {
    SetEditingZoom(zoom);
    // A wrong offset already shows at the slide's corner, while a wrong scale is smallest there
    // and grows towards the far edge, so both ends and the middle are tried.
    for (const float fraction : {0.0f, 0.5f, 1.0f}) {
      const auto [pixel, pixelsPerPoint] = ScreenPixelOf(slideWidth * fraction, slideHeight * fraction);
      const FloatPair point = m_controller->ScreenToSlidePoint(pixel.x, pixel.y);
      // A pixel is a whole number, so the answer can be no finer than one pixel, here turned into
      // points: 2.5 points at 30 % and 1.5 at 50 %. The middle of the width should come back as
      // 14000 / 35.28 = 396.9 points.
      EXPECT_NEAR(point.first, slideWidth * fraction / kHundredthMmPerPoint, 1 / pixelsPerPoint)
          << fraction << " of the slide at " << zoom << " %";
      EXPECT_NEAR(point.second, slideHeight * fraction / kHundredthMmPerPoint, 1 / pixelsPerPoint)
          << fraction << " of the slide at " << zoom << " %";
    }
  }
  // Dropped on the slide's middle, a picture is centred there.
  const auto [middle, pixelsPerPoint] = ScreenPixelOf(slideWidth / 2, slideHeight / 2);
  int slideId = 0, shapeId = 0;
  // The view is still at 50 %, the last zoom of the loop, and the middle pixel was worked out at
  // that zoom. Changing the zoom between the two would drop the picture elsewhere.
  ASSERT_EQ(m_controller->InsertPicture(Picture("photo.png", 200, 100).c_str(), &slideId, &shapeId, middle.x, middle.y,
                                        720, 360, 0, 0),
            1);
  const SGeometry placed = Geometry(slideId, shapeId);
  // One screen pixel in 1/100 mm: 35.28 / 0.67, about 53. The centre is compared instead of the
  // corner, so the check does not depend on how the size is derived.
  const float tolerance = kHundredthMmPerPoint / pixelsPerPoint;
  EXPECT_NEAR(placed.position.First + placed.size.First / 2, slideWidth / 2, tolerance);
  EXPECT_NEAR(placed.position.Second + placed.size.Second / 2, slideHeight / 2, tolerance);
}

TEST_F(OfficeInsertsTest, UnreadablePicturesPlaceNothingAndThePlaceholderStillAnswersYes) {
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the controller opens the file.
  std::ofstream(Home() / "broken.png") << "not a picture";
  const std::wstring broken = HomeFile("broken.png");
  Held<UNO::IDrawPage> slide(CurrentDocument()->GetCurrentSlide());
  const int shapes = slide->GetShapeCount();
  // A value put in beforehand shows whether a call wrote to it: 77 has to survive both failed
  // inserts. The two methods differ in their answer for the same file, 0 from the picture and true
  // from the placeholder, so a caller cannot tell from the latter that a shape was placed.
  int slideId = 0, shapeId = 77;
  EXPECT_EQ(m_controller->InsertPicture(broken.c_str(), &slideId, &shapeId, -1, -1, -1, -1, 0, 0), 0);
  EXPECT_TRUE(m_controller->InsertPlaceHolder(broken.c_str(), &slideId, &shapeId, nullptr, -1, -1, -1, -1, 0));
  EXPECT_EQ(shapeId, 77) << "the caller's value stays";
  EXPECT_EQ(slide->GetShapeCount(), shapes);
  CByteStream pages = CByteStream(64);
  // An e-book comes as a count followed by that many paths. Two are announced here and one is
  // written.
  pages.WriteInt(2);
  pages.WriteWString(broken);
  // Writing moves the stream's position to its end, and reading starts from the same position, so
  // it has to be set back before the stream is handed over.
  pages.position = 0;
  const int slides = CurrentDocument()->GetSlideCount();
  EXPECT_EQ(m_controller->InsertEBook(&pages, &slideId, &shapeId, 0), 0) << "the count exceeds its one path";
  EXPECT_EQ(CurrentDocument()->GetSlideCount(), slides + 1) << "the slide made before the failure stays";
}

TEST_F(OfficeInsertsTest, WhatOnlyTheAutomationHostInsertsChangesNoSlideAndAnswersAsItWithoutOne) {
  const std::wstring picture = Picture("linked.png", 200, 100);
  Held<UNO::IDrawPage> slide(CurrentDocument()->GetCurrentSlide());
  const int shapes = slide->GetShapeCount();
  // Starts at 77 so that the -1 expected at the end must have been written by a call and cannot be
  // a value left from before.
  int slideId = 0, shapeId = 0, phoneShapeId = 77;
  const auto linked = [&](int slide) {
    return m_controller->InsertPictureLink(picture.c_str(), &slideId, &shapeId, L"https://example.org", -1, -1, -1,
                                           -1, slide);
  };
  const auto fromPhone = [&](int slide) {
    return m_controller->InsertPictureAt(picture.c_str(), &phoneShapeId, 0, 0, 10, 10, slide);
  };
  // The calls are kept as functions and run in the loop below, in table order, so nothing is
  // inserted while the table is built. The results keep two refusals apart: -2 when no slide is
  // named, and 0 when there is one but the office cannot do it.
  const struct {
    const char* name;
    std::function<int()> call;
    int result;
  } cases[] = {
      {"a linked picture without a slide", [&] { return linked(-1); }, -2},
      {"a linked picture on a slide", [&] { return linked(1); }, 0},
      {"an embedded object without a slide",
       [&] { return m_controller->InsertOLEObject(picture.c_str(), -1, -1, -1, -1, -1); }, -2},
      {"a phone's picture without a slide", [&] { return fromPhone(-1); }, -2},
      {"a phone's picture on a slide", [&] { return fromPhone(256); }, 0},
      {"the show's pointer", [&] { return m_controller->SetPointerType(2); }, 0},
      {"the hidden marker shape", [&] { return m_controller->ShowHiddenShape(); }, 1},
  };
  // EXPECT lets the remaining calls run after a wrong answer, so the shape count at the end covers
  // the whole table.
  for (const auto& c : cases) EXPECT_EQ(c.call(), c.result) << c.name;
  EXPECT_EQ(phoneShapeId, -1) << "a phone's picture reports no shape";
  EXPECT_EQ(m_controller->GetShownSlideMarkerText(nullptr), L"");
  EXPECT_EQ(slide->GetShapeCount(), shapes);
}

TEST_F(OfficeInsertsTest, EBookPagesGoOnNewSlidesInOrderAllAtTheFirstPagesFit) {
  const std::wstring first = Picture("page1.png", 400, 200);
  // A square on purpose. Fitted by itself it would be 15800 x 15800; the 28000 x 14000 expected
  // below can come only from the first page's 2:1 shape, with its top at (15800 - 14000) / 2 =
  // 900.
  const std::wstring second = Picture("page2.png", 100, 100);
  CByteStream pages = CByteStream(64);
  pages.WriteInt(2);
  pages.WriteWString(first);
  pages.WriteWString(second);
  pages.position = 0;
  int slideId = 0, shapeId = 0;
  // The deck starts with one slide and both pages get a new one, hence three. The ids that come
  // back are the last page's, which is why the geometry is checked for the second picture.
  ASSERT_EQ(m_controller->InsertEBook(&pages, &slideId, &shapeId, 0), 1);
  EXPECT_EQ(CurrentDocument()->GetSlideCount(), 3);
  EXPECT_EQ(CurrentNumber(), 3) << "the last page is shown";
  // 400 x 200 fitted into 280 x 158 is 280 x 140, centred.
  ExpectGeometry(Geometry(slideId, shapeId), {28000, 14000}, {0, 900}, "the second page in the first one's box");
  // A book without pages counts as done: the answer is 1 and no slide is added.
  CByteStream empty = CByteStream(8);
  empty.WriteInt(0);
  empty.position = 0;
  EXPECT_EQ(m_controller->InsertEBook(&empty, &slideId, &shapeId, 0), 1);
  EXPECT_EQ(CurrentDocument()->GetSlideCount(), 3);
}

TEST_F(OfficeInsertsTest, WordCardsFillColumnsFromTheTopRightWithTheirLinkAndTag) {
  WritePicture(Home() / "Skins" / "Commom" / "WordCardBK.png", 140, 160, 0xFFFFFFFF);
  const std::wstring word = Picture("word.png", 100, 40);
  // 28000 hundredths are 794 points: a point is 35.26 hundredths here.
  const float unit = 28000.0f / 794;
  // A card is 70 points wide with 10 points of margin to the right edge, so its left side is 80
  // points in: 28000 - 80 x 35.26 = 25178.
  const int right = static_cast<int>(28000 - 80 * unit);
  // Cards are 80 points high with gaps of 10, so the tops step by 90. The fourth ends at 280 + 80
  // = 360 points, or 12695 hundredths, and fits; a fifth would end at 450 points, or 15869, past
  // 15800. It starts a new column instead, 70 + 10 points further left.
  const std::pair<int, int> expected[] = {
      {right, static_cast<int>(10 * unit)},  {right, static_cast<int>(100 * unit)},
      {right, static_cast<int>(190 * unit)}, {right, static_cast<int>(280 * unit)},
      {static_cast<int>(right - 80 * unit), static_cast<int>(10 * unit)},  // 370 + 80 points pass 15800
  };
  // The order of the list is part of the test: where a card lands depends on the cards already on
  // the slide, so each expected place holds for that insert alone.
  for (const auto& [x, y] : expected) {
    ASSERT_EQ(m_controller->InsertWordCard(word.c_str(), L"identify=7&resourceRoot=r", nullptr, nullptr, 0), 1);
    Held<UNO::IShape> card = LastShape();
    EXPECT_NEAR(card->GetPosition().First, x, 3);
    EXPECT_NEAR(card->GetPosition().Second, y, 3);
    EXPECT_NEAR(card->GetSize().First, 70 * unit, 2);
    EXPECT_NEAR(card->GetSize().Second, 80 * unit, 2);
  }
  Held<UNO::IShape> card = LastShape();
  // Tag and link are built from the same query. The tag puts WORDCARD straight before it; the link
  // adds the scheme, LinkType and a closing slash. A change to one form has to be made in the
  // other too.
  EXPECT_EQ(std::wstring(card->GetHyperlink()), L"zezudovudiza://LinkType=WORDCARD&identify=7&resourceRoot=r/");
  EXPECT_EQ(std::wstring(card->GetDescription()), L"WORDCARDidentify=7&resourceRoot=r");
}

TEST_F(OfficeInsertsTest, WebPagesGetABandOnTheirOwnSlideAndTheListNamesThem) {
  const fs::path folder = Home() / "Question" / "q1";
  fs::create_directories(folder);
  // A page's folder holds two pictures of it, the thumbnail and the large one. Both exist for the
  // first inserts and are removed one by one further down.
  WritePicture(folder / "main.xml.jpg", 160, 90, 0xFF00FF00);
  WritePicture(folder / "mainbig.xml.jpg", 320, 180, 0xFF00FF00);
  const std::wstring content = FromFsPath(folder);
  struct SBand {
    int width, height;
    UNO::Pair size, position;
  };
  // 16:9: three quarters of the width; 4:3 or narrower: the full width; both 16:9 and centred.
  const SBand bands[] = {{28000, 15750, {21000, 11812}, {3500, 1994}}, {28000, 21000, {28000, 15750}, {0, 2625}}};
  // On the 16:9 page the band is 28000 x 3 / 4 = 21000 wide and 21000 x 9 / 16 = 11812 high. Its
  // top is (15800 - 11812) / 2 = 1994, again from the height in whole millimetres. On the 4:3 page
  // it is 28000 x 15750 with its top at (21000 - 15750) / 2 = 2625.
  for (const SBand& band : bands) {
    SetSlideSize(band.width, band.height);
    const int before = CurrentNumber();
    ASSERT_EQ(m_controller->InsertCef(L"", content.c_str(), 0, 0, 0, 0, 0, true), 1);
    // The action is state shared by the whole program. An insert has to set it back to none before
    // it returns, or later code would take the insert to be still going on.
    EXPECT_EQ(g_nPPTAction.load(), PPTActionNone);
    EXPECT_EQ(CurrentNumber(), before + 1) << "on a new slide after the current one";
    Held<UNO::IShape> shape = LastShape();
    ExpectGeometry({shape->GetSize(), shape->GetPosition()}, band.size, band.position, std::to_string(band.height));
    EXPECT_EQ(std::wstring(shape->GetDescription()), L"[CEF]" + content);
  }
  // The page is still 28000 x 21000 from the last round of the loop, which is the size that a
  // picture without the box has to cover.
  ASSERT_EQ(m_controller->InsertCef(L"", content.c_str(), 0, 0, 0, 0, 0, false), 1);
  Held<UNO::IShape> covering = LastShape();
  ExpectGeometry({covering->GetSize(), covering->GetPosition()}, {28000, 21000}, {0, 0}, "unboxed covers the slide");

  std::vector<std::pair<int, std::wstring>> pages;
  ASSERT_EQ(m_controller->GetWebControlUrls(&pages), 1);
  // The numbers are those of the slides: the deck began with one, and the three inserts so far
  // each added the next. A page used on several slides is listed once for each of them.
  const std::vector<std::pair<int, std::wstring>> expected = {{2, content}, {3, content}, {4, content}};
  EXPECT_EQ(pages, expected);

  // Without its large picture the page's thumbnail stands for it; without either the insert fails.
  fs::remove(folder / "mainbig.xml.jpg");
  ASSERT_EQ(m_controller->InsertCef(L"", content.c_str(), 0, 0, 0, 0, 0, true), 1) << "the thumbnail stands in";
  EXPECT_EQ(std::wstring(LastShape()->GetDescription()), L"[CEF]" + content);
  fs::remove(folder / "main.xml.jpg");
  // Counted after the insert that used the thumbnail, so the one slide more expected below belongs
  // to the failed insert, which leaves its new slide in the deck.
  const int slides = CurrentDocument()->GetSlideCount();
  EXPECT_EQ(m_controller->InsertCef(L"", content.c_str(), 0, 0, 0, 0, 0, true), 0) << "no picture of the page";
  EXPECT_EQ(g_nPPTAction.load(), PPTActionNone) << "the failed insert leaves no mark behind";
  EXPECT_EQ(CurrentDocument()->GetSlideCount(), slides + 1);
  // The inserts above put [CEF] in the shape's description. The update looks for an attribute of
  // that name on the slide itself, so to it these slides have no web page.
  EXPECT_EQ(m_controller->UpdateCef(content.c_str(), L"", 0), 0) << "the slide has no [CEF] attribute";

  // A slide that names its web picture gets the new page's picture over the whole slide instead. The update works
  // on the slide the office's view is on, which goes to each slide the inserts above added in its own time: the
  // slide is taken once the view is on the last one.
  ASSERT_TRUE(PumpUntil([&] {
    // The slide is asked for anew on each try, because the office moves its view while messages
    // are pumped; one slide held from before the wait would keep giving the same number.
    Held<UNO::IDrawPage> on(CurrentDocument()->GetCurrentSlide());
    return on->GetNumber() == CurrentDocument()->GetSlideCount();
  })) << "the office's view did not come to the last slide";
  Held<UNO::IDrawPage> slide(CurrentDocument()->GetCurrentSlide());
  // Both pictures were removed above to make the inserts fail, so they are written again before
  // one of them is placed by hand.
  WritePicture(folder / "main.xml.jpg", 160, 90, 0xFF00FF00);
  WritePicture(folder / "mainbig.xml.jpg", 320, 180, 0xFF00FF00);
  const UNO::Pair size{1000, 1000}, position{0, 0};
  Held<UNO::IShape> old(slide->InsertPicture(HomeFile("Question/q1/main.xml.jpg").c_str(), &size, &position));
  // The attribute holds the picture's shape id as decimal text, which ties the slide to the shape
  // the update has to take away. It can be set only after the picture is in and has an id.
  slide->SetUserAttribute(L"[CEF]", std::to_wstring(old->GetGObjID()).c_str());
  // Counted with the old picture in place, so one shape removed and one added give the same
  // number. The 1000 x 1000 square cannot be mistaken for the new picture, which covers the slide.
  const int shapes = slide->GetShapeCount();
  const fs::path next = Home() / "Question" / "q2";
  fs::create_directories(next);
  WritePicture(next / "main.xml.jpg", 160, 90, 0xFF0000FF);
  WritePicture(next / "mainbig.xml.jpg", 320, 180, 0xFF0000FF);
  ASSERT_EQ(m_controller->UpdateCef(L"", FromFsPath(next).c_str(), L"", 0), 1);
  EXPECT_EQ(slide->GetShapeCount(), shapes) << "the old picture went, the new one came";
  // That slide's own last shape: the office's view may move its current slide meanwhile.
  Held<UNO::IShape> updated(slide->GetShape(slide->GetShapeCount() - 1));
  EXPECT_EQ(std::wstring(updated->GetDescription()), L"[CEF]" + FromFsPath(next));
  ExpectGeometry({updated->GetSize(), updated->GetPosition()}, {28000, 21000}, {0, 0}, "the update covers the slide");
}

TEST_F(OfficeInsertsTest, FlashVideoAndCoveringResourcesCarryTheirTagsAndAttributes) {
  const std::wstring movie = HomeFile("intro.swf");
  std::ofstream(ToFsPath(movie)) << "movie";
  // The picture carries the movie's name and lies beside it, and is put there before the insert is
  // called.
  Picture("intro.jpg", 64, 48);
  ASSERT_TRUE(m_controller->InsertFlash(movie.c_str(), L"", L"", L"", 0));
  {
    Held<UNO::IShape> flash = LastShape();
    EXPECT_EQ(std::wstring(flash->GetUserAttribute(L"AxSWF")), movie);
    EXPECT_EQ(std::wstring(flash->GetDescription()), L"[FLASH]" + movie);
    // Flash takes the slide's size in whole millimetres, so it is 15800 high on a page of 15750.
    ExpectGeometry({flash->GetSize(), flash->GetPosition()}, {28000, 15800}, {0, 0}, "Flash covers the slide");
  }
  // The video's shape uses this sample picture from the program's folder. The one for audio is
  // deliberately not made, so the audio insert gives 0 further down.
  fs::create_directories(Home() / "bin" / "CommonFont");
  WritePicture(Home() / "bin" / "CommonFont" / "imagesample.jpg", 64, 48, 0xFF000000);
  ASSERT_EQ(m_controller->InsertVideo(L"/films/clip.mp4", -1, -1, -1, -1, 0), 1);
  EXPECT_EQ(std::wstring(LastShape()->GetDescription()), L"[VIDEO]/films/clip.mp4");
  EXPECT_EQ(m_controller->InsertAudio(L"/films/song.mp3", -1, -1, -1, -1, 0), 0) << "its picture is not there";

  const std::wstring cover = Picture("cover.png", 160, 90);
  // The three calls answer in different types, so each is wrapped to give a bool; the web tool's
  // int counts as success only when it is 1. The tag expected is the prefix followed by the
  // resource as it was passed in.
  const std::pair<std::function<bool()>, std::wstring> covering[] = {
      {[&] { return m_controller->Insert3DResource(L"/3d/heart", cover.c_str(), 0, L"[3D]"); }, L"[3D]/3d/heart"},
      {[&] { return m_controller->InsertVRPanoramaImage(L"", L"/vr/a.jpg,b", cover.c_str(), 0, L"[VR]"); },
       L"[VR]/vr/a.jpg,b"},
      {[&] { return m_controller->InsertWebTool(L"https://tools.example/t", cover.c_str(), 0, 0, 0, 0, 0) == 1; },
       L"[CEF]https://tools.example/t"},
  };
  for (const auto& [insert, tag] : covering) {
    // Read before each insert, since each one adds a slide after the current slide and moves on to
    // it.
    const int before = CurrentNumber();
    ASSERT_TRUE(insert()) << WideToUtf8(tag);
    EXPECT_EQ(CurrentNumber(), before + 1) << WideToUtf8(tag);
    EXPECT_EQ(std::wstring(LastShape()->GetDescription()), tag);
  }
  // The call for the whole deck comes last. The slides added above have moved the view away from
  // the first one, so a background found there has to come from that call.
  for (int all : {0, 1}) EXPECT_EQ(m_controller->InsertBackground(cover.c_str(), all), 1) << all;
  Held<UNO::IDrawPage> first(CurrentDocument()->GetSlide(0));
  auto* page = static_cast<css::uno::Reference<css::drawing::XDrawPage>*>(first->GetReference());
  // A slide without a background of its own gives an empty value here. UNO_QUERY then leaves the
  // reference empty where the throwing form would end the test with an exception, and the ASSERT
  // below can report it.
  css::uno::Reference<css::beans::XPropertySet> background(
      css::uno::Reference<css::beans::XPropertySet>(*page, css::uno::UNO_QUERY_THROW)->getPropertyValue("Background"),
      css::uno::UNO_QUERY);
  ASSERT_TRUE(background.is()) << "every slide has the picture behind it";
  EXPECT_EQ(background->getPropertyValue("FillStyle").get<css::drawing::FillStyle>(), css::drawing::FillStyle_BITMAP);
  EXPECT_TRUE(m_controller->InsertLab(L"", L"", 0, L""));
  EXPECT_EQ(m_controller->InsertVRCase(L"", L"", L"", L"", L"", 0), 1);
}

TEST_F(OfficeInsertsTest, APlaceholderIsReplacedByThePictureAndAGoneSlideGivesMinusOne) {
  const std::wstring holder = Picture("holder.png", 100, 100);
  const std::wstring photo = Picture("final.png", 300, 200);
  int slideId = 0, shapeId = 0;
  ASSERT_TRUE(m_controller->InsertPlaceHolder(holder.c_str(), &slideId, &shapeId, nullptr, -1, -1, -1, -1, 0));
  // The id is needed below to name the shape to be replaced, and 0 is the value it had before the
  // call.
  ASSERT_NE(shapeId, 0);
  Held<UNO::IDrawPage> slide(CurrentDocument()->GetSlideByUniqueID(slideId));
  const int shapes = slide->GetShapeCount();
  ASSERT_EQ(m_controller->ReplacePlaceHolderWithPicture(photo.c_str(), slideId, shapeId, -1, -1, 720, 480), 1);
  EXPECT_EQ(slide->GetShapeCount(), shapes) << "the placeholder is gone, the picture in its place";
  Held<UNO::IShape> replaced(slide->GetShape(shapes - 1));
  // The size goes through whole numbers: 480 x 280 / 720 = 186.67 is cut to 186, and 186 x 72 / 96
  // = 139.5 mm gives 13950, not 14000. The top is then (15800 - 13950) / 2 = 925.
  ExpectGeometry({replaced->GetSize(), replaced->GetPosition()}, {21000, 13950}, {3500, 925}, "the final picture");

  ASSERT_TRUE(m_controller->InsertPlaceHolder(holder.c_str(), &slideId, &shapeId, nullptr, -1, -1, -1, -1, 0));
  // Impress keeps at least one slide in a deck, so another one is added before the slide with the
  // placeholder can be removed.
  Held<UNO::IDrawPage> added(CurrentDocument()->InsertSlide(-1));
  auto* model = static_cast<css::uno::Reference<css::lang::XComponent>*>(CurrentDocument()->GetReference());
  css::uno::Reference<css::drawing::XDrawPagesSupplier> supplier(*model, css::uno::UNO_QUERY_THROW);
  supplier->getDrawPages()->remove(*static_cast<css::uno::Reference<css::drawing::XDrawPage>*>(slide->GetReference()));
  // A slide that has gone gives -1, apart from the 0 of a failed picture insert. The ids were
  // valid when they were handed out; the slide went between the two calls, as it can while a
  // picture is still on its way.
  EXPECT_EQ(m_controller->ReplacePlaceHolderWithPicture(photo.c_str(), slideId, shapeId, -1, -1, 720, 480), -1);
}

}  // namespace
}  // namespace orva::test

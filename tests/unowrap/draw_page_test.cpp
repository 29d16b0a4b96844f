// Slides and shapes of a real presentation: inserting, finding and removing,
// identities, pictures from bytes, media, text formatting, attributes, links,
// backgrounds and previews.
#include <gtest/gtest.h>

#include <com/sun/star/accessibility/XAccessibleComponent.hpp>
#include <com/sun/star/accessibility/XAccessibleContext.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/drawing/FillStyle.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XTable.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>

#include <fstream>
#include <stdexcept>
#include <thread>

#include "office_test.h"
#include "unowrap/impl/edit_view_place.h"
#include "unowrap/uno_text.h"

namespace orva::test {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// Gives each test a new presentation whose only slide is empty, and a 40 by 30 picture in the
// test's folder. Tests count shapes and use indexes from 0, so anything left on the slide by SetUp
// would shift their numbers.
class DrawPageTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so the failure has to
    // be asked for here, or the code below would go on without a working office.
    if (HasFatalFailure()) {
      return;
    }
    document = NewPresentation();
    ASSERT_NE(document, nullptr);
    WritePng(Folder() / "picture.png", 40, 30);
    // A new presentation's first slide carries the layout's placeholders.
    Released<UNO::IDrawPage> first(document->GetSlide(0));
    Reference<css::drawing::XShapes> shapes(PageOf(first.get()), UNO_QUERY_THROW);
    // Index 0 is removed each time because the shapes behind it move down; counting an index
    // upwards would skip every second one.
    while (shapes->getCount() > 0) {
      shapes->remove(Reference<css::drawing::XShape>(shapes->getByIndex(0), UNO_QUERY_THROW));
    }
  }

  // A shape the program did not insert, named as the office names its own.
  Reference<css::drawing::XShape> AddRectangle(UNO::IDrawPage* page, const char* name) {
    auto shape = MakeShape(document, "com.sun.star.drawing.RectangleShape");
    Reference<css::drawing::XShapes>(PageOf(page), UNO_QUERY_THROW)->add(shape);
    // createFromAscii takes plain ASCII, so names given to this helper must not hold other
    // characters. The name is what carries a shape's GObjID, as in "gobj:7".
    Reference<css::container::XNamed>(shape, UNO_QUERY_THROW)->setName(rtl::OUString::createFromAscii(name));
    return shape;
  }

  Reference<css::beans::XPropertySet> PropertiesOf(UNO::IShape* shape) {
    return Reference<css::beans::XPropertySet>(ShapeOf(shape), UNO_QUERY_THROW);
  }

  void SetEditingZoom(sal_Int16 percent) {
    Reference<css::beans::XPropertySet> view(ControllerOf(document), UNO_QUERY_THROW);
    // The zoom type is set first, so that the percentage below is the one the view uses. The cast
    // makes the Any carry a 16-bit short, where a plain 3 would carry a 32-bit long.
    view->setPropertyValue("ZoomType", css::uno::Any(sal_Int16(3)));  // by value
    view->setPropertyValue("ZoomValue", css::uno::Any(percent));
  }

  // The top-left pixel of the named shape as the office drew it (a shape partly
  // out of view is cut to the view), from the top-left of the document's window.
  css::awt::Point DrawnInWindow(const char* name) {
    auto container = ControllerOf(document)->getFrame()->getContainerWindow();
    auto view = UNO::EditViewAccessibleOf(container);
    Reference<css::accessibility::XAccessibleComponent> shape;
    // The index takes its type from the interface's own count, so the comparison does not mix
    // widths. A view that was not found makes the loop run zero times and leads to the exception
    // below.
    for (decltype(view->getAccessibleChildCount()) i = 0; view.is() && i < view->getAccessibleChildCount(); ++i) {
      auto child = UNO::AccessibleContextOf(view->getAccessibleChild(i));
      // The loop does not stop at a match, so of several shapes with one name the last is used;
      // tests should give the shape they look for a name of its own.
      if (child.is() && child->getAccessibleName().equalsAscii(name)) shape.set(child, UNO_QUERY_THROW);
    }
    // Throws instead of returning some default point, which a test could mistake for a real
    // position.
    if (!shape.is()) throw std::runtime_error(std::string("the office's view holds no shape ") + name);
    const css::awt::Point shapeAt = shape->getLocationOnScreen();
    Reference<css::accessibility::XAccessibleComponent> window(UNO::AccessibleContextOf(container), UNO_QUERY_THROW);
    const css::awt::Point windowAt = window->getLocationOnScreen();
    // Both places are on the screen, so their difference does not depend on where the window
    // stands: a shape at 500 and a window at 120 give 380.
    return css::awt::Point(shapeAt.X - windowAt.X, shapeAt.Y - windowAt.Y);
  }

  static Reference<css::frame::XController> ControllerOf(UNO::IUNODocument* document) {
    return Reference<css::frame::XModel>(ComponentOf(document), UNO_QUERY_THROW)->getCurrentController();
  }

  UNO::IUNOUIDocument* document = nullptr;
  // Shared by the insertions below, which pass the addresses and then compare what the shape
  // reports with these same values.
  UNO::Pair size{5000, 4000};
  UNO::Pair position{1200, 800};
};

TEST_F(DrawPageTest, SlidesAreInsertedDuplicatedFoundAndShown) {
  Released<UNO::IDrawPage> appended(document->InsertSlide(-1));
  ASSERT_TRUE(appended);
  EXPECT_EQ(document->GetSlideCount(), 2);
  // GetNumber counts from 1 while GetSlide and GoToSlide count from 0: the appended slide has
  // number 2 and index 1.
  EXPECT_EQ(appended->GetNumber(), 2);

  Released<UNO::IDrawPage> copy(document->DuplicateSlide(appended.get()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(document->GetSlideCount(), 3);

  // With three slides the last index is 2, so 3 is the first one past the end. Both bad indexes
  // give null.
  EXPECT_EQ(Released<UNO::IDrawPage>(document->GetSlide(3)).get(), nullptr);
  EXPECT_EQ(Released<UNO::IDrawPage>(document->GetSlide(-1)).get(), nullptr);

  int32_t id = copy->GetUniqueID();
  EXPECT_GT(id, 0);
  EXPECT_NE(id, appended->GetUniqueID());
  // Number minus one is the slide's index. This fetches the same slide through a second call, so
  // an id made up anew for each request would show here.
  Released<UNO::IDrawPage> again(document->GetSlide(copy->GetNumber() - 1));
  EXPECT_EQ(again->GetUniqueID(), id) << "a slide keeps its id for the session";
  Released<UNO::IDrawPage> found(document->GetSlideByUniqueID(id));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetNumber(), copy->GetNumber());
  EXPECT_EQ(Released<UNO::IDrawPage>(document->GetSlideByUniqueID(123456789)).get(), nullptr);

  // Index 2 shows the slide with number 3, and the two calls further down must leave it there.
  document->GoToSlide(2);
  Released<UNO::IDrawPage> current(document->GetCurrentSlide());
  ASSERT_TRUE(current);
  EXPECT_EQ(current->GetNumber(), 3);
  document->GoToSlide(3);   // out of range: stays
  document->GoToSlide(-1);
  EXPECT_EQ(Released<UNO::IDrawPage>(document->GetCurrentSlide())->GetNumber(), 3);

  auto pageSize = current->GetSize();
  EXPECT_GT(pageSize.First, pageSize.Second);
}

// The office tells where it drew a shape through the shape's accessible; the
// slide's place and zoom from the wrapper must put the shape at the same pixel.
TEST_F(DrawPageTest, TheEditingViewTellsWhereAndAtWhatZoomItDrawsTheSlide) {
  Released<UNO::IDrawPage> current(document->GetCurrentSlide());
  ASSERT_TRUE(current);
  auto rectangle = AddRectangle(current.get(), "Marker");
  // Near the slide's middle, which stays in view at both zooms.
  rectangle->setPosition(css::awt::Point(13000, 7000));
  rectangle->setSize(css::awt::Size(1000, 800));
  // Two zooms are needed because a wrong offset and a wrong scale could cancel each other out at a
  // single one.
  for (const sal_Int16 zoom : {30, 50}) {
    SetEditingZoom(zoom);
    // Offset and zoom both change with the view, so they are read anew after each SetEditingZoom.
    const UNO::Pair offset = current->GetMainWorkAreaOffset();
    const float drawnZoom = current->GetMainWorkAreaZoom();
    EXPECT_NEAR(drawnZoom, zoom, 1) << "the headless office draws 96 pixels to the inch";
    // Positions are in hundredths of a millimetre, 2540 to the inch. At 50 % this gives 0.5 * 96 /
    // 2540, about 0.0189 pixels for each, so 13000 lies about 246 pixels right of the slide's
    // corner and 7000 about 132 below it. The checks allow 2 pixels for rounding.
    const double pixelsPerHundredthMm = drawnZoom / 100 * 96 / 2540;
    const css::awt::Point drawn = DrawnInWindow("Marker");
    EXPECT_NEAR(drawn.X, offset.First + 13000 * pixelsPerHundredthMm, 2) << "at " << zoom << " %";
    EXPECT_NEAR(drawn.Y, offset.Second + 7000 * pixelsPerHundredthMm, 2) << "at " << zoom << " %";
  }
  // Inserting a slide does not show it, so the view stays on the first one and this slide reports
  // the values for a slide that is not drawn: offset 0, 0 and zoom 100.
  Released<UNO::IDrawPage> other(document->InsertSlide(-1));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->GetMainWorkAreaOffset().First, 0) << "a slide out of view has no place";
  EXPECT_EQ(other->GetMainWorkAreaOffset().Second, 0);
  EXPECT_EQ(other->GetMainWorkAreaZoom(), 100);
}

TEST_F(DrawPageTest, PictureFromBytesAndMediaAreInsertedWhereAsked) {
  Released<UNO::IDrawPage> page(document->GetSlide(0));
  Released<UNO::IShape> picture(page->InsertPicture(Wide(Folder() / "picture.png").c_str(), &size, &position));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetShapeKind(), UNO::kGraphicObjectShape);
  EXPECT_EQ(picture->GetSize().First, size.First);
  EXPECT_EQ(picture->GetPosition().Second, position.Second);
  // The cast gives another view of the object that picture holds, not a second one to release, and
  // it is good for as long as picture is.
  auto* graphic = dynamic_cast<UNO::IGraphic*>(picture.get());
  ASSERT_NE(graphic, nullptr);
  // Starts at -1 so that a call which writes nothing fails the check below.
  int32_t bytes = -1;
  graphic->GetBitmapSize(&bytes);
  // 40 by 30 pixels of 3 bytes are 3600 bytes; a bitmap with its header has to be larger than
  // that.
  EXPECT_GT(bytes, 40 * 30 * 3) << "the office decoded the picture";
  // Room for four bytes but a request for two: the third must keep its 0.
  std::vector<uint8_t> start(4, 0);
  graphic->GetBitmapData(start.data(), 2);
  EXPECT_EQ(start[0], 'B');
  EXPECT_EQ(start[2], 0) << "no more than asked is copied";

  auto mediaPath = Folder() / "clip.mp4";
  Released<UNO::IShape> media(page->InsertMedia(Wide(mediaPath).c_str(), &size, &position));
  ASSERT_TRUE(media) << "media is inserted without opening the file";
  EXPECT_EQ(media->GetShapeKind(), UNO::kMediaShape);
  EXPECT_EQ(std::wstring(media->GetMediaPath()), Wide(mediaPath));
  EXPECT_EQ(picture->GetMediaPath(), nullptr);

  // The two shapes inserted above must remain alone on the slide, so a failed insertion may not
  // leave an empty shape behind.
  EXPECT_EQ(Released<UNO::IShape>(page->InsertPicture(Wide(Folder() / "missing.png").c_str(), &size, &position)).get(),
            nullptr);
  EXPECT_EQ(page->GetShapeCount(), 2) << "a missing picture leaves the slide as it was";
  EXPECT_NE(picture->GetGObjID(), media->GetGObjID());
}

// The slide holds, from index 0: Shape 1, gobj:3, gobj:7, gobj:-1 and gobj:7. The repeated 7 shows
// that finding and removing choose different ends of the list.
TEST_F(DrawPageTest, GObjIDsFindTheLastMatchAndRemoveTheFirst) {
  Released<UNO::IDrawPage> page(document->GetSlide(0));
  AddRectangle(page.get(), "Shape 1");
  AddRectangle(page.get(), "gobj:3");
  auto seven = AddRectangle(page.get(), "gobj:7");
  AddRectangle(page.get(), "gobj:-1");
  auto lastSeven = AddRectangle(page.get(), "gobj:7");
  ASSERT_EQ(page->GetShapeCount(), 5);

  Released<UNO::IShape> found(page->GetShapeByGObjID(7));
  ASSERT_TRUE(found);
  // Comparing UNO references asks whether both are the same object, which tells the two shapes
  // named gobj:7 apart.
  EXPECT_EQ(ShapeOf(found.get()), lastSeven);
  EXPECT_EQ(Released<UNO::IShape>(page->GetShape(0))->GetGObjID(), 0) << "shapes not inserted by the program read 0";
  EXPECT_EQ(Released<UNO::IShape>(page->GetShape(5)).get(), nullptr);

  // Index 4 is the second gobj:7, but the removal goes by its GObjID and takes the first one, at
  // index 2. Four shapes remain, so the same index is out of range in the next removal.
  EXPECT_TRUE(page->RemoveShapeAt(4)) << "removes the first shape with the same GObjID";
  EXPECT_EQ(page->GetShapeCount(), 4);
  Released<UNO::IShape> remaining(page->GetShapeByGObjID(7));
  EXPECT_EQ(ShapeOf(remaining.get()), lastSeven);
  EXPECT_FALSE(page->RemoveShapeAt(4));
  EXPECT_FALSE(page->RemoveShapeAt(-1));

  // Takes gobj:3 and the remaining gobj:7, which leaves Shape 1 and gobj:-1. The result tells
  // whether anything was removed, so a second call gives false.
  EXPECT_TRUE(page->RemoveGObjShapes());
  EXPECT_EQ(page->GetShapeCount(), 2) << "GObjID 0 and -1 stay";
  EXPECT_FALSE(page->RemoveGObjShapes());
  EXPECT_FALSE(page->RemoveShapeByGObjID(3));
}

TEST_F(DrawPageTest, AttributesDescriptionsAndLinksAreKept) {
  Released<UNO::IDrawPage> page(document->GetSlide(0));
  page->SetUserAttribute(L"lesson", L"first");
  // Setting a name again replaces its value. A name that was not set reads as an empty string and
  // not as null, so callers can use the result directly.
  page->SetUserAttribute(L"lesson", L"second");
  EXPECT_STREQ(page->GetUserAttribute(L"lesson"), L"second");
  EXPECT_STREQ(page->GetUserAttribute(L"never"), L"");

  Released<UNO::IShape> shape(page->InsertPicture(Wide(Folder() / "picture.png").c_str(), &size, &position));
  shape->SetUserAttribute(L"AxSWF", L"/lessons/a.swf");
  shape->SetUserAttribute(L"AxSWF", L"/lessons/b.swf");
  EXPECT_STREQ(shape->GetUserAttribute(L"AxSWF"), L"/lessons/b.swf");
  EXPECT_STREQ(shape->GetUserAttribute(L"never"), L"");

  EXPECT_STREQ(shape->GetHyperlink(), L"") << "no click action yet";
  shape->SetHyperlink(L"zezudovudiza://LinkType=WORDCARD&id=1/");
  EXPECT_STREQ(shape->GetHyperlink(), L"zezudovudiza://LinkType=WORDCARD&id=1/");

  shape->SetDescription(L"[CEF]http://example/q/1 课件");
  EXPECT_STREQ(shape->GetDescription(), L"[CEF]http://example/q/1 课件");
  Released<UNO::IShape> plain(page->InsertMedia(Wide(Folder() / "clip.mp4").c_str(), &size, &position));
  EXPECT_STREQ(plain->GetDescription(), L"") << "not the description of the shape asked before";

  // The program's listeners ask shapes on threads of their own while a caller still reads its text.
  const wchar_t* description = shape->GetDescription();
  const wchar_t* link = shape->GetHyperlink();
  // The join ends the other thread's calls before the pointers are read again, so the checks test
  // how long the texts live and do not depend on timing.
  std::thread([&] {
    plain->GetDescription();
    plain->GetHyperlink();
  }).join();
  EXPECT_STREQ(description, L"[CEF]http://example/q/1 课件") << "replaced by another thread's text";
  EXPECT_STREQ(link, L"zezudovudiza://LinkType=WORDCARD&id=1/");
}

TEST_F(DrawPageTest, TextShapeReportsItsFormattingPerCharacter) {
  Released<UNO::IDrawPage> page(document->GetSlide(0));
  auto shape = MakeShape(document, "com.sun.star.drawing.TextShape");
  Reference<css::drawing::XShapes>(PageOf(page.get()), UNO_QUERY_THROW)->add(shape);
  Reference<css::text::XText> text(shape, UNO_QUERY_THROW);
  // The last letter takes two bytes in UTF-8, so the length of 3 checked below shows that
  // characters are counted, not bytes.
  text->setString(UNO::ToOUString(L"Abé"));
  auto cursor = text->createTextCursor();
  cursor->gotoStart(false);
  // The true extends the selection over one character, so the weight and colour set through this
  // cursor reach the A alone and the b stays as it was.
  cursor->goRight(1, true);
  Reference<css::beans::XPropertySet> first(cursor, UNO_QUERY_THROW);
  // 150 is the office's weight for bold, 100 its normal one. The property is a float, hence the f.
  first->setPropertyValue("CharWeight", css::uno::Any(150.0f));
  first->setPropertyValue("CharColor", css::uno::Any(sal_Int32(0xFF0000)));

  Released<UNO::IShape> wrapped(page->GetShape(0));
  EXPECT_EQ(wrapped->GetShapeKind(), UNO::kTextShape);
  auto* texts = dynamic_cast<UNO::IText*>(wrapped.get());
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(std::wstring(texts->GetText()), L"Abé");
  int32_t length = 0;
  texts->GetTextLength(&length);
  EXPECT_EQ(length, 3);

  // Eight entries for three characters: entries 3 to 7 must keep their zeros, which shows where
  // filling ends.
  std::vector<UNO::CharFormat> formats(8, UNO::CharFormat{});
  texts->GetCharFormats(formats.data(), static_cast<int>(formats.size()));
  EXPECT_EQ(formats[0].Char[0], u'A');
  EXPECT_TRUE(formats[0].Bold);
  EXPECT_EQ(formats[0].Color, 0xFF0000);
  EXPECT_EQ(formats[1].Char[0], u'b');
  EXPECT_FALSE(formats[1].Bold);
  EXPECT_EQ(formats[2].Char[0], u'é');
  EXPECT_EQ(formats[2].Char[1], 0);
  EXPECT_EQ(formats[3].FontName, nullptr) << "filling stops at the end of the text";
  for (auto& format : formats) {
    if (format.FontName) {
      EXPECT_NE(std::wstring(format.FontName), L"");
    }
    // Each font name is an array that the caller owns after GetCharFormats. Entries that were not
    // filled hold null, for which delete[] does nothing.
    delete[] format.FontName;
  }
  std::vector<UNO::CharFormat> none(1, UNO::CharFormat{});
  texts->GetCharFormats(none.data(), 0);
  EXPECT_EQ(none[0].FontName, nullptr);
}

TEST_F(DrawPageTest, TableCellsAndTableImage) {
  Released<UNO::IDrawPage> page(document->GetSlide(0));
  auto shape = MakeShape(document, "com.sun.star.drawing.TableShape");
  Reference<css::drawing::XShapes>(PageOf(page.get()), UNO_QUERY_THROW)->add(shape);
  Reference<css::beans::XPropertySet> properties(shape, UNO_QUERY_THROW);
  Reference<css::table::XTable> table(properties->getPropertyValue("Model"), UNO_QUERY_THROW);
  table->getRows()->insertByIndex(0, 1);
  Reference<css::table::XCellRange> cells(table, UNO_QUERY_THROW);
  Reference<css::text::XText>(cells->getCellByPosition(0, 0), UNO_QUERY_THROW)->setString("top left");
  // Rows count from 0, so the count itself is the first row past the end, used below to ask for a
  // cell that does not exist.
  int rows = table->getRowCount();

  Released<UNO::IShape> wrapped(page->GetShape(0));
  // A table reports the end mark as its kind, so callers cannot tell it by a kind of its own; its
  // cells are still readable through the shape.
  EXPECT_EQ(wrapped->GetShapeKind(), UNO::kShapeKindEndMark);
  EXPECT_STREQ(wrapped->GetTableCellText(0, 0), L"top left");
  EXPECT_EQ(wrapped->GetTableCellText(rows, 0), nullptr);
  EXPECT_EQ(wrapped->GetTableCellText(0, -1), nullptr);

  auto image = Folder() / "table.bmp";
  EXPECT_TRUE(wrapped->ExportTableImage(Wide(image).c_str()));
  std::ifstream in(image, std::ios::binary);
  char magic[2] = {};
  in.read(magic, 2);
  EXPECT_EQ(std::string(magic, 2), "BM");
}

TEST_F(DrawPageTest, ThumbnailIsABitmapInsideTheBoxAndSlideImagesAreNamedByKey) {
  Released<UNO::IDrawPage> page(document->GetSlide(0));
  auto target = Folder() / "thumb.bmp";
  ASSERT_TRUE(page->ExportThumbnail(Wide(target).c_str()));
  std::ifstream in(target, std::ios::binary);
  // Starts as zeros, so a file that is missing or too short fails the check for B and M. 26 bytes
  // reach just past the bitmap's width and height.
  std::vector<unsigned char> header(26);
  in.read(reinterpret_cast<char*>(header.data()), 26);
  ASSERT_EQ(header[0], 'B');
  ASSERT_EQ(header[1], 'M');
  // Joins four bytes, lowest first: E8 03 00 00 gives 232 + 3 * 256 = 1000.
  auto little = [&](int at) { return header[at] | header[at + 1] << 8 | header[at + 2] << 16 | header[at + 3] << 24; };
  int width = little(18);
  // A bitmap stored from the top row down has a negative height, so the sign is dropped.
  int height = std::abs(little(22));
  EXPECT_EQ(std::max(width, height), 1000) << "scaled to the 1000 x 1000 box";
  EXPECT_LT(std::min(width, height), 1000);

  // The temporary stream closes at the end of the statement, so a plain file stands where the next
  // path needs a folder and the export cannot succeed.
  std::ofstream(Folder() / "blocker") << "a file, not a folder";
  EXPECT_FALSE(page->ExportThumbnail(Wide(Folder() / "blocker" / "x.bmp").c_str()));

  Released<UNO::IDrawPage>(document->InsertSlide(-1));
  // The prefix is joined to the key without a separator, and the slide's index from 0 follows:
  // slide_, the key, then 0.bmp and 1.bmp.
  auto prefix = Folder() / "slide_";
  EXPECT_TRUE(document->ExportSlideImages(Wide(prefix).c_str()));
  std::wstring key = document->GetKey();
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(std::filesystem::exists(Wide(prefix) + key + std::to_wstring(i) + L".bmp")) << i;
  }
}

TEST_F(DrawPageTest, BackgroundPictureFillsEverySlide) {
  Released<UNO::IDrawPage>(document->InsertSlide(-1));
  document->SetBackgroundForAllSlides(Wide(Folder() / "picture.png").c_str());
  for (int i = 0; i < 2; ++i) {
    Released<UNO::IDrawPage> page(document->GetSlide(i));
    Reference<css::beans::XPropertySet> properties(PageOf(page.get()), UNO_QUERY_THROW);
    // Queried without throwing, so a slide with no background of its own fails the assertion
    // below, which names the slide's index.
    Reference<css::beans::XPropertySet> background(properties->getPropertyValue("Background"), css::uno::UNO_QUERY);
    ASSERT_TRUE(background.is()) << i;
    css::drawing::FillStyle style;
    background->getPropertyValue("FillStyle") >>= style;
    EXPECT_EQ(style, css::drawing::FillStyle_BITMAP) << i;
  }
}

}  // namespace
}  // namespace orva::test

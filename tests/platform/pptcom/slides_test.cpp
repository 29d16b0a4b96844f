// Slide ids and indexes through inserts, deletes, moves and pastes; shape ids
// and the names the host gives new shapes.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/pptcom/object_model.h"
#include "tests/platform/pptcom/host_test_support.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Checks what identifies a slide or shape and what merely says where it stands: ids stay with
// their object, while indexes follow the current order and start at 1. The fixture opens an empty
// presentation, and the tests add slides through the shared handle to its collection. They then
// insert, move, delete and paste, and compare ids, names and counts. Misuse is expected to surface
// as _com_error.
class SlidesTest : public PresentationHostTest {
 protected:
  void SetUp() override {
    PresentationHostTest::SetUp();
    presentation = app.GetPresentations().Add();
    slides = presentation.GetSlides();
  }

  // Asks for the slides by index and collects their ids, so a change of order shows up as a change
  // in the list.
  std::vector<int32_t> IdsInOrder() {
    std::vector<int32_t> ids;
    for (int32_t i = 1; i <= slides.GetCount(); ++i) ids.push_back(slides.Item(i).GetSlideID());
    return ids;
  }

  _Presentation presentation;
  Slides slides;
};

TEST_F(SlidesTest, SlideIdsStayWithTheirSlidesAndAreNeverReused) {
  const int32_t a = slides.Add(1, ppLayoutBlank).GetSlideID();
  const int32_t b = slides.Add(2, ppLayoutBlank).GetSlideID();
  // Inserting at 1 pushes a to 2 and b to 3, which gives the order c, a, b.
  const int32_t c = slides.Add(1, ppLayoutBlank).GetSlideID();  // inserted before a
  EXPECT_EQ(IdsInOrder(), (std::vector<int32_t>{c, a, b}));

  _Slide slideB = slides.FindBySlideID(b);
  EXPECT_EQ(slideB.GetSlideIndex(), 3);
  // MoveTo names the final position: b goes from 3 to 1 and the others move back by one. The
  // handle taken before the move still means the same slide and reports its new index.
  slideB.MoveTo(1);
  EXPECT_EQ(IdsInOrder(), (std::vector<int32_t>{b, c, a}));
  EXPECT_EQ(slideB.GetSlideIndex(), 1);

  slides.FindBySlideID(c).Delete();
  EXPECT_EQ(IdsInOrder(), (std::vector<int32_t>{b, a}));
  EXPECT_EQ(slides.FindBySlideID(a).GetSlideIndex(), 2);
  // Two slides are left, so index 3 appends. The id of the deleted c is free by now, yet the new
  // slide must not receive it.
  const int32_t d = slides.Add(3, ppLayoutBlank).GetSlideID();
  EXPECT_NE(d, c);
  EXPECT_GT(d, b);
}

TEST_F(SlidesTest, UnknownIdsAndIndexesFail) {
  // With one slide present, the limits differ by call: Item and MoveTo accept 1, while Add also
  // accepts 2, which appends. Hence Add is tried with 3 and the other two with 2. The paste case
  // relies on no earlier case having copied anything.
  slides.Add(1, ppLayoutBlank);
  struct Case {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"unknown id", [&] { slides.FindBySlideID(9999); }},
      {"index 0", [&] { slides.Item(0); }},
      {"index past the end", [&] { slides.Item(2); }},
      {"add past the end", [&] { slides.Add(3, ppLayoutBlank); }},
      {"move past the end", [&] { slides.Item(1).MoveTo(2); }},
      {"paste with nothing copied", [&] { slides.Paste(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(c.call(), _com_error);
  }
}

TEST_F(SlidesTest, ADeletedSlideFailsThroughEveryHandleStillHeld) {
  _Slide slide = slides.Add(1, ppLayoutTitle);
  // A title handle is taken as well, because deleting the slide must also cut off the shapes that
  // were on it.
  Shape title = slide.GetShapes().GetTitle();
  slide.Delete();
  EXPECT_THROW(slide.GetSlideIndex(), _com_error);
  EXPECT_THROW(title.GetName(), _com_error);
}

TEST_F(SlidesTest, PastedSlidesAreCopiesWithIdsOfTheirOwn) {
  _Slide source = slides.Add(1, ppLayoutTitle);
  source.GetTags().Add(L"kind", L"cover");
  source.Copy();
  // Changed after Copy on purpose: the paste must carry the slide as it was when copied, so
  // "cover" is expected below.
  source.GetTags().Add(L"kind", L"changed after copy");

  _Presentation other = app.GetPresentations().Add();
  other.GetSlides().Add(1, ppLayoutBlank);
  // The index given is the one the pasted slide ends up with, so the blank slide moves to 2.
  SlideRange pasted = other.GetSlides().Paste(1);
  ASSERT_EQ(pasted.GetCount(), 1);
  EXPECT_EQ(pasted.GetSlideIndex(), 1);
  EXPECT_EQ(pasted.GetTags().Item(L"KIND"), L"cover");
  EXPECT_EQ(pasted.GetShapes().GetCount(), 2);
  EXPECT_EQ(other.GetSlides().GetCount(), 2);

  // Pasting a second time shows that the first paste did not use up the copy. Here the copy lands
  // beside its source, where sharing an id would make FindBySlideID ambiguous.
  SlideRange again = slides.Paste();
  EXPECT_NE(again.GetSlideID(), source.GetSlideID());
  EXPECT_EQ(again.GetSlideIndex(), 2) << "pasted after the current slide";
}

TEST_F(SlidesTest, LayoutsBringTheirPlaceholders) {
  struct Case {
    int32_t layout;
    std::vector<std::wstring> names;
    bool hasTitle;
  } cases[] = {
      {ppLayoutTitle, {L"Title 1", L"Subtitle 2"}, true},
      {ppLayoutText, {L"Title 1", L"Content Placeholder 2"}, true},
      {ppLayoutTitleOnly, {L"Title 1"}, true},
      {ppLayoutBlank, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    // Slides of earlier cases are pushed back, not removed. The numbers in the names start at 1
    // again for the new slide, so they count within a slide and not across the presentation.
    Shapes shapes = slides.Add(1, c.layout).GetShapes();
    std::vector<std::wstring> names;
    for (int32_t i = 1; i <= shapes.GetCount(); ++i) names.push_back(shapes.Item(i).GetName());
    EXPECT_EQ(names, c.names);
    // Shapes and placeholders must agree in number: a layout brings nothing but placeholders.
    EXPECT_EQ(shapes.GetPlaceholders().GetCount(), static_cast<int32_t>(c.names.size()));
    if (c.hasTitle) {
      EXPECT_EQ(shapes.GetTitle().GetType(), msoPlaceholder);
    } else {
      EXPECT_THROW(shapes.GetTitle(), _com_error);
    }
  }
}

TEST_F(SlidesTest, NewShapesAreNamedAsTheHostNamesThem) {
  // The picture has to exist, since adding a missing file fails, but its content is no image: name
  // and type must not depend on decoding it.
  std::ofstream(Root() / "p.png") << "x";
  std::ofstream(Root() / "doc.bin") << "x";
  Shapes shapes = slides.Add(1, ppLayoutBlank).GetShapes();
  const std::wstring picture = (Root() / "p.png").wstring();
  // The order of the cases matters. Controls are numbered per kind, so the second browser control
  // is qzcef2 and the first player is QZPlayer1. The other shapes take their place on the slide:
  // six shapes come before the embedded file, which makes it "Object 7", followed by "Rectangle 8"
  // and "TextBox 9".
  struct Case {
    std::function<Shape()> add;
    std::wstring name;
    int32_t type;
  } cases[] = {
      {[&] { return shapes.AddPicture(picture, msoFalse, msoTrue, 0, 0); }, L"Picture 1", msoPicture},
      {[&] { return shapes.AddOLEObject(0, 0, 10, 10, L"QZCEF.qzcefCtrl.1"); }, L"qzcef1", msoOLEControlObject},
      {[&] { return shapes.AddOLEObject(0, 0, 10, 10, L"QZCEF.qzcefCtrl.1"); }, L"qzcef2", msoOLEControlObject},
      {[&] { return shapes.AddOLEObject(0, 0, 10, 10, L"QZPlayer.1"); }, L"QZPlayer1", msoOLEControlObject},
      {[&] { return shapes.AddOLEObject(0, 0, 10, 10, L"ShockwaveFlash.ShockwaveFlash"); }, L"ShockwaveFlash1",
       msoOLEControlObject},
      {[&] { return shapes.AddOLEObject(0, 0, 10, 10, L"WMPlayer.OCX.7"); }, L"WindowsMediaPlayer1",
       msoOLEControlObject},
      {[&] { return shapes.AddOLEObject(0, 0, 10, 10, L"", (Root() / "doc.bin").wstring()); }, L"Object 7",
       msoEmbeddedOLEObject},
      {[&] { return shapes.AddShape(msoShapeRectangle, 0, 0, 10, 10); }, L"Rectangle 8", msoAutoShape},
      {[&] { return shapes.AddTextbox(1, 0, 0, 10, 10); }, L"TextBox 9", msoTextBox},
  };
  int32_t lastId = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shape shape = c.add();
    EXPECT_EQ(shape.GetName(), c.name);
    EXPECT_EQ(shape.GetType(), c.type);
    // Ids must rise strictly from shape to shape; starting lastId at 0 also requires the first id
    // to be positive.
    EXPECT_GT(shape.GetId(), lastId);
    lastId = shape.GetId();
  }
}

TEST_F(SlidesTest, ShapeIdsAreNotReusedButControlNumbersFillTheGap) {
  Shapes shapes = slides.Add(1, ppLayoutBlank).GetShapes();
  Shape first = shapes.AddOLEObject(0, 0, 10, 10, L"QZCEF.qzcefCtrl.1");
  shapes.AddOLEObject(0, 0, 10, 10, L"QZCEF.qzcefCtrl.1");
  const int32_t firstId = first.GetId();
  first.Delete();
  // After the deletion qzcef2 is left, so the lowest free number is 1 and the new control becomes
  // qzcef1. Its id still goes up, which means that a name can come back for a different shape
  // while an id does not.
  Shape replacement = shapes.AddOLEObject(0, 0, 10, 10, L"QZCEF.qzcefCtrl.1");
  EXPECT_EQ(replacement.GetName(), L"qzcef1") << "the browser control the slide holds first is qzcef1";
  EXPECT_GT(replacement.GetId(), firstId);
  // Item also takes a name, and the control that stayed keeps the one it had.
  EXPECT_EQ(shapes.Item(VARIANT::Bstr(L"qzcef2")).GetType(), msoOLEControlObject);
  EXPECT_THROW(shapes.AddPicture(PathIn("missing.png"), msoFalse, msoTrue, 0, 0), _com_error);
}

TEST_F(SlidesTest, RangesReportMixedBackgroundsAndDeleteTogether) {
  slides.Add(1, ppLayoutBlank);
  // One slide of three differs, and that is enough for the range to answer with the mixed value
  // instead of that of its first slide.
  slides.Add(2, ppLayoutBlank).PutFollowMasterBackground(msoFalse);
  slides.Add(3, ppLayoutBlank);
  SlideRange all = slides.Range();
  EXPECT_EQ(all.GetFollowMasterBackground(), msoTriStateMixed);
  std::ofstream(Root() / "bg.png") << "x";
  slides.Item(2).GetBackground().GetFill().UserPicture((Root() / "bg.png").wstring());
  EXPECT_EQ(all.GetBackground().GetFill().GetType(), msoFillMixed);
  // Writing to the range reaches the slides in it, so the mixed answer gives way to a single one.
  all.PutFollowMasterBackground(msoTrue);
  EXPECT_EQ(all.GetFollowMasterBackground(), msoTrue);
  all.Delete();
  EXPECT_EQ(slides.GetCount(), 0);
}

}  // namespace
}  // namespace orva::test

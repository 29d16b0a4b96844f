// Text ranges, actions and hyperlinks, and the by-name property walk from a
// hyperlink up to the object whose bounds it has.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/pptcom/object_model.h"
#include "tests/platform/pptcom/host_test_support.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Checks how text ranges, click actions and hyperlinks relate to the shape that holds them. The
// fixture places a rectangle with its left edge at 100 and fills it with a sentence whose
// character positions the tests count from 1. Links are set through the action settings of the
// shape or of a piece of text and read back through the slide's hyperlinks. LeftOfLinkedObject
// then climbs from a link's parent to an object that has a position.
class TextAndLinksTest : public PresentationHostTest {
 protected:
  void SetUp() override {
    PresentationHostTest::SetUp();
    slide = app.GetPresentations().Add().GetSlides().Add(1, ppLayoutBlank);
    box = slide.GetShapes().AddShape(msoShapeRectangle, 100, 50, 200, 40);
    text = box.GetTextFrame().GetTextRange();
    text.PutText(L"Open the Word card now");
  }

  // Walks "Parent" by name until an object answers "Left" or "BoundLeft" as a float.
  static float LeftOfLinkedObject(const IDispatchPtr& start) {
    IDispatchPtr object = start;
    // Ten levels at most, so a chain of parents that loops cannot hang the test.
    for (int level = 0; level < 10 && object; ++level) {
      // BoundLeft is asked for before Left on the same object, so a text range answers with its
      // own edge before the walk climbs to the shape around it.
      for (const wchar_t* name : {L"BoundLeft", L"Left"}) {
        VARIANT value;
        // An answer of a type other than float is passed over like a missing property, and the
        // walk goes on.
        if (SUCCEEDED(GetDispatchPropertyByName(object, name, &value)) && value.vt == VT_R4) return value.AsFloat();
      }
      VARIANT parent;
      if (FAILED(GetDispatchPropertyByName(object, L"Parent", &parent))) break;
      object = parent.pdispVal;
    }
    // Reached when no object in the chain had a position; it equals none of the edges the tests
    // expect.
    return -1;
  }

  _Slide slide;
  Shape box;
  TextRange text;
};

TEST_F(TextAndLinksTest, RangesFindAndReplaceCharacters) {
  TextRange word = text.Find(L"word");
  ASSERT_TRUE(static_cast<bool>(word));
  // "Open the " takes up characters 1 to 9, so "Word" starts at 10. The search found it in lower
  // case because case is ignored by default.
  EXPECT_EQ(word.GetStart(), 10);
  EXPECT_EQ(word.GetLength(), 4);
  EXPECT_FALSE(static_cast<bool>(text.Find(L"word", 0, msoTrue))) << "case matters when asked";
  EXPECT_FALSE(static_cast<bool>(text.Find(L"car", 0, msoFalse, msoTrue))) << "whole words only";
  // The search starts behind character 1, where "Open" begins, so the word can no longer match as
  // a whole.
  EXPECT_FALSE(static_cast<bool>(text.Find(L"Open", 1))) << "searching after the first character";

  word.PutText(L"picture");
  TextRange whole = box.GetTextFrame().GetTextRange();
  EXPECT_EQ(whole.GetText(), L"Open the picture card now");
  // "picture" fills characters 10 to 16, so "card" starts at 18. From there to the end at 25 are 8
  // characters, and the 100 asked for are cut to those.
  EXPECT_EQ(whole.Characters(18, 100).GetText(), L"card now") << "a range is cut at the end of its text";
  EXPECT_EQ(box.GetTextFrame().GetHasText(), msoTrue);
}

TEST_F(TextAndLinksTest, LinksOnShapesAndTextAreTheSlidesHyperlinks) {
  ActionSetting click = box.GetActionSettings().Item(ppMouseClick);
  click.PutAction(ppActionHyperlink);
  click.GetHyperlink().PutAddress(L"zezudovudiza://LinkType=WORDCARD");
  click.GetHyperlink().PutScreenTip(L"card");
  TextRange word = text.Find(L"Word");
  // No action is set for the text: giving its link an address is enough to turn the action into a
  // hyperlink, as checked below.
  word.GetActionSettings().Item(ppMouseClick).GetHyperlink().PutAddress(L"https://example.org/word");

  Hyperlinks links = slide.GetHyperlinks();
  ASSERT_EQ(links.GetCount(), 2);
  EXPECT_EQ(links.Item(1).GetType(), msoHyperlinkShape);
  EXPECT_EQ(links.Item(1).GetScreenTip(), L"card");
  EXPECT_EQ(links.Item(2).GetType(), msoHyperlinkRange);
  EXPECT_EQ(word.GetActionSettings().Item(ppMouseClick).GetAction(), ppActionHyperlink);

  EXPECT_EQ(LeftOfLinkedObject(links.Item(1).GetParent()), 100.0f) << "the shape's Left";
  EXPECT_EQ(LeftOfLinkedObject(links.Item(2).GetParent()), word.GetBoundLeft()) << "the text's BoundLeft";
  // "Word" starts at the tenth character, so its edge must lie to the right of the box's own. This
  // keeps the comparison above from passing with the shape's Left.
  EXPECT_GT(word.GetBoundLeft(), 100.0f);

  links.Item(2).Follow();
  EXPECT_EQ(host->FollowedAddresses(), (std::vector<std::wstring>{L"https://example.org/word"}));

  // The range covers the whole text, so the link on "Word" goes with it. The link on the shape
  // does not belong to the text and is the one that remains.
  text.PutText(L"new text");
  EXPECT_EQ(slide.GetHyperlinks().GetCount(), 1) << "replacing the text drops the links inside it";
}

TEST_F(TextAndLinksTest, FontParagraphAndFillSettingsAreKept) {
  text.GetFont().PutSize(50);
  text.GetFont().GetColor().PutRGB(0x00FF00);
  text.GetParagraphFormat().PutAlignment(2);
  box.GetFill().GetForeColor().PutRGB(0x0000FF);
  // Read through a smaller range than the one written, so the size must be held by the characters
  // and not by the handle.
  EXPECT_EQ(text.Characters(1, 2).GetFont().GetSize(), 50);
  EXPECT_EQ(text.GetFont().GetColor().GetRGB(), 0x00FF00);
  EXPECT_EQ(text.GetParagraphFormat().GetAlignment(), 2);
  EXPECT_EQ(box.GetFill().GetType(), msoFillSolid);
  EXPECT_EQ(box.GetFill().GetForeColor().GetRGB(), 0x0000FF);
  EXPECT_THROW(text.GetFont().PutSize(0), _com_error);

  std::ofstream(Root() / "pic.png") << "x";
  Shape picture = slide.GetShapes().AddPicture((Root() / "pic.png").wstring(), msoTrue, msoFalse, 0, 0);
  EXPECT_THROW(picture.GetTextFrame(), _com_error) << "a picture has no text";
}

}  // namespace
}  // namespace orva::test

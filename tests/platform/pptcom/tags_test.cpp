// Tags keep names upper-case and find them in any case; values stay exact; a
// final presentation refuses changes.
#include <gtest/gtest.h>

#include "platform/pptcom/object_model.h"
#include "tests/platform/pptcom/host_test_support.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Checks tags on a presentation, a slide and a shape, which must follow the same rules in all
// three places. The fixture uses a title layout so that the slide has a shape to carry tags. Names
// are compared without regard to case, and marking the presentation final blocks changes on it and
// on what it contains.
class TagsTest : public PresentationHostTest {
 protected:
  void SetUp() override {
    PresentationHostTest::SetUp();
    presentation = app.GetPresentations().Add();
    slide = presentation.GetSlides().Add(1, ppLayoutTitle);
  }
  _Presentation presentation;
  _Slide slide;
};

TEST_F(TagsTest, NamesIgnoreCaseAndValuesKeepIt) {
  std::vector<Tags> owners = {presentation.GetTags(), slide.GetTags(), slide.GetShapes().Item(1).GetTags()};
  for (Tags& tags : owners) {
    tags.Add(L"Guid", L"ppt1_Abc");
    EXPECT_EQ(tags.Item(L"GUID"), L"ppt1_Abc");
    EXPECT_EQ(tags.Item(L"guid"), L"ppt1_Abc");
    EXPECT_EQ(tags.Name(1), L"GUID");
    tags.Add(L"gUID", L"REUSE");  // replaces, keeps the place
    EXPECT_EQ(tags.GetCount(), 1);
    EXPECT_EQ(tags.Value(1), L"REUSE");
    EXPECT_EQ(tags.Item(L"missing"), L"") << "a missing tag reads as empty";
    tags.Delete(L"guid");
    EXPECT_EQ(tags.GetCount(), 0);
    // Deleting a missing tag fails although reading one gives an empty text, so a caller cannot
    // delete blindly.
    EXPECT_THROW(tags.Delete(L"guid"), _com_error);
  }
}

TEST_F(TagsTest, AFinalPresentationRefusesTagChangesUntilLifted) {
  presentation.GetTags().Add(L"GUID", L"PPT1_1");
  // Marked as saved before it becomes final, so the later check can show that refused changes left
  // the saved state alone.
  presentation.PutSaved(msoTrue);
  presentation.PutFinal(VARIANT_TRUE);
  Tags shapeTags = slide.GetShapes().Item(1).GetTags();
  for (Tags tags : {presentation.GetTags(), slide.GetTags(), shapeTags}) {
    EXPECT_THROW(tags.Add(L"X", L"1"), _com_error);
    EXPECT_THROW(tags.Delete(L"GUID"), _com_error);
  }
  EXPECT_EQ(presentation.GetTags().Item(L"GUID"), L"PPT1_1") << "reading is allowed";
  EXPECT_EQ(presentation.GetSaved(), msoTrue);

  presentation.PutFinal(VARIANT_FALSE);
  // The same kind of change that was refused above now succeeds, and it clears the saved state.
  slide.GetTags().Add(L"X", L"1");
  EXPECT_EQ(slide.GetTags().Item(L"x"), L"1");
  EXPECT_EQ(presentation.GetSaved(), msoFalse) << "a tag change is a change";
}

}  // namespace
}  // namespace orva::test

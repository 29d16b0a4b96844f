// The twenty looks of the cards, row by row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dui/language.h"
#include "resource/card/resource_styleable.h"

namespace {

// One row holds the expected look of one card kind, and kRows has a row for each of the twenty
// kinds. The first test walks the rows and compares each look with its row, while the others walk
// the kinds by number or compare two of them. The number of tags in a row is also its number of
// buttons.
struct SRow {
  EStyleable kind;
  std::vector<int> tags;
  std::wstring background;
  int height;
  uint32_t colour;
  bool namedType;
};

using E = EStyleable;
// The order is free because each row names its kind. A kind must appear just once, since the size
// check counts rows and would not notice a repeated one.
const SRow kRows[] = {
    {E::kCourse, {5}, L"Item\\item_bg_course.png", 100, 0xff339933, true},
    {E::kBankCourse, {5}, L"Item\\item_bg_course.png", 100, 0xff339933, true},
    {E::kZvp, {4}, L"Item\\item_bg_course.png", 100, 0xff339933, true},
    {E::kZvpX, {6}, L"Item\\item_bg_course.png", 100, 0xff339933, true},
    {E::kPPTTemplate, {5}, L"Item\\item_bg_course.png", 100, 0xff339933, true},
    {E::kEBookResource, {5}, L"Item\\item_bg_course.png", 100, 0xff339933, true},
    {E::kVexaVR, {1}, L"Item\\item_bg_course.png", 100, 0xff339933, true},
    {E::kCRResource, {4}, L"Item\\item_bg_video.png", 150, 0xff339933, true},
    {E::kNewWord, {12}, L"Item\\item_bg_course.png", 150, 0xff339933, true},
    {E::kNewWordEntry, {15}, L"Item\\item_bg_image.png", 150, 0xff339933, false},
    {E::kExperimentObjectEntry, {15}, L"Item\\item_bg_image.png", 150, 0xff339933, false},
    {E::k3DResource, {1, 2}, L"Item\\item_bg_image.png", 150, 0xff339933, true},
    {E::kPhoto, {1, 2}, L"Item\\item_bg_image.png", 150, 0xff006699, true},
    {E::kSubjectTool, {1, 2}, L"Item\\item_bg_image.png", 150, 0xff006699, false},
    {E::kVideo, {1, 2}, L"Item\\item_bg_video.png", 150, 0xff339933, true},
    {E::kFlash, {1, 2}, L"Item\\item_bg_flash.png", 150, 0xffb54800, true},
    {E::kVolume, {1, 3}, L"Item\\item_bg_volume.png", 150, 0xff339933, true},
    {E::kQuestion, {1, 2}, L"Item\\item_bg_course.png", 150, 0xff339933, true},
    {E::kPPTBackground, {1, 2}, L"Item\\item_bg_course.png", 150, 0xff339933, true},
    {E::kVRResource, {1, 7}, L"Item\\item_bg_image.png", 150, 0xff339933, true},
};

class StyleableTest : public ::testing::Test {
 protected:
  // The button texts and type names are checked for being present or empty, so a language has to
  // be loaded before any look is asked for them.
  void SetUp() override { DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US"); }
};

TEST_F(StyleableTest, EveryKindHasItsButtonsLookAndHeight) {
  // A kind added without a row stops the build here.
  static_assert(std::size(kRows) == kStyleableCount);
  for (const SRow& row : kRows) {
    const IResourceStyleable& look = Styleable(row.kind);
    SCOPED_TRACE(Styleable(row.kind).GetClassName());
    // Ends the test on a different count, so the loop below asks just for buttons that both sides
    // have.
    ASSERT_EQ(look.GetButtonCount(), static_cast<int>(row.tags.size()));
    for (size_t index = 0; index < row.tags.size(); ++index) {
      EXPECT_EQ(look.GetButtonTag(static_cast<int>(index)), row.tags[index]);
      // A missing text is turned into an empty one, so both fail the same check.
      EXPECT_FALSE(look.GetButtonText(static_cast<int>(index)).value_or(L"").empty());
    }
    EXPECT_EQ(look.GetBackgroundImage(), row.background);
    EXPECT_EQ(look.GetImageHeight(), row.height);
    EXPECT_EQ(look.GetTitleColor(), row.colour);
    // A row with namedType false expects an empty type name, hence the negation.
    EXPECT_EQ(look.GetTypeName().empty(), !row.namedType);
  }
}

TEST_F(StyleableTest, AnIndexPastTheButtonsHasCodeZeroAndNoTextExceptTheDriveEntryLook) {
  for (int kind = 0; kind < kStyleableCount; ++kind) {
    const IResourceStyleable& look = Styleable(static_cast<EStyleable>(kind));
    // With two buttons the valid indexes are 0 and 1, so this is 2, the first one past the end.
    // The index -1 covers the other side.
    const int past = look.GetButtonCount();
    EXPECT_EQ(look.GetButtonTag(past), 0);
    EXPECT_EQ(look.GetButtonTag(-1), 0);
    if (static_cast<EStyleable>(kind) == E::kCRResource) {
      // This look returns a text that is present but empty. An absent value would not compare
      // equal to it, so callers can tell the two apart.
      EXPECT_EQ(look.GetButtonText(past), std::wstring());
    } else {
      EXPECT_FALSE(look.GetButtonText(past).has_value());
    }
  }
}

TEST_F(StyleableTest, OneInstancePerKindForTheWholeProgram) {
  // Addresses are compared, not contents, so a fresh but equal object for each call would fail.
  EXPECT_EQ(&Styleable(E::kPhoto), &Styleable(E::kPhoto));
  EXPECT_NE(&Styleable(E::kPhoto), &Styleable(E::kVideo));
}

}  // namespace

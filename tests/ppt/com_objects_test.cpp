// Flash controls, embedded objects, link pictures and slide backgrounds on the
// in-memory host: geometry, the player's properties, the marks, the background
// fills read back, and the mended colour setter.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/pptcom/ole_control.h"
#include "tests/ppt/host_controller_fixture.h"
#include "tests/ppt/recording_neighbours.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Drives the controller's insert and background calls, then reads the outcome from the host's
// shapes, slides and tags instead of relying on the return value alone. A test makes its
// presentation first, calls the controller, and finds the result with LastShape or FillType. SetUp
// supplies two shared pieces: a picture file for the link and the fills, and a recorder that
// catches the notices sent to the neighbours. The slide selected before a call matters, because
// inserts without a slide of their own go by it.
class ComObjectsTest : public HostControllerTest {
 protected:
  void SetUp() override {
    HostControllerTest::SetUp();
    SetPPTNeighbours(neighbours);
    picture = WritePicture(Home() / "pictures" / "bg.png", 64, 36, 0xFF00AA00);
  }
  void TearDown() override {
    // Unregistered before the base class tears down, so that this recorder does not stay in place
    // for the next test.
    SetPPTNeighbours(nullptr);
    HostControllerTest::TearDown();
  }
  static int32_t FillType(ShapeRange background) { return background.GetFill().GetType(); }

  // GoogleTest builds a new fixture object for each test, so the recorded calls start empty and a
  // test may count them.
  std::shared_ptr<CRecordingNeighbours> neighbours = std::make_shared<CRecordingNeighbours>();
  std::wstring picture;
};

TEST_F(ComObjectsTest, FlashGetsAFullSlidePlayerOnANewSlideAfterTheCurrentOneWithItsMarks) {
  _Presentation presentation = Presentation(3);
  SlideAt(3).Select();
  ASSERT_TRUE(controller->InsertFlash(L"/media/a.swf", L"t2", L"t3", L"[MDI]", 0));
  ASSERT_EQ(presentation.GetSlides().GetCount(), 4);
  Shape flash = LastShape(SlideAt(4));
  ExpectBox(flash, 0, 0, 960, 540.12f);
  EXPECT_EQ(flash.GetAlternativeText(), L"[FLASH]");
  EXPECT_EQ(flash.GetTags().Item(L"currentFrame"), L"0");
  // The control's properties are kept by number: 102 holds the path of the film and 139 a boolean.
  auto player = std::dynamic_pointer_cast<COleControlObject>(flash.GetOLEFormat().GetObject());
  EXPECT_EQ(player->Properties().at(102).bstrVal, L"/media/a.swf");
  EXPECT_EQ(player->Properties().at(139), VARIANT::Bool(true));
  EXPECT_EQ(presentation.GetTags().Item(L"[FLASH]"), L"[FLASH]");
  EXPECT_EQ(SlideAt(4).GetTags().Item(L"[PLUGIN]"), L"[PLUGIN]");

  // The fault sits on property 102, the one that took the path above, so the insert fails when the
  // control already exists and has to be undone.
  host->InjectFault(L"ShockwaveFlash.ShockwaveFlash.102", HOST_E_FAIL, L"", 1);
  EXPECT_FALSE(controller->InsertFlash(L"/media/b.swf", L"", L"", L"", 1));
  EXPECT_EQ(presentation.GetSlides().GetCount(), 4) << "the half-made player and its slide are removed";
}

TEST_F(ComObjectsTest, EmbeddedObjectsTakeNinetyPercentOfTheirFittingSize) {
  Presentation(1);
  const std::filesystem::path file = Home() / "sheet.xlsx";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // insert reads the file.
  std::ofstream(file) << "sheet";
  struct SCase {
    int width, height;
    // Without a size the object takes half the slide. 1920 by 1080 pixels fit as 960 by 540
    // points, and nine tenths of that is 864 by 486. 96 pixels are 72 points, which shrink to 64.8
    // although they would fit, with the left edge at (960 - 64.8) / 2 = 447.6.
    float left, top, w, h;
  } const cases[] = {{-1, -1, 240, 135, 480, 270}, {1920, 1080, 48, 27, 864, 486}, {96, 96, 447.6f, 237.6f, 64.8f, 64.8f}};
  for (const SCase& c : cases) {
    ASSERT_EQ(controller->InsertOLEObject(file.wstring().c_str(), -1, -1, c.width, c.height, 1), 1);
    Shape object = LastShape(SlideAt(1));
    EXPECT_EQ(object.GetType(), msoEmbeddedOLEObject);
    ExpectBox(object, c.left, c.top, c.w, c.h);
  }
}

TEST_F(ComObjectsTest, ALinkPictureOpensItsAddressWithItsTipOnAClick) {
  Presentation(1);
  ASSERT_TRUE(controller->InsertHyperlinkPicture(L"https://example.org", picture.c_str(), L"tip", 0, 0, 100, 50, 1));
  Shape shape = LastShape(SlideAt(1));
  EXPECT_NEAR(shape.GetWidth(), 100, 0.01);
  ActionSetting click = shape.GetActionSettings().Item(ppMouseClick);
  EXPECT_EQ(click.GetAction(), ppActionHyperlink);
  EXPECT_EQ(click.GetHyperlink().GetAddress(), L"https://example.org");
  EXPECT_EQ(click.GetHyperlink().GetScreenTip(), L"tip");
}

TEST_F(ComObjectsTest, ABackgroundGoesOnTheSelectedSlideOrOnEverySlideAndTheMaster) {
  _Presentation presentation = Presentation(3);
  SlideAt(2).Select();
  // With 0 as the last argument the fill goes to the selected slide; the 1 further down covers the
  // slides and the master.
  ASSERT_EQ(controller->InsertBackground(picture.c_str(), 0), 1);
  EXPECT_EQ(FillType(SlideAt(2).GetBackground()), msoFillPicture);
  // A slide that follows the master shows the master's background, so the flag has to be off for
  // its own picture to be seen.
  EXPECT_EQ(SlideAt(2).GetFollowMasterBackground(), msoFalse);
  EXPECT_EQ(SlideAt(1).GetFollowMasterBackground(), msoTrue);

  ASSERT_EQ(controller->InsertBackground(picture.c_str(), 1), 1);
  for (int index = 1; index <= 3; ++index) {
    EXPECT_EQ(SlideAt(index).GetFollowMasterBackground(), msoFalse);
    EXPECT_EQ(FillType(SlideAt(index).GetBackground()), msoFillPicture);
  }
  EXPECT_EQ(FillType(presentation.GetSlideMaster().GetBackground()), msoFillPicture);
}

TEST_F(ComObjectsTest, WithoutSlidesABackgroundOnlyShowsTheNotice) {
  Presentation(0);
  // The result is 1 although nothing was inserted; the notice is the sole sign of it.
  EXPECT_EQ(controller->InsertBackground(picture.c_str(), 0), 1);
  ASSERT_EQ(neighbours->Calls().size(), 1u);
  // A search from position 0 that must match at 0 tests how the call begins. The wording in the
  // middle is left open, since it is translated text.
  EXPECT_EQ(neighbours->Calls()[0].rfind("Toast(", 0), 0u);
  EXPECT_NE(neighbours->Calls()[0].find(",back,2000)"), std::string::npos);
}

TEST_F(ComObjectsTest, ARangeColourMakesAPictureBackgroundSolidInThatColour) {
  Presentation(2);
  SlideRange range = app.GetActivePresentation().GetSlides().Range(1);
  // The picture comes first so that the colour call has to change the kind of fill, not just the
  // colour inside it.
  ASSERT_TRUE(controller->SetSlideRangeBackgroundPicture(picture.c_str(), range, L"", 0, true));
  EXPECT_EQ(FillType(SlideAt(1).GetBackground()), msoFillPicture);
  ASSERT_TRUE(controller->SetSlideRangeBackgroundColor(0x00336699, range, L"", 0, true));
  EXPECT_EQ(FillType(SlideAt(1).GetBackground()), msoFillSolid);
  EXPECT_EQ(SlideAt(1).GetBackground().GetFill().GetForeColor().GetRGB(), 0x00336699);
}

TEST_F(ComObjectsTest, ABackgroundReplacementFillsThePlaceholdersSlideAndAGoneSlideGivesMinusOne) {
  Presentation(2);
  int slideId = 0;
  int shapeId = 0;
  HWND window = nullptr;
  ASSERT_TRUE(controller->InsertPlaceHolder(picture.c_str(), &slideId, &shapeId, &window, 0, 0, 64, 36, 2));
  ASSERT_EQ(controller->ReplacePlaceHolderWithBackground(picture.c_str(), slideId, shapeId, 0), 1);
  EXPECT_EQ(SlideAt(2).GetShapes().GetCount(), 0);
  EXPECT_EQ(FillType(SlideAt(2).GetBackground()), msoFillPicture);
  // Compared with the master's fill instead of a fixed kind, which shows that slide 1 was left as
  // it was.
  EXPECT_EQ(FillType(SlideAt(1).GetBackground()), FillType(app.GetActivePresentation().GetSlideMaster().GetBackground()));
  SlideAt(2).Delete();
  // The ids are still the ones handed out earlier, but no slide answers to them now.
  EXPECT_EQ(controller->ReplacePlaceHolderWithBackground(picture.c_str(), slideId, shapeId, 0), -1);
}

}  // namespace
}  // namespace orva::test

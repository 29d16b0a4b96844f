// Cover slides of 3D, VR and laboratory resources and VR classroom cases on the
// in-memory host: the new slide after the target, the full-slide cover and its
// marker text, the kind marks, the case picture fitted above its caption and
// the link over the caption's address.
#include <gtest/gtest.h>

#include "tests/ppt/host_controller_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

class ComCoverSlidesTest : public HostControllerTest {
 protected:
  // The file name carries only the width, so two covers of the same width but different heights
  // within one test would overwrite each other. The default 64x36 has the 16:9 shape of the
  // default slide.
  std::wstring Cover(int width = 64, int height = 36) {
    return WritePicture(Home() / "pictures" / ("cover" + std::to_string(width) + ".png"), width, height, 0xFF445566);
  }
  // start counts from 1, as text ranges do. The address is empty when the characters carry no
  // click link.
  static std::wstring LinkOf(Shape shape, int32_t start, int32_t length) {
    return shape.GetTextFrame().GetTextRange().Characters(start, length).GetActionSettings().Item(ppMouseClick)
        .GetHyperlink().GetAddress();
  }
};

TEST_F(ComCoverSlidesTest, ResourceCoversFillANewSlideAfterTheTargetWithTheirMarkerAndKind) {
  struct SCase {
    const char* what;
    // The insert methods take their arguments in different orders, InsertLab for instance the
    // cover first, so each row wraps its call in a lambda without captures, which converts to this
    // plain function pointer.
    bool (*insert)(CPPTComController&, const wchar_t* cover, int slideIndex);
    const wchar_t* marker;
    const wchar_t* kind;
    // The bit this kind sets in the result of ScanResourceKinds.
    int kindBit;
    int32_t layout;
  } const cases[] = {
      {"3D courseware", [](CPPTComController& c, const wchar_t* p, int i) { return c.Insert3DResource(L"m.fbx|0", p, i, L"[3DCW]"); },
       L"[3DCW]", L"[3DCW]", 128, ppLayoutBlank},
      {"3D", [](CPPTComController& c, const wchar_t* p, int i) { return c.Insert3DResource(L"m.fbx|0", p, i, L"[3D]"); },
       L"[3D]", L"[3D]", 4, ppLayoutBlank},
      {"VR image", [](CPPTComController& c, const wchar_t* p, int i) { return c.InsertVRPanoramaImage(L"x", L"m.fbx|0", p, i, L"[VR]"); },
       L"[VR]", L"[VR]", 8, ppLayoutTitle},
      {"VR video", [](CPPTComController& c, const wchar_t* p, int i) { return c.InsertVRPanoramaVideo(L"x", L"m.fbx|0", p, i, L"[VR]"); },
       L"[VR]", L"[VR]", 8, ppLayoutTitle},
      {"laboratory", [](CPPTComController& c, const wchar_t* p, int i) { return c.InsertLab(p, L"m.fbx|0", i, L"[LAB]"); },
       L"[LAB]", L"[LAB]", 16, ppLayoutTitle},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    _Presentation presentation = Presentation(2);
    // The target is slide 1 of 2, so the cover's slide becomes number 2 of 3.
    ASSERT_TRUE(c.insert(*controller, Cover().c_str(), 1));
    ASSERT_EQ(presentation.GetSlides().GetCount(), 3);
    _Slide slide = SlideAt(2);
    EXPECT_EQ(slide.GetLayout(), c.layout);
    Shape cover = LastShape(slide);
    ExpectBox(cover, 0, 0, 960, 540);
    // The marker is put directly before the resource text, for example "[3D]m.fbx|0", so the shape
    // itself tells both its kind and its resource.
    EXPECT_EQ(cover.GetAlternativeText(), std::wstring(c.marker) + L"m.fbx|0");
    EXPECT_EQ(presentation.GetTags().Item(c.kind), c.kind);
    EXPECT_EQ(slide.GetTags().Item(L"[PLUGIN]"), L"[PLUGIN]");
    // Masking leaves other kinds out of the comparison, so only this row's bit has to be set.
    EXPECT_EQ(controller->ScanResourceKinds(presentation, false) & c.kindBit, c.kindBit);
    presentation.Close();
  }
}

TEST_F(ComCoverSlidesTest, AVRCasePictureIsFittedAboveItsCaptionWhoseAddressLinksToTheCase) {
  // The picture keeps its proportions in the height left above the caption. With a caption of 70
  // that is 540 - 70 = 470: 1920x1080 becomes 470 * 16 / 9 = 835.56 wide and starts at (960 -
  // 835.56) / 2 = 62.22. The modern style takes 130 for the caption and leaves 410, hence a width
  // of 728.89.
  struct SCase {
    int widthPx, heightPx;
    const wchar_t* style;
    float captionHeight, left, top, width, height;
  } const cases[] = {
      {1920, 1080, L"", 70, 62.22f, 0.5f, 835.56f, 470},
      {400, 300, L"", 70, 166.67f, 0.5f, 626.67f, 470},
      {1920, 1080, L"modern", 130, 115.56f, 0.5f, 728.89f, 410},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.widthPx);
    _Presentation presentation = Presentation(1);
    ASSERT_EQ(controller->InsertVRCase(Cover(c.widthPx, c.heightPx).c_str(), L"Lab", c.style, L"vr://case/7",
                                       L"https://vr/7", 1), 1);
    _Slide slide = SlideAt(2);
    ASSERT_EQ(slide.GetShapes().GetCount(), 2);
    Shape picture = slide.GetShapes().Item(1);
    // The table holds values rounded to two decimals, so the box is compared with a tolerance.
    EXPECT_NEAR(picture.GetLeft(), c.left, 0.05);
    EXPECT_NEAR(picture.GetTop(), c.top, 0.05);
    EXPECT_NEAR(picture.GetWidth(), c.width, 0.05);
    EXPECT_NEAR(picture.GetHeight(), c.height, 0.05);
    Shape caption = slide.GetShapes().Item(2);
    ExpectBox(caption, 0, 540 - c.captionHeight, 960, c.captionHeight);
    const std::wstring text = caption.GetTextFrame().GetTextRange().GetText();
    EXPECT_EQ(text.substr(text.size() - 11), L"vr://case/7");
    // The address has 11 characters. size - 11 is its index counted from 0, and the 1 is added
    // because Characters counts from 1.
    const auto addressStart = static_cast<int32_t>(text.size() - 11 + 1);
    EXPECT_EQ(LinkOf(caption, addressStart, 11), L"https://vr/7");
    EXPECT_EQ(LinkOf(caption, 1, addressStart - 1), L"") << "the labels before the address are not linked";
    // One link in total, so neither the picture nor the labels carry another.
    EXPECT_EQ(slide.GetHyperlinks().GetCount(), 1);
    EXPECT_EQ(caption.GetTextFrame().GetTextRange().GetFont().GetSize(), 24);
    presentation.Close();
  }
}

TEST_F(ComCoverSlidesTest, ALongCaptionIsCutAndAnUnreadableCasePictureIsRefusedBeforeASlideIsMade) {
  _Presentation presentation = Presentation(1);
  // 14 characters of labels and name plus 600 of address make 614. Cut to 519, the caption keeps
  // 519 - 14 = 505 characters of the address, and the link has to end with them.
  const std::wstring address(600, L'a');
  ASSERT_EQ(controller->InsertVRCase(Cover().c_str(), L"Lab", L"", address.c_str(), L"https://vr", 1), 1);
  Shape caption = SlideAt(2).GetShapes().Item(2);
  EXPECT_EQ(caption.GetTextFrame().GetTextRange().GetText().size(), 519u);
  const int32_t prefix = 14;  // "名  称：Lab\n地  址："
  EXPECT_EQ(LinkOf(caption, prefix + 1, 519 - prefix), L"https://vr") << "what is left of the address is linked";

  const std::wstring missing = (Home() / "missing.png").wstring();
  EXPECT_EQ(controller->InsertVRCase(missing.c_str(), L"Lab", L"", L"a", L"b", 1), 0);
  // The count is still 2 from the successful insert above, so the picture is checked before a
  // slide is added and no empty slide has to be cleaned up.
  EXPECT_EQ(presentation.GetSlides().GetCount(), 2);
}

TEST_F(ComCoverSlidesTest, AThreeDReplacementLandsOnANewSlideAfterThePlaceholdersSlide) {
  _Presentation presentation = Presentation(3);
  int slideId = 0;
  int shapeId = 0;
  HWND window = nullptr;
  // The placeholder goes on slide 3, and the call fills in the slide id and shape id by which the
  // replacement finds it again.
  ASSERT_TRUE(controller->InsertPlaceHolder(Cover().c_str(), &slideId, &shapeId, &window, 0, 0, 64, 36, 3));
  ASSERT_EQ(controller->ReplacePlaceHolderWith3DResource(L"m|0", Cover().c_str(), slideId, shapeId, L"[3D]"), 1);
  ASSERT_EQ(presentation.GetSlides().GetCount(), 4);
  EXPECT_EQ(SlideAt(3).GetShapes().GetCount(), 0) << "the placeholder is gone from its slide";
  EXPECT_EQ(LastShape(SlideAt(4)).GetAlternativeText(), L"[3D]m|0");
  // Shape id 999 is made up here and was not handed out by an insert. The replacement still
  // succeeds and lands after the given slide, because only the slide is needed to place it. The
  // [LAB] marker is used whatever the last argument says.
  ASSERT_EQ(controller->ReplacePlaceHolderWithLab(Cover().c_str(), L"lab", SlideAt(4).GetSlideID(), 999, L"x"), 1);
  EXPECT_EQ(LastShape(SlideAt(5)).GetAlternativeText(), L"[LAB]lab");
}

}  // namespace
}  // namespace orva::test

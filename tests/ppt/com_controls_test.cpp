// Media and web controls put on the in-memory host's slides: the boxes on
// slides of each shape, the properties and calls the controls recorded by
// dispatch id, the resource marks, and a control that refuses its properties.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/pptcom/ole_control.h"
#include "ppt/controller/host_windows.h"
#include "tests/ppt/host_controller_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// The controls under test are recording objects: they keep the properties put and the calls made
// by dispatch id, and the tests read those back through the helpers here.
class ComControlsTest : public HostControllerTest {
 protected:
  // The cast gives null when the shape holds some other kind of object.
  static std::shared_ptr<COleControlObject> ControlOf(Shape shape) {
    return std::dynamic_pointer_cast<COleControlObject>(shape.GetOLEFormat().GetObject());
  }
  // A property that was never put gives "<unset>", which keeps it apart from one put as an empty
  // string. It reads bstrVal, so it is meant only for text properties.
  static std::wstring Text(const std::shared_ptr<COleControlObject>& control, DISPID dispid) {
    auto properties = control->Properties();
    auto it = properties.find(dispid);
    return it == properties.end() ? L"<unset>" : it->second.bstrVal;
  }
  // An interactive folder whose thumbnail is already there.
  std::wstring ContentFolder(const std::string& name) {
    // Each name gets its own folder under Home. The content of the picture file does not matter,
    // since the tests only compare its path.
    const std::filesystem::path folder = Home() / "content" / name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "main.xml.jpg") << "thumbnail";
    return folder.wstring();
  }
};

TEST_F(ComControlsTest, VideoAndAudioGetThePlayerControlWithItsFileAndTheVideoMark) {
  _Presentation presentation = Presentation(1);
  // -1 asks for a default. The video becomes 480x270 centred on the 960x540 slide: left (960 -
  // 480) / 2 = 240, top (540 - 270) / 2 = 135.
  ASSERT_EQ(controller->InsertVideo(L"/media/a.mp4", -1, -1, -1, -1, 1), 1);
  ASSERT_EQ(controller->InsertAudio(L"/media/b.mp3", -1, -1, 300, 200, 1), 1);
  Shapes shapes = SlideAt(1).GetShapes();
  Shape video = shapes.Item(VARIANT::I4(1));
  ExpectBox(video, 240, 135, 480, 270);
  // The size given in pixels becomes points by a factor of 0.75, so 300x200 is 225x150. With the
  // position left at -1 it is centred: (960 - 225) / 2 = 367.5 and (540 - 150) / 2 = 195.
  ExpectBox(shapes.Item(VARIANT::I4(2)), 367.5f, 195, 225, 150);
  auto player = ControlOf(video);
  EXPECT_EQ(player->ProgId(), L"QZPlayer.1");
  // at() throws for a missing key, so this also proves that the property was put at all.
  EXPECT_EQ(player->Properties().at(27), VARIANT::Bool(false));
  EXPECT_EQ(Text(player, 26), L"/media/a.mp4");
  EXPECT_EQ(Text(ControlOf(shapes.Item(VARIANT::I4(2))), 26), L"/media/b.mp3");
  EXPECT_EQ(presentation.GetTags().Item(L"[VIDEO]"), L"[VIDEO]");
  EXPECT_EQ(SlideAt(1).GetTags().Item(L"[PLUGIN]"), L"[PLUGIN]");
  EXPECT_NE(controller->HasVideoTag(), 0);
}

TEST_F(ComControlsTest, WebControlsGoOnANewSlideAfterTheTargetInTheToolBoxOrFillingIt) {
  // A tool gets a centred 16:9 box at most 720 wide. On the portrait slide the width is limited to
  // 540, the height is 540 * 9 / 16 = 303.75 and the top is (720 - 303.75) / 2 = 208.125. A
  // question fills the slide whatever its shape.
  struct SCase {
    const char* what;
    float slideWidth, slideHeight;
    bool isTool;
    float left, top, width, height;
  } const cases[] = {
      {"tool on 16:9", 960, 540, true, 120, 67.5f, 720, 405},
      {"tool on 4:3", 720, 540, true, 0, 67.5f, 720, 405},
      {"tool on portrait", 540, 720, true, 0, 208.125f, 540, 303.75f},
      {"question on 16:9", 960, 540, false, 0, 0, 960, 540},
      {"question on 4:3", 720, 540, false, 0, 0, 720, 540},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    _Presentation presentation = Presentation(2, c.slideWidth, c.slideHeight);
    const std::wstring folder = ContentFolder("q");
    // The box 1, 2, 3, 4 is passed on purpose: the expected boxes show that it has no influence on
    // the placement.
    ASSERT_EQ(controller->InsertCef(L"https://page/q", folder.c_str(), 1, 2, 3, 4, 1, c.isTool), 1);
    ASSERT_EQ(presentation.GetSlides().GetCount(), 3);
    // The target is slide 1, so the new slide becomes number 2 and the former second slide moves
    // to 3.
    Shape control = LastShape(SlideAt(2));
    EXPECT_EQ(control.GetName(), L"qzcef1");
    ExpectBox(control, c.left, c.top, c.width, c.height);
    auto browser = ControlOf(control);
    EXPECT_EQ(Text(browser, 1), L"https://page/q");
    // The thumbnail path is built from the content folder, joined with a forward slash.
    EXPECT_EQ(Text(browser, 6), folder + L"/main.xml.jpg");
    // Exactly one method call is recorded, dispatch id 7, with the Office version type as its
    // argument.
    ASSERT_EQ(browser->Calls().size(), 1u);
    EXPECT_EQ(browser->Calls()[0].first, 7);
    EXPECT_EQ(browser->Calls()[0].second.at(0).AsInt(), GetOfficeVersionType());
    EXPECT_EQ(presentation.GetTags().Item(L"[QZCEF]"), L"[QZCEF]");
    EXPECT_EQ(SlideAt(2).GetTags().Item(L"[PLUGIN]"), L"[PLUGIN]");
    EXPECT_EQ(g_nPPTAction.load(), PPTActionNone);
    // Closing it leaves the next case with only its own presentation, so SlideAt and the slide
    // counts refer to that one.
    presentation.Close();
  }
}

TEST_F(ComControlsTest, AWebToolFillsItsSlideAndTakesItsSecondTextAsThumbnailEvenWhenEmpty) {
  Presentation(1);
  ASSERT_EQ(controller->InsertWebTool(L"https://tool", L"", 0, 0, 0, 0, 1), 1);
  Shape control = LastShape(SlideAt(2));
  ExpectBox(control, 0, 0, 960, 540);
  // The second text is used as the thumbnail as it stands and not as a folder. The empty text must
  // still be put, because a skipped property would read "<unset>".
  EXPECT_EQ(Text(ControlOf(control), 6), L"");
}

TEST_F(ComControlsTest, AControlThatRefusesItsPropertiesIsRemovedWithTheSlideMadeForIt) {
  _Presentation presentation = Presentation(1);
  // The fault is named after the control's ProgID and the dispatch id, here property 26 of
  // QZPlayer.1, which takes the media file.
  host->InjectFault(L"QZPlayer.1.26", HOST_E_FAIL, L"", 1);
  EXPECT_EQ(controller->InsertVideo(L"/media/a.mp4", -1, -1, -1, -1, 1), 0);
  // A video goes on an existing slide, so only the shape is taken back. The presentation's mark
  // must be absent too, or it would announce a video that is not there.
  EXPECT_EQ(SlideAt(1).GetShapes().GetCount(), 0);
  EXPECT_EQ(presentation.GetTags().Item(L"[VIDEO]"), L"");

  host->InjectFault(L"QZCEF.qzcefCtrl.1.7", HOST_E_FAIL, L"", 1);
  EXPECT_EQ(controller->InsertWebTool(L"https://tool", L"t.jpg", 0, 0, 0, 0, 1), 0);
  // The web tool had a slide of its own, so the whole slide goes and the count returns to 1.
  EXPECT_EQ(presentation.GetSlides().GetCount(), 1);
  EXPECT_EQ(presentation.GetTags().Item(L"[QZCEF]"), L"");
}

TEST_F(ComControlsTest, NoWebControlIsInsertedDuringASlideShow) {
  _Presentation presentation = Presentation(1);
  g_hSlideShowWnd = presentation.GetSlideShowSettings().Run().GetHWND();
  // The refusal below only means something if the show's window is recognised, so the test stops
  // here otherwise.
  ASSERT_TRUE(IsSlideShowWindowValid());
  EXPECT_EQ(controller->InsertCef(L"https://page", ContentFolder("q").c_str(), 0, 0, 0, 0, 1, false), 0);
  EXPECT_EQ(presentation.GetSlides().GetCount(), 1);
}

TEST_F(ComControlsTest, UpdatingLooksAtTheFirstBrowserControlAndMatchesTheFolderWithEitherSlash) {
  _Presentation presentation = Presentation(1);
  const std::wstring folder = ContentFolder("tool");
  std::wstring backslashed = folder;
  for (wchar_t& c : backslashed) {
    if (c == L'/') c = L'\\';
  }
  // The address holds the folder with forward slashes, while the updates below pass it with
  // backslashes.
  const std::wstring address = L"https://host/x?f=" + folder;
  ASSERT_EQ(controller->InsertWebTool(address.c_str(), L"old.jpg", 0, 0, 0, 0, 1), 1);
  auto first = ControlOf(LastShape(SlideAt(2)));
  auto second = ControlOf(SlideAt(2).GetShapes().AddOLEObject(0, 0, 10, 10, L"QZCEF.qzcefCtrl.1"));
  // The second control gets the same address, so only its position behind the first can be the
  // reason for leaving it alone.
  second->SetProperty(1, VARIANT::Bstr(address));
  // UpdateCef works on the current slide, so the slide with the controls has to be selected first.
  presentation.GetSlides().Item(VARIANT::I4(2)).Select();

  // The result is 1 although nothing is rewritten, so it must not be read as proof of an update.
  // It is 0 when the current slide has no browser control.
  EXPECT_EQ(controller->UpdateCef(L"https://new", backslashed.c_str(), L"nomatch", 0), 1);
  EXPECT_EQ(Text(first, 1), L"https://host/x?f=" + folder) << "an address that does not match is left alone";
  EXPECT_EQ(controller->UpdateCef(L"https://new", backslashed.c_str(), L"x?f=", 1), 1);
  EXPECT_EQ(Text(first, 1), L"https://new");
  // The new thumbnail keeps the folder in the form it was passed, backslashes included, and adds
  // the file name with a forward slash.
  EXPECT_EQ(Text(first, 6), backslashed + L"/main.xml.jpg");
  EXPECT_EQ(Text(second, 1), address) << "only the first control is looked at";

  presentation.GetSlides().Item(VARIANT::I4(1)).Select();
  EXPECT_EQ(controller->UpdateCef(folder.c_str(), L"", 0), 0) << "no browser control on the current slide";
}

}  // namespace
}  // namespace orva::test

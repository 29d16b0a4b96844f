// The media controls of the shown slide driven by dispatch id: numbering in
// shape order over the kinds an operation handles, -1 for all, a loaded medium
// resumed and an unloaded one opened, the Flash frame taken from its tag, and
// the saved state kept by the media-player operations.
#include <gtest/gtest.h>

#include "platform/pptcom/ole_control.h"
#include "tests/ppt/host_controller_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

using Calls = std::vector<DISPID>;

// The shapes are added in a fixed order, which the numbers in the tests rely on: media player,
// QZPlayer with a medium, QZPlayer without one, Flash.
class ComShowMediaTest : public HostControllerTest {
 protected:
  void SetUp() override {
    HostControllerTest::SetUp();
    presentation = Presentation(1);
    Shapes shapes = SlideAt(1).GetShapes();
    mediaPlayer = ControlOf(shapes.AddOLEObject(0, 0, 100, 100, L"WMPlayer.OCX.7"));
    loaded = ControlOf(shapes.AddOLEObject(0, 0, 100, 100, L"QZPlayer.1"));
    // Property 26 holds the medium's path. It is all that sets the two QZPlayer controls apart,
    // and it is what the play operation later passes to method 2.
    loaded->SetProperty(26, VARIANT::Bstr(L"D:\\video\\lesson.mp4"));
    empty = ControlOf(shapes.AddOLEObject(0, 0, 100, 100, L"QZPlayer.1"));
    Shape flashShape = shapes.AddOLEObject(0, 0, 100, 100, L"ShockwaveFlash.ShockwaveFlash");
    flashShape.GetTags().Add(L"currentFrame", L"42");
    flash = ControlOf(flashShape);
    // Saved last, so a show starts from an unchanged presentation and any change an operation
    // leaves behind can be seen.
    presentation.SaveAs((Home() / "media.pptx").wstring());
  }
  void TearDown() override {
    // The show window handle is a global; left set, it would make the next test's "no show" checks
    // run against a window that is gone.
    g_hSlideShowWnd = nullptr;
    HostControllerTest::TearDown();
  }
  // Gives null when the object is not the test host's own control type.
  static std::shared_ptr<COleControlObject> ControlOf(Shape shape) {
    return std::dynamic_pointer_cast<COleControlObject>(shape.GetOLEFormat().GetObject());
  }
  // The media player's "controls" child, where play, stop and pause go.
  std::shared_ptr<COleControlObject> PlayerControls() {
    std::vector<VARIANT> none;
    VARIANT child;
    // This is the same property 4 that the fault named WMPlayer.OCX.7.4 makes fail.
    mediaPlayer->Invoke(4, DISPATCH_PROPERTYGET, none, &child);
    return std::dynamic_pointer_cast<COleControlObject>(child.pdispVal);
  }
  // The list covers every call since the control was made, so each later expectation repeats the
  // earlier ids and adds the new ones.
  static Calls MethodsOf(const std::shared_ptr<COleControlObject>& control) {
    Calls ids;
    for (const auto& [dispid, args] : control->Calls()) ids.push_back(dispid);
    return ids;
  }
  // Running the show is not enough: the operations return 0 until the global handle is set as
  // well.
  void Show() {
    SlideShowWindow window = presentation.GetSlideShowSettings().Run();
    g_hSlideShowWnd = window.GetHWND();
  }

  _Presentation presentation;
  std::shared_ptr<COleControlObject> mediaPlayer, loaded, empty, flash;
};

TEST_F(ComShowMediaTest, ControlsAreNumberedInShapeOrderAndMinusOneActsOnAll) {
  EXPECT_EQ(controller->PlayShownSlideVideo(1), 0) << "no show";
  Show();
  ASSERT_EQ(controller->PlayShownSlideVideo(1), 1);
  EXPECT_EQ(MethodsOf(PlayerControls()), (Calls{51}));
  EXPECT_EQ(MethodsOf(loaded), Calls{}) << "only number 1 acts";

  ASSERT_EQ(controller->PlayShownSlideVideo(2), 1);
  // Method 13 is asked first and has no result set, so method 2 opens the path.
  EXPECT_EQ(MethodsOf(loaded), (Calls{13, 2})) << "nothing loaded: it opens its medium";
  EXPECT_EQ(loaded->Calls().back().second.at(0).bstrVal, L"D:\\video\\lesson.mp4");
  // With 1500 as the answer of method 13, the next play goes to method 3 instead of opening the
  // file again.
  loaded->SetMethodResult(13, VARIANT::I8(1500));
  ASSERT_EQ(controller->PlayShownSlideVideo(2), 1);
  EXPECT_EQ(MethodsOf(loaded), (Calls{13, 2, 13, 3})) << "a loaded medium resumes";

  ASSERT_EQ(controller->PauseShownSlideVideo(-1), 1);
  ASSERT_EQ(controller->StopShownSlideVideo(-1), 1);
  EXPECT_EQ(MethodsOf(PlayerControls()), (Calls{51, 53, 52}));
  EXPECT_EQ(MethodsOf(loaded), (Calls{13, 2, 13, 3, 4, 5}));
  EXPECT_EQ(MethodsOf(empty), Calls{}) << "a player without a medium is left alone";
  EXPECT_EQ(controller->StopShownSlideVideo(9), 1) << "beyond the controls";
}

TEST_F(ComShowMediaTest, TheMediaPlayerOperationsCountOnlyMediaPlayersAndKeepTheSavedState) {
  Show();
  ASSERT_EQ(presentation.GetSaved(), msoTrue);
  // There is one media player, so number 2 matches nothing. The QZPlayer, second in shape order,
  // is not counted, and the call still returns 1.
  ASSERT_EQ(controller->PlayShownSlideMediaPlayer(2), 1);
  EXPECT_EQ(MethodsOf(loaded), Calls{});
  ASSERT_EQ(controller->PlayShownSlideMediaPlayer(1), 1);
  ASSERT_EQ(controller->StopShownSlideMediaPlayer(-1), 1);
  EXPECT_EQ(MethodsOf(PlayerControls()), (Calls{51, 52}));
  EXPECT_EQ(presentation.GetSaved(), msoTrue);
  host->InjectFault(L"WMPlayer.OCX.7.4", HOST_E_FAIL, L"refused", 1);
  EXPECT_EQ(controller->PlayShownSlideMediaPlayer(1), 0) << "a control that refuses ends the operation";
}

TEST_F(ComShowMediaTest, FlashPlayersResumeAtTheFrameTheirTagStored) {
  EXPECT_EQ(controller->ResumeFlashAtStoredFrame(1), 0);
  Show();
  // Number 1 is the fourth shape on the slide, because other kinds are not counted here.
  ASSERT_EQ(controller->ResumeFlashAtStoredFrame(1), 1);
  EXPECT_EQ(flash->Properties().at(107).AsInt(), 42);
  EXPECT_EQ(MethodsOf(flash), (Calls{112}));
  // Adding a tag under an existing name replaces its value. The frame was 42 just before, so the 0
  // below is written by this call.
  SlideAt(1).GetShapes().Item(4).GetTags().Add(L"currentFrame", L"frame nine");
  ASSERT_EQ(controller->ResumeFlashAtStoredFrame(1), 1);
  EXPECT_EQ(flash->Properties().at(107).AsInt(), 0) << "a tag that is no number gives frame 0";
}

}  // namespace
}  // namespace orva::test

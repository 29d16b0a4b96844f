// New slides and what slides hold, read by the controller from the in-memory
// host: the new-slide command and its fallback, the browser controls'
// addresses, the word cards, the phone's object stream and events for the
// controls of the slide being shown.
#include <gtest/gtest.h>

#include "core/stream/byte_stream.h"
#include "platform/pptcom/ole_control.h"
#include "tests/ppt/host_controller_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Browser returns the control object the host itself holds, so calls the controller makes during a
// test can be read from it afterwards.
class ComSlideContentsTest : public HostControllerTest {
 protected:
  std::shared_ptr<COleControlObject> Browser(_Slide slide, const std::wstring& address) {
    auto control = std::dynamic_pointer_cast<COleControlObject>(
        slide.GetShapes().AddOLEObject(0, 0, 10, 10, L"QZCEF.qzcefCtrl.1").GetOLEFormat().GetObject());
    // Property 1 is the address that GetWebControlUrls reports.
    control->SetProperty(1, VARIANT::Bstr(address));
    return control;
  }
};

TEST_F(ComSlideContentsTest, ANewSlideComesFromTheHostsCommandOrElseAfterTheCurrentSlide) {
  _Presentation presentation = Presentation(4);
  SlideAt(2).Select();
  ASSERT_EQ(controller->AddSlide(), 1);
  EXPECT_EQ(presentation.GetSlides().GetCount(), 5);

  // The refused command sends AddSlide to its second way, where the place and layout are fixed:
  // after selected slide 2, so index 3, with the title layout, and made current.
  host->InjectFault(L"CommandBarControl.Execute", HOST_E_FAIL, L"refused", 1);
  SlideAt(2).Select();
  ASSERT_EQ(controller->AddSlide(), 1);
  ASSERT_EQ(presentation.GetSlides().GetCount(), 6);
  EXPECT_EQ(SlideAt(3).GetLayout(), ppLayoutTitle);
  EXPECT_EQ(controller->GetCurrentSlideIndex(), 3);
}

TEST_F(ComSlideContentsTest, EachSlideReportsTheAddressOfItsFirstBrowserControl) {
  Presentation(3);
  Browser(SlideAt(2), L"https://first");
  Browser(SlideAt(2), L"https://second");
  std::vector<std::pair<int, std::wstring>> urls;
  ASSERT_EQ(controller->GetWebControlUrls(&urls), 1);
  // Slides without a browser control still get an entry, with an empty address, so the list has
  // one pair per slide. The second control on slide 2 is passed over.
  const std::vector<std::pair<int, std::wstring>> expected = {{1, L""}, {2, L"https://first"}, {3, L""}};
  EXPECT_EQ(urls, expected);
  EXPECT_FALSE(controller->SlideHasWebControl(1));
  EXPECT_TRUE(controller->SlideHasWebControl(2));
  // A slide number past the end gives false, not an error.
  EXPECT_FALSE(controller->SlideHasWebControl(9));
}

TEST_F(ComSlideContentsTest, WordCardsAreListedFromMarkedSlidesOnly) {
  Presentation(2);
  const std::wstring picture = WritePicture(Home() / "card.png", 20, 20, 0xFFFFFFFF);
  for (int index = 1; index <= 2; ++index) {
    Shape card = SlideAt(index).GetShapes().AddPicture(picture, msoFalse, msoTrue, 0, 0, 10, 10);
    card.GetTags().Add(L"WORDCARD", L"wordcard");
    card.GetTags().Add(L"WORDCARD_IMAGE", L"apple");
    // The slide's number goes into the card's text, so the result shows which slide it came from.
    card.GetTags().Add(L"WORDCARD_INFO", L"identify=" + std::to_wstring(index));
  }
  // Both pictures carry the same card tags; the slide's own tag is what lets the second one
  // through.
  SlideAt(2).GetTags().Add(L"WORDCARD", L"WORDCARD");
  std::vector<std::pair<std::wstring, std::wstring>> cards;
  ASSERT_EQ(controller->GetWordCards(&cards), 1);
  const std::vector<std::pair<std::wstring, std::wstring>> expected = {{L"apple", L"identify=2"}};
  EXPECT_EQ(cards, expected);
}

TEST_F(ComSlideContentsTest, ThePhonesObjectStreamListsVRPicturesBrowsersAndFlashInShapeOrder) {
  Presentation(1);
  const std::wstring picture = WritePicture(Home() / "vr.png", 20, 20, 0xFF000000);
  // The [VR] mark picks the picture out, and the stream carries the text after it.
  SlideAt(1).GetShapes().AddPicture(picture, msoFalse, msoTrue, 0, 0, 10, 10).PutAlternativeText(L"[VR]/r/scene.vr");
  // A plain shape is left out, so four shapes give a count of 3.
  SlideAt(1).GetShapes().AddShape(msoShapeRectangle, 0, 0, 5, 5);
  Browser(SlideAt(1), L"https://q");
  SlideAt(1).GetShapes().AddOLEObject(0, 0, 10, 10, L"ShockwaveFlash.ShockwaveFlash");

  // Starts smaller than the list, so writing has to grow the stream.
  CByteStream stream(16);
  ASSERT_EQ(controller->ListSlideObjects(1, &stream), 1);
  // The controller hands the stream back rewound, ready to be read from the start.
  EXPECT_EQ(stream.position, 0);
  // The slide number comes first, then the count, then a kind and a text per object: 4 for the VR
  // picture, 1 for the browser, 2 for Flash. Browser and Flash entries carry no text, so the
  // address is not sent.
  EXPECT_EQ(stream.ReadInt(), 1);
  EXPECT_EQ(stream.ReadInt(), 3);
  EXPECT_EQ(stream.ReadInt(), 4);
  EXPECT_EQ(stream.ReadWString(), L"/r/scene.vr");
  EXPECT_EQ(stream.ReadInt(), 1);
  EXPECT_EQ(stream.ReadWString(), L"");
  EXPECT_EQ(stream.ReadInt(), 2);
  EXPECT_EQ(stream.ReadWString(), L"");
  EXPECT_EQ(stream.position, stream.size);

  CByteStream beyond(16);
  EXPECT_EQ(controller->ListSlideObjects(5, &beyond), 0);
  // For a slide that does not exist the call returns 0 but still writes the slide number and a
  // count of 0. The test rewinds by itself here.
  beyond.position = 0;
  EXPECT_EQ(beyond.ReadInt(), 5);
  EXPECT_EQ(beyond.ReadInt(), 0);
}

TEST_F(ComSlideContentsTest, EventsReachTheBrowserControlsOfTheShownSlideOnlyDuringAShow) {
  _Presentation presentation = Presentation(2);
  auto first = Browser(SlideAt(2), L"https://a");
  auto second = Browser(SlideAt(2), L"https://b");
  EXPECT_EQ(controller->SendEventToCef(L"answer", L"{}"), 0);
  // Without a show the event is dropped, not kept for later: the exact call count below would show
  // it.
  EXPECT_TRUE(first->Calls().empty());

  g_hSlideShowWnd = presentation.GetSlideShowSettings().Run().GetHWND();
  presentation.GetSlideShowWindow().GetView().GotoSlide(2);
  ASSERT_EQ(controller->SendEventToCef(L"answer", L"{}"), 1);
  // An argument of 1 sends the shown slide's number, here 2, and 0 sends -1.
  ASSERT_EQ(controller->NotifyShowSlideToWebControls(1), 1);
  ASSERT_EQ(controller->NotifyShowSlideToWebControls(0), 1);
  // Both controls get every call, unlike the address list, which takes the first control of a
  // slide.
  for (const auto& control : {first, second}) {
    const auto calls = control->Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, 3);
    EXPECT_EQ(calls[0].second.at(0).bstrVal, L"answer");
    EXPECT_EQ(calls[1].first, 4);
    EXPECT_EQ(calls[1].second.at(0).AsInt(), 2);
    EXPECT_EQ(calls[2].second.at(0).AsInt(), -1);
  }
}

}  // namespace
}  // namespace orva::test

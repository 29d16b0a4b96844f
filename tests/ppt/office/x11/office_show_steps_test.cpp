// The program's own Next and Previous (its tool bar, the phone and the keys
// all step through the controller) move the office's show, under a real
// window manager, over a slide with an effect and slides without: effect by
// effect where a slide has one, slide by slide where it has none; its first
// and last slide (Home and End) go through the controller too.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/win/office_windows.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/ppt/office/office_fixture.h"
#include "tests/support/raw_zip.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orva::test {
namespace {

// A step while a slide still enters, or while an effect still runs, only ends that entrance or effect, as the
// office takes the teacher's click; she steps at her pace, after the show has come to rest.
constexpr std::chrono::milliseconds kTeachersPace{1000};
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;

// Three slides; the second holds a red box that appears on a click, centred over the slide.
std::string DeckWithAnEffectOnTheSecondSlide() {
  const std::string content = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"
 xmlns:smil="urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0"
 xmlns:anim="urn:oasis:names:tc:opendocument:xmlns:animation:1.0" office:version="1.2">
 <office:automatic-styles>
  <style:style style:name="red" style:family="graphic">
   <style:graphic-properties draw:fill="solid" draw:fill-color="#ff0000" draw:stroke="none"/>
  </style:style>
 </office:automatic-styles>
 <office:body><office:presentation>
  <draw:page draw:name="one"/>
  <draw:page draw:name="two">
   <draw:rect draw:style-name="red" xml:id="box" draw:id="box" svg:x="1cm" svg:y="1cm" svg:width="22cm" svg:height="12cm"/>
   <anim:par presentation:node-type="timing-root">
    <anim:seq presentation:node-type="main-sequence">
     <anim:par smil:begin="next">
      <anim:par smil:begin="0s">
       <anim:par smil:begin="0s" smil:fill="hold" presentation:node-type="on-click"
                 presentation:preset-class="entrance" presentation:preset-id="ooo-entrance-appear">
        <anim:set smil:begin="0s" smil:dur="0.001s" smil:fill="hold" smil:targetElement="box"
                  smil:attributeName="visibility" smil:to="visible"/>
       </anim:par>
      </anim:par>
     </anim:par>
    </anim:seq>
   </anim:par>
  </draw:page>
  <draw:page draw:name="three"/>
 </office:presentation></office:body>
</office:document-content>)";
  const std::string manifest = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.presentation"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>)";
  return CRawZip::Of({{"mimetype", "application/vnd.oasis.opendocument.presentation"},
                      {"META-INF/manifest.xml", manifest},
                      {"content.xml", content}});
}

class OfficeShowStepsTest : public OfficeControllerTest {
 protected:
  OfficeShowStepsTest() { m_ownOffice = true; }
  void SetUp() override {
    if (getenv("DISPLAY") == nullptr || *getenv("DISPLAY") == '\0') GTEST_SKIP() << "the show needs a display";
    OfficeControllerTest::SetUp();
    if (HasFatalFailure()) return;
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    PlaceLibrary("Deckedit");
    const fs::path deck = Home() / "effects.odp";
    std::ofstream(deck, std::ios::binary) << DeckWithAnEffectOnTheSecondSlide();
    ASSERT_EQ(MakeController().Open(FromFsPath(deck).c_str(), 0, 0), 1);
  }
  void TearDown() override {
    if (m_controller) m_controller->Stop();
    OfficeControllerTest::TearDown();
    if (m_x) XCloseDisplay(m_x);
  }

  // In the program the editor lies inside the frame, which gives way to the show; here it is a window of its own
  // that the window manager keeps over the show it started.
  // The window manager hands the keyboard to the show then, and a step before that would race its hand-over.
  void PutTheEditorAway() {
    XIconifyWindow(m_x, OfficeXWindowOf(g_hPPTWnd.load()), DefaultScreen(m_x));
    XSync(m_x, False);
    ASSERT_TRUE(PumpUntil([&] {
      Window focus = 0;
      int revert = 0;
      XGetInputFocus(m_x, &focus, &revert);
      return focus == OfficeXWindowOf(g_hSlideShowWnd.load());
    })) << "the show never had the keyboard";
  }
  // What the show shows at its middle, where the box appears.
  uint32_t MiddleColour() {
    RECT show{};
    if (!GetWindowRect(g_hSlideShowWnd.load(), &show)) return 0;
    XImage* image = XGetImage(m_x, DefaultRootWindow(m_x), (show.left + show.right) / 2, (show.top + show.bottom) / 2,
                              1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0;
    const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }
  bool Shows(int position, uint32_t middle) {
    return PumpUntil([&] { return m_controller->GetCurrentShowPosition() == position && MiddleColour() == middle; });
  }
  std::string Place() {
    char text[64];
    std::snprintf(text, sizeof text, "slide %d, middle %06X", m_controller->GetCurrentShowPosition(), MiddleColour());
    return text;
  }

  Display* m_x = nullptr;
};

TEST_F(OfficeShowStepsTest, NextPreviousAndTheFirstAndLastSlideMoveTheShowEffectsAndSlidesAlike) {
  CPPTController& controller = *m_controller;
  ASSERT_EQ(controller.Play(0), 1);
  ASSERT_TRUE(PumpUntil([&] { return g_hSlideShowWnd.load() != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(PutTheEditorAway());
  ASSERT_TRUE(Shows(1, kWhite)) << Place();
  const auto next = [&] { return controller.Next(); };
  const auto previous = [&] { return controller.Prev(); };
  // Home and End pressed on the program's windows over the show ask the controller for the first and last slide.
  const auto first = [&] { return controller.Goto(1); };
  const auto last = [&] { return controller.Goto(3); };
  const struct {
    std::function<int()> step;
    int position;
    uint32_t middle;
    const char* what;
  } kSteps[] = {
      {next, 2, kWhite, "a slide without effects: the next slide, its box not yet there"},
      {next, 2, kRed, "the second slide's effect: its box appears"},
      {previous, 2, kWhite, "the effect taken back"},
      {next, 2, kRed, "the effect again"},
      {next, 3, kWhite, "no effect left: the next slide"},
      {previous, 2, kRed, "back to the second slide, as its effect left it"},
      {previous, 2, kWhite, "its effect taken back"},
      {previous, 1, kWhite, "back to the first slide"},
      {last, 3, kWhite, "the last slide, past the second one's effect"},
      {first, 1, kWhite, "the first slide"},
      {last, 3, kWhite, "the last slide again"},
  };
  for (const auto& step : kSteps) {
    std::this_thread::sleep_for(kTeachersPace);
    ASSERT_EQ(step.step(), 1) << step.what;
    ASSERT_TRUE(Shows(step.position, step.middle)) << step.what << "; the show stands at " << Place();
  }
}

}  // namespace
}  // namespace orva::test

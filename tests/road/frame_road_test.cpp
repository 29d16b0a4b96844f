// The frame's road: the real program on a display of its own under a real window manager, the office as its host,
// taken out of its maximised state and given other sizes through the window manager as a teacher's drag of its edges
// would, down to the smallest it may have, and back to the whole monitor, then maximised from its smallest. At each size the side panel keeps its width at the
// frame's right edge with the view and the office's window left of it, and the caption keeps every button inside it, the logo and
// the open button at its left edge, the two groups apart. The side panel and the view are read back as the X
// windows the frame holds, the caption's buttons from the map the program writes for tests
// (platform/dui/control_map.h). ORVA_ROAD_LANGUAGE chooses the program's language (the settings' language index,
// 0 Chinese, 1 English).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <json/json.h>

#include "platform/dui/control_map.h"
#include "tests/road/road_world.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orva::test::road {
namespace {

// The frame's drawn borders (the caption's height above the client area, its borders at its sides).
constexpr int kCaptionHeight = 50;
constexpr int kBorderWidth = 3;
// The side panel at the start: the list bar with the group explorer opened beside it. The list bar's top rows (its
// sources' headers) lie at the panel's top right whatever the frame's size.
constexpr int kListBarWidth = 104;
constexpr int kListBarTopRows = 200;
// The teacher's monitor, left of the projector, where the frame is maximised (there is no taskbar), and the smallest
// frame on it.
constexpr SWindowBox kTeacherMonitor{0, 0, 1920, 1080};
constexpr SWindowBox kSmallest{100, 60, 1100, 768};
// The caption's left group: the logo (7) and the command buttons; the open button (9) follows the logo. The logo
// is 12 pixels in from the caption's left edge, twice a maximised frame's inset more when maximised.
constexpr int kLogo = 7;
constexpr int kOpen = 9;
constexpr int kFirstRightGroupId = 100;
constexpr int kClose = 110;

struct SCaptionButton {
  int id = 0;
  std::string text;
  int left = 0, right = 0;
};

struct SFrameParts {
  SWindowBox frame;
  std::optional<SWindowBox> pane;
  std::optional<SWindowBox> view;
  std::optional<SWindowBox> host;  // the office's window, which names no class of ours
};

class FrameRoad : public RoadWorld {
 protected:
  static void SetUpTestSuite() {
    RoadWorld::SetUpTestSuite();
    ChooseTheLanguageAndMapTheControls();
  }
  void SetUp() override {
    if (Road().broken) GTEST_SKIP() << "the road broke at an earlier step";
    ASSERT_TRUE(Road().desk->Opened()) << "no display";
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
  }
  void TearDown() override {
    if (m_x) XCloseDisplay(m_x);
    if (HasFatalFailure()) Road().broken = true;
  }

  // The frame's side panel and view as the X windows the frame holds, where the screen shows them.
  SFrameParts PartsOfTheFrame() {
    SFrameParts parts;
    parts.frame = Desk().BoxOf(Road().frame);
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_x, Road().frame, &root, &parent, &children, &count)) return parts;
    for (unsigned i = 0; i < count; ++i) {
      if (!Desk().Viewable(children[i])) continue;
      XClassHint hint{};
      if (!XGetClassHint(m_x, children[i], &hint)) {
        parts.host = Desk().BoxOf(children[i]);
        continue;
      }
      const std::string name = hint.res_class ? hint.res_class : "";
      XFree(hint.res_name);
      XFree(hint.res_class);
      if (name == "AfxWnd") parts.pane = Desk().BoxOf(children[i]);
      if (name == "AfxFrameOrView") parts.view = Desk().BoxOf(children[i]);
    }
    if (children) XFree(children);
    return parts;
  }

  // The caption's buttons as the frame last laid them out (in its window's pixels), or none while they are laid out
  // for another width.
  std::vector<SCaptionButton> CaptionButtons(int frameWidth) {
    std::vector<SCaptionButton> buttons;
    const char* folder = std::getenv(DuiLib::kControlMapVariable);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      Json::Value map;
      if (!Json::parseFromStream(Json::CharReaderBuilder(), in, &map, nullptr)) continue;
      if (map["class"].asString() != "Orvashow") continue;
      for (const Json::Value& control : map["controls"]) {
        const std::string name = control["name"].asString();
        if (name.rfind("caption_", 0) != 0) continue;
        buttons.push_back({std::stoi(name.substr(8)), control["text"].asString(), control["rect"][0].asInt(),
                           control["rect"][2].asInt()});
      }
    }
    // The close button lies 13 pixels in from the frame's right edge, a maximised frame's inset more when maximised.
    const auto close = std::find_if(buttons.begin(), buttons.end(), [](const auto& b) { return b.id == kClose; });
    const bool laidOutForTheWidth =
        close != buttons.end() && (close->right == frameWidth - 13 || close->right == frameWidth - 13 - kBorderWidth);
    return laidOutForTheWidth ? buttons : std::vector<SCaptionButton>{};
  }

  // The frame laid out whole for the size the window manager gave it: the side panel as wide as at the start at the
  // frame's right border, the view left of it, every caption button inside the caption, the logo and the open button
  // first at its left edge, the left group ending before the right group begins.
  ::testing::AssertionResult WholeAt(const SFrameParts& parts, const std::vector<SCaptionButton>& caption) {
    const SWindowBox& frame = parts.frame;
    if (!parts.pane) return ::testing::AssertionFailure() << "no side panel in the frame";
    if (parts.pane->width != s_paneWidth) {
      return ::testing::AssertionFailure() << "the side panel is " << parts.pane->width << " wide, not " << s_paneWidth;
    }
    // A maximised frame keeps a second border's width free at its right.
    const int rightBorder = frame.x + frame.width - (parts.pane->x + parts.pane->width);
    if (rightBorder != kBorderWidth && rightBorder != 2 * kBorderWidth) {
      return ::testing::AssertionFailure() << "the side panel ends " << rightBorder
                                           << " pixels from the frame's right edge, not at its border";
    }
    if (parts.pane->height != frame.height - kCaptionHeight - kBorderWidth) {
      return ::testing::AssertionFailure() << "the side panel is " << parts.pane->height << " high in a frame "
                                           << frame.height << " high";
    }
    if (!parts.view || parts.view->x + parts.view->width > parts.pane->x) {
      return ::testing::AssertionFailure() << "the view does not end left of the side panel";
    }
    if (!parts.host || parts.host->x + parts.host->width > parts.pane->x) {
      return ::testing::AssertionFailure() << "the office's window does not end left of the side panel";
    }
    if (caption.empty()) return ::testing::AssertionFailure() << "the caption was not laid out for " << frame.width;
    int leftGroupEnd = 0;
    int rightGroupStart = frame.width;
    for (const SCaptionButton& button : caption) {
      if (button.left < 0 || button.right > frame.width) {
        return ::testing::AssertionFailure() << "caption button " << button.id << " (" << button.text << ") lies at "
                                             << button.left << ".." << button.right << " of a caption " << frame.width
                                             << " wide";
      }
      if (button.id < kFirstRightGroupId) leftGroupEnd = std::max(leftGroupEnd, button.right);
      if (button.id >= kFirstRightGroupId) rightGroupStart = std::min(rightGroupStart, button.left);
    }
    if (leftGroupEnd > rightGroupStart) {
      return ::testing::AssertionFailure() << "the caption's left group runs to " << leftGroupEnd
                                           << " over the right group from " << rightGroupStart;
    }
    const auto logo = std::find_if(caption.begin(), caption.end(), [](const auto& b) { return b.id == kLogo; });
    const auto open = std::find_if(caption.begin(), caption.end(), [](const auto& b) { return b.id == kOpen; });
    if (logo == caption.end() || open == caption.end() || logo->left > 4 * kBorderWidth + 12 || open->left < logo->right) {
      return ::testing::AssertionFailure() << "the logo and the open button are not first at the caption's left edge";
    }
    return ::testing::AssertionSuccess();
  }

  // The window manager gives the frame the box, or the nearest it allows; the frame follows whatever it gave.
  void ResizeThroughTheWindowManager(const SWindowBox& asked, const std::string& shot) {
    Desk().AskToMoveAndResize(Road().frame, asked);
    SFrameParts parts;
    std::vector<SCaptionButton> caption;
    const bool whole = Desk().WaitUntil([&] {
      parts = PartsOfTheFrame();
      caption = CaptionButtons(parts.frame.width);
      return parts.frame.width == asked.width && WholeAt(parts, caption) && ListBarTopOnTheScreen(*parts.pane) == s_listBarTop;
    }, kStep);
    Desk().Screenshot(shot);
    EXPECT_EQ(parts.frame.width, asked.width) << "the window manager gave another width";
    EXPECT_GE(parts.frame.height, std::min(asked.height, kSmallest.height));
    EXPECT_TRUE(whole) << WholeAt(parts, caption).message()
                       << (parts.pane && ListBarTopOnTheScreen(*parts.pane) != s_listBarTop
                               ? "; the screen does not show the list bar at the panel's top right"
                               : "");
  }

  // The list bar's top rows as the screen shows them: after a size they show as before, drawn anew where the office's
  // window lay a moment ago.
  std::vector<uint32_t> ListBarTopOnTheScreen(const SWindowBox& pane) {
    return Desk().ColoursIn(SWindowBox{pane.x + pane.width - kListBarWidth, pane.y, kListBarWidth, kListBarTopRows});
  }

  static int s_paneWidth;
  static std::vector<uint32_t> s_listBarTop;
  Display* m_x = nullptr;
};

int FrameRoad::s_paneWidth = 0;
std::vector<uint32_t> FrameRoad::s_listBarTop;

TEST_F(FrameRoad, Step01_TheProgramStartsMaximisedWithItsSidePanelAndCaptionWhole) {
  ASSERT_NO_FATAL_FAILURE(StartTheProgram());
  if (Desk().WaitForWindow("GuideDialog", kWindow) != None) {
    ASSERT_NO_FATAL_FAILURE(PutTheCourseGuideAway());
  }
  const SWindowBox work = kTeacherMonitor;
  SFrameParts parts;
  ASSERT_TRUE(Desk().WaitUntil([&] {
    parts = PartsOfTheFrame();
    return parts.frame.width == work.width && parts.pane && parts.pane->width >= kListBarWidth;
  }, kWindow)) << "the frame did not come maximised with its side panel: it is " << parts.frame.width << " wide in a work area "
                << work.width << " wide, its panel " << (parts.pane ? parts.pane->width : -1) << " wide";
  s_paneWidth = parts.pane->width;
  std::vector<SCaptionButton> caption;
  EXPECT_TRUE(Desk().WaitUntil([&] {
    parts = PartsOfTheFrame();
    caption = CaptionButtons(parts.frame.width);
    return WholeAt(parts, caption);
  }, kStep)) << WholeAt(parts, caption).message();
  // Drawn once the start's windows have settled over the frame.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  s_listBarTop = ListBarTopOnTheScreen(*parts.pane);
  Desk().Screenshot("frame-maximised");
}

// Out of the maximised state the window manager first hands the frame back the size it had before, then the size
// asked for: the side panel lost its width for good at that moment, the office's view taking its place.
TEST_F(FrameRoad, Step02_ResizedThroughTheWindowManagerTheFrameKeepsItsSidePanelAndCaptionAtEverySize) {
  const struct {
    SWindowBox box;
    const char* shot;
  } sizes[] = {
      {{100, 50, 1600, 900}, "frame-1600x900"},
      {{100, 50, 1300, 760}, "frame-1300x760"},
      {{0, 0, 1920, 1080}, "frame-1920x1080"},
      {kSmallest, "frame-smallest-1100x768"},
  };
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.shot);
    ResizeThroughTheWindowManager(size.box, size.shot);
  }
}

// From its smallest size the caption's maximise button gives the frame the whole monitor, the panel and the caption
// with it: the window manager's restore had left the frame believing itself maximised, and the button restored it to
// its first place instead.
TEST_F(FrameRoad, Step03_TheCaptionsMaximiseButtonGivesTheFrameTheWholeMonitor) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  constexpr int kMaximiseFromRight = 65;
  Desk().ClickAt(frame.x + frame.width - kMaximiseFromRight, frame.y + kCaptionMiddle);
  SFrameParts parts;
  std::vector<SCaptionButton> caption;
  EXPECT_TRUE(Desk().WaitUntil([&] {
    parts = PartsOfTheFrame();
    caption = CaptionButtons(parts.frame.width);
    return parts.frame.width == kTeacherMonitor.width && parts.frame.height == kTeacherMonitor.height &&
           WholeAt(parts, caption);
  }, kStep)) << parts.frame.x << "," << parts.frame.y << " " << parts.frame.width << "x" << parts.frame.height << ": "
             << WholeAt(parts, caption).message();
  Desk().Screenshot("frame-maximised-again");
}

}  // namespace
}  // namespace orva::test::road

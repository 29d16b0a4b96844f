// The course guide's road when the cloud is out of reach: the real program, with the office as its host, starts
// while the resource platform answers its course lists with an error page, as in a classroom whose network is down.
// The guide says so once and offers a retry, which lists the courses once the platform answers; its "later" lets
// the teacher into the frame; the next start while out of reach shows no guide, and a start that reaches the
// platform shows it again, no chapter having been chosen. Each step leaves its screenshots. ORVA_ROAD_LANGUAGE
// chooses the program's language (the settings' language index, 0 Chinese, 1 English).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "tests/road/guide_screen.h"
#include "tests/road/road_world.h"

namespace orva::test::road {
namespace {

// The course lists the guide asks the resource platform for, one per source.
constexpr const char* kRelations = "/v0.6/categories/relations";
// Long enough for a guide that would come after its lists' answer to show.
constexpr milliseconds kGuideAbsent{4000};

class GuideRoad : public RoadWorld {
 protected:
  static void SetUpTestSuite() {
    RoadWorld::SetUpTestSuite();
    ChooseTheLanguageAndMapTheControls();
    s_offline = std::make_shared<std::atomic<bool>>(true);
    Road().cloud.ScriptWhen("GET", kRelations, [offline = s_offline](const cloudsim::RecordedRequest&) {
      return offline->load();
    }, cloudsim::Reply::Json(R"({"code":"UNAVAILABLE","message":"the platform is down"})", 503), 1 << 20);
  }
  static void TearDownTestSuite() {
    RoadWorld::TearDownTestSuite();
    s_offline.reset();
  }
  void SetUp() override {
    if (Road().broken) GTEST_SKIP() << "the road broke at an earlier step";
  }
  void TearDown() override {
    if (HasFatalFailure()) Road().broken = true;
  }

  static std::optional<SMappedControl> Mapped(const std::string& name, std::chrono::milliseconds bound) {
    std::optional<SMappedControl> found;
    Desk().WaitUntil([&] {
      for (const SMappedControl& control : MappedControlsOf("GuideDialog")) {
        if (control.name == name && Desk().Viewable(control.window)) found = control;
      }
      return found.has_value();
    }, bound);
    return found;
  }
  static void ClickOn(const SMappedControl& control) {
    const SWindowBox window = Desk().BoxOf(control.window);
    Desk().ClickAt(window.x + control.box.x + control.box.width / 2, window.y + control.box.y + control.box.height / 2);
  }
  // The guide's course options under its tabs, once it lists them.
  static bool TheGuideListsCourses() {
    const SWindowBox column = GuideColumn();
    if (column.width == 0) return false;
    const SWindowBox pages{column.x, column.y + kGuideTopRows, column.width, kGuidePagesHeight};
    return !GuideOptionsIn(pages, kGuideOptionMinWidth, kGuideColumnWidth).empty();
  }
  // Whether a click at the frame's middle reaches the frame, not a guide or a shade over it.
  static bool TheFrameIsOpenToHer() {
    const SWindowBox frame = Desk().BoxOf(Road().frame);
    const std::string at = Desk().DescribeWindowsAt(frame.x + frame.width / 3, frame.y + frame.height / 2);
    return at.find("GuideDialog") == std::string::npos && at.find("ShadeWindow") == std::string::npos;
  }

  static std::shared_ptr<std::atomic<bool>> s_offline;
};

std::shared_ptr<std::atomic<bool>> GuideRoad::s_offline;

// The first start finds the platform out of reach: the guide says so in one notice with a retry, which asked again
// while the platform is still down says so again in the same notice; once it answers, the retry lists the courses.
// Her "later" then puts the guide away and the frame is hers.
TEST_F(GuideRoad, Step01_OfflineTheGuideSaysSoOnceOffersARetryAndLetsTheTeacherIntoTheFrame) {
  ASSERT_NO_FATAL_FAILURE(StartTheProgram());
  ASSERT_NE(Desk().WaitForWindow("GuideDialog", kWindow), None) << "no guide came at the first start";
  const std::optional<SMappedControl> retry = Mapped("OfflineRetry", kWindow);
  Desk().Screenshot("offline-notice");
  ASSERT_TRUE(retry) << "the guide offers no retry";
  const std::optional<SMappedControl> notice = Mapped("OfflineText", kStep);
  ASSERT_TRUE(notice) << "the guide says nothing of the cloud";
  EXPECT_FALSE(notice->text.empty());
  const size_t asked = Road().cloud.RequestsTo(kRelations).size();
  ClickOn(*retry);
  EXPECT_TRUE(Desk().WaitUntil([&] { return Road().cloud.RequestsTo(kRelations).size() > asked; }, kStep))
      << "the retry asked the platform nothing";
  // Refused again, the same notice says so again and offers its retry anew.
  const std::optional<SMappedControl> again = Mapped("OfflineRetry", kWindow);
  ASSERT_TRUE(again) << "the notice offers no retry after the second refusal";
  int notices = 0;
  for (const SMappedControl& control : MappedControlsOf("GuideDialog")) notices += control.name == "OfflineText";
  EXPECT_EQ(notices, 1) << "the guide says it " << notices << " times";
  EXPECT_EQ(Desk().WaitForWindow("MessageBox", milliseconds(500)), None) << "a question came beside the notice";
  Desk().Screenshot("offline-notice-again");
  s_offline->store(false);
  // A click the notice took while its retry was still off, between an answer and the map's next write, is given
  // again while the notice offers it.
  EXPECT_TRUE(Desk().WaitUntil([&] {
    if (const std::optional<SMappedControl> offered = Mapped("OfflineRetry", milliseconds(0))) ClickOn(*offered);
    return Desk().WaitUntil(TheGuideListsCourses, seconds(5));
  }, kWindow)) << "the retry listed no courses once the cloud answered";
  Desk().Screenshot("retried-courses");
  ASSERT_NO_FATAL_FAILURE(PutTheCourseGuideAway());
  EXPECT_TRUE(Desk().WaitUntil(TheFrameIsOpenToHer, kStep)) << "a window stays over the frame";
  Desk().Screenshot("frame-after-the-guide");
}

// The next start is out of reach too: the guide, which said so once, does not come again; the frame is hers.
TEST_F(GuideRoad, Step02_TheNextOfflineStartShowsNoGuide) {
  s_offline->store(true);
  EndTheProgram();
  const size_t asked = Road().cloud.RequestsTo(kRelations).size();
  ASSERT_NO_FATAL_FAILURE(StartTheProgram());
  EXPECT_TRUE(Desk().WaitUntil([&] { return Road().cloud.RequestsTo(kRelations).size() > asked; }, kWindow))
      << "the start asked the platform for no course list";
  EXPECT_FALSE(Desk().WaitUntil([] {
    const Window guide = Desk().WaitForWindow("GuideDialog", milliseconds(0));
    return guide != None && Desk().Viewable(guide);
  }, kGuideAbsent)) << "the guide came again while the cloud is out of reach";
  EXPECT_TRUE(TheFrameIsOpenToHer()) << "a window stays over the frame";
  Desk().Screenshot("offline-start-without-guide");
}

// A start that reaches the platform, no chapter having been chosen, shows the guide with its courses again.
TEST_F(GuideRoad, Step03_AStartThatReachesTheCloudShowsTheGuideAgain) {
  s_offline->store(false);
  EndTheProgram();
  ASSERT_NO_FATAL_FAILURE(StartTheProgram());
  EXPECT_TRUE(Desk().WaitUntil(TheGuideListsCourses, kOfficeAnswer)) << "the guide did not come back with its courses";
  EXPECT_FALSE(Mapped("OfflineText", milliseconds(0))) << "the guide says the cloud is out of reach";
  Desk().Screenshot("online-start-guide");
  ASSERT_NO_FATAL_FAILURE(PutTheCourseGuideAway());
}

}  // namespace
}  // namespace orva::test::road

// What the classroom tools push to phones: fractions of the slide as the show
// monitor draws it, byte-exact packets, and who receives them.
#include <gtest/gtest.h>

#include <cstring>

#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/show_geometry.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "remote/push/tool_push.h"
#include "remote/users/mobile_contrl_oper.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/remote/packet/packet_test_support.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// The slide size of the presentation every controller of the test shows.
std::atomic<int> g_slideWidth{960};
std::atomic<int> g_slideHeight{540};

class CSlideSizeController : public CPPTController {
 public:
  PowerPoint::_Application GetApplication(PowerPoint::_Application& out) override { return out = {}; }
  void initApp() override {}
  void RecreateApplication() override {}
  bool GetSlideSize(int& width, int& height) override {
    width = g_slideWidth;
    height = g_slideHeight;
    return true;
  }
  FloatPair ShowPixelsToSlideFraction(int x, int y, bool plain) override {
    const SShowGeometry geometry{1920, 1080, float(g_slideWidth), float(g_slideHeight)};
    return geometry.PixelsToFraction(float(x), float(y), plain).value_or(FloatPair{0, 0});
  }
};

struct SSlideSizeFactory : IPPTControllerFactory {
  std::unique_ptr<CPPTController> CreateController(int) override { return std::make_unique<CSlideSizeController>(); }
};

class ToolPushTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    CPPTControllerManager::SetDefaultFactory(std::make_shared<SSlideSizeFactory>());
    ASSERT_NE(CPPTControllerManager::GetInstance(), nullptr);
    g_slideWidth = 960;
    g_slideHeight = 540;
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(31, kAnn, kConnectionKindLan, L"Ann"));
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(32, kBo, kConnectionKindLan, L"Bo"));
  }
  void TearDown() override {
    CMobileUserRegistry::GetInstance()->Unregister(kAnn);
    CMobileUserRegistry::GetInstance()->Unregister(kBo);
    ProgramFolderTest::TearDown();
  }
  static std::string FloatBytes(float value) {
    uint8_t bytes[4];
    std::memcpy(bytes, &value, 4);
    return Hex(bytes, 4);
  }
  static constexpr uint32_t kAnn = 601;
  static constexpr uint32_t kBo = 602;
  CRecordingTransport lan{kConnectionKindLan};
  CToolPusher pusher;
};

TEST_F(ToolPushTest, ASpotlightRadiusGoesAsAFractionOfTheShownSlideWidth) {
  ASSERT_TRUE(pusher.PushSpotlightRadius(240));
  ASSERT_EQ(lan.SentTo(31).size(), 1u);
  EXPECT_EQ(Hex(lan.SentTo(31)[0]), "14 00 00 00 03 00 00 00 0D 00 00 00 03 00 00 00 " + FloatBytes(0.125f));
  EXPECT_EQ(lan.SentTo(32), lan.SentTo(31));
}

TEST_F(ToolPushTest, LengthsAndPointsAreFractionsOfTheSlideAsTheMonitorDrawsIt) {
  g_slideWidth = 720;  // 4:3 on a 16:9 monitor: 1440 pixels wide from x = 240
  g_slideHeight = 540;
  EXPECT_FLOAT_EQ(pusher.LengthToPercent(360, false), 0.25f);
  EXPECT_FLOAT_EQ(pusher.LengthToPercent(540, true), 0.5f);
  float fx = 0, fy = 0;
  ASSERT_TRUE(pusher.TransPointToPercent(240 + 720, 270, fx, fy));
  EXPECT_FLOAT_EQ(fx, 0.5f);
  EXPECT_FLOAT_EQ(fy, 0.25f);
  pusher.wholeScreen = true;
  EXPECT_FLOAT_EQ(pusher.LengthToPercent(960, false), 0.5f);
  ASSERT_TRUE(pusher.TransPointToPercent(480, 270, fx, fy));
  EXPECT_FLOAT_EQ(fx, 0.25f);
}

TEST_F(ToolPushTest, ABrushPointIsTakenAcrossTheBarredAxis) {
  struct SCase {
    float y, x, slideWidth, slideHeight, fx, fy;
  };
  const SCase cases[] = {
      {540, 960, 720, 540, 0.5f, 0.5f},     // bars left and right
      {0, 240, 720, 540, 0.0f, 0.0f},       // the slide's left edge
      {540, 100, 720, 540, -0.0972222f, 0.5f},  // on the bar: below 0, kept
      {0, 0, 1920, 720, 0.0f, -0.25f},      // bars above and below: 720 high from y = 180
  };
  for (const SCase& c : cases) {
    const auto [fx, fy] = BrushPointToPercent(c.y, c.x, 1920, 1080, c.slideWidth, c.slideHeight);
    EXPECT_NEAR(fx, c.fx, 1e-5) << c.x << "," << c.y;
    EXPECT_NEAR(fy, c.fy, 1e-5) << c.x << "," << c.y;
  }
}

TEST_F(ToolPushTest, WithFractionsOffTheCentreGoesAsWholePixels) {
  pusher.fractions = false;
  ASSERT_TRUE(pusher.PushSpotlightCenter(300.7f, 200));
  EXPECT_EQ(Hex(lan.SentTo(31).at(0)), "18 00 00 00 03 00 00 00 0D 00 00 00 04 00 00 00 2C 01 00 00 C8 00 00 00");
}

TEST_F(ToolPushTest, ASteeredToolTellsEveryPhoneButItsController) {
  pusher.SteeredBy(kAnn);
  ASSERT_TRUE(pusher.SendBare(kPushSpotlight, kSpotlightShown));
  EXPECT_TRUE(lan.SentTo(31).empty());
  ASSERT_EQ(lan.SentTo(32).size(), 1u);
  EXPECT_EQ(Hex(lan.SentTo(32)[0]), "10 00 00 00 03 00 00 00 0D 00 00 00 01 00 00 00");
  pusher.SteeredBy(0);
  ASSERT_TRUE(pusher.PushSpotlightShapeType(2));
  EXPECT_EQ(lan.SentTo(31).size(), 1u);
  EXPECT_EQ(lan.SentTo(32).size(), 2u);
}

TEST_F(ToolPushTest, ABlackboardPageGoesToBinaryPhonesOnlyInPacketsTheyTake) {
  ASSERT_TRUE(CMobileUserRegistry::GetInstance()->SetProtocol(kBo, kProtocolProto));
  SPhoneStroke line{2, 0xFF000000, {}};
  for (int index = 0; index < 2000; ++index) line.points.emplace_back(0.5f, 0.5f);
  ASSERT_TRUE(pusher.PushBlackBoardStrokes(1, {line, line}));
  const auto sent = lan.SentTo(31);
  ASSERT_EQ(sent, SplitStrokeStreamForBinaryPhones(kPushBlackBoard, kBlackBoardPageData, 1, {line, line}));
  EXPECT_EQ(sent.size(), 2u) << "two lines cut to 1001 points do not share a packet";
  EXPECT_TRUE(lan.SentTo(32).empty());
  ASSERT_TRUE(pusher.PushBlackBoardStrokes(2, {}));
  EXPECT_EQ(lan.SentTo(31).size(), 2u);
}

TEST_F(ToolPushTest, TheFullSpotlightStateAndItsHidingReachThePhones) {
  pusher.fractions = false;
  ASSERT_TRUE(pusher.PushSpotlightState({100, 50, kSpotlightRectangle, 0, 300, 200, true}));
  std::vector<std::string> sent;
  for (const auto& packet : lan.SentTo(31)) sent.push_back(Hex(packet));
  EXPECT_EQ(sent, (std::vector<std::string>{
                      "18 00 00 00 03 00 00 00 0D 00 00 00 04 00 00 00 64 00 00 00 32 00 00 00",
                      "14 00 00 00 03 00 00 00 0D 00 00 00 02 00 00 00 02 00 00 00",
                      "18 00 00 00 03 00 00 00 0D 00 00 00 03 00 00 00 2C 01 00 00 C8 00 00 00",
                      "10 00 00 00 03 00 00 00 0D 00 00 00 06 00 00 00"}));
  ASSERT_TRUE(CMobileContrlOper::GetInstance()->TakeControl(kControlSpotlight, kAnn));
  ASSERT_TRUE(pusher.PushSpotlightHidden());
  EXPECT_EQ(Hex(lan.SentTo(31).back()), "10 00 00 00 03 00 00 00 0D 00 00 00 07 00 00 00");
  EXPECT_TRUE(CMobileContrlOper::GetInstance()->TakeControl(kControlSpotlight, kBo)) << "the slot was released";
  CMobileContrlOper::GetInstance()->ReleaseControl(kControlSpotlight);
}

TEST_F(ToolPushTest, BlackboardPagesAndBackgroundsGoByteExact) {
  ASSERT_TRUE(pusher.PushBlackBoardState(2));
  ASSERT_TRUE(pusher.PushPageInfo(2, 3, 800, 600));
  ASSERT_TRUE(pusher.PushBlackBoardPage(1));
  ASSERT_TRUE(pusher.PushBlackBoardCurrentPageInfo(2, 7, 800, 400, {{80, 40, 480, 240}, {400, 200, 800, 400}}));
  ASSERT_TRUE(pusher.PushBlackBoardCurrentPageInfo(2, 7, 0, 0, {{0, 0, 1, 1}}));
  ASSERT_TRUE(pusher.SendBare(kPushBlackBoard, kBlackBoardCleared));
  std::vector<std::string> sent;
  for (const auto& packet : lan.SentTo(31)) sent.push_back(Hex(packet));
  EXPECT_EQ(sent, (std::vector<std::string>{
                      "14 00 00 00 03 00 00 00 0F 00 00 00 03 00 00 00 02 00 00 00",
                      "20 00 00 00 03 00 00 00 0F 00 00 00 0A 00 00 00 02 00 00 00 03 00 00 00 20 03 00 00 58 02 00 00",
                      "14 00 00 00 03 00 00 00 0F 00 00 00 0C 00 00 00 01 00 00 00",
                      "34 00 00 00 03 00 00 00 0F 00 00 00 0D 00 00 00 02 00 00 00 07 00 00 00 " + FloatBytes(0.5f) +
                          " " + FloatBytes(0.5f) + " 02 00 00 00 " + FloatBytes(0.1f) + " " + FloatBytes(0.1f) + " " +
                          FloatBytes(0.5f) + " " + FloatBytes(0.5f),
                      "18 00 00 00 03 00 00 00 0F 00 00 00 0D 00 00 00 02 00 00 00 00 00 00 00",
                      "10 00 00 00 03 00 00 00 0F 00 00 00 09 00 00 00"}));
}

TEST_F(ToolPushTest, APageInBoardPixelsBecomesFractionsOfTheBoardForProtobufPhones) {
  const SPhoneStroke line{3, 0xFF00FF00, {{110.9f, 60}, {310, 260}}};
  const auto fractions = BoardFractions({line}, 10, 10, 410, 210);
  ASSERT_EQ(fractions.size(), 1u);
  EXPECT_EQ(fractions[0].points, (std::vector<std::pair<float, float>>{{0.25f, 0.25f}, {0.75f, 1.25f}}));
  EXPECT_TRUE(BoardFractions({line}, 10, 10, 10, 210).empty()) << "a board without width";

  ASSERT_TRUE(CMobileUserRegistry::GetInstance()->SetProtocol(kBo, kProtocolProto));
  ASSERT_TRUE(pusher.PushBlackBoardPageData(1, {line}, {10, 10, 410, 210}));
  EXPECT_TRUE(lan.SentTo(31).empty()) << "binary phones take the page as the stroke stream of their own";
  EXPECT_EQ(lan.SentTo(32).size(), 1u);
  ASSERT_TRUE(pusher.PushBlackBoardPageData(1, {}, {10, 10, 410, 210}));
  ASSERT_TRUE(pusher.PushBrushShapeInfo(1, {}));
  EXPECT_EQ(lan.SentTo(32).size(), 1u) << "a page without lines sends nothing";
}

TEST_F(ToolPushTest, PictureChangesCarryTheImageIdAndAMoveKeepsItsSigns) {
  g_slideWidth = 960;
  ASSERT_TRUE(pusher.PushImageControlMove(L"p1", -960, 270));
  ASSERT_TRUE(pusher.PushImageControlState(L"p1", 2, 0.5f));
  ASSERT_TRUE(pusher.PushImageControlState4(L"p1"));
  ASSERT_TRUE(pusher.PushImageControlState5(L"p1"));
  ASSERT_TRUE(pusher.PushBrushPanelClear());
  std::vector<std::string> sent;
  for (const auto& packet : lan.SentTo(31)) sent.push_back(Hex(packet));
  EXPECT_EQ(sent, (std::vector<std::string>{
                      "1B 00 00 00 03 00 00 00 12 00 00 00 01 00 00 00 70 31 00 " + FloatBytes(-0.5f) + " " +
                          FloatBytes(0.25f),
                      "23 00 00 00 03 00 00 00 12 00 00 00 03 00 00 00 70 31 00 " + FloatBytes(0.5f) + " " +
                          FloatBytes(0.5f) + " " + FloatBytes(2) + " " + FloatBytes(0.5f),
                      "13 00 00 00 03 00 00 00 12 00 00 00 04 00 00 00 70 31 00",
                      "13 00 00 00 03 00 00 00 12 00 00 00 05 00 00 00 70 31 00",
                      "10 00 00 00 03 00 00 00 15 00 00 00 06 00 00 00"}));
}

}  // namespace
}  // namespace orva::test

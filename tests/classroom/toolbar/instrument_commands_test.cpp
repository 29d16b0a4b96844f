// The bar's command messages as phones and pages send them, on a bar and a
// blackboard from the shipped skins: board pen strokes from counted points
// and from stroke records, the colour and width a phone leaves at 0, a
// malformed stream refused whole, a phone's count that outruns its stream,
// and the draw requests of browser pages.
#include <gtest/gtest.h>
#include <json/json.h>

#include <limits>
#include <memory>

#include "app/services/blackboard_tool.h"
#include "app/services/frame_services.h"
#include "classroom/blackboard/black_boarder_ui.h"
#include "classroom/blackboard/blackboard_tool.h"
#include "classroom/ink/arc_shape.h"
#include "classroom/ink/line_shape.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "classroom/toolbar/screen_tool_services.h"
#include "core/stream/byte_stream.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

// These numbers go straight to the bar's window as messages, so they have to stay equal to the
// ones its window procedure handles.
constexpr UINT kBoardOpen = 1625;
constexpr UINT kBoardColour = 1633;
constexpr UINT kBoardWidth = 1634;
constexpr UINT kBoardPoints = 1635;
constexpr UINT kBoardStrokes = 1636;
constexpr UINT kPenStrokes = 4082;

// The count is written as given and never derived from the values, so a test can claim more than
// it sends. Counted(4, eight floats) is four x, y pairs that agree with their count, while a count
// of 2147483647 before two floats holds one pair only.
std::unique_ptr<CByteStream> Counted(int32_t count, std::initializer_list<float> values) {
  auto stream = std::make_unique<CByteStream>(64);
  stream->WriteInt(count);
  for (float value : values) stream->WriteFloat(value);
  return stream;
}

// A record is x, y and id, 12 bytes in all, with no count in front: the number of records follows
// from the stream's length alone, so four records are 48 bytes.
std::unique_ptr<CByteStream> Records(std::initializer_list<std::tuple<float, float, int32_t>> records) {
  auto stream = std::make_unique<CByteStream>(64);
  for (auto [x, y, id] : records) {
    stream->WriteFloat(x);
    stream->WriteFloat(y);
    stream->WriteInt(id);
  }
  return stream;
}

class InstrumentCommandsTest : public orva::test::ProgramFolderTest {
 protected:
  // The skins and both tools are in place before the bar is shown, and its window is taken only
  // once a bar is known to exist. A failed ASSERT here leaves SetUp early; the test body is then
  // skipped, but TearDown still runs.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(orva::test::UseShippedResources());
    InstallBlackBoardTool();
    InstallScreenTools();
    ScreenInstrumentUISlot::Get().ShowInstrument(3);
    ASSERT_NE(CScreenInstrumentUI::Current(), nullptr);
    m_bar = CScreenInstrumentUI::Current()->GetHWND();
  }
  // The bar closes while the tools are still installed, and the pump then delivers what closing
  // left in the queue before the program folder's own teardown.
  void TearDown() override {
    ScreenInstrumentUISlot::Get().CloseInstrument();
    UninstallBlackBoardTool();
    UninstallScreenTools();
    orva::test::PumpWindowMessages();
    ProgramFolderTest::TearDown();
  }
  // The bar owns what it is sent, as it owns what phones post.
  void Send(UINT message, std::unique_ptr<CByteStream> stream) {
    ::SendMessage(m_bar, message, reinterpret_cast<WPARAM>(stream.release()), 0);
  }
  // The wait matters because the tests call Page() without a null check right after this. A failed
  // ASSERT returns from this helper only, not from the test that called it.
  void OpenBoard() {
    ::SendMessage(m_bar, kBoardOpen, 7, 0);
    ASSERT_TRUE(orva::test::PumpMessagesUntil([] { return BlackBoardToolSlot::Get().IsOpened(); }));
  }
  // The page is looked up afresh on every call and is null as long as no blackboard exists.
  CPanelViewUI* Page() {
    CBlackBoarderUI* board = CBlackBoarderUI::Existing();
    return board ? board->ViewAt(board->CurrentIndex()) : nullptr;
  }
  // The lookup starts from the page's last shape, so after a second stroke the same call gives the
  // newer one.
  CLineShape* LastStroke() { return Page() ? Page()->FindStroke(Page()->LastShape()) : nullptr; }
  const CScreenInstrumentUI& Bar() { return *CScreenInstrumentUI::Current(); }

  HWND m_bar = nullptr;
};

TEST_F(InstrumentCommandsTest, CountedBoardPointsDrawOneStrokeUpToItsEndInThePhonesPenOrItsDefaults) {
  OpenBoard();
  ::SendMessage(m_bar, kBoardColour, 0, 0);
  ::SendMessage(m_bar, kBoardWidth, 0, 0);
  // The four pairs are a start mark (-1), the point 0.5, an end mark (-2) and the point 0.6. The
  // count covers all four, so only the end mark can keep the last point out and leave the stroke
  // with one.
  Send(kBoardPoints, Counted(4, {-1, -1, 0.5f, 0.5f, -2, -2, 0.6f, 0.6f}));
  ASSERT_EQ(Page()->ShapeCount(), 1u);
  CLineShape* stroke = LastStroke();
  ASSERT_NE(stroke, nullptr);
  EXPECT_EQ(stroke->GetPoints().size(), 1u) << "the point after the end marker was read";
  EXPECT_EQ(stroke->GetWidth(), 5);
  EXPECT_EQ(Bar().BoardPen().width, 5) << "the replaced width is kept";
  // The mask drops the alpha byte, so an opaque black of 0xFF000000 would fail here as well as a
  // plain 0.
  EXPECT_NE(stroke->GetColor() & 0xFFFFFF, 0u) << "a colour of 0 drew clear ink";

  // A count past the stream's bytes reads only what came.
  Send(kBoardPoints, Counted(std::numeric_limits<int32_t>::max(), {-1, -1}));
  // The start mark came in the message before, so the bar has to remember an open stroke between
  // messages; the two sends together add one shape with one point.
  Send(kBoardPoints, Counted(std::numeric_limits<int32_t>::max(), {0.25f, 0.25f}));
  ASSERT_EQ(Page()->ShapeCount(), 2u);
  EXPECT_EQ(LastStroke()->GetPoints().size(), 1u);
}

TEST_F(InstrumentCommandsTest, StrokeRecordsDrawPerIdStopAt255AndAreRefusedWholeWhenMalformed) {
  OpenBoard();
  auto odd = std::make_unique<CByteStream>(64);
  // Thirteen bytes are one whole record of 12 and one byte over. The record that fits must not be
  // drawn either.
  for (int i = 0; i < 13; ++i) odd->WriteBytes(1, "\x01");
  Send(kBoardStrokes, std::move(odd));
  EXPECT_EQ(Page()->ShapeCount(), 0u) << "13 bytes drew something";

  // All four records carry id 7. The first starts its stroke, the second adds a point, and the x
  // of 255 ends the reading before the fourth.
  Send(kBoardStrokes, Records({{-1, -1, 7}, {0.3f, 0.3f, 7}, {255, 0.3f, 7}, {0.6f, 0.6f, 7}}));
  ASSERT_EQ(Page()->ShapeCount(), 1u);
  EXPECT_EQ(LastStroke()->GetPoints().size(), 1u) << "a record after 255 was read";
  // The 255 ends the command but not the stroke: id 7 stays open in the map, and a later message
  // could still add to it.
  EXPECT_EQ(Bar().BoardPen().strokesById.count(7), 1u);
  // An end mark in a message of its own finds the open stroke by its id and takes it out of the
  // map.
  Send(kBoardStrokes, Records({{-2, -2, 7}}));
  EXPECT_EQ(Bar().BoardPen().strokesById.count(7), 0u);

  // Without a shown panel the phone pen's records are dropped, and their stream freed.
  Send(kPenStrokes, Records({{-1, -1, 3}, {0.5f, 0.5f, 3}}));
  EXPECT_TRUE(Bar().PanelPen().strokesById.empty());
}

TEST_F(InstrumentCommandsTest, PagesDrawOnlyWellFormedRequestsAndReadTheTopSurfacesPen) {
  CScreenInstrumentUI& bar = *CScreenInstrumentUI::Current();
  // The rows fail in turn by text that is no JSON, an array in place of an object, a number as the
  // shape's name, a number as the colour, a number as the start point, and a circle with empty
  // points.
  const struct {
    const char* event;
    const char* json;
  } refused[] = {
      {"draw", "not json"},
      {"draw", "[1, 2]"},
      {"draw", R"({"request_shape": 5, "shape": {}})"},
      {"draw", R"({"request_shape": "line", "shape": {"start": {"x": 1}, "end": {"x": 9}, "color": 255}})"},
      {"draw", R"({"request_shape": "line", "shape": {"start": 3, "end": {"x": 9}, "color": "#ff0000"}})"},
      {"draw", R"({"request_shape": "circle", "shape": {"start": {}, "end": {}}})"},
  };
  OpenBoard();
  for (const auto& c : refused) {
    EXPECT_EQ(bar.ApplyDrawSetting(c.event, c.json), "{}") << c.json;
    // A refused request and a drawn one both answer "{}", so only the shape count tells them
    // apart. The rows share one page, and a shape drawn by one would fail the rows after it too.
    EXPECT_EQ(Page()->ShapeCount(), 0u) << c.json;
  }
  // The name is in capitals, so a shape's kind is matched whatever its case. The width of 100000
  // is brought down to the limit instead of having the request refused.
  EXPECT_EQ(bar.ApplyDrawSetting(
                "draw", R"({"request_shape": "LINE", "shape": {"start": {"x": 10, "y": 20}, "end": {"x": 110, "y": 20},
                           "color": "#000000", "width": 100000}})"),
            "{}");
  ASSERT_EQ(Page()->ShapeCount(), 1u);
  EXPECT_LE(LastStroke()->GetWidth(), 100) << "a page's width is bounded";
  // A line is kept as a stroke of two points, its start and its end.
  EXPECT_EQ(LastStroke()->GetPoints().size(), 2u);
  // Angles with fractions are accepted, and so is a request that names neither colour nor width.
  bar.ApplyDrawSetting("draw", R"({"request_shape": "arc", "shape": {"start": {"x": 0, "y": 0}, "end": {"x": 50,
                               "y": 50}, "start_angle": 30.7, "sweep_angle": 90.2}})");
  EXPECT_EQ(Page()->ShapeCount(), 2u);

  BlackBoardToolSlot::Get().SetPenColor(0x123456);
  BlackBoardToolSlot::Get().SetPenWidth(7);
  Json::Value pen;
  ASSERT_TRUE(Json::Reader().parse(bar.ApplyDrawSetting("drawsetting", "{}"), pen));
  EXPECT_EQ(pen["width"].asInt(), 7) << "the board on top answers its own pen";
  // The form is a "#" and six more characters, which makes 7; the digits themselves are not
  // compared.
  EXPECT_EQ(pen["color"].asString().size(), 7u);
  EXPECT_EQ(pen["color"].asString()[0], '#');
}

}  // namespace

// The drawing view's shapes and eraser, on a canvas of its own: shapes are
// reached by handle, and the eraser removes the first shape in paint order
// under each of its points at the next paint.
#include "classroom/ink/panel_view_ui.h"

#include <gtest/gtest.h>

#include "classroom/ink/arc_shape.h"
#include "tests/classroom/ink/ink_canvas.h"

namespace {

constexpr int kSize = 60;

std::unique_ptr<CLineShape> Stroke(std::initializer_list<POINT> points, int id = 0, int width = 5) {
  auto line = std::make_unique<CLineShape>();
  line->SetWidth(width);
  line->SetColor(0xFF2050E0);
  line->m_nStrokeId = id;
  for (POINT p : points) line->AddPoint(p);
  return line;
}

class PanelViewTest : public ::testing::Test {
 protected:
  PanelViewTest() {
    m_view.SetPos(RECT{0, 0, kSize, kSize}, false);
    m_view.SetBkColor(0xFFFFFFFF);
  }
  void Send(int type, POINT at) {
    DuiLib::TEventUI event;
    event.Type = type;
    event.pSender = &m_view;
    event.ptMouse = at;
    m_view.DoEvent(event);
  }
  void EraseAlong(std::initializer_list<POINT> points) {
    m_view.m_nMode = kPanelEraser;
    bool first = true;
    for (POINT p : points) {
      Send(first ? DuiLib::UIEVENT_BUTTONDOWN : DuiLib::UIEVENT_MOUSEMOVE, p);
      first = false;
    }
    Send(DuiLib::UIEVENT_BUTTONUP, *std::prev(points.end()));
    Paint();
  }
  void Paint() {
    CInkCanvas canvas(kSize, kSize);
    m_view.DoPaint(canvas.Dc(), RECT{0, 0, kSize, kSize});
  }
  int StrokeIdAt(size_t index) const { return static_cast<const CLineShape&>(m_view.ShapeAt(index)).m_nStrokeId; }

  CPanelViewUI m_view;
};

}  // namespace

TEST_F(PanelViewTest, AStrokeTakesPointsByItsHandleUntilItIsGone) {
  const ShapeHandle first = m_view.AddShape(Stroke({{1, 1}}, 1));
  const ShapeHandle second = m_view.AddShape(Stroke({{2, 2}}, 2));
  EXPECT_NE(first, second);
  EXPECT_TRUE(m_view.AppendPoint(first, 5, 6));
  EXPECT_EQ(m_view.FindStroke(first)->GetPoints().size(), 2u);

  // Gone by eraser, by removal or by clearing: the handle names nothing, even
  // when a new stroke takes the freed place.
  const int ids[] = {1};
  m_view.RemoveShapes(ids);
  const ShapeHandle third = m_view.AddShape(Stroke({{3, 3}}, 3));
  EXPECT_FALSE(m_view.AppendPoint(first, 7, 7));
  EXPECT_EQ(m_view.FindStroke(third)->GetPoints().size(), 1u);
  m_view.ClearShapes();
  EXPECT_FALSE(m_view.AppendPoint(second, 7, 7));
  EXPECT_FALSE(m_view.AppendPoint(ShapeHandle{}, 7, 7));

  // A shape read from a file is painted but takes no points.
  auto read = Stroke({{4, 4}}, 4);
  m_view.AppendShape(std::move(read));
  EXPECT_FALSE(m_view.AppendPoint(m_view.LastShape(), 7, 7));
}

TEST_F(PanelViewTest, RemovingByStrokeIdTakesOnlyTheFirstLineWithThatId) {
  m_view.AddShape(Stroke({{1, 1}}, 7));
  m_view.AddShape(std::make_unique<CArcShape>());
  m_view.AddShape(Stroke({{2, 2}}, 7));
  m_view.AddShape(Stroke({{3, 3}}, 8));
  const int ids[] = {7, 99};
  m_view.RemoveShapes(ids);
  ASSERT_EQ(m_view.ShapeCount(), 3u);
  EXPECT_EQ(m_view.ShapeAt(0).GetType(), kShapeArc);
  EXPECT_EQ(StrokeIdAt(1), 7);
  EXPECT_EQ(StrokeIdAt(2), 8);
}

TEST_F(PanelViewTest, EraserCases) {
  struct Case {
    const char* name;
    std::vector<std::vector<POINT>> strokes;
    std::vector<POINT> eraser;
    std::vector<int> left;
  } cases[] = {
      {"an empty pixel removes nothing", {{{10, 10}, {50, 10}}}, {{30, 40}}, {1}},
      {"two strokes under the point: the first painted goes", {{{10, 30}, {50, 30}}, {{30, 10}, {30, 50}}}, {{30, 30}}, {2}},
      // From (0, 20) to (30, 20) with width 3 the eraser tests every 2 pixels; the thin stroke crosses at x = 17.
      {"a drag fills its gaps along the line", {{{17, 5}, {17, 50}}}, {{0, 20}, {30, 20}}, {}},
      {"a diagonal drag fills along the diagonal", {{{5, 30}, {40, 30}}, {{40, 5}, {40, 15}}}, {{10, 10}, {40, 40}}, {2}},
  };
  for (const Case& c : cases) {
    CPanelViewUI& view = m_view;
    view.ClearShapes();
    int id = 1;
    for (const std::vector<POINT>& points : c.strokes) {
      auto line = std::make_unique<CLineShape>();
      line->SetWidth(1);
      line->SetColor(0xFF2050E0);
      line->m_nStrokeId = id++;
      for (POINT p : points) line->AddPoint(p);
      view.AddShape(std::move(line));
    }
    view.m_nPenWidth = 3;
    m_view.m_nMode = kPanelEraser;
    for (size_t i = 0; i < c.eraser.size(); ++i) Send(i == 0 ? DuiLib::UIEVENT_BUTTONDOWN : DuiLib::UIEVENT_MOUSEMOVE, c.eraser[i]);
    Send(DuiLib::UIEVENT_BUTTONUP, c.eraser.back());
    Paint();
    std::vector<int> left;
    for (size_t i = 0; i < view.ShapeCount(); ++i) left.push_back(StrokeIdAt(i));
    EXPECT_EQ(left, c.left) << c.name;
  }
}

TEST_F(PanelViewTest, ErasingTheSamePixelTwiceWorksBothTimes) {
  m_view.AddShape(Stroke({{20, 20}}, 1));
  m_view.AddShape(Stroke({{20, 20}}, 2));
  EraseAlong({{20, 20}});
  EXPECT_EQ(m_view.ShapeCount(), 1u);
  EraseAlong({{20, 20}});
  EXPECT_EQ(m_view.ShapeCount(), 0u);
}

TEST_F(PanelViewTest, WithReferenceColoursTheEraserComparesWithWhatLayUnderTheShapes) {
  // A view without a colour of its own over a white window: without the flag
  // its colour (black) would differ from every pixel.
  m_view.SetBkColor(0);
  m_view.m_bUseReferenceColors = true;
  m_view.AddShape(Stroke({{10, 30}, {50, 30}}, 1));
  EraseAlong({{30, 10}});
  EXPECT_EQ(m_view.ShapeCount(), 1u);
  EraseAlong({{30, 30}});
  EXPECT_EQ(m_view.ShapeCount(), 0u);
}

TEST_F(PanelViewTest, ModesOtherThanPenAndEraserIgnoreInput) {
  m_view.AddShape(Stroke({{20, 20}}, 1));
  m_view.m_nMode = kPanelPointer;
  Send(DuiLib::UIEVENT_BUTTONDOWN, {20, 20});
  Send(DuiLib::UIEVENT_BUTTONUP, {20, 20});
  Paint();
  EXPECT_EQ(m_view.ShapeCount(), 1u);
}

// Strokes kept per slide: copies of the lines only, key 0 for the slide shown.
#include "classroom/ink/slide_shape_map.h"

#include <gtest/gtest.h>

#include "classroom/ink/arc_shape.h"
#include "classroom/ink/line_shape.h"
#include "classroom/ink/page_container_ui.h"
#include "classroom/ink/panel_view_ui.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

class SlideShapeMapTest : public ::testing::Test {
 protected:
  // The shown slide's index is one variable for the whole program. exchange reads the old value
  // and stores -1 in a single step, and TearDown puts the old value back, so no slide number leaks
  // into other tests.
  void SetUp() override { m_savedSlide = g_nShowSlideIndex.exchange(-1); }
  void TearDown() override { g_nShowSlideIndex = m_savedSlide; }
  int m_savedSlide = 0;
};

}  // namespace

TEST_F(SlideShapeMapTest, ReplacingKeepsCopiesOfTheLinesUnderTheShownSlide) {
  CLineShape line;
  line.m_nStrokeId = 42;
  line.SetWidth(6);
  line.SetColor(0xFF102030);
  line.AddPoint({1, 2});
  line.AddPoint({3, 4});
  CArcShape arc;
  // One line and one arc go in; the size of 1 further down shows that the arc was left out.
  const IShape* shapes[] = {&line, &arc};
  const std::span<const IShape* const> source(shapes);
  SlideShapeMap map;

  // Before any slide was shown, key 0 files under -1.
  ReplacePenShapes(map, 0, &source);
  ASSERT_TRUE(map.contains(-1));
  g_nShowSlideIndex = 3;
  ReplacePenShapes(map, 0, &source);
  const auto* kept = FindPenShapes(3, map);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->size(), 1u);
  // The cast holds only because lines are the one kind of shape that gets kept.
  const auto& copy = static_cast<const CLineShape&>(*kept->front());
  EXPECT_NE(&copy, &line);
  EXPECT_EQ(copy.m_nStrokeId, 42);
  EXPECT_EQ(copy.GetWidth(), 6);
  EXPECT_EQ(copy.GetColor(), 0xFF102030u);
  EXPECT_EQ(copy.GetPoints().size(), 2u);
  // Key 0 is resolved on lookup too: with slide 3 shown it finds the very same list.
  EXPECT_EQ(FindPenShapes(0, map), kept);

  // A null source empties the entry but does not remove it, so slide 3 gives an empty list while
  // slide 5, never filed, gives null.
  ReplacePenShapes(map, 3, nullptr);
  ASSERT_NE(FindPenShapes(3, map), nullptr);
  EXPECT_TRUE(FindPenShapes(3, map)->empty());
  EXPECT_EQ(FindPenShapes(5, map), nullptr);
  DeleteShapeMap(map);
  EXPECT_TRUE(map.empty());
}

TEST(PageContainerTest, HidingThePageHidesItsDrawingView) {
  CPageContainerUI page;
  auto* view = new CPanelViewUI();
  page.Add(view);
  page.m_pPanelView = view;
  page.SetVisible(false);
  EXPECT_FALSE(view->IsVisible());
  page.SetVisible(true);
  EXPECT_TRUE(view->IsVisible());
}

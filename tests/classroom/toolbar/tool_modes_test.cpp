// The tool bar's mode machine over recorded surfaces: a drawing mode goes to
// the blackboard when it covers the show and else to the drawing panel, which
// it opens; the pointer goes to both and opens nothing; the host is never
// asked for its pointer again, since the program's ink is on the panel and a
// host so asked may bring its show over the panel; Escape leaves only a
// drawing mode.
#include "classroom/toolbar/tool_modes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SRecordedSurfaces : IToolSurfaces {
  bool ApplyToPanel(const SToolModeRule& rule, bool open) override {
    calls.push_back(std::string("panel ") + std::to_string(rule.panelMode) + (open ? " open" : ""));
    return true;
  }
  bool ApplyToBoard(const SToolModeRule& rule) override {
    if (boardOnTop) calls.push_back("board " + std::to_string(rule.panelMode));
    return boardOnTop;
  }
  void SetShowPointer(int type) override { calls.push_back("host pointer " + std::to_string(type)); }
  bool boardOnTop = false;
  std::vector<std::string> calls;
};

TEST(ToolModes, EachModeGoesToTheSurfaceOnTopAndTheHostIsNotAskedForItsPointer) {
  struct SCase {
    EToolMode mode;
    bool boardOnTop;
    std::vector<std::string> calls;
  };
  const SCase cases[] = {
      {EToolMode::kPen, false, {"panel 2 open"}},
      {EToolMode::kEraser, false, {"panel 3 open"}},
      {EToolMode::kPen, false, {"panel 2 open"}},
      {EToolMode::kPointer, false, {"panel 1"}},
      {EToolMode::kPointer, false, {"panel 1"}},
      {EToolMode::kEraser, true, {"board 3"}},
      {EToolMode::kPen, true, {"board 2"}},
      {EToolMode::kPointer, true, {"board 1", "panel 1"}},
  };
  SRecordedSurfaces surfaces;
  CToolModes modes(surfaces);
  for (const SCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    surfaces.calls.clear();
    surfaces.boardOnTop = c.boardOnTop;
    modes.Enter(c.mode);
    EXPECT_EQ(modes.Mode(), c.mode);
    EXPECT_EQ(surfaces.calls, c.calls);
  }
}

TEST(ToolModes, EscapeLeavesADrawingModeForThePointerAndDoesNothingInThePointer) {
  SRecordedSurfaces surfaces;
  CToolModes modes(surfaces);
  EXPECT_FALSE(modes.LeaveDrawing()) << "the show would not end";
  EXPECT_TRUE(surfaces.calls.empty());
  for (EToolMode drawing : {EToolMode::kPen, EToolMode::kEraser}) {
    modes.Enter(drawing);
    surfaces.calls.clear();
    EXPECT_TRUE(modes.LeaveDrawing());
    EXPECT_EQ(modes.Mode(), EToolMode::kPointer);
    EXPECT_EQ(surfaces.calls, std::vector<std::string>{"panel 1"}) << "the ink's panel must stay, clear";
    EXPECT_FALSE(modes.LeaveDrawing());
  }
}

}  // namespace

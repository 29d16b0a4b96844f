// A failure's sequence file is what a replay and a shrink do again: every field
// of an action must come back from its line, whatever the control showed.
#include <gtest/gtest.h>

#include "tests/explore/teacher_action.h"

namespace orva::test::explore {
namespace {

TEST(TeacherAction, AnActionComesBackWholeFromItsSequenceLine) {
  STeacherAction drag;
  drag.kind = EActionKind::kDragControl;
  drag.windowClass = "CScreenInstrumentUI";
  drag.control = "zoomBtn";
  drag.occurrence = 2;
  drag.x = -80;
  drag.y = 60;
  drag.text = "a\ttab and\na line";
  STeacherAction read;
  ASSERT_TRUE(STeacherAction::FromLine(drag.ToLine(), read));
  EXPECT_EQ(read.kind, EActionKind::kDragControl);
  EXPECT_EQ(read.windowClass, "CScreenInstrumentUI");
  EXPECT_EQ(read.control, "zoomBtn");
  EXPECT_EQ(read.occurrence, 2);
  EXPECT_EQ(read.x, -80);
  EXPECT_EQ(read.y, 60);
  EXPECT_EQ(read.text, "a tab and a line") << "a tab or line break in a control's text would split the line";
}

TEST(TeacherAction, EveryKindOfTheCatalogueComesBackFromItsLine) {
  for (const SActionKind& kind : ActionCatalogue()) {
    STeacherAction action;
    action.kind = kind.kind;
    action.key = "Escape";
    action.words = "cells";
    STeacherAction read;
    ASSERT_TRUE(STeacherAction::FromLine(action.ToLine(), read)) << kind.name;
    EXPECT_EQ(read.kind, kind.kind) << kind.name;
    EXPECT_EQ(read.key, "Escape") << kind.name;
    EXPECT_EQ(read.words, "cells") << kind.name;
  }
  STeacherAction none;
  EXPECT_FALSE(STeacherAction::FromLine("wave\tat the class", none));
}

}  // namespace
}  // namespace orva::test::explore

// Layout rules on a manager without a window (its initial size is the client area).
#include <gtest/gtest.h>

#include <memory>

#include "platform/dui/container_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

struct RuleCase {
  const char* name;
  const wchar_t* markup;
  const wchar_t* probe;
  RECT expected;
};

const RuleCase kRules[] = {
    {"max height caps a shared height",
     L"<VerticalLayout><Control name=\"a\" maxheight=\"30\"/><Control name=\"b\"/></VerticalLayout>", L"a",
     {0, 0, 200, 30}},
    {"min height raises a fixed one",
     L"<VerticalLayout><Control name=\"a\" height=\"5\" minheight=\"20\"/></VerticalLayout>", L"a", {0, 0, 200, 20}},
    {"a hidden child takes no room",
     L"<HorizontalLayout><Control width=\"50\" visible=\"false\"/><Control name=\"b\" width=\"40\"/></HorizontalLayout>",
     L"b", {0, 0, 40, 100}},
    {"a fixed width across a vertical layout",
     L"<VerticalLayout><Control name=\"a\" width=\"60\" height=\"10\" padding=\"5,5,0,0\"/></VerticalLayout>", L"a",
     {5, 5, 65, 15}},
    {"a label sized to its text leaves the rest to the next",
     L"<HorizontalLayout><Label autocalcwidth=\"true\" text=\"\" textpadding=\"3,0,4,0\"/><Control name=\"b\"/>"
     L"</HorizontalLayout>",
     L"b", {7, 0, 200, 100}},
    {"scrolled content moves up and stops at its end",
     L"<VerticalLayout name=\"list\" vscrollbar=\"true\"><Control height=\"80\"/><Control name=\"b\" height=\"80\"/>"
     L"</VerticalLayout>",
     L"b", {0, 20, 200, 100}},
    {"scrolled content moves left and stops at its end",
     L"<HorizontalLayout name=\"list\" hscrollbar=\"true\"><Control width=\"150\"/><Control name=\"b\" width=\"150\"/>"
     L"</HorizontalLayout>",
     L"b", {50, 0, 200, 100}},
};

TEST(LayoutRulesTest, SizesPaddingVisibilityAndScrolling) {
  for (const RuleCase& rule : kRules) {
    SCOPED_TRACE(rule.name);
    DuiLib::CPaintManagerUI manager;
    manager.SetInitSize(200, 100);
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* root = builder.Create(rule.markup, nullptr, nullptr, &manager);
    ASSERT_NE(root, nullptr);
    manager.AttachDialog(root);
    manager.Paint();
    if (auto* list = static_cast<DuiLib::CContainerUI*>(root->GetInterface(L"Container"));
        list && list->GetName() == L"list") {
      const bool across = list->GetInterface(L"HorizontalLayout") != nullptr;
      EXPECT_EQ(list->GetScrollRange().cx, across ? 100 : 0);
      EXPECT_EQ(list->GetScrollRange().cy, across ? 0 : 60);
      list->SetScrollPos({500, 500});
      manager.Paint();
    }
    RECT got = manager.FindControl(rule.probe)->GetPos();
    EXPECT_EQ(got.left, rule.expected.left);
    EXPECT_EQ(got.top, rule.expected.top);
    EXPECT_EQ(got.right, rule.expected.right);
    EXPECT_EQ(got.bottom, rule.expected.bottom);
  }
}

void ExpectAt(DuiLib::CPaintManagerUI& manager, const wchar_t* name, RECT expected) {
  const RECT got = manager.FindControl(name)->GetPos();
  EXPECT_EQ(got.left, expected.left);
  EXPECT_EQ(got.top, expected.top);
  EXPECT_EQ(got.right, expected.right);
  EXPECT_EQ(got.bottom, expected.bottom);
}

// Children are placed at their scrolled places in one pass, nested ones with them; when the content
// then shrinks below the scroll position, the position follows the range and the children come back.
TEST(LayoutRulesTest, AScrolledListPlacesNestedChildrenAndFollowsAShrinkingRange) {
  DuiLib::CPaintManagerUI manager;
  manager.SetInitSize(200, 100);
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* root = builder.Create(
      L"<VerticalLayout name=\"list\" vscrollbar=\"true\"><Control name=\"a\" height=\"80\"/>"
      L"<VerticalLayout height=\"80\" inset=\"5,5,5,5\"><Control name=\"b\" height=\"30\"/></VerticalLayout>"
      L"</VerticalLayout>",
      nullptr, nullptr, &manager);
  ASSERT_NE(root, nullptr);
  manager.AttachDialog(root);
  manager.Paint();
  auto* list = static_cast<DuiLib::CContainerUI*>(root);
  list->SetScrollPos({0, 500});
  manager.Paint();
  EXPECT_EQ(list->GetScrollPos().cy, 60);
  ExpectAt(manager, L"b", {5, 25, 195, 55});

  manager.FindControl(L"a")->SetVisible(false);
  manager.Paint();
  EXPECT_EQ(list->GetScrollRange().cy, 0);
  EXPECT_EQ(list->GetScrollPos().cy, 0);
  ExpectAt(manager, L"b", {5, 5, 195, 35});
}

}  // namespace

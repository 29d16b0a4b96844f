// What a paint reaches on a manager without a window: a control that changed
// alone is painted again alone, and the rest of the picture stays as it was.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/dui/control_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/gfx/gdi.h"

namespace {

class CountedControl : public DuiLib::CControlUI {
 public:
  explicit CountedControl(int& paints) : m_paints(paints) {}
  void DoPaint(HDC dc, const RECT& rcPaint) override {
    ++m_paints;
    CControlUI::DoPaint(dc, rcPaint);
  }

 private:
  int& m_paints;
};

class PartialPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.SetInitSize(100, 20);
    auto* row = new DuiLib::CHorizontalLayoutUI;
    left = new CountedControl(leftPaints);
    right = new CountedControl(rightPaints);
    left->SetBkColor(0xFFFF0000);
    right->SetBkColor(0xFF0000FF);
    row->Add(left);
    row->Add(right);
    manager.AttachDialog(row);
    manager.Paint();
    leftPaints = rightPaints = 0;
  }
  COLORREF At(int x) const { return GetPixel(manager.GetPaintDC(), x, 10); }

  DuiLib::CPaintManagerUI manager;
  int leftPaints = 0;
  int rightPaints = 0;
  CountedControl* left = nullptr;
  CountedControl* right = nullptr;
};

TEST_F(PartialPaintTest, AChangedControlIsPaintedAloneAndTheOthersPixelsStay) {
  const COLORREF rightBefore = At(75);
  left->SetBkColor(0xFF00FF00);
  manager.Paint();
  EXPECT_EQ(leftPaints, 1);
  EXPECT_EQ(rightPaints, 0);
  EXPECT_EQ(At(75), rightBefore);
  EXPECT_EQ(At(25), RGB(0, 255, 0));
}

TEST_F(PartialPaintTest, ALayoutChangeOrAnUnmarkedPaintPaintsEverything) {
  left->SetFixedWidth(30);  // moves the right one
  manager.Paint();
  EXPECT_EQ(leftPaints, 1);
  EXPECT_EQ(rightPaints, 1);
  EXPECT_EQ(At(35), RGB(0, 0, 255));

  manager.Paint();  // a paint the system asked for, nothing marked
  EXPECT_EQ(leftPaints, 2);
  EXPECT_EQ(rightPaints, 2);
}

}  // namespace

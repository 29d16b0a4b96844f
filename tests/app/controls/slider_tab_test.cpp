// Sliding tab layouts stepped tick by tick in a real window.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/controls/slider_tab_layout.h"
#include "tests/app/controls/program_window.h"
#include "tests/support/program_folder.h"

namespace {

// These tests start a slide and then advance it by hand, so the number of steps and the positions
// between them can be checked exactly. SetUp opens a 200 by 100 window with three pages and paints
// it once, which gives the pages their places. Tick hands the layout its timer event directly,
// without waiting for a real timer. The last test uses a second window, whose layout moves on by
// being positioned again and not by a timer.
class SliderTabTest : public orva::test::ProgramFolderTest {
 protected:
  // The window member already exists at this point, but it reads its skin in Open, so the file
  // only has to be written before that call. The tabs pointer belongs to the window and is good
  // until TearDown destroys it.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directories(Root() / "Skins");
    DuiLib::CPaintManagerUI::SetResourcePath((Root().wstring() + L"/").c_str());
    std::ofstream(Root() / "Skins" / "tabs.xml")
        << "<Window size=\"200,100\"><SliderTabLayoutUI name=\"tabs\" framecount=\"10\" frameelapse=\"20\" "
           "direction=\"vertical\"><Control name=\"p0\"/><Control name=\"p1\" padding=\"1,2,3,4\"/>"
           "<Control name=\"p2\"/></SliderTabLayoutUI></Window>";
    ASSERT_NE(m_window.Open(200, 100), nullptr);
    m_window.GetPaintManager().Paint();
    m_tabs = static_cast<CSliderTabLayoutUI*>(m_window.Find(L"tabs"));
    ASSERT_NE(m_tabs, nullptr);
  }
  void TearDown() override {
    DestroyWindow(m_window);
    ProgramFolderTest::TearDown();
  }
  void Tick() {
    DuiLib::TEventUI event;
    event.Type = DuiLib::UIEVENT_TIMER;
    event.wParam = CSliderTabLayoutUI::kSlideTimer;
    m_tabs->DoEvent(event);
  }
  // The limit of 100 turns a slide that does not end into a failed count, where the test would
  // otherwise hang.
  int TicksToTheEnd() {
    int ticks = 0;
    while (m_tabs->IsSliding() && ticks < 100) {
      Tick();
      ++ticks;
    }
    return ticks;
  }
  int TabNotices() {
    int count = 0;
    // The comparison adds 1 for each matching notice and 0 for the others.
    for (const auto& notice : m_window.notices) count += notice.sType == L"tab";
    return count;
  }

  orva::test::CProgramWindow m_window{L"tabs.xml"};
  CSliderTabLayoutUI* m_tabs = nullptr;
};

// The pages are 0 to 2, so 3 is the first index past the end. Choosing the current page 0 counts
// as success, yet it starts no slide and sends no notice, just like the two refused ones.
TEST_F(SliderTabTest, TheCurrentPageOrOneOutOfRangeStartsNothing) {
  struct Case {
    int index;
    bool result;
  } cases[] = {{0, true}, {3, false}, {-1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(m_tabs->SelectItemAnimated(c.index, true, true), c.result) << c.index;
    EXPECT_FALSE(m_tabs->IsSliding());
    EXPECT_EQ(m_tabs->GetCurSel(), 0);
  }
  EXPECT_EQ(TabNotices(), 0);
}

// The first tick puts the new page at the right edge, 200, and the ten frames follow, which makes
// eleven.
TEST_F(SliderTabTest, ASlideOfTenFramesTakesElevenTicksAndBringsAHigherPageInFromTheRight) {
  std::vector<std::pair<int, int>> announced;
  m_tabs->OnSlideStart += DuiLib::CDelegate(this, [&](void* param) {
    auto* notice = static_cast<DuiLib::TNotifyUI*>(param);
    // wParam carries the new page and lParam the one being left. The end notice must still say 2
    // and 0, although page 2 has long been the selection by then.
    announced.emplace_back(static_cast<int>(notice->wParam), static_cast<int>(notice->lParam));
    return true;
  });
  m_tabs->OnSlideEnd += DuiLib::CDelegate(this, [&](void* param) {
    auto* notice = static_cast<DuiLib::TNotifyUI*>(param);
    announced.emplace_back(static_cast<int>(notice->wParam), static_cast<int>(notice->lParam));
    return true;
  });
  EXPECT_EQ(m_tabs->FrameElapse(), 20);
  // "direction" says vertical, but the call's own direction decides.
  ASSERT_TRUE(m_tabs->SelectItemAnimated(2, true, true));
  // The tab notice goes out when the slide starts, before the first tick.
  EXPECT_EQ(TabNotices(), 1);
  Tick();
  DuiLib::CControlUI* in = m_window.Find(L"p2");
  DuiLib::CControlUI* out = m_window.Find(L"p0");
  EXPECT_EQ(in->GetPos().left, 200);
  EXPECT_EQ(in->GetPos().top, 0);
  Tick();
  EXPECT_LT(in->GetPos().left, 200);
  EXPECT_LT(out->GetPos().left, 0);
  // The two ticks made above are added to those still needed.
  EXPECT_EQ(TicksToTheEnd() + 2, 11);
  EXPECT_EQ(in->GetPos().left, 0);
  EXPECT_FALSE(out->IsVisible());
  EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{2, 0}, {2, 0}}));
}

// The first slide is cut off after two ticks. Page 1 must have its own padding of 1,2,3,4 back as
// soon as the second call returns, and page 0 must be hidden, or the next slide would start from a
// half moved page.
TEST_F(SliderTabTest, ANewSlideFinishesTheRunningOneSoItsPageKeepsItsPadding) {
  ASSERT_TRUE(m_tabs->SelectItemAnimated(1, true, true));
  Tick();
  Tick();
  ASSERT_TRUE(m_tabs->SelectItemAnimated(2, true, false));
  const RECT padding = m_window.Find(L"p1")->GetPadding();
  EXPECT_EQ(padding.left, 1);
  EXPECT_EQ(padding.bottom, 4);
  EXPECT_FALSE(m_window.Find(L"p0")->IsVisible());
  TicksToTheEnd();
  EXPECT_EQ(m_window.Find(L"p2")->GetPadding().left, 0);
  EXPECT_EQ(m_tabs->GetCurSel(), 2);
}

TEST_F(SliderTabTest, AnInstantSwitchSelectsAtOnce) {
  ASSERT_TRUE(m_tabs->SelectItemAnimated(1, false, true));
  EXPECT_FALSE(m_tabs->IsSliding());
  EXPECT_TRUE(m_window.Find(L"p1")->IsVisible());
  EXPECT_FALSE(m_window.Find(L"p0")->IsVisible());
  EXPECT_TRUE(m_tabs->SelectControlAnimated(m_window.Find(L"p2"), true, false));
  // This switch is animated and no tick has run, so the selection changes at the start of a slide.
  EXPECT_EQ(m_tabs->GetCurSel(), 2);
  // A control that is not one of the pages is refused.
  CSliderTabLayoutUI stranger;
  EXPECT_FALSE(m_tabs->SelectControlAnimated(&stranger, true, false));
}

TEST_F(SliderTabTest, TheImageLayoutMovesBothPagesInTwentySteps) {
  std::ofstream(Root() / "Skins" / "image.xml")
      << "<Window size=\"200,100\"><SliderTabImageLayoutUI name=\"tabs\"><Control name=\"a\"/><Control name=\"b\"/>"
         "</SliderTabImageLayoutUI></Window>";
  orva::test::CProgramWindow window(L"image.xml");
  ASSERT_NE(window.Open(200, 100), nullptr);
  window.GetPaintManager().Paint();
  auto* tabs = static_cast<CSliderTabImageLayoutUI*>(window.Find(L"tabs"));
  ASSERT_TRUE(tabs->SelectItemAnimated(1));
  DuiLib::CControlUI* in = window.Find(L"b");
  EXPECT_EQ(in->GetPos().left, 200);
  int passes = 0;
  while (tabs->IsAnimating() && passes < 100) {
    // Positioning the layout at its own rectangle changes nothing but moves the animation one
    // step.
    tabs->SetPos(tabs->GetPos());
    ++passes;
    if (passes == 1) {
      EXPECT_EQ(in->GetPos().left, 190);
    }
  }
  // Twenty steps over 200 pixels are 10 each, so the first pass gives 190 and the twentieth
  // reaches 0. One more pass ends the animation.
  EXPECT_EQ(passes, 21);
  EXPECT_EQ(in->GetPos().left, 0);
  EXPECT_FALSE(window.Find(L"a")->IsVisible());
  DestroyWindow(window);
}

}  // namespace

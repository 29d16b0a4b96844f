// The guide bubble: where it stands for each side of its anchor, with its
// paddings, and a real bubble over a guided window of the toolkit that shows
// the tip, widens its arrow spacer and finishes its step by its close button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "misc/novice/novice_guide.h"
#include "misc/novice/novice_guide_ui.h"
#include "platform/dui/control_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

struct SPlacementCase {
  const char* what;
  EGuideDirection direction;
  bool windowAnchor;
  SGuideEdges padding;
  RECT anchor;
  POINT expected;
};

TEST(GuideBubblePlacementTest, EachSideOfTheAnchorAndThePaddings) {
  const RECT owner{100, 200, 900, 800};
  const SIZE bubble{120, 30};
  const SPlacementCase cases[] = {
      {"left", EGuideDirection::kLeft, false, {}, {10, 20, 50, 40}, {100 + 10 - 120, 200 + 20}},
      {"top, the half of 80", EGuideDirection::kTop, false, {}, {10, 20, 50, 40}, {100 + 10 - 40, 200 + 20 - 30}},
      {"right", EGuideDirection::kRight, false, {}, {10, 20, 50, 40}, {100 + 50, 200 + 20}},
      {"bottom, 40 left of a 40 wide control", EGuideDirection::kBottom, false, {}, {10, 20, 50, 40},
       {100 + 10 - 40, 200 + 40}},
      {"bottom, an odd difference truncated", EGuideDirection::kBottom, false, {}, {10, 20, 51, 40},
       {100 + 10 - 39, 200 + 40}},
      {"bottom, a wider anchor: -11 halves to -5", EGuideDirection::kBottom, false, {}, {10, 20, 141, 40},
       {100 + 10 + 5, 240}},
      {"right_bottom of a control: the owner's corner", EGuideDirection::kRightBottom, false, {}, {10, 20, 50, 40},
       {100, 200}},
      {"unset: the owner's corner", EGuideDirection::kUnset, false, {}, {10, 20, 50, 40}, {100, 200}},
      {"inside a window's bottom right", EGuideDirection::kRightBottom, true, {}, {300, 300, 700, 600},
       {700 - 120, 600 - 30}},
      {"a window anchor otherwise at the owner's corner plus padding", EGuideDirection::kLeft, true, {5, 7, 1, 2},
       {300, 300, 700, 600}, {104, 205}},
      {"padding moves by left minus right and top minus bottom", EGuideDirection::kRight, false, {3, 0, 10, 4},
       {10, 20, 50, 40}, {150 - 7, 220 - 4}},
  };
  for (const SPlacementCase& c : cases) {
    const POINT at = PositionGuideBubble(c.direction, c.windowAnchor, c.padding, owner, c.anchor, bubble);
    EXPECT_EQ(at.x, c.expected.x) << c.what;
    EXPECT_EQ(at.y, c.expected.y) << c.what;
  }
}

class CGuidedWindow : public DuiLib::WindowImplBase {
 public:
  DuiLib::CControlUI* Find(const wchar_t* name) { return GetPaintManager().FindControl(name); }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaGuidedBubble"; }
  DuiLib::CDuiString GetSkinFolder() override { return L""; }
  DuiLib::CDuiString GetSkinFile() override {
    return L"<Window size=\"200,100\"><HorizontalLayout><Control width=\"30\"/><Button name=\"first\" width=\"50\"/>"
           L"</HorizontalLayout></Window>";
  }
};

class GuideBubbleTest : public ProgramFolderTest {};

TEST_F(GuideBubbleTest, ABubbleBelowItsControlShowsTheTipAndItsCloseButtonFinishesTheStep) {
  const fs::path guide = Home() / "bin" / "Config" / "NoviceGuide";
  fs::create_directories(guide);
  fs::create_directories(Home() / "Setting");
  fs::create_directories(Home() / "Skins" / "Guide");
  std::ofstream(Home() / "Skins" / "Guide" / "Bubble.xml")
      << R"(<Window size="120,40"><HorizontalLayout name="guide_lay"><Control name="arrow_left_padding" width="4"/>)"
         R"(<Label name="lb_tip"/><Button name="btn_close" width="20"/></HorizontalLayout></Window>)";
  std::ofstream(guide / "main.txt", std::ios::binary)
      << "\xEF\xBB\xBF" << R"([{"task_file":"bubble.txt","class_name":"OrvaGuidedBubble"}])";
  std::ofstream(guide / "bubble.txt", std::ios::binary)
      << "\xEF\xBB\xBF"
      << R"([{"id":1,"attach_ctrl":"first","direction":"bottom","trigger_source":"onperform","guide_style":"Guide\\Bubble.xml",)"
         R"("padding":"5,0,0,0","arrow_padding":"3,0,0,0","tip":{"text":"Pick a slide"}}])";
  DuiLib::CPaintManagerUI::SetResourcePath((Home().wstring() + L"/").c_str());
  CNoviceGuideManager& manager = *CNoviceGuideManager::GetInstance();
  manager.SetFolders(guide.wstring(), (Home() / "Setting").wstring());
  manager.SetScreenSize([] { return SIZE{1920, 1080}; });
  manager.SetBubbleMaker([](CGuideStep& step, DuiLib::CControlUI* anchor) -> INoviceGuideBubble* {
    return CNoviceGuideUI::Make(step, anchor);
  });
  manager.LoadMain();

  CGuidedWindow window;
  ASSERT_NE(window.Create(nullptr, L"Guided", WS_POPUP | WS_VISIBLE, 0, 300, 200, 200, 100), nullptr);
  window.GetPaintManager().GetRoot()->SetPos(RECT{0, 0, 200, 100});
  manager.OnWindowCreated(&window);
  CGuideStep* step = manager.FindTask(L"OrvaGuidedBubble")->CurrentStep();
  ASSERT_NE(step, nullptr);
  auto* bubble = dynamic_cast<CNoviceGuideUI*>(step->Bubble());
  ASSERT_NE(bubble, nullptr) << "no bubble was made";
  EXPECT_EQ(::GetParent(bubble->GetHWND()), window.GetHWND()) << "owned by the guided window";
  RECT box{};
  ASSERT_TRUE(::GetWindowRect(bubble->GetHWND(), &box));
  // The button spans 30..80 of the window: 120 wide, the bubble starts 35 left of it, then 5 right for the padding.
  EXPECT_EQ(box.left, 300 + 30 - 35 + 5);
  EXPECT_EQ(box.top, 200 + 100);
  DuiLib::CPaintManagerUI& skin = bubble->GetPaintManager();
  ASSERT_NE(skin.FindControl(L"lb_tip"), nullptr);
  EXPECT_EQ(skin.FindControl(L"lb_tip")->GetText().Str(), L"Pick a slide");
  EXPECT_EQ(skin.FindControl(L"arrow_left_padding")->GetFixedWidth(), 7);
  const HWND bubbleWindow = bubble->GetHWND();

  skin.SendNotify(skin.FindControl(L"btn_close"), L"click");
  EXPECT_EQ(step->Bubble(), nullptr);
  EXPECT_TRUE(manager.FindTask(L"OrvaGuidedBubble")->IsComplete());
  EXPECT_TRUE(PumpMessagesUntil([&] { return !::IsWindow(bubbleWindow); })) << "the bubble stayed";
  ::DestroyWindow(window.GetHWND());
}

}  // namespace
}  // namespace orva::test

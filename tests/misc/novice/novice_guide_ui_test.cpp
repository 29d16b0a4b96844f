// The guide bubble: where it stands for each side of its anchor, with its
// paddings, and a real bubble over a guided window of the toolkit that shows
// the tip, widens its arrow spacer and finishes its step by its close button,
// waits for a window not shown yet, and ends the guide by its "do not show
// again"; then the guide the program ships, on the run folder's skins.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <json/json.h>

#include "core/files/json_file.h"
#include "core/text/string_convert.h"
#include "misc/novice/novice_guide.h"
#include "misc/novice/novice_guide_ui.h"
#include "platform/dui/control_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"
#include "tests/support/run_folder_skins.h"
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

class GuideBubbleTest : public ProgramFolderTest {
 protected:
  // One task for the guided window: a bubble below its button "first", in a skin of the test's own.
  void WriteTheGuide() {
    m_guide = Home() / "bin" / "Config" / "NoviceGuide";
    fs::create_directories(m_guide);
    fs::create_directories(Home() / "Setting");
    fs::create_directories(Home() / "Skins" / "Guide");
    std::ofstream(Home() / "Skins" / "Guide" / "Bubble.xml")
        << R"(<Window size="120,40"><HorizontalLayout name="guide_lay"><Control name="arrow_left_padding" width="4"/>)"
           R"(<Label name="lb_tip"/><Button name="btn_never_again" width="20"/><Button name="btn_close" width="20"/>)"
           R"(</HorizontalLayout></Window>)";
    std::ofstream(m_guide / "main.txt", std::ios::binary)
        << "\xEF\xBB\xBF" << R"([{"task_file":"bubble.txt","class_name":"OrvaGuidedBubble"}])";
    std::ofstream(m_guide / "bubble.txt", std::ios::binary)
        << "\xEF\xBB\xBF"
        << R"([{"id":1,"attach_ctrl":"first","direction":"bottom","trigger_source":"onperform","guide_style":"Guide\\Bubble.xml",)"
           R"("padding":"5,0,0,0","arrow_padding":"3,0,0,0","tip":{"text":"Pick a slide"}}])";
    DuiLib::CPaintManagerUI::SetResourcePath((Home().wstring() + L"/").c_str());
    LoadTheGuide();
  }
  void LoadTheGuide() {
    CNoviceGuideManager& manager = *CNoviceGuideManager::GetInstance();
    manager.Reset();
    manager.SetFolders(m_guide.wstring(), (Home() / "Setting").wstring());
    manager.SetScreenSize([] { return SIZE{1920, 1080}; });
    manager.SetBubbleMaker([](CGuideStep& step, DuiLib::CControlUI* anchor) -> INoviceGuideBubble* {
      return CNoviceGuideUI::Make(step, anchor);
    });
    manager.LoadMain();
  }
  static CNoviceGuideUI* BubbleOf(const wchar_t* task) {
    CGuideStep* step = CNoviceGuideManager::GetInstance()->FindTask(task)->CurrentStep();
    return step == nullptr ? nullptr : dynamic_cast<CNoviceGuideUI*>(step->Bubble());
  }

  fs::path m_guide;
};

TEST_F(GuideBubbleTest, ABubbleBelowItsControlShowsTheTipAndItsCloseButtonFinishesTheStep) {
  WriteTheGuide();
  CNoviceGuideManager& manager = *CNoviceGuideManager::GetInstance();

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

// The frame makes its caption's guide before it is shown: its bubble waits for it instead of standing alone on the
// desktop, and shows with it.
TEST_F(GuideBubbleTest, ABubbleOverAWindowNotShownYetWaitsForIt) {
  WriteTheGuide();
  CGuidedWindow window;
  ASSERT_NE(window.Create(nullptr, L"Guided", WS_POPUP, 0, 300, 200, 200, 100), nullptr);
  window.GetPaintManager().GetRoot()->SetPos(RECT{0, 0, 200, 100});
  CNoviceGuideManager::GetInstance()->OnWindowCreated(&window);
  CNoviceGuideUI* bubble = BubbleOf(L"OrvaGuidedBubble");
  ASSERT_NE(bubble, nullptr);
  EXPECT_FALSE(::IsWindowVisible(bubble->GetHWND())) << "shown over a window not shown";
  bubble->UpdatePosition(RECT{30, 0, 80, 100});
  EXPECT_FALSE(::IsWindowVisible(bubble->GetHWND())) << "placed again, shown over a window not shown";

  ::ShowWindow(window.GetHWND(), SW_SHOWNOACTIVATE);
  CNoviceGuideManager::GetInstance()->OnWindowShown(&window, true);
  EXPECT_TRUE(::IsWindowVisible(bubble->GetHWND())) << "hidden with its window shown";
  ::DestroyWindow(window.GetHWND());
}

TEST_F(GuideBubbleTest, DoNotShowAgainEndsTheGuideForThisStartAndTheNext) {
  WriteTheGuide();
  CGuidedWindow window;
  ASSERT_NE(window.Create(nullptr, L"Guided", WS_POPUP | WS_VISIBLE, 0, 300, 200, 200, 100), nullptr);
  CNoviceGuideManager::GetInstance()->OnWindowCreated(&window);
  CNoviceGuideUI* bubble = BubbleOf(L"OrvaGuidedBubble");
  ASSERT_NE(bubble, nullptr);
  const HWND bubbleWindow = bubble->GetHWND();
  DuiLib::CPaintManagerUI& skin = bubble->GetPaintManager();
  skin.SendNotify(skin.FindControl(L"btn_never_again"), L"click");
  EXPECT_TRUE(PumpMessagesUntil([&] { return !::IsWindow(bubbleWindow); })) << "the bubble stayed";
  EXPECT_TRUE(CNoviceGuideManager::GetInstance()->FindTask(L"OrvaGuidedBubble")->IsComplete());
  ::DestroyWindow(window.GetHWND());

  LoadTheGuide();
  EXPECT_EQ(CNoviceGuideManager::GetInstance()->FindTask(L"OrvaGuidedBubble"), nullptr) << "the next start guides";
}

Json::Value ReadGuideFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Json::Value root;
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF") << file;
  if (bytes.size() > 3) ParseJsonText(bytes.substr(3), root);
  return root;
}

// The guide the program ships: every task loads with the steps of its file, every step's bubble skin is in the run
// folder with the tip, the close and the "do not show again", and every tip is a text of both language tables.
TEST_F(GuideBubbleTest, TheShippedGuidesTasksLoadWithTheirSkinsAndTexts) {
  const fs::path shipped = RunFolder() / "bin" / "Config" / "NoviceGuide";
  const Json::Value main = ReadGuideFile(shipped / "main.txt");
  ASSERT_TRUE(main.isArray() && !main.empty()) << "no guide shipped";
  CNoviceGuideManager& manager = *CNoviceGuideManager::GetInstance();
  manager.Reset();
  manager.SetFolders(shipped.wstring(), (Home() / "Setting").wstring());
  manager.LoadMain();
  size_t tips = 0;
  for (const wchar_t* language : {L"zh_CN", L"en_US"}) {
    ASSERT_TRUE(UseRunFolderSkins(language));
    for (const Json::Value& entry : main) {
      const std::string task = entry["class_name"].asString();
      const Json::Value steps = ReadGuideFile(shipped / entry["task_file"].asString());
      ASSERT_NE(manager.FindTask(Utf8ToWide(task)), nullptr) << task;
      EXPECT_EQ(manager.FindTask(Utf8ToWide(task))->StepCount(), steps.isArray() ? steps.size() : 0u) << task;
      for (const Json::Value& step : steps) {
        std::string style = step["guide_style"].asString();
        std::replace(style.begin(), style.end(), '\\', '/');
        std::ifstream skinFile(RunFolder() / "Skins" / style);
        const std::string skin((std::istreambuf_iterator<char>(skinFile)), std::istreambuf_iterator<char>());
        for (const char* name : {"lb_tip", "btn_close", "btn_never_again"}) {
          EXPECT_NE(skin.find("name=\"" + std::string(name) + "\""), std::string::npos) << style << " lacks " << name;
        }
        const std::string tip = step["tip"]["text"].asString();
        ASSERT_EQ(tip.rfind("@string/", 0), 0u) << task << " step " << step["id"] << " has no text of the tables";
        EXPECT_FALSE(DuiLib::CLanguage::GetText(std::stoi(tip.substr(8))).IsEmpty()) << tip;
        ++tips;
      }
    }
  }
  EXPECT_GT(tips, 0u);
}

}  // namespace
}  // namespace orva::test

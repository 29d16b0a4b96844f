// The anchors the novice guides point at where the target is no control: a
// caption button's anchor answers the frame's record of the button, a
// window's anchor the window's place on the screen now; clicks and size
// events reach only an anchor's listeners, and unknown ids do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/skin/dui_button.h"
#include "app/skin/guide_anchor_registry.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

struct SHeard {
  std::vector<std::wstring> notices;
  int sizes = 0;
  void Listen(CControlAdpterUI& anchor) {
    anchor.OnNotify += DuiLib::CDelegate(this, [this](void* notice) {
      notices.push_back(static_cast<DuiLib::TNotifyUI*>(notice)->sType.GetData());
      return true;
    });
    anchor.OnSize += DuiLib::CDelegate(this, [this](void*) {
      ++sizes;
      return true;
    });
  }
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(GuideAnchorRegistryTest, ACaptionAnchorAnswersTheFramesRecordAndAWindowAnchorTheWindowNow) {
  CGuideAnchorRegistry& registry = *CGuideAnchorRegistry::GetInstance();
  CDUIButton button;
  button.rect = RECT{10, 4, 42, 30};
  registry.CreateAnchor(7001, &button);
  CControlAdpterUI* caption = registry.FindAnchor(7001);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetName(), L"7001");
  button.rect = RECT{12, 4, 44, 30};
  EXPECT_TRUE(SameRect(caption->GetPos(), button.rect)) << "the record as the frame keeps it now";

  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = &DefWindowProc;
  windowClass.lpszClassName = L"AnchoredWindow";
  RegisterClassEx(&windowClass);
  const HWND window = CreateWindowEx(0, L"AnchoredWindow", L"", WS_POPUP, 100, 50, 300, 200, nullptr, nullptr,
                                     nullptr, nullptr);
  CControlAdpterUI* anchored = registry.CreateWindowAnchor(window, L"7002");
  EXPECT_EQ(registry.FindAnchor(L"7002"), anchored);
  MoveWindow(window, 120, 60, 300, 200, FALSE);
  EXPECT_TRUE(SameRect(anchored->GetPos(), RECT{120, 60, 420, 260}));
  registry.RemoveAnchor(7002);
  EXPECT_EQ(registry.FindAnchor(7002), nullptr);
  DestroyWindow(window);

  EXPECT_EQ(registry.FindAnchor(L"no number"), registry.FindAnchor(0)) << "text that is no number looks up id 0";
  CControlAdpterUI* zero = registry.CreateWindowAnchor(nullptr, L"guide");
  EXPECT_EQ(registry.FindAnchor(L"guide"), zero);
  registry.RemoveAnchor(0);
}

TEST(GuideAnchorRegistryTest, ClicksAndSizeEventsReachOnlyTheAnchorsListenersAndUnknownIdsDoNothing) {
  CGuideAnchorRegistry& registry = *CGuideAnchorRegistry::GetInstance();
  CDUIButton first, second;
  registry.CreateAnchor(7101, &first);
  registry.CreateAnchor(7102, &second);
  SHeard heardFirst, heardSecond;
  heardFirst.Listen(*registry.FindAnchor(7101));
  heardSecond.Listen(*registry.FindAnchor(7102));
  registry.ClickAnchor(7101);
  EXPECT_EQ(heardFirst.notices, std::vector<std::wstring>{L"click"});
  EXPECT_TRUE(heardSecond.notices.empty());
  registry.FireAnchorEvent(7102);
  EXPECT_EQ(heardSecond.sizes, 1);
  EXPECT_EQ(heardFirst.sizes, 0);
  registry.FireAllAnchorEvents();
  EXPECT_EQ(heardFirst.sizes, 1);
  EXPECT_EQ(heardSecond.sizes, 2);
  for (int unknown : {7199, -1}) {
    registry.ClickAnchor(unknown);
    registry.FireAnchorEvent(unknown);
    registry.RemoveAnchor(unknown);
  }
  EXPECT_EQ(heardFirst.notices.size(), 1u);

  // A button made again keeps the old anchor alive for whoever still listens to it.
  CControlAdpterUI* old = registry.FindAnchor(7101);
  registry.CreateAnchor(7101, &first);
  EXPECT_NE(registry.FindAnchor(7101), old);
  old->FireClick();
  EXPECT_EQ(heardFirst.notices.size(), 2u);
  registry.RemoveAnchor(7101);
  registry.RemoveAnchor(7102);
}

}  // namespace

// The list bar's buttons: skin attributes, the tip box that follows the
// button, click routing with one listener, and the shadow while the group
// explorer is open.
#include <gtest/gtest.h>

#include "core/events/event_ids.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/vertical_layout_ui.h"
#include "resource/listbar/bar/list_bar_button.h"
#include "tests/support/event_bus_frame.h"

namespace {

class ListBarControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DuiLib::CDialogBuilder builder;
    m_root = static_cast<DuiLib::CContainerUI*>(
        builder.Create(L"<VerticalLayout/>", nullptr, nullptr, &m_manager)->GetInterface(L"Container"));
    m_manager.AttachDialog(m_root);
    m_manager.SetInitSize(300, 600);
  }
  template <class Button>
  Button* Add(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes, int height = 40) {
    auto* button = new Button;
    for (const auto& [name, value] : attributes) button->SetAttribute(name, value);
    button->SetFixedHeight(height);
    m_root->Add(button);
    return button;
  }

  orva::test::CEventBusFrame m_bus;
  DuiLib::CPaintManagerUI m_manager;
  DuiLib::CContainerUI* m_root = nullptr;
};

TEST_F(ListBarControlsTest, ExpandButtonAttributes) {
  const struct {
    std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes;
    DWORD text;
    DWORD expanded;
    RECT tip;
  } kCases[] = {
      {{}, 0, 0, {55, 10, 34, 17}},
      {{{L"expandtextcolor", L"#ff0000ff"}, {L"textcolor", L"ff112233"}}, 0xff112233, 0xff112233, {55, 10, 34, 17}},
      {{{L"textcolor", L"#ff112233"}, {L"expandtextcolor", L"ff0000ff"}, {L"tipPos", L"1,2,3,4"}},
       0xff112233,
       0xff0000ff,
       {1, 2, 3, 4}},
  };
  for (const auto& c : kCases) {
    auto* button = Add<CListBarExpandButton>(c.attributes);
    EXPECT_EQ(button->TextColour(), c.text);
    EXPECT_EQ(button->ExpandedTextColour(), c.expanded);
    m_manager.SetInitSize(300, 600);
    m_root->SetPos(RECT{0, 0, 300, 600});
    const RECT at = button->GetPos();
    const RECT tip = button->TipBox();
    EXPECT_EQ(tip.left - at.left, c.tip.left);
    EXPECT_EQ(tip.top - at.top, c.tip.top);
    EXPECT_EQ(tip.right - tip.left, c.tip.right);
    EXPECT_EQ(tip.bottom - tip.top, c.tip.bottom);
  }
  EXPECT_EQ(Add<CListBarExpandButton>({})->kind, -1);
}

TEST_F(ListBarControlsTest, TheTipFollowsAButtonDownTheBar) {
  Add<CListBarButton>({}, 100);
  auto* lower = Add<CListBarExpandButton>({{L"tipicon", L"file='RightBar\\new.png'"}});
  m_root->SetPos(RECT{0, 0, 300, 600});
  EXPECT_EQ(lower->GetPos().top, 100);
  EXPECT_EQ(lower->TipBox().top, 110);
}

TEST_F(ListBarControlsTest, ClicksReachOnlyTheLastListenerAndRightClicksNone) {
  auto* button = Add<CListBarButton>({{L"NormalShadow", L"file='RightBar\\shadow.png'"}});
  int first = 0;
  int second = 0;
  button->SetClickListener(DuiLib::CDelegate(&first, [&](void*) { return ++first, true; }));
  button->SetClickListener(DuiLib::CDelegate(&second, [&](void*) { return ++second, true; }));
  button->SetRClickListener(DuiLib::CDelegate(&first, [&](void*) { return ++first, true; }));
  m_manager.SendNotify(button, L"click");
  m_manager.SendNotify(button, L"rclick");
  m_manager.SendNotify(button, L"itemclick");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(button->ShadowImage().Str(), L"file='RightBar\\shadow.png'") << "matched without regard to case";
  BroadcastEvent(event_id::kGroupExplorerVisible, 1, 0);
  EXPECT_TRUE(button->IsShadowShown());
  BroadcastEvent(event_id::kGroupExplorerVisible, 0, 0);
  EXPECT_FALSE(button->IsShadowShown());
}

}  // namespace

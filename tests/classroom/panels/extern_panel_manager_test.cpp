// The external panel: shown, coloured, cleared and closed for scripts and the
// show's tools, its strokes kept per slide; the scripts hear of what they did
// not ask for themselves, never of their own requests.
#include "classroom/panels/extern_panel_manager.h"

#include <gtest/gtest.h>

#include <cstring>

#include "classroom/ink/line_shape.h"
#include "classroom/panels/panel_window_ui.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/host_windows.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/remote/packet/packet_test_support.h"
#include "tests/support/recording_frame_services.h"
#include "tests/support/window_pump.h"

namespace {

// m_manager refers to the process-wide singleton, so a panel left open by one test would still be
// there in the next. The recorder stands for the frame's services and m_lan for the connection of
// phone 51.
class ExternPanelManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(51, kPhone, kConnectionKindLan, L"Ann"));
  }
  void TearDown() override {
    // Closing only starts the end of the window, which goes through the message loop. Pumping
    // until no panel is current lets the next test begin without one.
    m_manager.ClosePanel();
    orva::test::PumpMessagesUntil([] { return CPanelWindowUI::Current() == nullptr; });
    CMobileUserRegistry::GetInstance()->Unregister(kPhone);
  }
  int LuaCalls(const std::string& name) const {
    // The prefix ends in the comma after the name, so a longer name that merely begins the same
    // way is not counted.
    return static_cast<int>(std::count_if(m_services.log.calls.begin(), m_services.log.calls.end(),
                                          [&](const std::string& c) { return c.starts_with("Lua.Call(" + name + ","); }));
  }
  std::vector<std::vector<uint8_t>> SentWithSub(uint32_t minor, uint32_t sub) {
    std::vector<std::vector<uint8_t>> packets;
    for (const auto& packet : m_lan.SentTo(51)) {
      uint32_t words[4] = {};
      // A packet shorter than 16 bytes leaves the words at zero and then fails the test for 3 in
      // the second word, so it is skipped without being read past its end.
      if (packet.size() >= 16) std::memcpy(words, packet.data(), 16);
      if (words[1] == 3 && words[2] == minor && words[3] == sub) packets.push_back(packet);
    }
    return packets;
  }
  void Draw(int id) {
    auto stroke = std::make_unique<CLineShape>();
    stroke->AddPoint({10 * id, 20});
    // The stroke now belongs to the manager, so the id has to be set through TagLastShape and not
    // on the local pointer. Draw(31) leaves a stroke with the point (310, 20) and the id 31.
    m_manager.AddShape(std::move(stroke));
    m_manager.TagLastShape(id);
  }
  std::vector<int> StrokesShown() const {
    std::vector<int> ids;
    CPanelWindowUI* panel = m_manager.Panel();
    // Without a panel the list is empty too, so a test that expects no strokes has to know by
    // itself whether a panel is open.
    for (size_t i = 0; panel && i < panel->GetPanelView()->ShapeCount(); ++i) {
      ids.push_back(static_cast<const CLineShape&>(panel->GetPanelView()->ShapeAt(i)).m_nStrokeId);
    }
    return ids;
  }

  static constexpr uint32_t kPhone = 801;
  orva::test::CRecordingFrameServices m_services;
  CRecordingTransport m_lan{kConnectionKindLan};
  CExternPanelManager& m_manager = CExternPanelManager::GetInstance();
};

}  // namespace

TEST_F(ExternPanelManagerTest, AScriptsShowPanelWithBlackIsDoneButNotEchoed) {
  // Black arrives as 0 and is kept as 65793, which is 0x010101 (65536 + 256 + 1), in the manager
  // and in the view alike.
  m_manager.OnLuaEvent("lua_ShowPanel", "0");
  ASSERT_NE(m_manager.Panel(), nullptr);
  EXPECT_TRUE(m_manager.IsPanelShown());
  EXPECT_EQ(m_manager.m_dwPenColor, 65793u);
  EXPECT_EQ(m_manager.Panel()->GetPanelView()->m_dwPenColor, 0x010101u);
  EXPECT_EQ(m_manager.Panel()->GetPanelView()->m_nMode, kPanelPen);
  EXPECT_EQ(LuaCalls("lua_ShowPanel"), 0);

  // The show's own tools are told to the scripts.
  m_manager.ShowPanel(0x0000FF, false, true);
  // The colour is passed on as a decimal number, 0x0000FF as 255. The count of one also shows that
  // the script's own request above added nothing.
  EXPECT_EQ(m_services.log.Count("Lua.Call(lua_ShowPanel,255)"), 1);
  m_manager.OnLuaEvent("lua_ClearPanel", "");
  m_manager.OnLuaEvent("lua_ClosePanel", "");
  // Neither count can be negative, so a sum of zero means that neither request was echoed.
  EXPECT_EQ(LuaCalls("lua_ClearPanel") + LuaCalls("lua_ClosePanel"), 0);
  EXPECT_EQ(m_manager.Panel(), nullptr);
}

TEST_F(ExternPanelManagerTest, ClearingWithoutAPanelDoesNothing) {
  // ClearPanel returns 0 with and without a panel, so only the script calls and the packets tell
  // the two cases apart.
  EXPECT_EQ(m_manager.ClearPanel(), 0);
  EXPECT_EQ(LuaCalls("lua_ClearPanel"), 0);
  EXPECT_TRUE(m_lan.SentTo(51).empty());
  EXPECT_FALSE(m_manager.AddShape(std::make_unique<CLineShape>()));

  m_manager.ShowPanel(0x4437EA, false, true);
  Draw(1);
  EXPECT_EQ(m_manager.ClearPanel(), 0);
  EXPECT_TRUE(StrokesShown().empty());
  EXPECT_EQ(LuaCalls("lua_ClearPanel"), 1);
  EXPECT_EQ(SentWithSub(21, 6).size(), 1u);
}

TEST_F(ExternPanelManagerTest, StrokesOfASlideComeBackWhenTheShowReturnsToIt) {
  m_manager.ShowPanel(0x4437EA, false, true);
  Draw(31);
  Draw(32);
  // The handle is kept beyond the clear below, to show that a point for a stroke no longer in the
  // view is refused.
  const ShapeHandle open = m_manager.Panel()->GetPanelView()->LastShape();
  // Slide 3 to slide 4, as the pager does it.
  m_manager.SavePageShapes(3);
  // The save has to come before this: the clear empties the view, and nothing of slide 3 would be
  // left to keep.
  m_manager.ClearPanel();
  m_manager.RestorePageShapes(4);
  // Nothing was ever saved for slide 4, so its restore leaves the cleared view empty.
  EXPECT_TRUE(StrokesShown().empty());
  EXPECT_FALSE(m_manager.AddPoint(open, 1, 1));
  Draw(41);
  m_manager.SavePageShapes(4);
  m_manager.ClearPanel();
  // The restored lines go to the phones that speak protobuf.
  ASSERT_TRUE(CMobileUserRegistry::GetInstance()->SetProtocol(kPhone, kProtocolProto));
  // Earlier calls may have sent packets of their own, so only the growth from here on is measured:
  // two restored strokes go out in a single packet.
  const size_t before = m_lan.SentTo(51).size();
  m_manager.RestorePageShapes(3);
  EXPECT_EQ(StrokesShown(), (std::vector<int>{31, 32}));
  EXPECT_EQ(m_lan.SentTo(51).size(), before + 1);

  m_manager.ClosePanel();
  m_manager.ShowPanel(0x4437EA, false, true);
  // Closing the panel also drops the strokes kept per slide, so slide 3, which gave back two a
  // moment ago, now gives none.
  m_manager.RestorePageShapes(3);
  EXPECT_TRUE(StrokesShown().empty());
}

// The open panel holds the show's keys: a step of the show asks it to take the keyboard back, and it does while it
// is shown. Closed, it is no longer the holder, and the show is raised again.
TEST_F(ExternPanelManagerTest, TheOpenPanelHoldsTheShowsKeysAndTakesThemBackWhenAStepAsks) {
  EXPECT_EQ(ShownShowKeysHolder(), nullptr);
  m_manager.ShowPanel(0x3643F9, true, true);
  ASSERT_NE(m_manager.Panel(), nullptr);
  const HWND panel = m_manager.Panel()->GetHWND();
  EXPECT_EQ(ShownShowKeysHolder(), panel);

  orva::test::WindowHandler plain;
  const HWND other = orva::test::CreateScriptedWindow(&plain, L"OrvaOther", L"", WS_POPUP | WS_VISIBLE);
  // Another window takes the foreground first; otherwise the panel could pass the check below just
  // by never having lost it.
  SetForegroundWindow(other);
  ASSERT_TRUE(GiveTheShowsKeysBack());
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return GetForegroundWindow() == panel; }))
      << "the panel asked to take the keyboard back left it elsewhere";

  m_manager.ClosePanel();
  EXPECT_EQ(ShownShowKeysHolder(), nullptr) << "the closed panel still holds the show's keys";
  EXPECT_FALSE(GiveTheShowsKeysBack());
  DestroyWindow(other);
}

// The spotlight in a window the size of a screen, over the in-memory host's
// show: which radii and sizes it takes, where its zoom handle and tool list
// go, what it pushes to which phones, how the pointer drives it, and what it
// paints.
#include "classroom/spotlight/spot_light_window_ui.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/services/spotlight_tool.h"
#include "classroom/spotlight/spot_light_services.h"
#include "classroom/spotlight/spot_light_ui.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/display.h"
#include "platform/win/layered_window.h"
#include "platform/win/window_update.h"
#include "remote/users/mobile_contrl_oper.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/classroom/pager/show_host.h"
#include "tests/remote/packet/packet_test_support.h"

namespace orva::test {
namespace {

class CSpotLightHost : public DuiLib::WindowImplBase {
 public:
  explicit CSpotLightHost(SIZE screen) : m_screen(screen) {}
  // Layered with the alpha of its own picture, as the tool bar's window is over the show.
  HWND Open() {
    HWND window = Create(nullptr, L"spotlight", WS_POPUP | WS_VISIBLE, WS_EX_LAYERED, 0, 0, m_screen.cx, m_screen.cy);
    if (window != nullptr) orva::win::SetPerPixelAlpha(window, true);
    return window;
  }
  CSpotLightWindowUI& Spot() { return *m_spot; }
  DuiLib::CControlUI* Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }
  // What the overlay hears of the pointer at a point of its window.
  void Pointer(int type, POINT at) {
    DuiLib::TEventUI event;
    event.Type = type;
    event.pSender = m_spot;
    event.ptMouse = at;
    m_spot->Event(event);
  }
  orva::win::SFrame Painted() { return PaintedWindow(GetHWND()); }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaSpotLightHost"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override {
    return (L"<Window size=\"" + std::to_wstring(m_screen.cx) + L"," + std::to_wstring(m_screen.cy) +
            L"\"><Container name=\"SpotLightLayout\"/></Window>")
        .c_str();
  }
  // As the tool bar builds it: the window's client area as its screen, then its skin into the layout.
  void InitWindow() override {
    m_spot = new CSpotLightWindowUI;
    m_spot->SetScreenRect({0, 0, m_screen.cx, m_screen.cy});
    CSpotLightBuilder builder(*m_spot);
    DuiLib::CDialogBuilder skin;
    DuiLib::CControlUI* root = skin.Create(CSpotLightBuilder::kSkin, nullptr, &builder, &m_PaintManager);
    ASSERT_EQ(root, m_spot);
    static_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"SpotLightLayout"))->Add(root);
  }

 private:
  SIZE m_screen;
  CSpotLightWindowUI* m_spot = nullptr;
};

std::string FloatBytes(float value) {
  uint8_t bytes[4];
  std::memcpy(bytes, &value, 4);
  return Hex(bytes, 4);
}

// A spotlight push as the phones receive it: its words, then its values.
std::string Push(int sub, const std::vector<float>& values = {}) {
  const int size = 16 + 4 * int(values.size());
  std::string text = Hex(std::vector<uint8_t>{uint8_t(size), 0, 0, 0}) + " 03 00 00 00 0D 00 00 00 " +
                     Hex(std::vector<uint8_t>{uint8_t(sub), 0, 0, 0});
  for (float value : values) text += " " + FloatBytes(value);
  return text;
}
std::string ShapePush(int code) {
  return "14 00 00 00 03 00 00 00 0D 00 00 00 02 00 00 00 " + Hex(std::vector<uint8_t>{uint8_t(code), 0, 0, 0});
}

class SpotLightTest : public ShowHostTest {
 protected:
  static constexpr uint32_t kAnn = 601;
  static constexpr uint32_t kBo = 602;
  void SetUp() override {
    ShowHostTest::SetUp();
    Show(1);  // 960 x 540 on the 1920 x 1080 screen: the slide fills it
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(31, kAnn, kConnectionKindLan, L"Ann"));
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(32, kBo, kConnectionKindLan, L"Bo"));
    CMobileContrlOper::GetInstance()->ReleaseControl(kControlSpotlight);
    InstallSpotLightTool();
    PhoneToolWindows::Install(std::make_shared<CSpotLightPhoneWindows>());
  }
  void TearDown() override {
    SpotLightToolSlot::Install(nullptr);
    PhoneToolWindows::Install(nullptr);
    if (m_host) DestroyWindow(m_host->GetHWND());
    PumpWindowMessages();
    CMobileContrlOper::GetInstance()->ReleaseControl(kControlSpotlight);
    CMobileUserRegistry::GetInstance()->Unregister(kAnn);
    CMobileUserRegistry::GetInstance()->Unregister(kBo);
    ShowHostTest::TearDown();
  }
  CSpotLightWindowUI& Open(SIZE screen = {1920, 1080}) {
    m_host = std::make_unique<CSpotLightHost>(screen);
    EXPECT_NE(m_host->Open(), nullptr);
    return m_host->Spot();
  }
  std::vector<std::string> Sent(int socket) {
    std::vector<std::string> sent;
    for (const auto& packet : lan.SentTo(socket)) sent.push_back(Hex(packet));
    return sent;
  }
  RECT PosOf(const wchar_t* name) { return m_host->Find(name)->GetPos(); }

  CRecordingTransport lan{kConnectionKindLan};
  std::unique_ptr<CSpotLightHost> m_host;
};

TEST_F(SpotLightTest, ACircleIsTakenOnlyBelowHalfTheScreen) {
  CSpotLightWindowUI& spot = Open();
  EXPECT_EQ(spot.Radius(), 300);
  EXPECT_EQ(spot.Centre().x, 960);
  EXPECT_EQ(spot.Centre().y, 540);
  EXPECT_TRUE(Sent(31).empty()) << "building it tells the phones nothing";
  spot.SetCircleRadius(539);
  EXPECT_EQ(spot.Radius(), 539);
  spot.SetCircleRadius(540);
  spot.SetCircleRadius(-5);
  EXPECT_EQ(spot.Radius(), 539);
  EXPECT_EQ(Sent(31), std::vector<std::string>{Push(3, {539.0f / 1920})});
  EXPECT_EQ(Sent(32), Sent(31));
}

TEST_F(SpotLightTest, ASmallScreenStartsWithTheLargestLightItTakes) {
  struct SCase {
    SIZE screen;
    int radius;
  };
  for (const SCase& c : {SCase{{800, 600}, 299}, SCase{{1000, 500}, 249}, SCase{{1280, 720}, 300}}) {
    SCOPED_TRACE(c.screen.cx);
    CSpotLightWindowUI& spot = Open(c.screen);
    EXPECT_EQ(spot.Radius(), c.radius);
    EXPECT_TRUE(spot.IsInLight({c.screen.cx / 2, c.screen.cy / 2}));
    EXPECT_FALSE(spot.IsInLight({2, 2}));
    EXPECT_TRUE(Sent(31).empty());
    DestroyWindow(m_host->GetHWND());
  }
}

TEST_F(SpotLightTest, ARectangleIsClampedToTheScreenAndPushedWhole) {
  CSpotLightWindowUI& spot = Open();
  spot.SetShape(1);
  const std::vector<std::string> switched = Sent(31);
  EXPECT_EQ(switched, (std::vector<std::string>{ShapePush(2), Push(4, {0.5f, 0.5f}),
                                                Push(3, {600.0f / 1920, 600.0f / 1080})}));
  const std::wstring offered = static_cast<DuiLib::CButtonUI*>(m_host->Find(L"LightShapeBtn"))->GetNormalImage().GetData();
  EXPECT_NE(offered.find(L"icon_circle"), std::wstring::npos) << "the shape button offers the circle";
  spot.SetRectSize(5000, 5000);
  EXPECT_EQ(spot.HalfSize().cx, 960);
  EXPECT_EQ(spot.HalfSize().cy, 540);
  EXPECT_EQ(Sent(31).back(), Push(3, {1.0f, 1.0f}));
}

TEST_F(SpotLightTest, TheZoomHandleAndToolListStayOnScreen) {
  struct SCase {
    const char* name;
    POINT centre;
    int quadrant;
    bool listOnTheRight;
    LONG listTop;  // from the centre
  };
  const SCase cases[] = {
      {"in the middle", {960, 540}, 1, true, -96},
      {"at the right edge", {1920, 540}, 3, false, -96},
      {"near the top", {400, 100}, 1, true, 26},
      {"at the bottom right", {1900, 1000}, 2, false, -218},
  };
  CSpotLightWindowUI& spot = Open();
  spot.SetCircleRadius(200);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    spot.MoveLight(c.centre.x - spot.Centre().x, c.centre.y - spot.Centre().y);
    EXPECT_EQ(spot.ZoomQuadrant(), c.quadrant);
    const RECT list = PosOf(L"SpotLightToolsV");
    const RECT light = spot.Light()->GetPos();
    EXPECT_EQ(list.left, c.listOnTheRight ? light.right + 26 : light.left - 90);
    EXPECT_EQ(list.top - spot.Centre().y, c.listTop);
    EXPECT_EQ(list.right - list.left, 64);
    EXPECT_EQ(list.bottom - list.top, 192);
    const RECT zoom = PosOf(L"zoomBtn");
    EXPECT_EQ(zoom.right - zoom.left, 30);
    EXPECT_EQ((zoom.left + zoom.right) / 2 > spot.Centre().x, c.quadrant < 2);
  }
  spot.MoveLight(5000, -5000);
  EXPECT_EQ(spot.Centre().x, 1920) << "the centre may reach the edge, not beyond";
  EXPECT_EQ(spot.Centre().y, 0);
}

TEST_F(SpotLightTest, APhonesChangeReachesTheOtherPhonesOnly) {
  CSpotLightWindowUI& spot = Open();
  ASSERT_TRUE(CMobileContrlOper::GetInstance()->TakeControl(kControlSpotlight, kAnn));
  CSpotLightPhoneWindows phone;
  phone.MarkSpotlightChangedByPhone(true);
  phone.ShowSpotlight(true);
  phone.MoveLight(96, 0);
  phone.MarkSpotlightChangedByPhone(false);
  const std::vector<std::string> state{Push(4, {0.5f, 0.5f}), ShapePush(1), Push(3, {300.0f / 1920}), Push(5)};
  EXPECT_EQ(Sent(31), state) << "Ann, who steers it, gets only the whole state every phone gets";
  std::vector<std::string> toBo{Push(1)};
  toBo.insert(toBo.end(), state.begin(), state.end());
  toBo.push_back(Push(4, {0.55f, 0.5f}));
  EXPECT_EQ(Sent(32), toBo) << "shown, its whole state, then the move";
  EXPECT_TRUE(spot.IsVisible());
  spot.ToggleLight(0);
  EXPECT_EQ(Sent(31).back(), Push(6)) << "the teacher's own change goes to every phone";
  EXPECT_EQ(Sent(32).back(), Push(6));
  phone.ToggleLight(true);
  EXPECT_EQ(spot.LightOff(), 0);
}

TEST_F(SpotLightTest, TheCloseButtonFreesTheSpotlightEvenWhenNoPhoneHeldIt) {
  CSpotLightWindowUI& spot = Open();
  spot.ShowSpotLight(true);
  m_host->Painted();
  const RECT close = PosOf(L"LightCloseBackground");
  const POINT middle{(close.left + close.right) / 2, (close.top + close.bottom) / 2};
  m_host->Pointer(DuiLib::UIEVENT_MOUSEMOVE, middle);
  EXPECT_EQ(std::wstring(static_cast<DuiLib::CButtonUI*>(m_host->Find(L"CloseBtn"))->GetNormalImage().GetData()),
            L"file='SpotLightWindow\\icon_close_on.png' dest='19,10,45,36'");
  m_host->Pointer(DuiLib::UIEVENT_BUTTONDOWN, middle);
  EXPECT_FALSE(spot.IsVisible());
  EXPECT_EQ(Sent(31).back(), Push(7));
  EXPECT_EQ(CMobileContrlOper::GetInstance()->GetControlClient(kControlSpotlight), 0u);
  EXPECT_TRUE(CMobileContrlOper::GetInstance()->TakeControl(kControlSpotlight, kBo));
}

TEST_F(SpotLightTest, ThePointerMovesTheLightOutsideItAndSizesItInside) {
  CSpotLightWindowUI& spot = Open();
  spot.ShowSpotLight(true);
  m_host->Pointer(DuiLib::UIEVENT_BUTTONDOWN, {100, 900});
  m_host->Pointer(DuiLib::UIEVENT_MOUSEMOVE, {150, 920});
  m_host->Pointer(DuiLib::UIEVENT_BUTTONUP, {150, 920});
  EXPECT_EQ(spot.Centre().x, 1010);
  EXPECT_EQ(spot.Centre().y, 560);
  m_host->Pointer(DuiLib::UIEVENT_BUTTONDOWN, {1010, 560});
  m_host->Pointer(DuiLib::UIEVENT_MOUSEMOVE, {1010 + 120, 560 + 160});
  m_host->Pointer(DuiLib::UIEVENT_BUTTONUP, {1010 + 120, 560 + 160});
  EXPECT_EQ(spot.Radius(), 200);
  EXPECT_EQ(spot.Centre().x, 1010) << "sizing does not move it";

  spot.SetShape(1);
  spot.SetRectSize(200, 100);
  m_host->Pointer(DuiLib::UIEVENT_BUTTONDOWN, {1010 + 198, 560});
  m_host->Pointer(DuiLib::UIEVENT_MOUSEMOVE, {1010 + 250, 560 + 40});
  m_host->Pointer(DuiLib::UIEVENT_BUTTONUP, {1010 + 250, 560 + 40});
  EXPECT_EQ(spot.HalfSize().cx, 250) << "a press at the right edge widens it";
  EXPECT_EQ(spot.HalfSize().cy, 100);
}

TEST_F(SpotLightTest, ItDimsEverythingButTheLightAndRingsIt) {
  CSpotLightWindowUI& spot = Open();
  spot.ShowSpotLight(true);
  auto alpha = [](const orva::win::SFrame& frame, int x, int y) {
    return frame.pixels.at(size_t(y) * size_t(frame.size.cx) + size_t(x)) >> 24;
  };
  orva::win::SFrame frame = m_host->Painted();
  EXPECT_EQ(alpha(frame, 10, 10), 0xAAu);
  EXPECT_EQ(alpha(frame, 960, 540), 0u) << "the slide shows through the light";
  EXPECT_EQ(alpha(frame, 960 - 150, 540), 0u);
  EXPECT_EQ(alpha(frame, 960, 540 + 297), 0xFFu) << "the inner ring";
  EXPECT_EQ(alpha(frame, 960 + 320, 540), 0xAAu) << "just outside";
  spot.ToggleLight(0);
  frame = m_host->Painted();
  EXPECT_EQ(alpha(frame, 10, 10), 0xFEu);
  EXPECT_EQ(alpha(frame, 960, 540), 0u);
}

}  // namespace
}  // namespace orva::test

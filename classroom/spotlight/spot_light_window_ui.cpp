/*
 * Keeps the spotlight's geometry and turns pointer input into changes of it. Setters such as
 * SetCircleRadius, SetRectSize and MoveLight store the new numbers, then go through PlaceLight,
 * which rebuilds the hit region and puts the zoom button and the tool list around the light.
 * Pointer events enter at OnWindowEvent, which tries the zoom button first, then the area outside
 * the light, and last the light itself. The drag flags are shared by these paths, so a release
 * clears them together. SelectPushTarget has to run before a change is pushed, because the pusher
 * remembers whom it was last told about. DoInit must have found the skin's controls before events
 * arrive.
 */
#include "classroom/spotlight/spot_light_window_ui.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "classroom/pager/frame_focus.h"
#include "classroom/spotlight/spot_light_ui.h"
#include "core/log/log.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/event_forwarding.h"
#include "platform/dui/language.h"
#include "platform/dui/list_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/rect_math.h"
#include "platform/win/debug_output.h"
#include "platform/win/ui_thread.h"
#include "remote/users/mobile_contrl_oper.h"

namespace {

constexpr int kTextToCircle = 109000;
constexpr int kTextToRectangle = 109001;
constexpr int kTextLightOff = 109002;
constexpr int kTextLightOn = 109003;
constexpr uint32_t kPlainText = 0xFF000001;
constexpr uint32_t kHoveredText = 0xFFFFFFFF;
constexpr int kZoomButtonHalf = 15;
constexpr int kEdgeGrip = 6;
constexpr int kListWidth = 64;
constexpr int kListHeight = 192;

CSpotLightWindowUI* g_current = nullptr;

// The result is cut to whole pixels, not rounded: offsets of 200 and 200 give 282.8, so 282.
int Distance(POINT from, int x, int y) {
  const double dx = double(from.x) - x;
  const double dy = double(from.y) - y;
  return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

// The right and bottom edges are excluded, so two controls that share an edge never both claim a
// point, and an empty rectangle contains nothing.
bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

// A tool of the vertical list: its background, the button drawn over it, and the background's two images.
struct CSpotLightWindowUI::SToolPair {
  // The first two fields are control names looked up in the skin on use; the last two are image
  // paths for the background.
  const wchar_t* background;
  const wchar_t* button;
  const wchar_t* plainBackground;
  const wchar_t* hoveredBackground;
};

namespace {

// These values index the table in ToolPairs and bound the loops over it, so the order here and
// there must match and kClosePair must stay last.
enum EToolPair { kShapePair, kSwitchPair, kClosePair };

}  // namespace

// The latest spotlight built becomes the current one. The light is created here, before the skin
// exists, so that the skin's builder can be handed this very object.
CSpotLightWindowUI::CSpotLightWindowUI() : m_light(new CSpotLightUI) { g_current = this; }

CSpotLightWindowUI::~CSpotLightWindowUI() {
  // The light is deleted here only if no layout took it through TakeLight; otherwise the layout
  // owns it and a second delete would follow.
  if (!m_lightPlaced) delete m_light;
  if (m_lightRegion != nullptr) DeleteObject(m_lightRegion);
  // A newer spotlight may already have replaced this one as current, and its pointer must survive.
  if (g_current == this) g_current = nullptr;
}

CSpotLightWindowUI* CSpotLightWindowUI::Current() { return g_current; }

void* CSpotLightWindowUI::GetInterface(const wchar_t* name) {
  if (std::wstring_view(name) == L"SpotLightWindowUI") return this;
  return DuiLib::CVerticalLayoutUI::GetInterface(name);
}

CSpotLightUI* CSpotLightWindowUI::TakeLight() {
  m_lightPlaced = true;
  return m_light;
}

void CSpotLightWindowUI::DoInit() {
  // While this is false SetCircleRadius places the light without pushing, so setting up the
  // starting radius sends nothing to the phones.
  m_initialised = false;
  m_toolsV = dynamic_cast<DuiLib::CListUI*>(m_pManager->FindSubControlByName(this, L"SpotLightToolsV"));
  m_toolsH = dynamic_cast<DuiLib::CListUI*>(m_pManager->FindSubControlByName(this, L"SpotLightToolsH"));
  m_currentTools = m_toolsV;
  // The overlay finds what lies under the pointer itself; the lists only show.
  for (DuiLib::CListUI* tools : {m_toolsV, m_toolsH}) {
    if (tools == nullptr) continue;
    tools->SetMouseEnabled(false);
    tools->SetMouseChildEnabled(false);
  }
  m_zoomButton = dynamic_cast<DuiLib::CButtonUI*>(m_pManager->FindSubControlByName(this, L"zoomBtn"));
  if (m_zoomButton != nullptr) m_zoomButton->OnEvent += DuiLib::MakeDelegate(this, &CSpotLightWindowUI::OnZoomButtonEvent);
  OnEvent += DuiLib::MakeDelegate(this, &CSpotLightWindowUI::OnWindowEvent);
  m_cx = m_screen.left + (m_screen.right - m_screen.left) / 2;
  m_cy = m_screen.top + (m_screen.bottom - m_screen.top) / 2;
  SetCircleRadius(kDefaultHalfSize);
  // A screen of 600 pixels or less cannot take that radius: the light starts as large as it may be.
  const int largest = std::min((m_screen.right - m_screen.left) / 2, (m_screen.bottom - m_screen.top) / 2) - 1;
  // A radius still at 0 means SetCircleRadius refused the default. On 800 by 600 the half sides
  // are 400 and 300, and 300 is refused because the radius must stay below both; the fallback is
  // 300 - 1 = 299.
  if (m_radius == 0 && largest > 0) SetCircleRadius(largest);
  m_light->SetShape(m_shape);
  m_light->SetOwner(this);
  if (m_toolsV != nullptr) m_toolsV->SetVisible(true);
  SetControlText(L"LightShapeBtn", kTextToRectangle);
  SetControlText(L"LightStatusBtn", kTextLightOff);
  m_initialised = true;
}

void CSpotLightWindowUI::PaintBkColor(HDC hDC) {
  // The top byte of the colour is its alpha; at zero there is no dim to draw.
  if (m_dwBkColor >> 24 == 0) return;
  // A circle of radius 0 gets an empty rectangle, so the colour covers the whole area with no hole
  // in it.
  const RECT light = m_radius > 0 || m_shape == 1 ? LightRect() : RECT{};
  PaintAroundLight(hDC, m_rcItem, light, m_shape == 0, m_dwBkColor);
}

RECT CSpotLightWindowUI::LightRect() const {
  if (m_shape == 0) return {m_cx - m_radius, m_cy - m_radius, m_cx + m_radius, m_cy + m_radius};
  return {m_cx - m_halfWidth, m_cy - m_halfHeight, m_cx + m_halfWidth, m_cy + m_halfHeight};
}

// The test uses the region rather than the bounding rectangle, so the corners around a circle
// count as outside. Before the first PlaceLight there is no region and no point is inside.
bool CSpotLightWindowUI::IsInLight(POINT point) const {
  return m_lightRegion != nullptr && PtInRegion(m_lightRegion, point.x, point.y);
}

void CSpotLightWindowUI::Place(DuiLib::CControlUI* control, const RECT& rect) {
  if (control == nullptr) return;
  // Float positions are kept relative to the overlay, which places them as it lays out.
  control->SetFloatPos(DuiLib::Offset(rect, -m_rcItem.left, -m_rcItem.top));
  // The position is also applied at once, in window coordinates, because PositionToolbar and the
  // hit tests read GetPos without waiting for the next layout.
  control->SetPos(rect);
}

// The light's control, its hit region and what sits around it follow the light's rectangle.
void CSpotLightWindowUI::PlaceLight() {
  // The light must be placed before PositionToolbar runs, since that reads the light's position
  // back from the control.
  const RECT rect = LightRect();
  Place(m_light, rect);
  PositionZoomButton(m_zoomQuadrant);
  // The region is a GDI handle owned by this object, so the old one is freed before the pointer is
  // overwritten; otherwise each move would leak one.
  if (m_lightRegion != nullptr) DeleteObject(m_lightRegion);
  // Corner ellipses as wide as the box turn the rounded rectangle into a circle: radius 300 gives
  // a 600 by 600 box with 600 by 600 corners.
  const int corner = m_shape == 0 ? 2 * m_radius : 0;
  m_lightRegion = m_shape == 0 ? CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, corner, corner)
                               : CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
  PositionToolbar();
  Invalidate();
}

// A radius that does not fit is refused and the old one stays, unlike SetRectSize, which cuts its
// sizes down. The unsigned comparison also refuses negative values, which turn into very large
// numbers.
void CSpotLightWindowUI::SetCircleRadius(int radius) {
  orva::win::AssertOnUiThread();
  const auto halfWidth = static_cast<unsigned>((m_screen.right - m_screen.left) / 2);
  const auto halfHeight = static_cast<unsigned>((m_screen.bottom - m_screen.top) / 2);
  if (static_cast<unsigned>(radius) >= halfWidth || static_cast<unsigned>(radius) >= halfHeight) return;
  m_radius = radius;
  PlaceLight();
  if (!m_initialised) return;
  SelectPushTarget();
  m_push.PushSpotlightRadius(float(m_radius));
}

// Sizes are kept as halves around the centre, but the phones receive full width and height: halves
// of 200 and 150 are pushed as 400 and 300.
void CSpotLightWindowUI::SetRectSize(int halfWidth, int halfHeight) {
  orva::win::AssertOnUiThread();
  m_halfWidth = std::min(halfWidth, int(m_screen.right - m_screen.left) / 2);
  m_halfHeight = std::min(halfHeight, int(m_screen.bottom - m_screen.top) / 2);
  PlaceLight();
  SelectPushTarget();
  m_push.PushSpotlightRectSize(float(2 * m_halfWidth), float(2 * m_halfHeight));
}

// Only the centre is held within the screen, so part of the light may hang over an edge. A call
// with 0, 0 changes no position but chooses the zoom button's corner anew, which SetShape relies
// on.
void CSpotLightWindowUI::MoveLight(int dx, int dy) {
  orva::win::AssertOnUiThread();
  m_cx = std::clamp<int>(m_cx + dx, m_screen.left, m_screen.right);
  m_cy = std::clamp<int>(m_cy + dy, m_screen.top, m_screen.bottom);
  SelectPushTarget();
  m_push.PushSpotlightCenter(float(m_cx), float(m_cy));
  bool roomRight = false;
  bool roomBelow = false;
  if (m_shape == 0) {
    const auto extent = static_cast<unsigned>(m_radius);
    roomRight = static_cast<unsigned>(m_cx) + extent < static_cast<unsigned>(m_screen.right);
    roomBelow = static_cast<unsigned>(m_cy) + extent < static_cast<unsigned>(m_screen.bottom);
  } else {
    roomRight = m_cx + m_halfWidth < m_screen.right;
    roomBelow = m_cy + m_halfHeight < m_screen.bottom;
  }
  // Bit 0 means the button sits below the centre, bit 1 that it sits to the left. On a 1920 by
  // 1080 screen, centre (1700, 540) and radius 300 reach x 2000, so there is no room right, and y
  // 840, so there is room below: 1 + 2 = 3, the lower left.
  m_zoomQuadrant = (roomBelow ? 1 : 0) + (roomRight ? 0 : 2);
  PlaceLight();
}

void CSpotLightWindowUI::PositionZoomButton(int quadrant) {
  m_zoomQuadrant = quadrant;
  POINT anchor{};
  const bool right = quadrant < 2;
  const bool below = quadrant % 2 == 1;
  if (m_shape == 0) {
    // The anchor of a circle lies on its diagonal, at radius divided by the root of 2 on each
    // axis, pulled 3 pixels inward. Radius 300 gives 90000 / 2 = 45000, whose root is cut to 212,
    // so the button's centre is 209 from the light's centre both ways.
    const auto squared = static_cast<uint32_t>(m_radius) * static_cast<uint32_t>(m_radius);
    const int d = static_cast<int>(std::sqrt(squared / 2.0));
    anchor.x = right ? m_cx + d - 3 : m_cx - d + 3;
    anchor.y = below ? m_cy + d - 3 : m_cy - d + 3;
  } else {
    anchor.x = right ? m_cx + m_halfWidth : m_cx - m_halfWidth;
    anchor.y = below ? m_cy + m_halfHeight : m_cy - m_halfHeight;
  }
  Place(m_zoomButton, {anchor.x - kZoomButtonHalf, anchor.y - kZoomButtonHalf, anchor.x + kZoomButtonHalf,
                       anchor.y + kZoomButtonHalf});
}

void CSpotLightWindowUI::PositionToolbar() {
  // Only the vertical list is positioned below, so another current list is hidden and replaced
  // first.
  if (m_currentTools != m_toolsV) {
    if (m_currentTools != nullptr) m_currentTools->SetVisible(false);
    m_currentTools = m_toolsV;
    if (m_toolsV != nullptr) m_toolsV->SetVisible(true);
  }
  const RECT light = m_light->GetPos();
  RECT list{};
  // The 90 is the gap of 26 plus the list's width of 64. With the light's right edge at 1260 on a
  // screen 1920 wide, the list spans 1286 to 1350; without room there it goes left of the light,
  // with the same gap of 26.
  if (light.right + 90 < m_screen.right - m_screen.left) {
    list.left = light.right + 26;
  } else {
    list.left = light.left - 90;
  }
  list.right = list.left + kListWidth;
  // Near the top the list starts 26 below the centre, near the bottom it ends 26 above it (218 is
  // 192 + 26), and elsewhere it is centred. On a height of 1080, centre y 100 gives 126 to 318,
  // 1000 gives 782 to 974, and 540 gives 444 to 636.
  if (m_cy - 154 <= m_screen.top) {
    list.top = m_cy + 26;
  } else if (m_cy + 154 >= m_screen.bottom) {
    list.top = m_cy - 218;
  } else {
    list.top = m_cy - kListHeight / 2;
  }
  list.bottom = list.top + kListHeight;
  Place(m_toolsV, list);
}

// Tells the pusher which phone caused the change, or 0 when it was made at this machine. The
// choice stays in the pusher, so it is renewed before a push and not once per session.
void CSpotLightWindowUI::SelectPushTarget() {
  const uint32_t phone = CMobileContrlOper::GetInstance()->GetControlClient(kControlSpotlight);
  m_push.SteeredBy(m_fromPhone ? phone : 0);
}

void CSpotLightWindowUI::SetControlText(const wchar_t* name, int textId) {
  if (DuiLib::CControlUI* control = m_pManager->FindSubControlByName(this, name)) {
    control->SetText(DuiLib::CLanguage::GetText(textId));
  }
}

void CSpotLightWindowUI::SetShape(int shape) {
  orva::win::AssertOnUiThread();
  m_shape = shape;
  m_light->SetShape(shape);
  if (shape != 0 && shape != 1) return;
  SelectPushTarget();
  // The phones get the shape first, then the centre from MoveLight, then the size from the setter
  // below. Repeating the unchanged size is what sends it and fits the region to the new shape.
  m_push.PushSpotlightShapeType(shape == 0 ? kSpotlightCircle : kSpotlightRectangle);
  SetControlText(L"LightShapeBtn", shape == 0 ? kTextToRectangle : kTextToCircle);
  MoveLight(0, 0);
  if (shape == 0) {
    SetCircleRadius(m_radius);
  } else {
    SetRectSize(m_halfWidth, m_halfHeight);
  }
  // The shape button's icon depends on m_shape, so the images are renewed only after it has
  // changed.
  RefreshButtons();
}

// The argument is the state the light is in now, not the one wanted: 0 goes dark and 1 goes back
// to dimmed. Other values are ignored.
void CSpotLightWindowUI::ToggleLight(int current) {
  orva::win::AssertOnUiThread();
  if (current != 0 && current != 1) return;
  const bool darken = current == 0;
  m_lightOff = darken ? 1 : 0;
  SetControlText(L"LightStatusBtn", darken ? kTextLightOn : kTextLightOff);
  // PaintBkColor paints the surroundings with this colour, and the outer ring is given the same
  // one so that it blends into them.
  SetBkColor(darken ? kDark : kDimmed);
  m_light->SetOuterRingColour(darken ? kDark : kDimmed);
  RefreshButtons();
  SelectPushTarget();
  m_push.SendBare(kPushSpotlight, darken ? kSpotlightLightOn : kSpotlightLightOff);
}

void CSpotLightWindowUI::ShowSpotLight(bool show) {
  orva::win::AssertOnUiThread();
  SetVisible(show);
  SelectPushTarget();
  if (show) {
    m_push.SendBare(kPushSpotlight, kSpotlightShown);
    // The full state follows the bare message so that a phone can draw the light without having
    // seen the earlier changes.
    PushShowState();
    return;
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CMobileContrlOper::SetControlClosed UID to 0, Type:%d",
           kControlSpotlight);
  m_push.PushSpotlightHidden();
  FocusMainFrame();
}

void CSpotLightWindowUI::PushShowState() {
  // The target chosen by the caller is dropped here: the full state is not marked as coming from a
  // phone, even if a phone asked for the spotlight.
  m_push.SteeredBy(0);
  SSpotlightState state;
  state.centreX = float(m_cx);
  state.centreY = float(m_cy);
  state.shape = m_shape == 0 ? kSpotlightCircle : kSpotlightRectangle;
  state.radius = float(m_radius);
  state.width = float(2 * m_halfWidth);
  state.height = float(2 * m_halfHeight);
  // The pusher's "light on" is the spotlight's dark mode (sub-type 6); dimmed surroundings are sub-type 5.
  state.lightOn = m_lightOff == 1;
  m_push.PushSpotlightState(state);
}

const CSpotLightWindowUI::SToolPair* CSpotLightWindowUI::ToolPairs() {
  // The entries stand in the order of EToolPair. ButtonImage recognises a pair by its address in
  // this table, so pairs are passed by reference and a copy would get the close icon.
  static const SToolPair pairs[] = {
      {L"LightShapeBackground", L"LightShapeBtn", L"SpotLightWindow\\icon_btn_top.png",
       L"SpotLightWindow\\icon_btn_top_on.png"},
      {L"LightSwitchBackground", L"LightStatusBtn", L"SpotLightWindow\\icon_btn_mid.png",
       L"SpotLightWindow\\icon_btn_mid_on.png"},
      {L"LightCloseBackground", L"CloseBtn", L"SpotLightWindow\\icon_btn_bottom.png",
       L"SpotLightWindow\\icon_btn_bottom_on.png"},
  };
  return pairs;
}

// The shape button shows the shape a click switches to, the switch button what a click does.
std::wstring CSpotLightWindowUI::ButtonImage(const SToolPair& pair, bool hovered) const {
  const SToolPair* pairs = ToolPairs();
  const wchar_t* icon = L"icon_close";
  if (&pair == &pairs[kShapePair]) icon = m_shape == 0 ? L"icon_rectangle" : L"icon_circle";
  if (&pair == &pairs[kSwitchPair]) icon = m_lightOff == 0 ? L"icon_closelight" : L"icon_openlight";
  // A circle with the pointer on its shape button yields icon_rectangle_on.png, drawn into a box
  // of 26 by 26 pixels.
  return std::wstring(L"file='SpotLightWindow\\") + icon + (hovered ? L"_on" : L"") + L".png' dest='19,10,45,36'";
}

bool CSpotLightWindowUI::RefreshPair(const SToolPair& pair) {
  DuiLib::CControlUI* background = m_pManager->FindSubControlByName(this, pair.background);
  auto* button = dynamic_cast<DuiLib::CButtonUI*>(m_pManager->FindSubControlByName(this, pair.button));
  if (background == nullptr || button == nullptr) return false;
  // Hovering is worked out from the last pointer position, because a phone can cause a refresh
  // when no mouse event is at hand.
  const bool hovered = background->IsVisible() && Contains(background->GetPos(), m_pointer);
  button->SetNormalImage(ButtonImage(pair, hovered).c_str());
  background->SetBkImage(hovered ? pair.hoveredBackground : pair.plainBackground);
  button->SetTextColor(hovered ? kHoveredText : kPlainText);
  button->Invalidate();
  if (hovered) {
    m_hoveredButton = button;
    m_hoveredBackground = background;
    // The saved image is the plain one for the present state. After a click has changed the shape,
    // leaving the button must restore the new icon and not the one it had on entry.
    m_savedButtonImage = ButtonImage(pair, false);
    m_savedBackgroundImage = pair.plainBackground;
  }
  return hovered;
}

void CSpotLightWindowUI::RefreshButtons() {
  bool hovered = false;
  // The call stands left of the "or" on purpose: the other way round, the pairs after a hovered
  // one would be skipped.
  for (int index = kShapePair; index <= kClosePair; ++index) hovered = RefreshPair(ToolPairs()[index]) || hovered;
  if (!hovered) ForgetHovered();
}

void CSpotLightWindowUI::ForgetHovered() {
  m_hoveredButton = nullptr;
  m_hoveredBackground = nullptr;
  m_savedButtonImage.clear();
  m_savedBackgroundImage.clear();
}

// Puts the plain look back but keeps the pointers and saved images; the caller then clears them
// with ForgetHovered or overwrites them.
void CSpotLightWindowUI::RestoreHovered() {
  if (m_hoveredButton == nullptr) return;
  m_hoveredBackground->SetBkImage(m_savedBackgroundImage.c_str());
  m_hoveredButton->SetNormalImage(m_savedButtonImage.c_str());
  m_hoveredButton->SetTextColor(kPlainText);
  m_hoveredButton->Invalidate();
}

void CSpotLightWindowUI::HoverPair(const SToolPair& pair) {
  DuiLib::CControlUI* background = m_pManager->FindSubControlByName(this, pair.background);
  auto* button = dynamic_cast<DuiLib::CButtonUI*>(m_pManager->FindSubControlByName(this, pair.button));
  // A button that is already hovered must be left alone, or its hovered images would be saved as
  // the plain ones and never go away.
  if (background == nullptr || button == nullptr || button == m_hoveredButton) return;
  // The previous pair is restored first because the saved images are overwritten just below.
  RestoreHovered();
  m_savedBackgroundImage = background->GetBkImage().GetData();
  m_savedButtonImage = button->GetNormalImage().GetData();
  background->SetBkImage(pair.hoveredBackground);
  button->SetNormalImage(ButtonImage(pair, true).c_str());
  button->SetTextColor(kHoveredText);
  button->Invalidate();
  m_hoveredButton = button;
  m_hoveredBackground = background;
}

// Receives what OnWindowEvent forwards. A drag sets the size from the pointer's distance to the
// fixed centre: with the centre at (960, 540) and the pointer at (1160, 740), a circle gets radius
// 282 and a rectangle half sides of 200 each.
bool CSpotLightWindowUI::OnZoomButtonEvent(void* argument) {
  const auto& event = *static_cast<DuiLib::TEventUI*>(argument);
  if (event.Type == DuiLib::UIEVENT_BUTTONDOWN) {
    m_zoomDragging = true;
    m_moving = m_resizing = m_axisDecided = false;
  } else if (event.Type == DuiLib::UIEVENT_MOUSEMOVE && m_zoomDragging) {
    if (m_shape == 0) {
      SetCircleRadius(Distance(event.ptMouse, m_cx, m_cy));
    } else {
      SetRectSize(std::abs(int(event.ptMouse.x) - m_cx), std::abs(int(event.ptMouse.y) - m_cy));
    }
  } else if (event.Type == DuiLib::UIEVENT_BUTTONUP) {
    m_zoomDragging = m_moving = m_resizing = m_axisDecided = false;
  }
  return true;
}

bool CSpotLightWindowUI::OnWindowEvent(void* argument) {
  auto& event = *static_cast<DuiLib::TEventUI*>(argument);
  if (!IsVisible()) return false;
  const POINT p = event.ptMouse;
  // Recorded before any branch returns, since RefreshPair depends on it.
  m_pointer = p;
  // A running zoom drag keeps its events even when the pointer has left the button, while a resize
  // begun in the light is not taken over when it crosses the button.
  if (!m_resizing && m_zoomButton != nullptr && (Contains(m_zoomButton->GetPos(), p) || m_zoomDragging)) {
    DuiLib::ForwardEvent(*this, *m_zoomButton, event);
    return true;
  }
  // A resize goes on beyond the light's edge; otherwise the light could shrink but hardly grow.
  if (!IsInLight(p) && !m_resizing) {
    OnPointerOutsideLight(event, p);
    return true;
  }
  // A press inside the light resizes it; moving it is done by dragging outside, in
  // OnPointerOutsideLight.
  if (event.Type == DuiLib::UIEVENT_BUTTONDOWN) {
    m_resizing = true;
    m_axisDecided = m_moving = m_zoomDragging = false;
  } else if (event.Type == DuiLib::UIEVENT_MOUSEMOVE && m_resizing) {
    if (m_shape == 0) {
      SetCircleRadius(Distance(p, m_cx, m_cy));
      return true;
    }
    // The axis is chosen on the first move of a drag and then held, so one drag changes one
    // dimension. With edges at 660 and 1260, x from 660 to 666 or 1254 to 1260 selects the width.
    // In a corner the height wins, as it is tested second; away from the edges the axis of the
    // last resize stays.
    if (!m_axisDecided) {
      const RECT light = LightRect();
      if ((p.x >= light.left && p.x <= light.left + kEdgeGrip) || (p.x >= light.right - kEdgeGrip && p.x <= light.right)) {
        m_resizeAxis = 0;
      }
      if ((p.y >= light.top && p.y <= light.top + kEdgeGrip) || (p.y >= light.bottom - kEdgeGrip && p.y <= light.bottom)) {
        m_resizeAxis = 1;
      }
      m_axisDecided = true;
    }
    if (m_resizeAxis == 0) {
      SetRectSize(std::abs(int(p.x) - m_cx), m_halfHeight);
    } else {
      SetRectSize(m_halfWidth, std::abs(int(p.y) - m_cy));
    }
  } else if (event.Type == DuiLib::UIEVENT_BUTTONUP) {
    m_resizing = m_axisDecided = m_moving = m_zoomDragging = false;
  }
  return true;
}

void CSpotLightWindowUI::OnPointerOutsideLight(const DuiLib::TEventUI& event, POINT p) {
  const bool overTools = m_toolsV != nullptr && Contains(m_toolsV->GetPos(), p);
  if (event.Type == DuiLib::UIEVENT_MOUSEMOVE) {
    const bool overOtherTools = m_toolsH != nullptr && m_toolsH->IsVisible() && Contains(m_toolsH->GetPos(), p);
    if (overTools) {
      for (int index = kShapePair; index <= kClosePair; ++index) {
        const SToolPair& pair = ToolPairs()[index];
        DuiLib::CControlUI* background = m_pManager->FindSubControlByName(this, pair.background);
        if (background != nullptr && Contains(background->GetPos(), p)) HoverPair(pair);
      }
      return;
    }
    if (overOtherTools) return;
    // The first move off the tools only restores the button. No distance is lost for a running
    // drag, because m_lastPoint is left as it was and the next move covers both steps.
    if (m_hoveredButton != nullptr) {
      RestoreHovered();
      ForgetHovered();
      return;
    }
    if (m_moving) {
      MoveLight(int(p.x - m_lastPoint.x), int(p.y - m_lastPoint.y));
      m_lastPoint = p;
    }
    return;
  }
  if (event.Type == DuiLib::UIEVENT_BUTTONDOWN) {
    if (!overTools) {
      m_moving = true;
      m_lastPoint = p;
      return;
    }
    auto over = [&](EToolPair index) {
      DuiLib::CControlUI* background = m_pManager->FindSubControlByName(this, ToolPairs()[index].background);
      return background != nullptr && Contains(background->GetPos(), p);
    };
    if (over(kShapePair)) {
      SetShape(m_shape == 0 ? 1 : 0);
    } else if (over(kSwitchPair)) {
      ToggleLight(m_lightOff);
    } else if (over(kClosePair)) {
      ShowSpotLight(false);
    }
    return;
  }
  if (event.Type == DuiLib::UIEVENT_BUTTONUP) m_zoomDragging = m_moving = m_resizing = m_axisDecided = false;
}

// Both classes get objects that already exist instead of new ones, and TakeLight passes the
// light's ownership to the layout. Null means the name is not one of the spotlight's.
DuiLib::CControlUI* CSpotLightBuilder::CreateControl(const wchar_t* className) {
  const std::wstring_view name(className);
  if (name == L"SpotLightWindowUI") return &m_window;
  if (name == L"SpotLightUI") return m_window.TakeLight();
  return nullptr;
}

// The spotlight: an overlay inside the slide-show tool bar window that darkens
// the screen except for one bright area, a circle or a rectangle the teacher
// moves and resizes with the pointer, by touch or from a phone. Every change
// is pushed to the phones (as fractions of the shown slide) so their remote
// view mirrors it; a change a phone caused is not echoed to that phone.
//
// The tool bar builds it from "SpotLightWindow\SpotLightWindow.xml" (classes
// "SpotLightWindowUI" and "SpotLightUI", see CSpotLightBuilder), gives it the
// window's client rectangle as its screen, and keeps it hidden until a tool
// item or a phone shows it. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dui/dialog_builder.h"
#include "platform/dui/vertical_layout_ui.h"
#include "platform/gfx/gdi.h"
#include "remote/push/tool_push.h"

namespace DuiLib {
class CButtonUI;
class CListUI;
}  // namespace DuiLib

class CSpotLightUI;

class CSpotLightWindowUI : public DuiLib::CVerticalLayoutUI {
 public:
  static constexpr int kDefaultHalfSize = 300;
  static constexpr uint32_t kDimmed = 0xAA000000;
  static constexpr uint32_t kDark = 0xFE000000;

  CSpotLightWindowUI();
  ~CSpotLightWindowUI() override;

  // The spotlight of the tool bar that exists; null without one.
  static CSpotLightWindowUI* Current();

  const wchar_t* GetClass() const override { return L"SpotLightWindowUI"; }
  void* GetInterface(const wchar_t* name) override;
  void DoInit() override;
  void PaintBkColor(HDC hDC) override;

  // The tool bar window's client rectangle; set before the skin is built.
  void SetScreenRect(const RECT& screen) { m_screen = screen; }
  CSpotLightUI* Light() const { return m_light; }
  // The light for the skin's layout, which owns it from then on.
  CSpotLightUI* TakeLight();

  void ShowSpotLight(bool show);
  void SetShape(int shape);
  void ToggleLight(int current);
  void MoveLight(int dx, int dy);
  void SetCircleRadius(int radius);
  void SetRectSize(int halfWidth, int halfHeight);
  void PushShowState();
  void SetFromPhone(bool fromPhone) { m_fromPhone = fromPhone; }

  int Shape() const { return m_shape; }
  int LightOff() const { return m_lightOff; }
  POINT Centre() const { return {m_cx, m_cy}; }
  int Radius() const { return m_radius; }
  SIZE HalfSize() const { return {m_halfWidth, m_halfHeight}; }
  int ZoomQuadrant() const { return m_zoomQuadrant; }
  // The light's area, for hit testing.
  bool IsInLight(POINT point) const;
  // Kept for the tool bar's zoom gesture, which resets it at the gesture's start and end.
  int64_t lastZoomDistance = 0;

 private:
  struct SToolPair;
  static const SToolPair* ToolPairs();
  RECT LightRect() const;
  void PlaceLight();
  void PositionZoomButton(int quadrant);
  void PositionToolbar();
  void SelectPushTarget();
  bool RefreshPair(const SToolPair& pair);
  void RefreshButtons();
  void ForgetHovered();
  void RestoreHovered();
  void HoverPair(const SToolPair& pair);
  std::wstring ButtonImage(const SToolPair& pair, bool hovered) const;
  void SetControlText(const wchar_t* name, int textId);
  void Place(DuiLib::CControlUI* control, const RECT& rect);
  bool OnZoomButtonEvent(void* event);
  bool OnWindowEvent(void* event);
  void OnPointerOutsideLight(const DuiLib::TEventUI& event, POINT point);

  int m_cx = 0;
  int m_cy = 0;
  int m_radius = 0;
  int m_halfWidth = kDefaultHalfSize;
  int m_halfHeight = kDefaultHalfSize;
  int m_zoomQuadrant = 1;
  int m_shape = 0;
  int m_lightOff = 0;
  DuiLib::CButtonUI* m_zoomButton = nullptr;
  CSpotLightUI* m_light;
  bool m_lightPlaced = false;
  bool m_zoomDragging = false;
  bool m_moving = false;
  bool m_resizing = false;
  bool m_axisDecided = false;
  int m_resizeAxis = 0;
  POINT m_lastPoint{};
  POINT m_pointer{-1, -1};
  RECT m_screen{};
  DuiLib::CListUI* m_toolsV = nullptr;
  DuiLib::CListUI* m_toolsH = nullptr;
  DuiLib::CListUI* m_currentTools = nullptr;
  DuiLib::CButtonUI* m_hoveredButton = nullptr;
  DuiLib::CControlUI* m_hoveredBackground = nullptr;
  std::wstring m_savedButtonImage;
  std::wstring m_savedBackgroundImage;
  HRGN m_lightRegion = nullptr;
  bool m_initialised = true;
  bool m_fromPhone = false;
  CToolPusher m_push;
};

// The tool bar's builder hands these two skin classes to the spotlight it holds.
class CSpotLightBuilder : public DuiLib::IDialogBuilderCallback {
 public:
  static constexpr const wchar_t* kSkin = L"SpotLightWindow\\SpotLightWindow.xml";
  explicit CSpotLightBuilder(CSpotLightWindowUI& window) : m_window(window) {}
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;

 private:
  CSpotLightWindowUI& m_window;
};

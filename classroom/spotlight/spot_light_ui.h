// The light of the spotlight: the bright circle or rectangle, drawn with its
// rings (outer and inner ring colours from the skin's "bktranscolor" and
// "bktranscolor1"). The dim around it is the spotlight window's background.
#pragma once

#include <cstdint>

#include "platform/dui/control_ui.h"

class CSpotLightWindowUI;

class CSpotLightUI : public DuiLib::CControlUI {
 public:
  static constexpr float kRingWidth = 6.0f;

  const wchar_t* GetClass() const override { return L"SpotLightUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;

  void SetOwner(CSpotLightWindowUI* owner) { m_owner = owner; }
  // 0 circle, 1 rectangle.
  void SetShape(int shape) { m_shape = shape; }
  uint32_t OuterRingColour() const { return m_outerRing; }
  void SetOuterRingColour(uint32_t colour) { m_outerRing = colour; }
  uint32_t InnerRingColour() const { return m_innerRing; }

 private:
  CSpotLightWindowUI* m_owner = nullptr;
  uint32_t m_outerRing = 0;
  uint32_t m_innerRing = 0;
  int m_shape = 0;
};

// Fills `area` with the colour everywhere but the light: the rectangle
// itself, or the ellipse inscribed in it for a circle.
void PaintAroundLight(HDC hDC, const RECT& area, const RECT& light, bool circle, uint32_t colour);

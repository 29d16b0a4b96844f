// The two views of a blackboard page, children 0 and 1 of its page container:
// the template background under the ink, and the drawing view on top of it.
#pragma once

#include <memory>

#include "classroom/ink/background_shape.h"
#include "classroom/ink/panel_view_ui.h"

// Paints its control look, then the page's template in its whole rectangle.
class CBackgroundViewUI : public DuiLib::CControlUI {
 public:
  const wchar_t* GetClass() const override { return L"BackgroundViewUI"; }
  void DoPaint(HDC hDC, const RECT& rcPaint) override;

  // Null when the page has no template.
  CBackgroundShape* Shape() const { return m_pBackgroundShape.get(); }
  void SetShape(std::unique_ptr<CBackgroundShape> shape);

 private:
  std::unique_ptr<CBackgroundShape> m_pBackgroundShape;
};

// A drawing view whose background lets clicks through to nothing but itself:
// nearly clear, so the eraser compares against what lay under the ink.
class CBlackboardPanelViewUI : public CPanelViewUI {
 public:
  static constexpr uint32_t kDrawingBackground = 0x01000001;

  CBlackboardPanelViewUI();
  const wchar_t* GetClass() const override { return L"BlackboardPanelViewUI"; }
  // 1 pointer (clear background), 2 pen or 3 eraser; any other mode is left alone.
  void ApplyMode(int mode);
};

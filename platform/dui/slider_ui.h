// A progress bar the user sets: pressing or dragging along it moves the
// value to the pointer ("step" rounds it), with "valuechanged" on each change
// and "movevaluechanged" while dragging. "thumbsize" and "thumbcolor" draw the thumb.
#pragma once

#include "platform/dui/progress_ui.h"

namespace DuiLib {

class CSliderUI : public CProgressUI {
 public:
  const wchar_t* GetClass() const override { return L"SliderUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetChangeStep(int step) { m_nStep = step > 0 ? step : 1; }
  int GetChangeStep() const { return m_nStep; }
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoEvent(TEventUI& event) override;
  void PaintStatusImage(HDC hDC) override;

 private:
  int ValueAt(POINT pt) const;
  int m_nStep = 1;
  SIZE m_szThumb{10, 10};
  DWORD m_dwThumbColor = 0xFF606060;
  bool m_bDragging = false;
};

}  // namespace DuiLib
